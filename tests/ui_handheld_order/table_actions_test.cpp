// The taking-order page's table-actions menu: which entries it offers and where, what each entry
// does, and the order void with its card payments on a fake PAX terminal.

#include <gtest/gtest.h>

#include <functional>

#include <QJsonArray>
#include <QUrlQuery>

#include "order_page_fixture.h"
#include "providers/pos_terminal_settings.h"
#include "services/http/api_service/pax_api/pax_api.h"
#include "services/http/order_server.h"
#include "support/fake_pax_terminal.h"
#include "ui/general/portrait_pos/widgets/table_actions.h"
#include "ui/shared_widgets/layout_helpers.h"
#include "ui/shared_widgets/status_alerts.h"

using namespace handheldordertest;

namespace {

// The order matters: MenuCase::enabled has one character for each of these names, at the same
// position.
const QStringList kItems{"shareTable", "transferTable", "clearTable", "combineTable", "voidOrder"};

// Makes the first order of the party the one the page holds. {"sent", "sent"} gives o-1 and po-2,
// which is why the combine test taps po-2.
QJsonObject partyOf(QJsonArray statuses)
{
    QJsonObject p = party(statuses);
    QJsonArray orders = p["orders"].toArray();
    // An empty party has no first order to rename, so it is returned as it is.
    if (!orders.isEmpty()) {
        QJsonObject first = orders[0].toObject();
        first["orderID"] = "o-1";
        orders[0] = first;
    }
    p["orders"] = orders;
    return p;
}

// A card payment without terminal fields. The caller's terminal fields are merged over it, and
// which of them are present decides whether the void goes to the terminal or to the server alone.
QJsonObject card(const char* ref, const char* number, QJsonObject terminal)
{
    QJsonObject c{{"POSReferenceNumber", ref}, {"cardNum", number}, {"totalAmount", 10.0}, {"status", "Approved"}};
    for (auto it = terminal.begin(); it != terminal.end(); ++it) c[it.key()] = it.value();
    return c;
}

// The full set a terminal void needs. Tests that leave out the port write the fields by hand.
QJsonObject onPax()
{
    return {{"creditTerminalType", "pax"}, {"terminalIP", "127.0.0.1"}, {"terminalPort", "10009"}, {"RefNum", "77"}};
}

}  // namespace

class TableActionsTest : public OrderPageTest {
protected:
    // The parameter hides the fixture's member of the same name, but the base setup passes that
    // member in, so the changes reach the configuration that is applied next.
    void catalogue(QJsonObject& config) override
    {
        // Sam may share tables; Cy may not void.
        QJsonArray staffs = config["staffs"].toArray();
        staffs.append(member(7, "Sam", "7777", {{"takeOrder", true}, {"shareTable", true}}));
        config["staffs"] = staffs;
        config["voidReasons"] =
            QJsonArray{QJsonObject{{"id", 1}, {"name", "Mistake"}}, QJsonObject{{"id", 2}, {"name", "Guest left"}}};
    }

    // The menu can be opened from the header bar or from the block at the bottom, and the two
    // differ: only the header version offers the void. Returns null if the button cannot be tapped
    // or no menu appears.
    PortraitPosTakingOrderTableActionsMenu* openMenu(bool fromHeader)
    {
        const QString button = fromHeader ? QStringLiteral("HandposOrderHeaderBarTable")
                                          : QStringLiteral("PortraitPosTakingOrderBottomTableActions");
        if (!fromHeader) {
            // The block's button depends on the party, so the tap waits until an answer has been
            // seen, a 404 included, and the button is enabled. A tap before that could be lost.
            auto* block = waitFor<PortraitPosTakingOrderBottomOperations>(
                QStringLiteral("PortraitPosTakingOrderBottomOperations"));
            if (!block || !testutil::waitUntil([&] { return block->partyAnswersSeen() > 0 && enabled(button); }))
                return nullptr;
        }
        if (!click(button)) return nullptr;
        return qobject_cast<PortraitPosTakingOrderTableActionsMenu*>(
            waitForOverlay(QStringLiteral("PortraitPosTakingOrderTableActionsMenu")));
    }
    // Looks in the top overlay and nowhere else. No overlay and an absent entry both give null, so
    // tests check first that the menu is open.
    PortraitPosTableActionItemView* item(const QString& name) const
    {
        Overlay* top = window->overlays().top();
        return top ? top->findChild<PortraitPosTableActionItemView*>(QStringLiteral("PortraitPosTableActionItem-") +
                                                                     name)
                   : nullptr;
    }
    // The click is sent to the view even when it is disabled, and the result is still true. It
    // tells that the entry exists, not that the tap did something.
    bool tapItem(const QString& name)
    {
        auto* view = item(name);
        if (!view) return false;
        QTest::mouseClick(view, Qt::LeftButton, {}, view->rect().center());
        return true;
    }
    // All requests so far in one line, for the message of a failed check: it shows how far a void
    // got.
    std::string requestLog() const
    {
        QStringList seen;
        for (const auto& r : server.requests()) seen << QString::fromUtf8(r.method + ' ' + r.rawPath);
        return seen.join(" | ").toStdString();
    }
    // The query of the first matching request. With no match it is empty, so a value read from it
    // is an empty string and the comparison fails.
    QUrlQuery queryOf(const QByteArray& methodAndPath) const
    {
        for (const auto& r : server.requests())
            if (r.method + ' ' + r.rawPath == methodAndPath) return QUrlQuery(QString::fromUtf8(r.rawQuery));
        return {};
    }
};

