/*
 * Drives the handheld's home page, and the sheets and settings reached from it, against the
 * fixture's fake order server. A test clicks widgets by their object names, then checks the
 * widgets, the router's path and the requests that arrived. Answers are looked up by method and
 * path, so a route has to be set before the click that causes its request, and it may be replaced
 * half way through a test. Home signs in and fixes the wall clock, which makes elapsed times and
 * report periods exact, and Settings builds on it with printers and receipts. Loads finish later
 * through the event loop, so results are waited for, and settle() comes before checks that nothing
 * more happened.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QUrlQuery>

#include "constants/order_constants.h"
#include "handheld_fixture.h"
#include "support/event_loop_idle.h"
#include "support/manual_event_clock.h"
#include "support/ui/order_json.h"
#include "ui/general/portrait_pos/pages/home_page/enter_table_name.h"
#include "ui/general/portrait_pos/pages/home_page/home_page_floor_plan.h"
#include "ui/general/portrait_pos/pages/home_page/home_page_orders.h"
#include "ui/general/portrait_pos/pages/home_page/home_page_summary.h"
#include "ui/general/portrait_pos/pages/home_page/portrait_pos_home_page.h"
#include "ui/general/portrait_pos/pages/setting_page/portrait_pos_setting_page.h"
#include "ui/general/portrait_pos/widgets/change_server_modal.h"
#include "ui/general/portrait_pos/widgets/handpos_header_bar.h"
#include "ui/general/portrait_pos/widgets/order_opening.h"
#include "ui/general/portrait_pos/widgets/share_table_modal.h"
#include "ui/general/portrait_pos/widgets/switch_table_modal.h"
#include "ui/kit/failure_notice.h"
#include "ui/kit/load_state.h"
#include "ui/kit/palette.h"
#include "ui/kit/ui_clock.h"
#include "ui/shared_widgets/buttons.h"
#include "ui/shared_widgets/combine_party_view.h"
#include "ui/shared_widgets/status_alerts.h"
#include "ui/shell/overlay_host.h"
#include "utils/date_time.h"
#include "utils/math_utils.h"
#include "utils/translator.h"

using namespace handheldtest;

namespace {

// An open "stay" order with number 12 and no seats. The extra members are merged in last, which is
// how a test adds a table or guests, or turns the order into a paid one.
QJsonObject orderJson(const char* id, QJsonObject extra = {})
{
    return OrderJson(QString::fromLatin1(id)).number("12").status("open").type("stay").seats({}).merge(extra);
}

// A party as the party requests list it. It sits at A1 unless told otherwise, and an empty orders
// array makes a party that the share sheet leaves out.
QJsonObject partyJson(const char* id, QJsonArray orders, QJsonArray tables = {"A1"})
{
    return QJsonObject{{"id", id}, {"tables", tables}, {"createdBy", "Anne"}, {"partySize", 2}, {"orders", orders}};
}

// An order inside a party uses other keys than a full order, such as "orderID" and "orderNum", so
// orderJson cannot stand in for it.
QJsonObject partyOrder(const char* id, const char* status, QJsonObject extra = {})
{
    QJsonObject o{{"orderID", id},       {"orderStatus", status}, {"orderNum", "7"},
                  {"staffName", "Anne"}, {"partySize", 3},        {"amountDue", 21.5}};
    // Members of extra replace the defaults. Passing a null "orderNum", for example, removes the
    // "7" and leaves an order without a number.
    for (auto it = extra.begin(); it != extra.end(); ++it) o[it.key()] = it.value();
    return o;
}

class Home : public HandheldTest {
protected:
    void SetUp() override
    {
        HandheldTest::SetUp();
        // Set before the window opens, so pages that ask for the current time while they are being
        // built already get the fixed one.
        Clock::setCurrent(&clock);
        // Also needed before the window opens, since the floor asks for its sections as soon as
        // the home page shows. Table t3 (A3) is left out of the answer on purpose: it covers a
        // table the server says nothing about.
        route("GET /api/floor/s1",
              json(QJsonObject{
                  {"tableList", QJsonArray{
                                    QJsonObject{{"id", "t1"}, {"name", "A1"}, {"tableStatus", "sent"}, {"guests", 1}},
                                    QJsonObject{{"id", "t2"}, {"name", "b2"}, {"tableStatus", "available"}},
                                    QJsonObject{{"id", "t4"}, {"name", "A 4"}, {"tableStatus", "check"}, {"guests", 4}},
                                }}}));
        route("GET /api/floor/s2", json(QJsonObject{{"tableList", QJsonArray{}}}));
        openHandheld();
        ASSERT_TRUE(waitForRoute(QStringLiteral("/password")));
        // 1111 is Anne's PIN. She holds all the permissions the fixture gives out, so tests that
        // need a refusal sign in somebody else.
        typePin(QStringLiteral("1111"));
        ASSERT_TRUE(waitForRoute(QStringLiteral("/home")));
        ASSERT_TRUE(waitFor(QStringLiteral("HomePageFloorPlan")));
    }
    // The window goes first and the clocks after it. Clock holds a pointer to this fixture's
    // member, so it must be cleared before the fixture is destroyed. Doing it here also covers
    // tests that an assertion ended early.
    void TearDown() override
    {
        HandheldTest::TearDown();
        Clock::setCurrent(nullptr);
        setUiClock(nullptr);
    }
    PortraitPosHomePage* home() const { return page<PortraitPosHomePage>(); }
    // Looked up again at each call and null when there is no floor plan. Switching tabs can
    // replace the widget, so a pointer kept across a tab change may be stale.
    HomePageFloorPlan* floor() const { return find<HomePageFloorPlan>(QStringLiteral("HomePageFloorPlan")); }
    void tapTable(const QString& name) { ASSERT_TRUE(click(QStringLiteral("HomePageFloorSectionTable-") + name)); }
    // Waits until every section shows its plan.
    bool sectionsLoaded() const
    {
        // The floor is fetched anew at each poll, because it may not exist yet when the wait
        // begins. The result is false if time runs out, so callers assert on it.
        return testutil::waitUntil([&] {
            auto* f = floor();
            if (!f) return false;
            for (auto* s : f->sections())
                if (!s->firstLoadDone()) return false;
            return true;
        });
    }

    // 10 March 2026, 14:30. The expected periods and elapsed times further down are all counted
    // from this moment.
    FixedClock clock{DateTime::fromParts(2026, 3, 10, 14, 30).value()};
};

// ---- home and its bar ----

TEST_F(Home, TabsBackAndSettings)
{
    // Signing in replaced the PIN page instead of stacking the home page on it, so there is
    // nothing to go back to but signing out.
    EXPECT_EQ(window->router().stackNames(), QStringList{"PortraitPosHomeRoute"});
    auto* back = find<HandposHeaderBar>(QStringLiteral("HandposHeaderBar"));
    EXPECT_TRUE(back->isBackShown());
    EXPECT_EQ(find<QLabel>(QStringLiteral("HandposHeaderBarStaffName"))->text(), "Anne");

    // The table-name entry hides the back item; the current tab again keeps it open.
    ASSERT_TRUE(click(QStringLiteral("HomePageFloorPlanSwitch")));
    ASSERT_TRUE(waitFor(QStringLiteral("EnterTableName")));
    EXPECT_FALSE(back->isBackShown());
    ASSERT_TRUE(click(QStringLiteral("NavBarFloorPlan")));
    // Tapping the tab that is already current must not rebuild it, or the half-typed table name
    // would be lost.
    EXPECT_TRUE(home()->nameEntryShown());
    ASSERT_TRUE(click(QStringLiteral("NavBarOrders")));
    EXPECT_TRUE(back->isBackShown());
    ASSERT_TRUE(click(QStringLiteral("NavBarFloorPlan")));
    ASSERT_TRUE(waitFor(QStringLiteral("HomePageFloorPlan")));
    // Coming back from another tab starts the floor plan afresh: no name entry, and the "All" chip
    // picked.
    EXPECT_EQ(floor()->nameEntry(), nullptr);
    EXPECT_EQ(floor()->pickedChip(), 0);

    // Settings: pushed over the home page; the tab and its highlight stay.
    ASSERT_TRUE(click(QStringLiteral("NavBarSetting")));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/setting")));
    ASSERT_TRUE(window->router().pop());
    EXPECT_EQ(home()->currentTab(), PortraitPosHomePageTab::floorPlan);
    // Settings is a page of its own and not a tab, so its bar item must not stay highlighted after
    // the page is popped.
    EXPECT_FALSE(find<NavBarItem>(QStringLiteral("NavBarSetting"))->isSelected());
    EXPECT_TRUE(find<NavBarItem>(QStringLiteral("NavBarFloorPlan"))->isSelected());

    // Back signs out: only the PIN page is left.
    ASSERT_TRUE(click(QStringLiteral("HandposHeaderBarBack")));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/password")));
    EXPECT_EQ(window->router().stackNames(), QStringList{"PortraitPosPinRoute"});
    // Waited for separately, as the staff may be cleared a little after the PIN page appears.
    ASSERT_TRUE(testutil::waitUntil([&] { return !signedIn(); }));
}

TEST_F(Home, SettingsAskForTheTerminalSettingPermission)
{
    // Changes the signed-in staff through the provider, without the PIN page. Cy may take orders
    // but has no "terminalSetting" permission.
    ASSERT_TRUE(testutil::runTask(window->container().notifier(staffServiceProvider)->setStaff(std::nullopt)));
    ASSERT_TRUE(signIn(QStringLiteral("Cy")));
    // The home page may be rebuilt for the new staff, so the bar is waited for before it is
    // clicked.
    ASSERT_TRUE(testutil::waitUntil([&] { return home() && find<QWidget>(QStringLiteral("NavBarSetting")); }));
    ASSERT_TRUE(click(QStringLiteral("NavBarSetting")));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/password")));
    // Leaving the PIN page without a PIN has to end on the home page, not on the settings that
    // were asked for.
    ASSERT_TRUE(window->router().pop());
    settle();
    EXPECT_EQ(currentPath(), "/home");
}

// ---- the floor plan ----

TEST_F(Home, SectionsChipsAndTiles)
{
    ASSERT_TRUE(sectionsLoaded());
    auto* f = floor();
    // The bar section has no chip; a section without a name is "Floor Plan 2".
    ASSERT_EQ(f->findChildren<HomePageFloorPlanSelection*>().size(), 3);
    // Chip 0 is "All" and chip n is the n-th dine-in section, so the three chips are "All",
    // "Patio" and the nameless second section, which is named after its place.
    EXPECT_EQ(find<HomePageFloorPlanSelection>(QStringLiteral("FloorChip-0"))->label(), "All");
    EXPECT_EQ(find<HomePageFloorPlanSelection>(QStringLiteral("FloorChip-2"))->label(), "Floor Plan 2");
    EXPECT_EQ(f->sections().size(), 2);
    ASSERT_TRUE(click(QStringLiteral("FloorChip-2")));
    // A picked chip narrows sections() to the one shown, so index 0 is now "s2" and no longer the
    // patio.
    ASSERT_EQ(f->sections().size(), 1);
    EXPECT_EQ(f->sections()[0]->section().id, "s2");
    ASSERT_TRUE(click(QStringLiteral("FloorChip-0")));
    EXPECT_EQ(f->sections().size(), 2);
    ASSERT_TRUE(sectionsLoaded());

    // Live states: a missing entry or "available" is drawn as available.
    auto* a1 = find<HomePageFloorSectionTable>(QStringLiteral("HomePageFloorSectionTable-A1"));
    auto* b2 = find<HomePageFloorSectionTable>(QStringLiteral("HomePageFloorSectionTable-b2"));
    auto* a3 = find<HomePageFloorSectionTable>(QStringLiteral("HomePageFloorSectionTable-A3"));
    // "sent" came with the server's answer for t1 and is drawn with the orange border. For A3 the
    // answer had no entry, so its status is the empty string.
    EXPECT_EQ(a1->status(), "sent");
    EXPECT_EQ(a1->lookFor(a1->status()).border, QColor(0xFF, 0x6B, 0x00));
    EXPECT_EQ(HomePageFloorSectionTable::lookFor(b2->status()).fill, kit::white);
    EXPECT_EQ(a3->status(), "");
    // Kind 12 has no picture at all, while an unknown kind such as 99 falls back to the empty one.
    // The two cases must stay apart.
    EXPECT_EQ(handposfloor::imageFor(12), "");
    EXPECT_EQ(handposfloor::imageFor(13), "floorPlan/bar1.png");
    EXPECT_EQ(handposfloor::imageFor(99), "floorPlan/empty.png");
    // Scale: the plan is 0.87 of the screen height less 40, the section 600 high.
    const FloorSection& patio = f->sections()[0]->section();
    // The window is 1280 high and the 40 design pixels are 80 here: 0.87 x 1280 = 1113.6, less 80
    // is 1033.6, and divided by the section's 600 that gives about 1.723.
    EXPECT_NEAR(handposfloor::scaleFor(patio, 0.87 * 1280 - 80), (0.87 * 1280 - 80) / 600, 1e-9);
    screenshot(QStringLiteral("handheld_home_floor_plan"));
}

TEST_F(Home, FloorPlanEventsDuringALoadCauseOneMoreLoad)
{
    ASSERT_TRUE(sectionsLoaded());
    // With a manual clock the wait between a floor-plan event and its reload passes when the test
    // says so, and not in real time.
    auto events = std::make_shared<ManualEventClock>();
    UdpEventManager::setClock(events);
    // Shows the patio alone, so sections()[0] is "s1" and the other section adds no loads of its
    // own.
    ASSERT_TRUE(click(QStringLiteral("FloorChip-1")));
    ASSERT_TRUE(sectionsLoaded());
    // Forgets the requests made while opening, so the counts below start from zero.
    server.clear();
    // The first reload hangs a while at the server.
    Answer slow = routes["GET /api/floor/s1"];
    // The slow answer is queued for one request. The load that follows it is answered from the
    // route table without the delay.
    slow.after(400);
    server.enqueue(slow);
    // Feeds an encoded event for company "co-1", the fixture's own, straight into the decoder, so
    // no network socket is involved.
    auto send = [] {
        UdpEventManager::_decodeMessage(eventframetest::frame(eventframetest::eventRecord("co-1", "FLOORPLAN")));
    };
    send();
    events->advance(200);
    // The later events have to arrive while this load is still under way, which is the case being
    // tested.
    ASSERT_TRUE(testutil::waitUntil([&] { return floor()->sections()[0]->isLoading(); }));
    for (int i = 0; i < 3; ++i) {
        send();
        events->advance(200);
    }
    // Four events give four reload wishes: one starts the slow load and three fall into it. Those
    // three share a single load afterwards, so the server sees two requests and not four.
    EXPECT_EQ(floor()->reloadCounter(), 4);
    ASSERT_TRUE(testutil::waitUntil([&] { return !floor()->sections()[0]->isLoading(); }));
    EXPECT_EQ(requestsTo("GET /api/floor/s1"), 2);
    EXPECT_EQ(floor()->sections()[0]->loadsStarted(), 2);
    // Puts the real event clock back, since it is shared by the whole program and not owned by
    // this window.
    UdpEventManager::setClock(nullptr);
}

TEST_F(Home, AChipChangeKeepsTheSectionsLiveTables)
{
    ASSERT_TRUE(sectionsLoaded());
    EXPECT_EQ(requestsTo("GET /api/floor/s1"), 1);
    EXPECT_EQ(requestsTo("GET /api/floor/s2"), 1);
    // Kept to compare by address later: the section must be the same widget after the chip
    // changes, not an equal new one.
    auto* patio = floor()->sections()[0];
    ASSERT_TRUE(click(QStringLiteral("FloorChip-2")));
    ASSERT_TRUE(click(QStringLiteral("FloorChip-0")));
    ASSERT_TRUE(click(QStringLiteral("FloorChip-1")));
    settle();
    // The same sections, shown and hidden: nothing is asked again.
    EXPECT_EQ(floor()->sections(), QList<HomePageFloorSection*>{patio});
    // Still one request for each section, the one made on opening. Hiding and showing must not
    // load again.
    EXPECT_EQ(requestsTo("GET /api/floor/s1"), 1);
    EXPECT_EQ(requestsTo("GET /api/floor/s2"), 1);
    // The live state survived being hidden. A section built anew would show no status until it had
    // loaded.
    EXPECT_EQ(find<HomePageFloorSectionTable>(QStringLiteral("HomePageFloorSectionTable-A1"))->status(), "sent");

    // A floor-plan event reloads the shown section; the hidden one loads once it is shown again.
    auto events = std::make_shared<ManualEventClock>();
    UdpEventManager::setClock(events);
    UdpEventManager::_decodeMessage(eventframetest::frame(eventframetest::eventRecord("co-1", "FLOORPLAN")));
    events->advance(200);
    // Waits for the end of the load as well as for the request, so that the settle() after it does
    // not overlap a load still running.
    ASSERT_TRUE(testutil::waitUntil([&] { return requestsTo("GET /api/floor/s1") == 2 && !patio->isLoading(); }));
    settle();
    // The hidden section has only been marked as out of date, so its count stays at 1 until chip 2
    // shows it.
    EXPECT_EQ(requestsTo("GET /api/floor/s2"), 1);
    ASSERT_TRUE(click(QStringLiteral("FloorChip-2")));
    ASSERT_TRUE(testutil::waitUntil([&] { return requestsTo("GET /api/floor/s2") == 2; }));
    ASSERT_TRUE(click(QStringLiteral("FloorChip-0")));
    settle();
    // Showing all sections again finds both up to date: the event caused exactly one more load for
    // each.
    EXPECT_EQ(requestsTo("GET /api/floor/s2"), 2);
    EXPECT_EQ(requestsTo("GET /api/floor/s1"), 2);
    UdpEventManager::setClock(nullptr);
}

TEST_F(Home, OpeningATable)
{
    ASSERT_TRUE(sectionsLoaded());
    // No party: the guest count, then a "stay" order for the table, on the menu.
    route("GET /v2/party/table/A1", json(QJsonArray{}));
    // A1 is drawn as "sent", yet the tap goes by the party request: the empty list above means
    // that nobody sits there, so a new order is made once the guests are known.
    route("POST /api/order", json(orderJson("o-new", {{"tableName", "A1"}, {"numOfGuest", 4}})));
    tapTable(QStringLiteral("A1"));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/guest-num-input")));
    ASSERT_TRUE(click(QStringLiteral("HandposSecondaryNumberPad-4")));
    ASSERT_TRUE(click(QStringLiteral("HandposSecondaryNumberPadConfirm")));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/taking-order")));
    // The checks sit inside a loop that would pass without a single matching request. The flag
    // makes sure that one was really sent.
    bool created = false;
    for (const auto& r : server.requests())
        if (r.method == "POST" && r.rawPath == "/api/order") {
            const QUrlQuery query(QString::fromUtf8(r.rawQuery));
            EXPECT_EQ(query.queryItemValue(QStringLiteral("order_type")), "stay");
            EXPECT_EQ(query.queryItemValue(QStringLiteral("table_name")), "A1");
            EXPECT_EQ(query.queryItemValue(QStringLiteral("guests")), "4");
            created = true;
        }
    EXPECT_TRUE(created);
    // A new order has no lines yet, so it opens on the menu. The existing order further down opens
    // on its lines instead.
    EXPECT_TRUE(window->router().current()->argsAs<PortraitPosTakingOrderRouteArgs>()->showMenu);
    ASSERT_TRUE(window->router().pop());

    // One party with one order: locked and opened on its lines; the name goes encoded.
    Throttle::reset(HomePageFloorTableNavigator::kOpenTableTag);
    route("GET /v2/party/table/A%204", json(QJsonArray{partyJson("p1", QJsonArray{partyOrder("o-1", "sent")})}));
    // The answer to the lock request is the order itself, and it becomes the order being taken. No
    // separate request for it is set up here.
    route("GET /api/order/lock/o-1", json(orderJson("o-1", {{"tableName", "A 4"}})));
    tapTable(QStringLiteral("A 4"));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/taking-order")));
    EXPECT_FALSE(window->router().current()->argsAs<PortraitPosTakingOrderRouteArgs>()->showMenu);
    EXPECT_EQ(window->container().read(takingOrderProvider)->id, "o-1");
    // The lock was granted, so the order may be changed. The next test covers a refusal.
    EXPECT_FALSE(window->container().read(handposOrderReadOnlyProvider));
    ASSERT_TRUE(window->router().pop());
}

TEST_F(Home, ARefusedLockOpensTheOrderReadOnly)
{
    ASSERT_TRUE(sectionsLoaded());
    route("GET /v2/party/table/A1", json(QJsonArray{partyJson("p1", QJsonArray{partyOrder("o-1", "sent")})}));
    // Another terminal holds the order. The handheld then fetches it by its id without a lock and
    // marks it read-only.
    route("GET /api/order/lock/o-1", Answer::json(409, "{\"message\":\"locked by Bar 2\"}"));
    route("GET /api/order/o-1", json(orderJson("o-1")));
    tapTable(QStringLiteral("A1"));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/taking-order")));
    EXPECT_TRUE(window->container().read(handposOrderReadOnlyProvider));
    EXPECT_EQ(window->container().read(takingOrderProvider)->id, "o-1");
    // A lock that was refused must not be released, as that could take it away from the terminal
    // that holds it.
    EXPECT_EQ(requestsTo("GET /api/order/unlock"), 0);
    ASSERT_TRUE(window->router().pop());

    // Neither lockable nor found: a toast, nothing opens.
    Throttle::reset(HomePageFloorTableNavigator::kOpenTableTag);
    // The lock route still answers 409 from above. With the plain request failing too, there is no
    // order left to show.
    route("GET /api/order/o-1", Answer::empty(404));
    // Clears what is still on screen, so the toast found below comes from this tap.
    window->overlays().closeAll();
    tapTable(QStringLiteral("A1"));
    ASSERT_TRUE(testutil::waitUntil([&] { return lastToast() == "Order Not Found"; }));
    EXPECT_EQ(currentPath(), "/home");
}

// Both taps fall within the throttle's interval. The second is dropped before it can ask the
// server, so there is one party request and one guest-count page.
TEST_F(Home, TwoTapsWithinASecondOpenOnce)
{
    ASSERT_TRUE(sectionsLoaded());
    route("GET /v2/party/table/A1", json(QJsonArray{}));
    tapTable(QStringLiteral("A1"));
    tapTable(QStringLiteral("A1"));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/guest-num-input")));
    settle();
    EXPECT_EQ(requestsTo("GET /v2/party/table/A1"), 1);
    // Backing out creates nothing.
    ASSERT_TRUE(click(QStringLiteral("HandposHeaderBarBack")));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/home")));
    settle();
    // Leaving the guest count must also leave no delayed creation waiting, or an order would
    // appear for a table the user backed out of.
    EXPECT_FALSE(Debouncer::isPending(HomePageFloorTableNavigator::kCreateOrderTag));
    EXPECT_EQ(requestsTo("POST /api/order"), 0);
}

TEST_F(Home, SeveralPartiesShowTheShareSheet)
{
    ASSERT_TRUE(sectionsLoaded());
    // p1 has one order and p2 has a paid one without a number next to an unpaid one. Two parties
    // remain after p3 is dropped, which is what brings up the sheet instead of opening an order
    // directly.
    const QJsonArray parties{partyJson("p1", QJsonArray{partyOrder("o-1", "sent")}),
                             partyJson("p2", QJsonArray{partyOrder("o-2", "paid", {{"orderNum", QJsonValue()}}),
                                                        partyOrder("o-3", "check")}),
                             partyJson("p3", QJsonArray{})};  // no orders: not a party at the table
    route("GET /v2/party/table/A1", json(parties));
    route("GET /api/order/lock/o-3", json(orderJson("o-3")));
    tapTable(QStringLiteral("A1"));
    auto* sheet =
        qobject_cast<HomePageFloorShareTableModal*>(waitForOverlay(QStringLiteral("HomePageFloorShareTableModal")));
    ASSERT_NE(sheet, nullptr);
    // The pattern counts the chips of parties alone. They are numbered from 0 in their names and
    // from 1 in their texts.
    EXPECT_EQ(sheet->findChildren<QAbstractButton*>(QRegularExpression("^ShareTablePartyChip-")).size(), 2);
    EXPECT_EQ(sheet->findChild<QAbstractButton*>(QStringLiteral("ShareTablePartyChip-1"))->text(), "Party 2");
    ASSERT_TRUE(click(QStringLiteral("ShareTablePartyChip-1")));
    EXPECT_EQ(sheet->chosenIndex(), 1);
    settle();
    auto cards = sheet->findChildren<HomePageFloorShareTableModalOrderCard*>();
    // The first party's cards may still be children of the sheet until their deletion runs, so the
    // hidden ones are left out before counting.
    cards.erase(std::remove_if(cards.begin(), cards.end(), [](auto* c) { return !c->isVisible(); }), cards.end());
    ASSERT_EQ(cards.size(), 2);
    // An order without a number is shown as four zeros.
    EXPECT_EQ(cards[0]->texts()[0], "#0000");
    // The status chip's text in the status colour: grey for "paid", blue for "check".
    const QColor grey(0x9E, 0x9E, 0x9E), blue(0x18, 0x95, 0xE7);
    // Reads the colour the label is really painted with, through its foreground role.
    auto inkOf = [](QWidget* card) {
        auto* status = card->findChild<QLabel*>(QStringLiteral("ShareTableOrderStatus"));
        return status->palette().color(status->foregroundRole());
    };
    EXPECT_EQ(inkOf(cards[0]), grey);
    EXPECT_EQ(inkOf(cards[1]), blue);
    screenshot(QStringLiteral("handheld_share_table_modal"));
    // Whichever card: the party's first unpaid order opens.
    QTest::mouseClick(cards[0], Qt::LeftButton, {}, cards[0]->rect().center());
    ASSERT_TRUE(waitForRoute(QStringLiteral("/taking-order")));
    // The tapped card was the paid o-2, and o-3 is the first unpaid order in that party. The lock
    // route exists for o-3 alone.
    EXPECT_EQ(window->container().read(takingOrderProvider)->id, "o-3");
}

// At the handheld's design size the three operations' names stand whole on their one line, no
// smaller than twelve device pixels.
TEST_F(Home, TheShareSheetsOperationsNameThemselvesWhole)
{
    ASSERT_TRUE(sectionsLoaded());
    route("GET /v2/party/table/A1", json(QJsonArray{partyJson("p1", QJsonArray{partyOrder("o-1", "sent")}),
                                                    partyJson("p2", QJsonArray{partyOrder("o-2", "sent")})}));
    tapTable(QStringLiteral("A1"));
    auto* sheet = waitForOverlay(QStringLiteral("HomePageFloorShareTableModal"));
    ASSERT_NE(sheet, nullptr);
    settle();
    QStringList labels;
    for (const char* name : {"ShareTableCombine", "ShareTableSwitch", "ShareTableClearParty"}) {
        auto* button = sheet->findChild<HomePageFloorShareTableModalOperationButton*>(QString::fromLatin1(name));
        ASSERT_NE(button, nullptr) << name;
        SCOPED_TRACE(button->label().toStdString());
        labels << button->label();
        // Measured with the font the button really uses, so a label that was shrunk to fit is
        // judged at its shrunken size, with the size check above the width check as the lower
        // limit.
        const QFontMetrics metrics(button->labelFont());
        EXPECT_GE(button->labelFont().pixelSize(), handpos::sp(handpos::dpText(12)));
        EXPECT_LE(metrics.horizontalAdvance(button->label()), button->labelBox().width());
        EXPECT_LE(metrics.height(), button->labelBox().height());
    }
    EXPECT_EQ(labels, (QStringList{"Combine", "Switch Table", "Clear Party"}));
    screenshot(QStringLiteral("handheld_share_table_operations"));
}

TEST_F(Home, ShareSheetOperations)
{
    ASSERT_TRUE(sectionsLoaded());
    // A second party is added every time, because a table with a single party would open its order
    // and show no sheet. The throttle is reset, since the sheet is opened twice in quick
    // succession.
    auto open = [&](QJsonArray orders) {
        const QJsonArray parties{partyJson("p1", orders), partyJson("p2", QJsonArray{partyOrder("o-9", "sent")})};
        route("GET /v2/party/table/A1", json(parties));
        // Clearing looks the party up in the dine-in list to clear it on its own floor.
        route("GET /v2/party", json(parties));
        Throttle::reset(HomePageFloorTableNavigator::kOpenTableTag);
        tapTable(QStringLiteral("A1"));
        return qobject_cast<HomePageFloorShareTableModal*>(
            waitForOverlay(QStringLiteral("HomePageFloorShareTableModal")));
    };
    // All paid: cleared without a question.
    route("POST /v2/party/clear", Answer::empty(200));
    auto* sheet = open(QJsonArray{partyOrder("o-1", "paid")});
    ASSERT_NE(sheet, nullptr);
    ASSERT_TRUE(click(QStringLiteral("ShareTableClearParty")));
    // No overlay left means that the sheet closed by itself and that no question was asked.
    ASSERT_TRUE(testutil::waitUntil([&] { return window->overlays().top() == nullptr; }));
    EXPECT_EQ(requestsTo("POST /v2/party/clear"), 1);
    // The party is in the dine-in list, so it is cleared there and the bar's own request must stay
    // unused.
    EXPECT_EQ(requestsTo("POST /v2/party/bar/clear"), 0);
    for (const auto& r : server.requests())
        if (r.method == "POST" && r.rawPath == "/v2/party/clear") EXPECT_EQ(r.rawQuery, "party_id=p1");

    // Unpaid: the question first; "No" leaves the sheet open.
    sheet = open(QJsonArray{partyOrder("o-1", "sent")});
    ASSERT_NE(sheet, nullptr);
    ASSERT_TRUE(click(QStringLiteral("ShareTableClearParty")));
    ASSERT_TRUE(answer(QStringLiteral("ClearPartyAlert"), QStringLiteral("ClearPartyAlertNoButton")));
    // The very same sheet has to be on top again, which shows that the refusal closed the question
    // and nothing else.
    ASSERT_TRUE(testutil::waitUntil([&] { return window->overlays().top() == sheet; }));
    settle();  // the operation ends once its dialog has gone

    // Switching asks for the PIN page over the sheet; leaving it keeps the sheet as it was.
    ASSERT_TRUE(testutil::runTask(window->container().notifier(staffServiceProvider)->setStaff(std::nullopt)));
    // Cy has no "switchTable" permission, so the operation needs a PIN of somebody who does.
    ASSERT_TRUE(signIn(QStringLiteral("Cy")));
    ASSERT_TRUE(click(QStringLiteral("ShareTableSwitch")));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/password")));
    // The sheet is hidden and not closed while the PIN page shows, so it can come back with its
    // state.
    EXPECT_FALSE(sheet->isVisible());
    ASSERT_TRUE(window->router().pop());
    ASSERT_TRUE(testutil::waitUntil([&] { return sheet->isVisible(); }));
    EXPECT_EQ(window->overlays().top(), sheet);

    // "Add Party": the guest count.
    ASSERT_TRUE(click(QStringLiteral("ShareTableAddParty")));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/guest-num-input")));
}

TEST_F(Home, ElapsedTimesAndCardColours)
{
    const DateTime now = clock.now();
    struct Case {
        std::optional<DateTime> seated;
        const char* text;
    } cases[] = {{now.addSeconds(-59 * 60), "59m ago"},
                 {now.addSeconds(-60 * 60), "1h 0m ago"},
                 {now.addSeconds(-75 * 60), "1h 15m ago"},
                 {std::nullopt, ""}};
    for (const auto& c : cases) EXPECT_EQ(HomePageFloorShareTableModalOrderCard::timeElapsed(c.seated, now), c.text);
    struct Orders {
        const char* created;
        const char* text;
    } orders[] = {{"2026-03-10T12:30:00", "2h ago"},
                  {"2026-03-10T13:25:00", "1h 5m ago"},
                  {"2026-03-10T14:29:30", "ago"},
                  {"2026-03-10T14:10:00", "20m ago"}};
    for (const auto& o : orders)
        EXPECT_EQ(HomePageOrderCard::getTimeElapsed(*DateTime::parse(QString::fromLatin1(o.created)), now), o.text);
    // The colours are hex digits without a leading "#". The one for "check" is the blue that the
    // share sheet's card is tested for above.
    EXPECT_EQ(PartyOrderStatusColor::fromValue("check"), "1895E7");
    EXPECT_EQ(PartyOrderStatusColor::fromValue("seated"), "B58A00");
    EXPECT_EQ(PartyOrderStatusColor::fromValue("paid"), "9E9E9E");
    EXPECT_EQ(PartyOrderStatusColor::fromValue("reserved"), "18B85B");
}

TEST_F(Home, TableNameEntry)
{
    ASSERT_TRUE(click(QStringLiteral("HomePageFloorPlanSwitch")));
    auto* entry = waitFor<EnterTableName>(QStringLiteral("EnterTableName"));
    ASSERT_NE(entry, nullptr);
    // The letters of A1, b2, A3, A 4, B1 and 5: A, B and b, capitals first.
    EXPECT_EQ(EnterTableName::getTableLetters(handposfloor::diningSections(currentStoreData().get())), "ABb");
    // No table starts with a small "a", so there is no such key and the click finds nothing.
    ASSERT_TRUE(click(QStringLiteral("TableLetterButton-a")) == false);
    // "a1" would not match A1: the select key stays dim.
    entry->onLetter(QStringLiteral("a"));
    // Called directly because the pad offers no key for "a". Together with the "1" it makes a name
    // that differs from A1 in its case alone.
    entry->onLetter(QStringLiteral("1"));
    // The search runs after a short delay. Checking earlier would see the dimmed key of an
    // unfinished search and prove nothing.
    ASSERT_TRUE(testutil::waitUntil([] { return !Debouncer::isPending(QStringLiteral("searchTable")); }));
    settle();
    EXPECT_TRUE(entry->isDimmed());
    EXPECT_EQ(entry->hintText(), "");
    // The bottom-left key empties the whole entry at once.
    ASSERT_TRUE(click(QStringLiteral("HandposSecondaryNumberPadAction")));
    EXPECT_EQ(entry->entered(), "");
    ASSERT_TRUE(click(QStringLiteral("TableLetterButton-A")));
    ASSERT_TRUE(click(QStringLiteral("HandposSecondaryNumberPad-1")));
    // Both conditions are needed: the key lights up for a known name, and the looked-up table
    // carries the live status and guests that the hint is made from.
    ASSERT_TRUE(testutil::waitUntil([&] { return !entry->isDimmed() && entry->lookedUp().has_value(); }));
    // "sent" counts as occupied, and the single guest from the server's answer takes the singular
    // "guest".
    EXPECT_EQ(entry->hintText(), QString::fromUtf8("A1 -- Occupied • 1 guest"));
    // In the colour of its status ("sent"), under the pad, not over its keys.
    auto* hint = find<QLabel>(QStringLiteral("EnterTableNameHint"));
    EXPECT_EQ(hint->palette().color(hint->foregroundRole()), QColor(0xFF, 0x6B, 0x00));
    auto* pad = find<QWidget>(QStringLiteral("HandposSecondaryNumberPad"));
    // Both boxes are mapped into the entry's coordinates, as geometry() would be relative to
    // whatever parent each widget has.
    const QRect padBox(pad->mapTo(entry, QPoint(0, 0)), pad->size());
    const QRect hintBox(hint->mapTo(entry, QPoint(0, 0)), hint->size());
    EXPECT_GE(hintBox.top(), padBox.bottom()) << padBox.bottom() << " " << hintBox.top();
    EXPECT_LE(hintBox.bottom(), entry->height());
    screenshot(QStringLiteral("handheld_home_table_name_entry"));

    // A free table with no guests has just the first part of the hint, so no "0 guests" is shown.
    FloorSectionTable none;
    none.name = QStringLiteral("B1");
    none.tableStatus = QStringLiteral("available");
    none.guests = 0;
    EXPECT_EQ(EnterTableName::getFirstPartHint(none), "B1 -- Empty table");
    EXPECT_EQ(EnterTableName::getSecondPartHint(none), "");
    EXPECT_EQ(EnterTableName::getGuestSuffix(2), "guests");
    EXPECT_EQ(EnterTableName::getTableStatusColor("available"), kit::green);

    // Select opens the looked-up table.
    route("GET /v2/party/table/A1", json(QJsonArray{}));
    ASSERT_TRUE(click(QStringLiteral("HandposSecondaryNumberPadConfirm")));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/guest-num-input")));
}

// ---- the header bars ----

TEST_F(Home, OrderHeaderTexts)
{
    // A split check shows its group's number and its place, so parent 12 and sequence 2 give "12 -
    // 2" in place of its own 12. Combined tables follow the order's own table: "5" with " 6 7"
    // gives "5+6+7", and the leading space adds no empty part.
    struct Case {
        QJsonObject order;
        QString number;
        QString table;
    } cases[] = {
        {orderJson("o-1", {{"orderGroupID", "g"}, {"orderGroupParent", "12"}, {"orderGroupSequenceNumber", 2}}),
         "12 - 2", ""},
        {orderJson("o-2", {{"tableName", "5"}, {"combinedFromTables", " 6 7"}}), "12", "5+6+7"},
        {orderJson("o-3", {{"tableName", "A1"}}), "12", "A1"},
    };
    for (const auto& c : cases) {
        // Goes through JSON text because the test data is Qt's JSON while Order is read from the
        // program's own Json type.
        const Order order = Order::fromJson(Json::parse(QJsonDocument(c.order).toJson().toStdString()));
        EXPECT_EQ(HandposOrderHeaderBar::orderNumberText(order), c.number);
        // An empty expected table means that the case does not check it.
        if (!c.table.isEmpty()) EXPECT_EQ(HandposOrderHeaderBar::tableText(order), c.table);
    }
    // Built on its own and placed over the home page, since no order page is open here. The test
    // deletes it at the end.
    auto* bar = new HandposOrderHeaderBar(window->context(), [] {});
    bar->setParent(home());
    bar->show();
    // The guests and the table are made only once an order has them.
    auto shown = [bar](const char* name) {
        // A missing item and a hidden one both count as not shown. Visibility is asked relative to
        // the bar, so it does not depend on the bar's own parents.
        auto* item = bar->findChild<QWidget*>(QString::fromLatin1(name));
        return item && item->isVisibleTo(bar);
    };
    // Without an order: the total of 0 and an empty server.
    EXPECT_TRUE(shown("HandposOrderHeaderBarTotal"));
    EXPECT_FALSE(shown("HandposOrderHeaderBarGuests"));
    EXPECT_FALSE(shown("HandposOrderHeaderBarTable"));
    auto* totalText = bar->findChild<QWidget*>(QStringLiteral("HandposOrderHeaderBarTotal"))
                          ->findChild<HandposHeaderBarUnclickable*>();
    EXPECT_EQ(totalText->text(), "$0.00");
    auto held = Order::fromJson(Json::parse(
        QJsonDocument(
            orderJson("o-4", {{"numOfGuest", 3}, {"totalAmount", 18.5}, {"serverName", "Bo"}, {"orderStatus", "paid"}}))
            .toJson()
            .toStdString()));
    testutil::runTask(window->container().notifier(takingOrderProvider)->setOrder(held));
    // Read through the pointer taken before the order was set: the bar updates its widgets in
    // place when the order changes.
    EXPECT_EQ(totalText->text(), "$18.50");
    EXPECT_TRUE(shown("HandposOrderHeaderBarGuests"));
    // A paid order's guest item does nothing.
    auto* guests = bar->findChild<QAbstractButton*>(QStringLiteral("HandposOrderHeaderBarGuests"));
    // An open order's guest item could lead to the guest count. This order is paid, so the path
    // must still be the home page's.
    QTest::mouseClick(guests, Qt::LeftButton, {}, guests->rect().center());
    settle();
    EXPECT_EQ(currentPath(), "/home");
    // A table made after the guests sits after them, before the server; an order without guests
    // hides the item made for the last one.
    auto tabled = Order::fromJson(Json::parse(
        QJsonDocument(orderJson("o-5", {{"tableName", "A1"}, {"serverName", "Bo"}})).toJson().toStdString()));
    testutil::runTask(window->container().notifier(takingOrderProvider)->setOrder(tabled));
    EXPECT_FALSE(shown("HandposOrderHeaderBarGuests"));
    ASSERT_TRUE(shown("HandposOrderHeaderBarTable"));
    // Positions in the layout are compared rather than coordinates, because the guest item is
    // hidden at this point and yet has to keep its place. The expected order is guests, table,
    // server.
    auto* row = bar->findChild<HandposHeaderBar*>()->layout();
    const int table = row->indexOf(bar->findChild<QWidget*>(QStringLiteral("HandposOrderHeaderBarTable")));
    EXPECT_EQ(row->indexOf(bar->findChild<QWidget*>(QStringLiteral("HandposOrderHeaderBarGuests"))), table - 1);
    EXPECT_EQ(row->indexOf(bar->findChild<QWidget*>(QStringLiteral("HandposHeaderBarServer"))), table + 1);
    delete bar;
}

// At the handheld's width the order bar shows its number, total, guests and table whole; the
// server's name alone gives way, cut with an ellipsis but never to less than two letters.
TEST_F(Home, OrderHeaderKeepsItsNumbersWholeAtTheScreensWidth)
{
    // serverWhole tells whether the server's name must fit in full. The two long names may be cut,
    // while "Bo" and "Manager" may not.
    struct Case {
        const char* name;
        QJsonObject order;
        bool serverWhole;
    } cases[] = {
        {"split check",
         orderJson("o-1", {{"orderGroupID", "g"},
                           {"orderGroupParent", "12"},
                           {"orderGroupSequenceNumber", 2},
                           {"totalAmount", 48.3},
                           {"numOfGuest", 4},
                           {"tableName", "T12"},
                           {"serverName", "Bo"}}),
         true},
        {"long server name",
         orderJson("o-2", {{"totalAmount", 1234.56},
                           {"numOfGuest", 2},
                           {"tableName", "A1"},
                           {"serverName", "Alexandria Montgomery"}}),
         false},
        {"split check, long name",
         orderJson("o-3", {{"orderGroupID", "g"},
                           {"orderGroupParent", "12"},
                           {"orderGroupSequenceNumber", 2},
                           {"totalAmount", 123.45},
                           {"numOfGuest", 4},
                           {"tableName", "T12"},
                           {"serverName", "Kevin Chan"}}),
         false},
        // A name a little wider than its room at 14 takes a smaller size and shows whole.
        {"the demo's manager",
         orderJson("o-4", {{"totalAmount", 17.31}, {"numOfGuest", 2}, {"tableName", "T1"}, {"serverName", "Manager"}}),
         true},
    };
    auto* bar = new HandposOrderHeaderBar(window->context(), [] {});
    bar->setParent(home());
    // The bar is not in the home page's layout, so it gets its width here. Without that the
    // measurements below would mean nothing.
    bar->setGeometry(0, 0, window->width(), bar->sizeHint().height());
    bar->show();
    // The widths in this test hold for the handheld's 720 pixels, so another window size should
    // stop it at once.
    ASSERT_EQ(window->width(), 720);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto held = Order::fromJson(Json::parse(QJsonDocument(c.order).toJson().toStdString()));
        testutil::runTask(window->container().notifier(takingOrderProvider)->setOrder(held));
        settle();
        for (auto* label : bar->findChildren<QLabel*>()) {
            // Items the current order does not use may still exist from an earlier case, so hidden
            // and empty labels are skipped.
            if (!label->isVisibleTo(bar) || label->text().isEmpty()) continue;
            const bool server = label->objectName() == QLatin1String("HandposHeaderBarStaffName");
            // For a name that may be cut, the room needed is its first two letters and an
            // ellipsis, such as "Al…" for the second case. Every other label needs its whole text.
            const QString needed = server && !c.serverWhole ? label->text().left(2) + QChar(0x2026) : label->text();
            EXPECT_LE(label->fontMetrics().horizontalAdvance(needed), label->contentsRect().width())
                << label->text().toStdString();
            // A label can hold its text and still run off the screen, so its right edge is checked
            // against the bar as well.
            EXPECT_LE(label->mapTo(bar, QPoint(label->width(), 0)).x(), bar->width()) << label->text().toStdString();
        }
        const auto* total = bar->findChild<QWidget*>(QStringLiteral("HandposOrderHeaderBarTotal"))
                                ->findChild<HandposHeaderBarUnclickable*>();
        // Compares the text itself too: a total shortened to fit would pass the width checks
        // above.
        EXPECT_EQ(total->text(), MathUtils::currencyFormat(held.totalAmount));
    }
    delete bar;
}

TEST_F(Home, ChangeServer)
{
    const Order held =
        Order::fromJson(Json::parse(QJsonDocument(orderJson("o-1", {{"serverName", "Anne"}})).toJson().toStdString()));
    // The sheet works on the order being taken, so it has to be set before the sheet is made.
    testutil::runTask(window->container().notifier(takingOrderProvider)->setOrder(held));
    route("POST /api/order/staff", Answer::empty(200));
    auto* sheet = new ChangeServerModal(window->context());
    auto shown = show(sheet);
    // All five staff are listed, Bo included, although Bo has no permission to take orders.
    EXPECT_EQ(sheet->nickNames(), QStringList({"Anne", "Bo", "Cy", "Dee", "Eve"}));
    EXPECT_EQ(ChangeServerRow::initialOf("bo"), "B");
    // A nameless staff member still gets a letter for the row's badge.
    EXPECT_EQ(ChangeServerRow::initialOf(""), "?");
    ASSERT_TRUE(click(QStringLiteral("ChangeServerRow-1")));
    ASSERT_TRUE(answer(QStringLiteral("ChangeServerConfirmDialog"), QStringLiteral("ChangeServerConfirmCancel")));
    settle();
    // Cancelling the question returns to the list with nothing sent, so another server can be
    // picked.
    EXPECT_FALSE(shown->closed);
    EXPECT_EQ(requestsTo("POST /api/order/staff"), 0);
    ASSERT_TRUE(click(QStringLiteral("ChangeServerRow-1")));
    ASSERT_TRUE(answer(QStringLiteral("ChangeServerConfirmDialog"), QStringLiteral("ChangeServerConfirmConfirm")));
    ASSERT_TRUE(testutil::waitUntil([&] { return shown->closed; }));
    // Row 1 is Bo, as the rows count from 0 and follow the list checked above.
    EXPECT_EQ(server.requests().last().rawQuery, "staff=Bo");
    // The held order takes the new name without being fetched again: the server's answer was
    // empty.
    EXPECT_EQ(window->container().read(takingOrderProvider)->serverName, "Bo");
}

// ---- combine and switch ----

TEST_F(Home, CombinePartyView)
{
    route("GET /v2/party",
          json(QJsonArray{partyJson("p1", {}), partyJson("p2", {}, QJsonArray{"A1", "B1"}), partyJson("p3", {})}));
    // The first attempt is refused, to see that the view stays open with its selection.
    route("POST /v2/party/combine", Answer::json(500, "{}"));
    Party given;
    given.id = QStringLiteral("p1");
    auto* view = new CombinePartyView(window->context(), given, QStringLiteral("A1"));
    auto shown = show(view);
    // Three parties come back and two are listed: p1 is the party being combined into and must not
    // be offered to itself.
    ASSERT_TRUE(testutil::waitUntil([&] { return view->listed().size() == 2; }));
    EXPECT_EQ(CombinePartyRow::columnsOf(view->listed()[0]).first(), "A1, B1");
    // Toggling p3 twice takes it out again, so p2 alone stays selected.
    view->toggle(QStringLiteral("p3"));
    view->toggle(QStringLiteral("p2"));
    view->toggle(QStringLiteral("p3"));
    EXPECT_EQ(view->selected(), QList<QString>{"p2"});
    ASSERT_TRUE(click(QStringLiteral("CombinePartyDone")));
    // The request's arrival is not enough. The view must also have handled the refusal before it
    // is checked for being open.
    ASSERT_TRUE(testutil::waitUntil([&] { return requestsTo("POST /v2/party/combine") == 1 && !view->isBusy(); }));
    settle();
    EXPECT_FALSE(shown->closed);  // refused: stays
    route("POST /v2/party/combine", Answer::empty(200));
    // Removes the refused view before the second one opens, so the click on "CombinePartyDone"
    // finds the new button.
    window->overlays().closeAll();
    auto* again = new CombinePartyView(window->context(), given, QStringLiteral("A1"));
    auto second = show(again);
    ASSERT_TRUE(testutil::waitUntil([&] { return again->listed().size() == 2; }));
    // With nothing ticked the request still goes out, carrying p1 and an empty list, and the view
    // closes on success.
    ASSERT_TRUE(click(QStringLiteral("CombinePartyDone")));  // nothing ticked: asked all the same
    ASSERT_TRUE(testutil::waitUntil([&] { return second->closed; }));
    ASSERT_TRUE(second->result);
    EXPECT_EQ(QJsonDocument::fromJson(server.requests().last().body).object(),
              (QJsonObject{{"mainParty", "p1"}, {"combiningParties", QJsonArray{}}}));
}

TEST_F(Home, SwitchTableModal)
{
    const Order held =
        Order::fromJson(Json::parse(QJsonDocument(orderJson("o-1", {{"tableName", "A1"}})).toJson().toStdString()));
    testutil::runTask(window->container().notifier(takingOrderProvider)->setOrder(held));
    auto* sheet = new SwitchTableModal(window->context());
    auto shown = show(sheet);
    ASSERT_EQ(sheet->sections().size(), 2);
    // Both sections have to be loaded before their tiles are picked by name.
    testutil::waitUntil([&] { return sheet->sections()[0]->firstLoadDone() && sheet->sections()[1]->firstLoadDone(); });
    auto tablesNamed = [&](const QString& name) {
        for (auto* s : sheet->sections())
            for (auto* t : s->tiles())
                if (t->table().name == name) return t;
        // The lambda's return type is deduced, so the null needs the same pointer type as the tile
        // returned above.
        return static_cast<HomePageFloorSectionTable*>(nullptr);
    };
    // The order's own table cannot be chosen.
    sheet->choose(tablesNamed(QStringLiteral("A1"))->table());
    EXPECT_FALSE(sheet->chosen());
    sheet->choose(tablesNamed(QStringLiteral("b2"))->table());
    sheet->choose(tablesNamed(QStringLiteral("B1"))->table());
    // One table at a time, across sections: choosing B1 in the second section takes the mark off
    // b2 in the first.
    EXPECT_EQ(sheet->chosen()->name, "B1");
    EXPECT_FALSE(tablesNamed(QStringLiteral("b2"))->isSelected());
    EXPECT_TRUE(tablesNamed(QStringLiteral("B1"))->isSelected());
    ASSERT_TRUE(click(QStringLiteral("SwitchTableConfirm")));
    ASSERT_TRUE(testutil::waitUntil([&] { return shown->closed; }));
    // Without a party id the sheet just hands back the table's name and leaves the move to its
    // caller, hence no request.
    EXPECT_EQ(shown->result->toString(), "B1");
    EXPECT_EQ(requestsTo("POST /v2/party/table"), 0);

    // With a party, a refused move keeps the sheet open.
    route("POST /v2/party/table", Answer::json(400, "{}"));
    // Given a party id, the sheet sends the move itself and so has to deal with a refusal.
    auto* moving = new SwitchTableModal(window->context(), QStringLiteral("p1"));
    auto second = show(moving);
    // Built by hand, so the choice does not have to wait for the sections to load.
    moving->choose(FloorSectionTable::fromJson(Json{{"id", "t5"}, {"name", "B1"}}));
    ASSERT_TRUE(click(QStringLiteral("SwitchTableConfirm")));
    ASSERT_TRUE(testutil::waitUntil([&] { return requestsTo("POST /v2/party/table") == 1 && !moving->isBusy(); }));
    settle();
    EXPECT_FALSE(second->closed);
    // The choice outlives the refusal, so the user can try again without picking anew.
    EXPECT_EQ(moving->chosen()->name, "B1");
}

TEST_F(Home, TheSwitchTableSheetLoadsEachSectionOnce)
{
    ASSERT_TRUE(sectionsLoaded());
    // The floor plan behind the sheet has already loaded both sections. Those requests must not be
    // counted as the sheet's.
    server.clear();
    auto* sheet = new SwitchTableModal(window->context());
    auto shown = show(sheet);
    ASSERT_TRUE(testutil::waitUntil(
        [&] { return requestsTo("GET /api/floor/s1") == 1 && requestsTo("GET /api/floor/s2") == 1; }));
    // Searched inside the sheet, because the home page's floor plan has chips with the same names.
    auto chip = [&](int i) {
        auto* c = sheet->findChild<HomePageFloorPlanSelection*>(QStringLiteral("FloorChip-%1").arg(i));
        QTest::mouseClick(c, Qt::LeftButton, {}, c->rect().center());
    };
    // A table of the second section chosen while all show keeps its check mark under chip 2.
    sheet->choose(FloorSectionTable::fromJson(Json{{"id", "t5"}, {"name", "B1"}}));
    chip(2);
    ASSERT_EQ(sheet->sections().size(), 1);
    EXPECT_EQ(sheet->sections()[0]->section().id, "s2");
    HomePageFloorSectionTable* b1 = nullptr;
    // The tile is looked up after the chip change, to check the one that is shown under chip 2.
    for (auto* t : sheet->sections()[0]->tiles())
        if (t->table().name == "B1") b1 = t;
    ASSERT_NE(b1, nullptr);
    EXPECT_TRUE(b1->isSelected());
    chip(1);
    chip(0);
    settle();
    EXPECT_EQ(sheet->sections().size(), 2);
    // Three chip changes later each section has still been asked for once, as the sheet shows and
    // hides its sections like the floor plan does.
    EXPECT_EQ(requestsTo("GET /api/floor/s1"), 1);
    EXPECT_EQ(requestsTo("GET /api/floor/s2"), 1);
    ASSERT_TRUE(click(QStringLiteral("SwitchTableClose")));
    ASSERT_TRUE(testutil::waitUntil([&] { return shown->closed; }));
    // Closing gives no result even though B1 was chosen: a choice counts when it is confirmed.
    EXPECT_FALSE(shown->result);
}

TEST_F(Home, AShareSheetOperationRunsOnceAtATime)
{
    ASSERT_TRUE(sectionsLoaded());
    const QJsonArray parties{partyJson("p1", QJsonArray{partyOrder("o-1", "sent")}),
                             partyJson("p2", QJsonArray{partyOrder("o-9", "sent")})};
    route("GET /v2/party/table/A1", json(parties));
    ASSERT_TRUE(testutil::runTask(window->container().notifier(staffServiceProvider)->setStaff(std::nullopt)));
    // Cy lacks the permission to switch tables, so each run of the operation opens the PIN page,
    // which makes the runs easy to count.
    ASSERT_TRUE(signIn(QStringLiteral("Cy")));
    ASSERT_TRUE(testutil::waitUntil([&] { return find<QWidget>(QStringLiteral("HomePageFloorSectionTable-A1")); }));
    tapTable(QStringLiteral("A1"));
    auto* sheet = waitForOverlay(QStringLiteral("HomePageFloorShareTableModal"));
    ASSERT_NE(sheet, nullptr);
    // Two taps: one PIN page over the sheet.
    auto* button = sheet->findChild<QAbstractButton*>(QStringLiteral("ShareTableSwitch"));
    // The clicks go to the button itself, so the second one still arrives after the first has
    // started the operation.
    for (int i = 0; i < 2; ++i) QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
    ASSERT_TRUE(waitForRoute(QStringLiteral("/password")));
    settle();
    // Two pages are the home page and one PIN page. A second run would have made it three.
    EXPECT_EQ(window->router().depth(), 2);
    ASSERT_TRUE(window->router().pop());
    ASSERT_TRUE(testutil::waitUntil([&] { return sheet->isVisible(); }));
    // Lets the operation end. Until it has, a further tap would be ignored like the second one
    // above.
    settle();
    EXPECT_EQ(currentPath(), "/home");
    // Done: the operation may run again.
    ASSERT_TRUE(click(QStringLiteral("ShareTableSwitch")));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/password")));
}

// ---- orders ----

QJsonObject simpleOrder(const char* id, const char* type, int seq, const char* status = "open", QJsonObject extra = {})
{
    // The number is the same as the id, which makes cards easy to find. The sequence is separate,
    // as the list is sorted by it.
    return OrderJson(QString::fromLatin1(id))
        .type(QString::fromLatin1(type))
        .sequence(seq)
        .status(QString::fromLatin1(status))
        .number(QString::fromLatin1(id))
        .server("Anne")
        .guests(2)
        .total(12.5)
        .createdShown("2026-03-10T13:25:00")
        .merge(extra);
}

TEST_F(Home, OrdersTab)
{
    // The last closeout was earlier on the test's own day, so today's period starts there.
    route("GET /api/report/last-closeout-time", Answer::text(200, "\"2026-03-10T03:00:00\""));
    route("GET /api/order/date",
          json(QJsonArray{
              simpleOrder("3", "stay", 3, "paid", {{"tableName", "A1"}}),
              simpleOrder("10", "dinein", 10),
              simpleOrder("7", "stay", 7, "open",
                          {{"orderGroupID", "g"}, {"orderGroupParent", "12"}, {"orderGroupSequenceNumber", 2}}),
              simpleOrder("8", "to go", 8),
              simpleOrder("9", "pickup", 9),
              simpleOrder("11", "delivery", 11),
          }));
    ASSERT_TRUE(click(QStringLiteral("NavBarOrders")));
    auto* tab = waitFor<HomePageOrders>(QStringLiteral("HomePageOrders"));
    ASSERT_NE(tab, nullptr);
    // Three of the six orders are expected: "stay" and "dinein" pass the tab's first filter, while
    // "to go", "pickup" and "delivery" do not.
    const bool ready = testutil::waitUntil([&] { return tab->firstLoadDone() && tab->filtered().size() == 3; });
    ASSERT_TRUE(ready) << tab->firstLoadDone() << " " << tab->orders().size() << " " << tab->filtered().size();
    QStringList ids;
    for (const auto& o : tab->filtered()) ids << o.id;
    // Highest sequence first, compared as numbers. As text, "10" would come after "7" and "3".
    EXPECT_EQ(ids, QStringList({"10", "7", "3"}));
    EXPECT_EQ(tab->period().start, "2026-03-10 03:00:00.000");
    // The end is one day after the fixed clock's 14:30, so orders made while the tab is open still
    // fall inside the period.
    EXPECT_EQ(tab->period().end, "2026-03-11 14:30:00.000");
    for (const auto& r : server.requests())
        if (r.rawPath == "/api/order/date")
            EXPECT_EQ(r.rawQuery, "start=2026-03-10%2003%3A00%3A00.000&end=2026-03-11%2014%3A30%3A00.000&search=");
    auto* grouped = find<HomePageOrderCard>(QStringLiteral("HomePageOrderCard-7"));
    ASSERT_NE(grouped, nullptr);
    // The order's own number is 7, but as part of a split check it shows its group's 12 and its
    // place.
    EXPECT_EQ(grouped->texts().first(), "#12 - 2");
    EXPECT_EQ(grouped->texts()[grouped->texts().size() - 3], "Stay");
    // Both orders are of type "stay". Number 3 has a table and reads "Dine in", whereas number 7
    // has none and reads "Stay".
    EXPECT_EQ(find<HomePageOrderCard>(QStringLiteral("HomePageOrderCard-3"))->texts()[5], "Dine in");
    screenshot(QStringLiteral("handheld_home_orders"));

    // "Closed" shows the paid orders; the chosen status stays over a reload, which reuses today's period.
    ASSERT_TRUE(click(QStringLiteral("OrderStatusChip-Closed")));
    ASSERT_TRUE(testutil::waitUntil([&] { return tab->filtered().size() == 1; }));
    EXPECT_EQ(tab->filtered()[0].id, "3");
    const int closeouts = requestsTo("GET /api/report/last-closeout-time");
    // Made before refresh(), so the signal cannot be missed.
    QSignalSpy reloaded(tab, &HomePageOrders::loaded);
    tab->refresh();
    ASSERT_TRUE(reloaded.wait(5000));
    // Filtering comes after loading, so the list is checked once it has caught up with the new
    // orders.
    ASSERT_TRUE(testutil::waitUntil([&] { return !tab->filterPending(); }));
    EXPECT_EQ(tab->filtered().size(), 1);
    EXPECT_EQ(requestsTo("GET /api/report/last-closeout-time"), closeouts);

    // Nothing matches: the one line saying so.
    ASSERT_TRUE(click(QStringLiteral("OrderStatusChip-Void")));
    ASSERT_TRUE(waitFor<QLabel>(QStringLiteral("HomePageOrdersEmpty")));
    EXPECT_EQ(find<QLabel>(QStringLiteral("HomePageOrdersEmpty"))->text(), "No orders match this filter");
}

TEST_F(Home, AnEarlierCloseoutIsAskedForAtEveryLoad)
{
    // This closeout is from the day before the test's clock. Such a period is not kept, because
    // today's closeout may still come, so two loads ask twice.
    route("GET /api/report/last-closeout-time", Answer::text(200, "\"2026-03-09T03:00:00\""));
    route("GET /api/order/date", json(QJsonArray{}));
    ASSERT_TRUE(click(QStringLiteral("NavBarOrders")));
    auto* tab = waitFor<HomePageOrders>(QStringLiteral("HomePageOrders"));
    ASSERT_TRUE(testutil::waitUntil([&] { return tab->firstLoadDone(); }));
    QSignalSpy reloaded(tab, &HomePageOrders::loaded);
    tab->refresh();
    ASSERT_TRUE(reloaded.wait(5000));
    EXPECT_EQ(requestsTo("GET /api/report/last-closeout-time"), 2);
}

// ---- summary ----

SummaryOrder row(const char* number, const char* status, double total, double paid, double tip,
                 QList<SummaryOrder> parts = {}, const char* id = "")
{
    // The id and the parts stay unset when they are not given, which is a different case from
    // being present and empty.
    SummaryOrder r;
    r.orderNumber = QString::fromLatin1(number);
    r.orderStatus = QString::fromLatin1(status);
    r.total = total;
    r.paid = paid;
    r.tip = tip;
    r.orderType = QStringLiteral("stay");
    if (*id) r.id = QString::fromLatin1(id);
    if (!parts.isEmpty()) r.orders = parts;
    return r;
}

TEST(HandheldSummary, EachFilter)
{
    // The parts differ from their parent on purpose: the first is open with nothing paid, the
    // second is overpaid with 30 on 25. Counting the parent instead would give one line and no
    // open order.
    const SummaryOrder split =
        row("20", "paid", 40, 40, 0, {row("", "open", 15, 0, 1, {}, "a"), row("", "paid", 25, 30, 2, {}, "b")});
    const QList<SummaryOrder> rows{
        row("1", "paid", 20, 25, 1.5),                                          // overpaid: counts 20
        row("2", "open", 20, 5, 0),                                             // underpaid: counts 5
        row("3", "void", 9, 9, 0.5),                                            // counted, tip added, nothing paid
        row("4", "paid", 10, 10, 0, {row("", "paid", 10, 10, 0.25, {}, "c")}),  // one part: itself
        split};
    // A row's payment counts up to its total. Without a filter that is 20 + 5 + 0 + 10 + 0 + 25 =
    // 60, with tips of 5. Row 4 has one part and counts as itself, so that part's tip of 0.25 is
    // left out.
    struct Case {
        QString filter;
        QStringList lines;
        int count, open;
        double paid, tips;
    } cases[] = {
        {"", {"1", "2", "3", "4", "20-1", "20-2"}, 6, 2, 20 + 5 + 0 + 10 + 0 + 25, 1.5 + 0 + 0.5 + 0 + 1 + 2},
        {"paid", {"1", "4", "20-2"}, 3, 0, 20 + 10 + 25, 1.5 + 2},
        {"open", {"2", "20-1"}, 2, 2, 5, 1},
        {"void", {"3"}, 1, 0, 0, 0.5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.filter.toStdString());
        // Split parts are numbered before the filter is applied: under "paid" the single part left
        // over is still "20-2".
        const SummaryResult r = HomePageSummary::compute(rows, c.filter);
        QStringList numbers;
        for (const auto& l : r.lines) numbers << l.number;
        EXPECT_EQ(numbers, c.lines);
        EXPECT_EQ(r.summary.allOrderCount, c.count);
        EXPECT_EQ(r.summary.openOrderCount, c.open);
        // Both sums are optional, yet they are expected for every filter, with 0 paid for "void".
        EXPECT_DOUBLE_EQ(*r.summary.paidAmount, c.paid);
        EXPECT_DOUBLE_EQ(*r.summary.tipsAmount, c.tips);
    }
    EXPECT_EQ(HomePageSummary::filterFor(2), "paid");
}

TEST_F(Home, SummaryTab)
{
    route("GET /api/report/last-closeout-time", Answer::text(200, "\"2026-03-10T03:00:00\""));
    route("GET /api/report/summary/orders", json(QJsonArray{QJsonObject{{"orderNumber", "1"},
                                                                        {"orderStatus", "paid"},
                                                                        {"orderType", "stay"},
                                                                        {"tableName", "A1"},
                                                                        {"total", 20},
                                                                        {"paid", 25},
                                                                        {"tip", 3}},
                                                            QJsonObject{{"orderNumber", "2"},
                                                                        {"orderStatus", "open"},
                                                                        {"orderType", "to go"},
                                                                        {"total", 8},
                                                                        {"paid", 0},
                                                                        {"tip", 0}}}));
    ASSERT_TRUE(click(QStringLiteral("NavBarSummary")));
    auto* tab = waitFor<HomePageSummary>(QStringLiteral("HomePageSummary"));
    ASSERT_TRUE(testutil::waitUntil([&] { return tab->firstLoadDone(); }));
    // The first order was paid with 25 on a total of 20, so $20.00 counts. The second is still
    // open with nothing paid.
    EXPECT_EQ(tab->totalsTexts(),
              QStringList({"Total Orders: 2", "Total Paid: $20.00", "Total Tips: $3.00", "Open Orders: 1"}));
    for (const auto& r : server.requests())
        if (r.rawPath == "/api/report/summary/orders")
            EXPECT_EQ(r.rawQuery, "start_time=2026-03-10%2003%3A00%3A00.000&end_time=2026-03-11%2014%3A30%3A00.000");
    screenshot(QStringLiteral("handheld_home_summary"));
    // Made before the click, as changing the tab loads the orders again and ends in this signal.
    QSignalSpy loads(tab, &HomePageSummary::loaded);
    ASSERT_TRUE(click(QStringLiteral("SummaryTab-closedOrders")));
    ASSERT_TRUE(loads.wait(5000));
    EXPECT_EQ(tab->filter(), "paid");
    EXPECT_EQ(tab->totalsTexts()[0], "Total Orders: 1");
    // The closeout is from the test's own day, so the period found by the first load serves the
    // second.
    EXPECT_EQ(requestsTo("GET /api/report/last-closeout-time"), 1);  // today's period is kept
}

TEST_F(Home, ASwipeOverTheSummaryMovesToTheNeighbouringTab)
{
    route("GET /api/report/last-closeout-time", Answer::text(200, "\"2026-03-10T03:00:00\""));
    route("GET /api/report/summary/orders", json(QJsonArray{}));
    ASSERT_TRUE(click(QStringLiteral("NavBarSummary")));
    auto* tab = waitFor<HomePageSummary>(QStringLiteral("HomePageSummary"));
    ASSERT_TRUE(testutil::waitUntil([&] { return tab->firstLoadDone(); }));
    auto* list = find<QScrollArea>(QStringLiteral("HomePageSummaryList"))->viewport();
    const QPoint middle = list->rect().center();
    // A press and a release with no moves in between: the direction and length come from the two
    // end points.
    auto swipe = [&](int dx, int dy) {
        QTest::mousePress(list, Qt::LeftButton, {}, middle);
        QTest::mouseRelease(list, Qt::LeftButton, {}, middle + QPoint(dx, dy));
    };
    // The rows build on each other, starting from tab 0. Two swipes to the left reach tab 2, the
    // vertical and the short one leave it there, two to the right lead back to 0, and the last
    // finds no tab before it.
    struct Case {
        int dx, dy;
        int tab;
    } cases[] = {
        {-200, 10, 1},               // leftwards: the next tab
        {-200, 0, 2},  {0, 200, 2},  // down the list: no tab change
        {-30, 0, 2},                 // too short
        {200, 0, 1},                 // rightwards: the one before
        {200, 0, 0},   {200, 0, 0},  // none before the first
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.dx) + "," + std::to_string(c.dy));
        swipe(c.dx, c.dy);
        EXPECT_EQ(tab->tabIndex(), c.tab);
    }
    // Back on the first tab the filter is empty again, so the filter follows the swipes as it
    // follows clicks.
    EXPECT_EQ(tab->filter(), "");
}

// ---- settings ----

class Settings : public Home {
protected:
    void SetUp() override
    {
        Home::SetUp();
        // One printer for each case: "Front" leads through vr-1 to a sales receipt, "Kitchen" has
        // a virtual receipt without one, and "Loose" has none at all.
        config["printers"] = QJsonArray{QJsonObject{{"id", "pr-1"}, {"name", "Front"}, {"virtualReceiptID", "vr-1"}},
                                        QJsonObject{{"id", "pr-2"}, {"name", "Kitchen"}, {"virtualReceiptID", "vr-2"}},
                                        QJsonObject{{"id", "pr-3"}, {"name", "Loose"}}};
        config["virtualReceipts"] =
            QJsonArray{QJsonObject{{"id", "vr-1"}, {"salesReceiptID", "sr-1"}}, QJsonObject{{"id", "vr-2"}}};
        // Works on a copy of the current store data and swaps two lists in it. The window is open
        // and signed in by now, so the staff and sections have to stay as they are.
        auto data = std::make_shared<Data>(*currentStoreData());
        data->printers = Data::fromJson(Json::parse(QJsonDocument(config).toJson().toStdString())).printers;
        data->virtualReceipts =
            Data::fromJson(Json::parse(QJsonDocument(config).toJson().toStdString())).virtualReceipts;
        testutil::applyStoreData(data);
        // Opened after the new data is applied, so the page is built with these printers.
        ASSERT_TRUE(click(QStringLiteral("NavBarSetting")));
        ASSERT_TRUE(waitForRoute(QStringLiteral("/setting")));
    }
    bool shown(const char* name) const
    {
        auto* w = find<QWidget>(QString::fromLatin1(name));
        return w && w->isVisible();
    }
};

TEST_F(Settings, PrinterRowsFollowThePrinterType)
{
    auto* types = waitFor<QComboBox>(QStringLiteral("SettingPrinterType"));
    ASSERT_NE(types, nullptr);
    screenshot(QStringLiteral("handheld_settings"));
    // Headings stand 20 (40 design pixels) in from the edge: the first ink of their text is there.
    auto* heading = window->findChildren<PortraitPosSettingPageListHeader*>().first();
    // Looks at the painted pixels, since the text's real inset is made up of margins that no
    // single widget property tells.
    const QImage drawn = heading->grab().toImage();
    int firstInk = drawn.width();
    // Goes through the columns from the left and stops at the first one with a dark, opaque pixel.
    // With no ink at all firstInk stays at the picture's width.
    for (int x = 0; x < drawn.width() && firstInk == drawn.width(); ++x)
        for (int y = 0; y < drawn.height(); ++y)
            if (qAlpha(drawn.pixel(x, y)) > 128 && qGray(drawn.pixel(x, y)) < 128) {
                firstInk = x;
                break;
            }
    // The range allows for the first letter not starting exactly at 40.
    EXPECT_GE(firstInk, 36);
    EXPECT_LT(firstInk, 60);
    types->setCurrentIndex(2);
    // Setting the index from code does not emit activated(), which Qt sends for a user's choice,
    // so the signal is emitted by hand.
    emit types->activated(2);
    ASSERT_TRUE(testutil::waitUntil([&] { return shown("SettingPrinterIpRow"); }));
    EXPECT_TRUE(shown("SettingPrintByServer"));
    EXPECT_TRUE(shown("SettingBoFormat"));
    EXPECT_EQ(LocalStorage::handposSetting().printerType, HandposSetting::kPrinterTypeByIp);
    // Only printers of a sales receipt are offered; a stored id not among them shows nothing.
    auto* names = find<QComboBox>(QStringLiteral("SettingPrinterName"));
    // "Front" is the one printer that leads to a sales receipt. It is offered but not picked: -1
    // means that nothing is selected, so the first entry does not look like a stored choice.
    EXPECT_EQ(names->count(), 1);
    EXPECT_EQ(names->itemText(0), "Front");
    EXPECT_EQ(names->currentIndex(), -1);
    ASSERT_TRUE(click(QStringLiteral("SettingPrintByServerSwitch")));
    // Printing by the server takes the format row away. The widget itself has to be gone, not just
    // hidden.
    ASSERT_TRUE(testutil::waitUntil([&] { return !find<QWidget>(QStringLiteral("SettingBoFormat")); }));
    const HandposSetting stored = LocalStorage::handposSetting();
    EXPECT_TRUE(stored.printByServer);
    // Saving the switch must not reset the printer type that was stored before it.
    EXPECT_EQ(stored.printerType, HandposSetting::kPrinterTypeByIp);
    // Local: no further rows but the kitchen switch.
    types = find<QComboBox>(QStringLiteral("SettingPrinterType"));
    types->setCurrentIndex(0);
    emit types->activated(0);
    ASSERT_TRUE(testutil::waitUntil([&] { return !find<QWidget>(QStringLiteral("SettingPrinterNameRow")); }));
    EXPECT_TRUE(shown("SettingPrintAfterKitchen"));
    EXPECT_FALSE(find<QWidget>(QStringLiteral("SettingDeviceIp")));
}

// A pax device shows its address and the "Set Static IP" button, which does nothing.
TEST_F(Settings, APaxDeviceShowsItsAddressAndTheStaticIpButton)
{
    LocalStorage::setDeviceBrand(QStringLiteral("pax"));
    // The page is left and opened again, so that it is built with the new brand.
    ASSERT_TRUE(click(QStringLiteral("HandposHeaderBarBack")));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/home")));
    ASSERT_TRUE(click(QStringLiteral("NavBarSetting")));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/setting")));
    ASSERT_TRUE(testutil::waitUntil([&] { return shown("SettingSetStaticIp"); }));
    EXPECT_TRUE(shown("SettingDeviceIp"));
    auto* button = find<Button>(QStringLiteral("SettingSetStaticIp"));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->options().label, "Set Static IP");
    EXPECT_EQ(find<Button>(QStringLiteral("SettingReloadPos"))->options().label, "Reload POS");
    ASSERT_TRUE(click(QStringLiteral("SettingSetStaticIp")));
    settle();
    // The click must change nothing: the same page, and no dialog over it.
    EXPECT_EQ(currentPath(), "/setting");
    EXPECT_EQ(window->overlays().top(), nullptr);
    // The brand lives in the local storage and not in the window, so it is cleared for what runs
    // next.
    LocalStorage::setDeviceBrand(QString());
}

TEST_F(Settings, ServerAddressAndBack)
{
    ASSERT_TRUE(click(QStringLiteral("SettingServerEdit")));
    auto* field = waitFor<QLineEdit>(QStringLiteral("SettingServerField"));
    ASSERT_NE(field, nullptr);
    field->setText(QStringLiteral("  127.0.0.1  "));
    ASSERT_TRUE(click(QStringLiteral("SettingServerSave")));
    // Stored without the spaces around it. That also makes it equal to the address in use, which
    // the next step depends on.
    EXPECT_EQ(LocalStorage::serverIp(), "127.0.0.1");
    // The same address as before: back only closes the page.
    ASSERT_TRUE(click(QStringLiteral("HandposHeaderBarBack")));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/home")));
    ASSERT_TRUE(click(QStringLiteral("NavBarSetting")));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/setting")));
    ASSERT_TRUE(click(QStringLiteral("SettingServerEdit")));
    find<QLineEdit>(QStringLiteral("SettingServerField"))->setText(QStringLiteral(" 127.0.0.2 "));
    ASSERT_TRUE(click(QStringLiteral("SettingServerSave")));
    EXPECT_EQ(LocalStorage::serverIp(), "127.0.0.2");
    ASSERT_TRUE(click(QStringLiteral("HandposHeaderBarBack")));
    // A changed address starts the handheld over instead of just closing the page. The restart may
    // be seen at its first route or once it has moved on to a single page, so either ends the
    // wait.
    ASSERT_TRUE(testutil::waitUntil([&] {
        return window->router().stackNames().first() == "PortraitPosMainRoute" || window->router().depth() == 1;
    }));
    EXPECT_NE(window->router().stackNames(), (QStringList{"PortraitPosHomeRoute", "PortraitPosSettingRoute"}));
    // Puts the fake server's address back in the local storage.
    LocalStorage::setServerIp(QStringLiteral("127.0.0.1"));
}

TEST_F(Settings, ReloadSignsOutAndDeactivateForgetsTheStore)
{
    ASSERT_TRUE(click(QStringLiteral("SettingReloadPos")));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/password")));
    // Reloading ends on the PIN page with nobody signed in, which is why the PIN is typed again
    // before the second half.
    EXPECT_FALSE(signedIn());
    typePin(QStringLiteral("1111"));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/home")));
    ASSERT_TRUE(click(QStringLiteral("NavBarSetting")));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/setting")));
    ASSERT_TRUE(click(QStringLiteral("SettingDeactivate")));
    ASSERT_TRUE(answer(QStringLiteral("DeactivateTerminalDialog"), QStringLiteral("DeactivateTerminalAction")));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/login")));
    // The terminal has forgotten its branch and company, so the next start has to go through the
    // sign-in and cannot stop at the PIN page.
    EXPECT_FALSE(LocalStorage::branch());
    EXPECT_EQ(LocalStorage::branchId(), "");
    EXPECT_EQ(LocalStorage::companyId(), "");
}

// The orders tab on an order server failing its load, one kind after the other through Retry:
// one message each, in place of the list, no spinner past the bound, and the list once the
// server answers.
TEST_F(Home, TheOrdersTabShowsEachFailedLoadOnceInPlaceAndRetries)
{
    // Installed before the orders tab is opened, so its very first load is already timed by the
    // manual clock.
    auto uiTime = std::make_shared<ManualEventClock>();
    setUiClock(uiTime);
    failure_notice::reset();
    route("GET /api/report/last-closeout-time", Answer::text(200, "\"2026-03-10T03:00:00\""));
    // The hanging answer is the one that needs the time limit. The others fail by themselves, the
    // last with status 200 and a body cut off inside its JSON.
    const struct {
        const char* name;
        Answer answer;
        bool waitsForTheBound;
    } failures[] = {
        {"the connection dropped", Answer::drop(), false},
        {"a 500 with the server's own text", Answer::text(500, "fake order server: not served"), false},
        {"no answer in time", Answer::hang(), true},
        {"a cut reply", Answer::cut(200, R"([{"id": "3", "orderType": "st)"), false},
    };
    HomePageOrders* tab = nullptr;
    LoadState* state = nullptr;
    for (const auto& f : failures) {
        SCOPED_TRACE(f.name);
        failure_notice::reset();
        route("GET /api/order/date", f.answer);
        // Taken before the load starts, so the wait below recognises this row's request.
        const int before = requestsTo("GET /api/order/date");
        // The first failure comes from opening the tab. The later ones go through the Retry button
        // that the failure before them left on screen.
        if (!tab) {
            ASSERT_TRUE(click(QStringLiteral("NavBarOrders")));
            tab = waitFor<HomePageOrders>(QStringLiteral("HomePageOrders"));
            ASSERT_NE(tab, nullptr);
            state = tab->loadState();
        } else {
            auto* retry = state->findChild<QPushButton*>(QStringLiteral("LoadStateRetry"));
            ASSERT_TRUE(retry && retry->isVisible());
            QTest::mouseClick(retry, Qt::LeftButton);
        }
        ASSERT_TRUE(testutil::waitUntil([&] { return requestsTo("GET /api/order/date") > before; }));
        if (f.waitsForTheBound) {
            // The request has arrived by now and is still open. Moving the clock by the full limit
            // then fails it without a real wait.
            EXPECT_TRUE(state->isLoading());
            uiTime->advance(state->boundMs());
        }
        ASSERT_TRUE(testutil::waitUntil([&] { return state->hasFailed(); }));
        ASSERT_TRUE(testutil::waitUntilIdle());
        int alerts = 0;
        // Adds one for each status alert still showing. An alert that is finished and waiting for
        // its deletion does not count.
        for (Overlay* o : window->overlays().overlays()) alerts += qobject_cast<StatusAlert*>(o) && !o->isFinished();
        EXPECT_EQ(alerts, 0) << "the failure shows in place only";
        EXPECT_TRUE(lastToast().isEmpty());
        EXPECT_FALSE(state->findChild<QWidget*>(QStringLiteral("LoadStateSpinner"))->isVisible());
        auto* message = state->findChild<QLabel*>(QStringLiteral("LoadStateFailedText"));
        ASSERT_TRUE(message->isVisible());
        // The user reads a general message in the page's language. Neither the status code nor the
        // server's own text may come through, which the row with the 500 checks.
        EXPECT_EQ(message->text(), Translator::tr(QStringLiteral("loadState.failed")));
        EXPECT_FALSE(message->text().contains(QStringLiteral("500")));
        if (f.waitsForTheBound) screenshot(QStringLiteral("failed_load_handheld_orders"));
    }
    // The same tab recovers: Retry after the last failure has to bring the list without the tab
    // being opened again.
    route("GET /api/order/date", json(QJsonArray{simpleOrder("10", "dinein", 10)}));
    QTest::mouseClick(state->findChild<QPushButton*>(QStringLiteral("LoadStateRetry")), Qt::LeftButton);
    ASSERT_TRUE(
        testutil::waitUntil([&] { return state->phase() == LoadState::Phase::Loaded && tab->orders().size() == 1; }));
    setUiClock(nullptr);
}

}  // namespace