// ---- the entries ----

struct MenuCase {
    // Also picks out the case whose colours and height are checked, so changing the text of that
    // case would silently skip those checks.
    const char* what;
    const char* orderStatus;
    std::optional<QJsonArray> party;  // none: the order has no party
    bool fromHeader;
    const char* enabled;  // per entry of kItems: 1 on, 0 off, - absent
};

// Lets the test framework print the case by its description.
std::ostream& operator<<(std::ostream& os, const MenuCase& c)
{
    return os << c.what;
}

class TableActionsMenu : public TableActionsTest, public ::testing::WithParamInterface<MenuCase> {};

TEST_P(TableActionsMenu, OffersTheEntriesTheOrderAndPartyAllow)
{
    const MenuCase& c = GetParam();
    // No party is played as a 404 from the server, not as an empty party.
    route("GET /v2/order/party/o-1", c.party ? json(partyOf(*c.party)) : Answer::empty(404));
    ASSERT_NE(openPage(orderDoc("o-1", c.orderStatus, oneSeat({line("d1", 7, "sent", 0)}))), nullptr);
    auto* menu = openMenu(c.fromHeader);
    ASSERT_NE(menu, nullptr);
    for (int i = 0; i < kItems.size(); ++i) {
        SCOPED_TRACE(kItems[i].toStdString());
        auto* view = item(kItems[i]);
        // An absent entry must not exist at all. The loop goes on to the next name, since there is
        // no view to ask whether it is enabled.
        if (c.enabled[i] == '-') {
            EXPECT_EQ(view, nullptr);
            continue;
        }
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->isEnabled(), c.enabled[i] == '1');
    }
    // Looks are checked for one case only, the one whose menu has both enabled and disabled
    // entries as well as the void.
    if (std::string(c.what) == "a paid order from the header bar") {
        // Void is red below a divider; the others in label grey.
        EXPECT_EQ(item("voidOrder")->ink(), QColor(0xE5, 0x39, 0x35));
        EXPECT_EQ(item("clearTable")->ink(), QColor(0x3C, 0x3C, 0x43));
        EXPECT_EQ(item("shareTable")->ink(), QColor(0xAE, 0xAE, 0xB2));
        // Five entries of 48 and 16 more for the rest of the menu: 5 * 48 + 16 = 256 before
        // scaling.
        EXPECT_EQ(menu->height(), 5 * handpos::px(48) + handpos::px(16));
        screenshot(QStringLiteral("handheld_table_actions"));
    }
}

// Reads as one character per entry: "0010-" means share, switch and combine are off, clear is on
// and void is absent, because the menu comes from the block. In the third case one order of the
// party is unpaid, so clear is off and the rest are on. The cases are named by index, since test
// names cannot contain spaces.
INSTANTIATE_TEST_SUITE_P(
    Entries, TableActionsMenu,
    ::testing::Values(MenuCase{"a paid order from the block", "paid", QJsonArray{"paid"}, false, "0010-"},
                      MenuCase{"a paid order from the header bar", "paid", QJsonArray{"paid"}, true, "00101"},
                      MenuCase{"an open order with its party", "open", QJsonArray{"sent", "paid"}, true, "11011"},
                      MenuCase{"an open order without a party", "open", std::nullopt, false, "1000-"},
                      MenuCase{"a void order of a paid party", "void", QJsonArray{"paid"}, true, "00100"}),
    [](const auto& info) { return std::to_string(info.index); });

TEST_F(TableActionsTest, AVoidOrderOfAnUnpaidPartyOpensNoMenu)
{
    route("GET /v2/order/party/o-1", json(partyOf({"sent"})));
    ASSERT_NE(openPage(orderDoc("o-1", "void", oneSeat({line("d1", 7, "sent", 0)}))), nullptr);
    ASSERT_TRUE(click(QStringLiteral("HandposOrderHeaderBarTable")));
    // Waits for a second party request, so that the missing menu is the result of the tap and not
    // of looking too early.
    ASSERT_TRUE(testutil::waitUntil([&] { return requestsTo("GET /v2/order/party/o-1") >= 2; }));
    settle();
    EXPECT_EQ(window->overlays().top(), nullptr);
}

// Opens the menu from both places in turn and compares its position with the widget that was
// tapped.
TEST_F(TableActionsTest, TheMenuSitsAboveTheBlockButtonAndBelowTheHeaderItem)
{
    route("GET /v2/order/party/o-1", json(partyOf({"sent"})));
    ASSERT_NE(openPage(orderDoc("o-1", "open", oneSeat({line("d1", 7, "sent", 0)}))), nullptr);
    for (const bool fromHeader : {false, true}) {
        SCOPED_TRACE(fromHeader ? "header" : "block");
        auto* menu = openMenu(fromHeader);
        ASSERT_NE(menu, nullptr);
        settle();
        QWidget* anchor = find(fromHeader ? QStringLiteral("HandposOrderHeaderBarTable")
                                          : QStringLiteral("PortraitPosTakingOrderBottomTableActions"));
        // Both rectangles are mapped to the window, because the button and the menu have different
        // parents and their own coordinates cannot be compared.
        const QRect a(anchor->mapTo(window.get(), QPoint(0, 0)), anchor->size());
        const QRect m(menu->mapTo(window.get(), QPoint(0, 0)), menu->size());
        // Lined up with the anchor's left edge, kept inside the window.
        EXPECT_EQ(m.width(), std::max(a.width(), handpos::px(180)));
        // The menu moves left when it would stick out. In a window 400 wide, a menu 180 wide on an
        // anchor at 300 starts at min(300, 220) = 220.
        EXPECT_EQ(m.left(), std::min(a.left(), window->width() - m.width()));
        // QRect::bottom() is the last row inside the rectangle, hence the + 1: an anchor from 0
        // with height 40 has bottom 39, and the gap of 8 starts at 40.
        if (fromHeader)
            EXPECT_EQ(m.top(), a.bottom() + 1 + handpos::px(8));
        else
            EXPECT_EQ(m.bottom() + 1, a.top() - handpos::px(8));
        // A tap on a disabled entry does nothing; a tap outside closes the menu.
        ASSERT_TRUE(tapItem("clearTable"));
        settle();
        // The party has an unpaid order, so clear is disabled. The same menu must still be on top,
        // not a new one.
        EXPECT_EQ(window->overlays().top(), menu);
        menu->finish();
        // The old menu has to be gone before the next round, or it would be found in place of the
        // new one.
        ASSERT_TRUE(testutil::waitUntil([&] { return window->overlays().top() == nullptr; }));
    }
}

// The payment page's header names the table too: a tap on it opens the same menu, below the item.
TEST_F(TableActionsTest, ThePaymentPagesTableNameOpensTheMenu)
{
    route("GET /v2/order/party/o-1", json(partyOf({"sent"})));
    ASSERT_NE(openPage(orderDoc("o-1", "open", oneSeat({line("d1", 7, "sent", 0)}))), nullptr);
    // The payment page is pushed on top of the order page and the held order stays the same, so
    // the menu acts on o-1 here too.
    window->router().push(QStringLiteral("/payment"));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/payment")));
    auto* menu = openMenu(true);
    ASSERT_NE(menu, nullptr) << "the table name in the payment page's header opens the table actions";
    settle();
    QWidget* anchor = find(QStringLiteral("HandposOrderHeaderBarTable"));
    ASSERT_NE(anchor, nullptr);
    const QRect a(anchor->mapTo(window.get(), QPoint(0, 0)), anchor->size());
    const QRect m(menu->mapTo(window.get(), QPoint(0, 0)), menu->size());
    EXPECT_EQ(m.top(), a.bottom() + 1 + handpos::px(8)) << "below the table item";
    // All five entries are expected, the void among them, because the menu was opened from a
    // header.
    for (const QString& name : kItems) EXPECT_NE(item(name), nullptr) << name.toStdString();
    menu->finish();
    ASSERT_TRUE(testutil::waitUntil([&] { return window->overlays().top() == nullptr; }));
    // Closing the menu must not leave the payment page.
    EXPECT_EQ(currentPath(), QStringLiteral("/payment"));
}

// ---- share, switch, clear, combine ----

TEST_F(TableActionsTest, ShareOpensASecondOrderAtTheTableOnlyWithAGuestCount)
{
    route("GET /v2/order/party/o-1", json(partyOf({"sent"})));
    route("POST /api/order", json(orderDoc("o-new", "open", oneSeat({}), {{"numOfGuest", 3}})));
    // Anne may not share tables, so Sam signs in; otherwise the PIN page would come before the
    // guest count.
    ASSERT_TRUE(signIn(QStringLiteral("Sam")));
    ASSERT_NE(openPage(orderDoc("o-1", "open", oneSeat({line("d1", 7, "sent", 0)}))), nullptr);
    // Left without a number: no order.
    ASSERT_NE(openMenu(false), nullptr);
    ASSERT_TRUE(tapItem("shareTable"));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/guest-num-input")));
    window->router().pop();
    ASSERT_TRUE(waitForRoute(QStringLiteral("/taking-order")));
    // Nothing should be sent, so the wait is expected to run out. It is cut to 400 ms because the
    // test sits through all of it.
    EXPECT_FALSE(testutil::waitUntil([&] { return requestsTo("POST /api/order") > 0; }, 400));

    ASSERT_NE(openMenu(false), nullptr);
    ASSERT_TRUE(tapItem("shareTable"));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/guest-num-input")));
    ASSERT_TRUE(click(QStringLiteral("HandposSecondaryNumberPad-3")));
    ASSERT_TRUE(click(QStringLiteral("HandposSecondaryNumberPadConfirm")));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/taking-order")));
    // The page shows the same route for the old and the new order, so the held order's id is what
    // tells that the new one has arrived.
    ASSERT_TRUE(testutil::waitUntil([&] {
        const OrderPtr held = window->container().read(takingOrderProvider);
        return held && held->id == "o-new";
    }));
    // One request in total also confirms that the first attempt, left without a number, created
    // nothing.
    EXPECT_EQ(requestsTo("POST /api/order"), 1);
    const QUrlQuery query = queryOf("POST /api/order");
    EXPECT_EQ(query.queryItemValue("order_type"), "stay");
    EXPECT_EQ(query.queryItemValue("table_name"), "A1");
    // The key tapped on the number pad, passed on as the guest count.
    EXPECT_EQ(query.queryItemValue("guests"), "3");
    EXPECT_EQ(currentPath(), "/taking-order");
}

TEST_F(TableActionsTest, ShareAsksThePinOfSomeoneWhoMayShare)
{
    route("GET /v2/order/party/o-1", json(partyOf({"sent"})));
    ASSERT_NE(openPage(orderDoc("o-1", "open", oneSeat({line("d1", 7, "sent", 0)}))), nullptr);
    ASSERT_NE(openMenu(false), nullptr);
    ASSERT_TRUE(tapItem("shareTable"));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/password")));  // Anne may not share
    // Leaving the PIN page without a PIN refuses the permission, and the order page must be back
    // with nothing else opened.
    window->router().pop();
    ASSERT_TRUE(waitForRoute(QStringLiteral("/taking-order")));
    settle();
    EXPECT_EQ(currentPath(), "/taking-order");
}

TEST_F(TableActionsTest, ClearingAPaidPartyClearsItAndGoesHome)
{
    // Clearing needs a party that is paid throughout, so both orders are paid.
    route("GET /v2/order/party/o-1", json(partyOf({"paid", "paid"})));
    route("POST /v2/party/clear", json(QJsonObject{}));
    ASSERT_NE(openPage(orderDoc("o-1", "paid", oneSeat({line("d1", 7, "sent", 0)}))), nullptr);
    ASSERT_NE(openMenu(false), nullptr);
    ASSERT_TRUE(tapItem("clearTable"));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/home")));
    EXPECT_EQ(requestsTo("POST /v2/party/clear"), 1);
    // The party is cleared by its own id and not by that of the order on the page.
    EXPECT_EQ(queryOf("POST /v2/party/clear").queryItemValue("party_id"), "p-1");
    // A depth of one shows that the order page was removed and does not lie hidden below the home
    // page.
    EXPECT_EQ(window->router().depth(), 1);
}

TEST_F(TableActionsTest, CombineShowsPartiesForOneOrderAndOrdersForMore)
{
    struct Case {
        QJsonArray statuses;
        const char* dialog;
    };
    // The number of orders in the party decides: with one there is nothing to combine inside it,
    // so other parties are offered; with two the party's own orders are.
    for (const Case& c : {Case{{"sent"}, "CombinePartyView"}, Case{{"sent", "sent"}, "CombineOrderDialog"}}) {
        SCOPED_TRACE(c.dialog);
        // The answer is set before the page opens, because the page asks for the party by itself.
        route("GET /v2/order/party/o-1", json(partyOf(c.statuses)));
        ASSERT_NE(openPage(orderDoc("o-1", "open", oneSeat({line("d1", 7, "sent", 0)}))), nullptr);
        ASSERT_NE(openMenu(false), nullptr);
        ASSERT_TRUE(tapItem("combineTable"));
        Overlay* dialog = waitForOverlay(QString::fromLatin1(c.dialog));
        ASSERT_NE(dialog, nullptr);
        // Closed without combining: the page stays.
        dialog->finish();
        settle();
        EXPECT_EQ(currentPath(), "/taking-order");
        // Back to the home page, so that the next case opens its order page from the same place.
        window->router().pop();
        ASSERT_TRUE(waitForRoute(QStringLiteral("/home")));
    }
}

TEST_F(TableActionsTest, ACombineOfOrdersRunsTheCompletionAndARefusalStays)
{
    struct Case {
        int status;
        const char* route;
    };
    // Only the 200 counts as combined. A 204 is also a success code in HTTP, but it brings no
    // order back, and the page treats it as a refusal.
    for (const Case& c : {Case{200, "/home"}, Case{204, "/taking-order"}}) {
        SCOPED_TRACE(c.status);
        route("GET /v2/order/party/o-1", json(partyOf({"sent", "sent"})));
        route("POST /v2/order/combine",
              c.status == 200 ? json(orderDoc("o-1", "open", oneSeat({}))) : Answer::json(c.status, "{}"));
        ASSERT_NE(openPage(orderDoc("o-1", "open", oneSeat({line("d1", 7, "sent", 0)}))), nullptr);
        ASSERT_NE(openMenu(false), nullptr);
        ASSERT_TRUE(tapItem("combineTable"));
        ASSERT_NE(waitForOverlay(QStringLiteral("CombineOrderDialog")), nullptr);
        // po-2 is the second order of the party; the first is the held order itself.
        ASSERT_TRUE(click(QStringLiteral("CombineOrderButton_po-2")));
        ASSERT_TRUE(click(QStringLiteral("CombineOrderDoneButton")));
        ASSERT_TRUE(testutil::waitUntil([&] { return requestsTo("POST /v2/order/combine") > 0; }));
        ASSERT_TRUE(waitForRoute(QString::fromLatin1(c.route)));
        settle();
        // Checked again after settling, because for the 204 the wait above is met at once: the
        // dialog lies over the order page and the route never changed. A late jump home would show
        // here.
        EXPECT_EQ(currentPath(), QString::fromLatin1(c.route));
        if (currentPath() != "/home") window->router().pop();
        ASSERT_TRUE(waitForRoute(QStringLiteral("/home")));
        // The next case waits for a combine request, and one left over from this case would end
        // that wait too early.
        server.clear();
    }
}

TEST_F(TableActionsTest, SwitchOpensTheTableSheetAndAClosedSheetChangesNothing)
{
    route("GET /v2/order/party/o-1", json(partyOf({"sent"})));
    ASSERT_NE(openPage(orderDoc("o-1", "open", oneSeat({line("d1", 7, "sent", 0)}))), nullptr);
    ASSERT_NE(openMenu(false), nullptr);
    // The entry is called transferTable although it opens the sheet for switching tables.
    ASSERT_TRUE(tapItem("transferTable"));
    Overlay* sheet = waitForOverlay(QStringLiteral("SwitchTableModal"));
    ASSERT_NE(sheet, nullptr);
    sheet->finish();
    settle();
    EXPECT_EQ(currentPath(), "/taking-order");
}

// ---- the void ----

class OrderVoidTest : public TableActionsTest {
protected:
    void SetUp() override
    {
        TableActionsTest::SetUp();
        // The fake terminal has to be running before its port is read and handed to PaxApi.
        ASSERT_TRUE(terminal.start());
        PaxApi::setPortForTesting(terminal.port());
        // Card-void slips print on the store's printer "p-1" through the order server's print service.
        orderserver::setPortOverrideForTests(orderserver::kPrintPort, server.port());
        // The settings are changed in a local copy and take effect when they are handed back to
        // the notifier.
        PosTerminalSetting setting = window->container().read(posTerminalSettingsProvider);
        PosTerminalLocalPrinterSettingOption till;
        till.id = QStringLiteral("p-1");
        till.ip = QStringLiteral("127.0.0.1");
        // Slips go through the server and not straight to the printer, so the fake server can
        // count them.
        setting.localPrinterSetting.printByServer = true;
        setting.localPrinterSetting.salesPrinters = {till};
        window->container().notifier(posTerminalSettingsProvider)->setPosTerminalSetting(setting);
        // Party and order void get a good answer by default; a test sets a new answer where it
        // wants a refusal. The card list has no default, so each test gives its own.
        route("GET /v2/order/party/o-1", json(partyOf({"sent"})));
        route("POST /api/order/void", json(QJsonObject{}));
    }
    void TearDown() override
    {
        // The port is set through a static call and is not part of this fixture, so it is put back
        // here.
        PaxApi::setPortForTesting(0);
        TableActionsTest::TearDown();
    }
    // The answer to the question which card payments the order has, which is read once the void is
    // confirmed.
    void cards(QJsonArray list) { route("GET /api/creditcard/transactions/order", json(list)); }
    // The void asked from the header bar, confirmed, with the second reason.
    void askVoid()
    {
        // A failed assertion ends this helper but not the test that called it, so later checks in
        // the test may fail as well.
        ASSERT_NE(openPage(orderDoc("o-1", "open", oneSeat({line("d1", 7, "sent", 0)}))), nullptr);
        ASSERT_NE(openMenu(true), nullptr);
        ASSERT_TRUE(tapItem("voidOrder"));
        ASSERT_TRUE(answer(QStringLiteral("ConfirmDialog"), QStringLiteral("ConfirmDialogYesButton")));
        ASSERT_NE(waitForOverlay(QStringLiteral("PortraitPosVoidOrderReasonModal")), nullptr);
        // Reasons are numbered by position from 0, so 1 is "Guest left", although its id in the
        // configuration is 2.
        ASSERT_TRUE(click(QStringLiteral("PortraitPosVoidOrderReason-1")));
        ASSERT_TRUE(click(QStringLiteral("PortraitPosVoidOrderReasonConfirm")));
    }
    // The references of the card voids sent to the server, in the order they were sent. Voids that
    // reached the terminal but were not recorded do not appear.
    QStringList recordedVoids() const
    {
        QStringList refs;
        for (const auto& r : server.requests())
            if (r.method == "POST" && r.rawPath == "/v2/creditcard/void")
                refs << QJsonDocument::fromJson(r.body).object()["transactionID"].toString();
        return refs;
    }
    // Counts the requests for a printed card slip, one for each card voided on the terminal in the
    // test that uses it.
    int slips() const { return requestsTo("POST /v3/print/credit"); }

    // The answers to give are queued in script, and what the app sent is collected in frames.
    FakePaxTerminal terminal;
};

// Two cards are voided one after the other and the second is declined. The first stays voided, is
// recorded and gets its slip, while the order itself is not voided.
TEST_F(OrderVoidTest, TheSecondCardRefusedKeepsTheFirstVoidedAndTheOrderOpen)
{
    cards({card("ref-1", "1111", onPax()), card("ref-2", "2222", onPax())});
    route("POST /v2/creditcard/void", json(card("ref-1", "1111", onPax())));
    // The answers are used in the order they are added: approval for ref-1, then a decline for
    // ref-2.
    terminal.script.append({200, FakePaxTerminal::answerFrame({"0", "T01", "1.28", "000000", "APPROVED"})});
    terminal.script.append({200, FakePaxTerminal::answerFrame({"0", "T01", "1.28", "100023", "DECLINE"})});
    askVoid();
    // The alert comes after two exchanges with the terminal, so it gets up to ten seconds.
    auto* alert = qobject_cast<StatusAlert*>(waitForOverlay(QStringLiteral("FailedAlert"), 10000));
    ASSERT_NE(alert, nullptr) << requestLog();
    EXPECT_EQ(alert->message(), "Voiding the card 2222 failed");
    // The page goes home although the order is still open. The stops in OrderVoidStops are
    // different: they stay on the order.
    EXPECT_EQ(currentPath(), "/home");
    EXPECT_EQ(window->router().depth(), 1);
    // Both cards reached the terminal, but only the approved one was recorded on the server.
    EXPECT_EQ(terminal.frames.size(), 2);
    EXPECT_EQ(recordedVoids(), QStringList{"ref-1"});
    // The slip is printed separately from the alert, so it is waited for.
    EXPECT_TRUE(testutil::waitUntil([&] { return slips() == 1; }));
    EXPECT_EQ(requestsTo("POST /api/order/void"), 0);
    // The loading cover must be gone as well, or the home page could not be used.
    EXPECT_NE(window->overlays().look(), OverlayHost::Look::Loading);
}

// A void that stops before the order is voided says why and stays on the order.
struct StopCase {
    const char* what;
    // Sets the answers for the case. It takes the base fixture because the class with the public
    // helpers is declared further down.
    std::function<void(OrderVoidTest&)> arrange;
    // A piece of the alert's text. A card number alone is enough to show that the message names
    // the right card.
    const char* said;
};

std::ostream& operator<<(std::ostream& os, const StopCase& c)
{
    return os << c.what;
}

// Opens two protected helpers to the lambdas in the case list, which are not members of the
// fixture.
class OrderVoidStops : public OrderVoidTest, public ::testing::WithParamInterface<StopCase> {
public:
    void routeFor(const QByteArray& target, FakeOrderServer::Answer a) { route(target, std::move(a)); }
    void cardsFor(QJsonArray list) { cards(std::move(list)); }
};

TEST_P(OrderVoidStops, SaysWhyAndStays)
{
    const StopCase& c = GetParam();
    // The answers must be in place before the void starts, because it reads the card list right
    // after the reason is confirmed.
    c.arrange(*this);
    askVoid();
    // Receives the alert's text, so that a failure shows what was said instead.
    QString said;
    EXPECT_TRUE(alertSaying(QStringLiteral("FailedAlert"), {QString::fromUtf8(c.said)}, &said))
        << said.toStdString() << requestLog();
    EXPECT_EQ(currentPath(), "/taking-order");
}

// The three cases stop the void at different points: while reading the cards, while checking them,
// and after the card has been voided but before the order is.
INSTANTIATE_TEST_SUITE_P(
    Stops, OrderVoidStops,
    ::testing::Values(StopCase{"the card list cannot be read",
                               [](OrderVoidTest& t) {
                                   // The cast is valid because the test that calls arrange runs on
                                   // an OrderVoidStops object.
                                   static_cast<OrderVoidStops&>(t).routeFor(
                                       "GET /api/creditcard/transactions/order",
                                       FakeOrderServer::Answer::json(500, R"({"message":"down"})"));
                               },
                               "could not be read"},
                      StopCase{
                          "a card without its terminal port",
                          [](OrderVoidTest& t) {
                              // The terminal port is left out, so the card cannot be voided there
                              // and the alert has to name it.
                              static_cast<OrderVoidStops&>(t).cardsFor({card(
                                  "ref-2", "2222",
                                  {{"creditTerminalType", "pax"}, {"terminalIP", "127.0.0.1"}, {"RefNum", "78"}})});
                          },
                          "2222"},
                      StopCase{"the order server keeps the order",
                               [](OrderVoidTest& t) {
                                   // Here the card is voided and recorded first, and then the
                                   // server refuses the order with 400. The alert names card 1111,
                                   // so the user learns about the card that was already voided.
                                   auto& s = static_cast<OrderVoidStops&>(t);
                                   s.cardsFor({card("ref-1", "1111", onPax())});
                                   s.routeFor("POST /v2/creditcard/void", json(card("ref-1", "1111", onPax())));
                                   s.routeFor("POST /api/order/void",
                                              FakeOrderServer::Answer::json(400, R"({"message":"locked"})"));
                               },
                               "1111"}),
    [](const auto& info) { return std::to_string(info.index); });

struct VoidCase {
    const char* what;
    QJsonArray cards;
    // How many messages the terminal should get. An offline payment adds none.
    int terminalFrames;
    // The references expected on the server, in order, whether or not the terminal took part.
    QStringList recorded;
    bool orderVoided;  // else it failed: no navigation
};

std::ostream& operator<<(std::ostream& os, const VoidCase& c)
{
    return os << c.what;
}

// Adds nothing but the parameter, so the cases use the terminal, printer and default answers of
// the void fixture.
class OrderVoidCases : public OrderVoidTest, public ::testing::WithParamInterface<VoidCase> {};

// Runs a void from the question to the end and compares what reached the terminal, the card record
// and the order.
TEST_P(OrderVoidCases, VoidsWhatItCanAndTheOrderOnlyAfterEveryCard)
{
    const VoidCase& c = GetParam();
    cards(c.cards);
    // Every card void gets the same answer, even for ref-2. That does no harm to the check,
    // because recordedVoids() reads the requests and not the answers.
    route("POST /v2/creditcard/void", json(card("ref-1", "1111", {})));
    askVoid();
    if (c.orderVoided) {
        ASSERT_TRUE(waitForRoute(QStringLiteral("/home"), 10000)) << requestLog();
        ASSERT_TRUE(testutil::waitUntil([&] { return requestsTo("POST /api/order/void") == 1; }));
        const QUrlQuery query = queryOf("POST /api/order/void");
        EXPECT_EQ(query.queryItemValue("order_id"), "o-1");
        // The reason is sent as its name and not as its id or position.
        EXPECT_EQ(query.queryItemValue("void_reason"), "Guest left");
        // Anne is signed in and may void, so she is named without a PIN being asked.
        EXPECT_EQ(query.queryItemValue("authorized_by"), "Anne");
        EXPECT_EQ(query.queryItemValue("print"), "true");
    } else {
        // Nothing marks the end of a void that was given up quietly, so two things are waited for:
        // the card list has been asked for, and the loading cover is gone. Only then does a
        // missing order void mean anything.
        ASSERT_TRUE(testutil::waitUntil([&] { return requestsTo("GET /api/creditcard/transactions/order") == 1; }));
        ASSERT_TRUE(testutil::waitUntil([&] { return window->overlays().look() != OverlayHost::Look::Loading; }));
        settle();
        EXPECT_EQ(currentPath(), "/taking-order");
        EXPECT_EQ(requestsTo("POST /api/order/void"), 0);
    }
    // Checked for both outcomes: a given-up void must not have reached the terminal either.
    EXPECT_EQ(terminal.frames.size(), c.terminalFrames);
    EXPECT_EQ(recordedVoids(), c.recorded);
}

// In the mixed case the first card goes to the terminal, one message, and the second has no
// terminal fields and is voided on the server alone, so both are recorded. In the last case the
// first card is complete, yet nothing is sent: all cards are checked before the first one is
// voided.
INSTANTIATE_TEST_SUITE_P(
    Cards, OrderVoidCases,
    ::testing::Values(VoidCase{"no card payments", {}, 0, {}, true},
                      VoidCase{"an offline payment is voided on the server only",
                               {card("ref-1", "1111", {{"cardType", "Offline Payment"}})},
                               0,
                               {"ref-1"},
                               true},
                      VoidCase{"a card and an offline payment",
                               {card("ref-1", "1111", onPax()), card("ref-2", "", {})},
                               1,
                               {"ref-1", "ref-2"},
                               true},
                      VoidCase{"a card without its terminal port touches nothing",
                               {card("ref-1", "1111", onPax()),
                                card("ref-2", "2222",
                                     {{"creditTerminalType", "pax"}, {"terminalIP", "127.0.0.1"}, {"RefNum", "78"}})},
                               0,
                               {},
                               false}),
    [](const auto& info) { return std::to_string(info.index); });

TEST_F(OrderVoidTest, TheReasonSheetConfirmsOnlyAChosenReason)
{
    // An empty card list, so a void that went on by mistake would show as a request for it below.
    cards({});
    ASSERT_NE(openPage(orderDoc("o-1", "open", oneSeat({line("d1", 7, "sent", 0)}))), nullptr);
    ASSERT_NE(openMenu(true), nullptr);
    ASSERT_TRUE(tapItem("voidOrder"));
    ASSERT_TRUE(answer(QStringLiteral("ConfirmDialog"), QStringLiteral("ConfirmDialogYesButton")));
    auto* sheet = qobject_cast<PortraitPosVoidOrderReasonModal*>(
        waitForOverlay(QStringLiteral("PortraitPosVoidOrderReasonModal")));
    ASSERT_NE(sheet, nullptr);
    ASSERT_TRUE(click(QStringLiteral("PortraitPosVoidOrderReasonConfirm")));
    settle();
    EXPECT_EQ(window->overlays().top(), sheet);  // nothing chosen: inert
    ASSERT_TRUE(click(QStringLiteral("PortraitPosVoidOrderReason-0")));
    // Position 0 is the first reason of the configuration, and the sheet gives its name.
    EXPECT_EQ(sheet->chosen(), QString("Mistake"));
    screenshot(QStringLiteral("handheld_void_reasons"));
    // Cancel closes with nothing: the order stays, no card is read.
    ASSERT_TRUE(click(QStringLiteral("PortraitPosVoidOrderReasonCancel")));
    settle();
    EXPECT_EQ(window->overlays().top(), nullptr);
    // Cards are read after a reason is confirmed, so a cancel here leaves the request count at
    // zero.
    EXPECT_EQ(requestsTo("GET /api/creditcard/transactions/order"), 0);
    EXPECT_EQ(currentPath(), "/taking-order");
}

TEST_F(OrderVoidTest, AStopAtThePinOrTheQuestionChangesNothing)
{
    // A card on the terminal is listed, so a void that went on in spite of the stop would have
    // something to send.
    cards({card("ref-1", "1111", onPax())});
    // Cy may not void: the PIN page asks, and leaving it ends the void.
    ASSERT_TRUE(signIn(QStringLiteral("Cy")));
    ASSERT_NE(openPage(orderDoc("o-1", "open", oneSeat({line("d1", 7, "sent", 0)}))), nullptr);
    ASSERT_NE(openMenu(true), nullptr);
    ASSERT_TRUE(tapItem("voidOrder"));
    // The permission is checked before the question, so Cy sees the PIN page and no confirm
    // dialog.
    ASSERT_TRUE(waitForRoute(QStringLiteral("/password")));
    window->router().pop();
    ASSERT_TRUE(waitForRoute(QStringLiteral("/taking-order")));
    settle();
    EXPECT_EQ(window->overlays().top(), nullptr);

    // Anne may: "No" to the question ends it too.
    ASSERT_TRUE(signIn(QStringLiteral("Anne")));
    // The order page is still open from before, so the menu is opened on it directly after the
    // change of user.
    ASSERT_NE(openMenu(true), nullptr);
    ASSERT_TRUE(tapItem("voidOrder"));
    ASSERT_TRUE(answer(QStringLiteral("ConfirmDialog"), QStringLiteral("ConfirmDialogNoButton")));
    settle();
    EXPECT_EQ(window->overlays().top(), nullptr);
    // Covers both attempts, since the request record was not cleared in between: neither the PIN
    // nor the question let the void reach the cards.
    EXPECT_EQ(requestsTo("GET /api/creditcard/transactions/order"), 0);
    EXPECT_TRUE(terminal.frames.isEmpty());
    EXPECT_EQ(currentPath(), "/taking-order");
}
