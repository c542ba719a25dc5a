/*
 * Runs the header of the tablet's table-side order pages against a fake order server: the cart
 * badge, the table name, the language switch, the home button and the service calls. A typical
 * test sets the mode or table, opens the tablet, puts an order in the shared order state, lays the
 * header widgets over the current page, taps one and then checks the recorded requests, the route,
 * the overlays or the language. Order matters: the order state and the page live in the window, so
 * the tablet has to be open before an order is held or a bar is placed. Where a count must be
 * exact or zero, the tests let pending work finish first, so that a late extra request would still
 * show up.
 */
#include <gtest/gtest.h>

#include <QBoxLayout>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>

#include "providers/shared_state_providers.h"
#include "services/theme/language_utils.h"
#include "support/event_loop_idle.h"
#include "table_side_fixture.h"
#include "ui/general/tablet_order/widgets/header/language_controls.h"
#include "ui/general/tablet_order/widgets/header/tablet_header.h"
#include "ui/general/tablet_order/widgets/service/call_service_dialogs.h"
#include "ui/kit/debounce.h"
#include "ui/kit/palette.h"

using namespace tablettest;

namespace {

// Takes the seat's lines under "detailsList"; an order's "seatList" is an array of these.
QJsonObject seat(QJsonArray lines)
{
    return QJsonObject{{"detailsList", lines}};
}
// The badge test turns on two of these values: quantity is what gets added up, and sendStatus
// decides whether the line counts at all.
QJsonObject line(const char* id, int quantity, const char* sendStatus)
{
    return QJsonObject{{"id", id}, {"quantity", quantity}, {"sendStatus", sendStatus}};
}

// Adds to the table-side fixture what the header tests share: the widgets on a bar, an order with
// the fixed id "o-1", a tablet bound to a table, and the last service call's body.
class Header : public TableSideTest {
protected:
    // The header parts on a bar over the page shown now.
    QWidget* placeBar()
    {
        // The bar becomes a child of the page that is current at this moment. A test that needs
        // another page has to push it and wait for its route first, or the bar would land on the
        // page being left.
        QWidget* page = window->router().currentPage();
        auto* bar = new QWidget(page);
        bar->setObjectName(QStringLiteral("TestHeaderBar"));
        auto* row = new QHBoxLayout(bar);
        const PageContext c = window->context();
        row->addWidget(new HeaderLeadingInfo(c, bar));
        row->addStretch(1);
        // The false marks a home button outside the stay page; the stay page test builds its own
        // button with true.
        row->addWidget(new HeaderHomeButton(c, false, bar));
        row->addWidget(new HeaderLanguageButton(c, bar));
        row->addWidget(new HeaderCallServiceButton(c, bar));
        row->addWidget(new HeaderShoppingCartButton(c, bar));
        row->addWidget(new HeaderOrderButton(c, bar));
        bar->setGeometry(0, 0, page->width(), 180);
        // Needed because the page is already on screen: Qt doesn't show a child added to a visible
        // parent until it is told to.
        bar->show();
        bar->raise();
        return bar;
    }
    // Serves the order under both its lock and its plain address, then runs the real fetch to its
    // end, so the header sees it as it would a loaded order. The order passed in must carry the id
    // "o-1". Calling it again swaps the order held, which the badge test uses.
    void holdOrder(QJsonObject order)
    {
        route("GET /api/order/lock/o-1", json(order));
        route("GET /api/order/o-1", json(order));
        auto orders = window->container().notifier(orderServiceProvider);
        // The result is an optional within an optional: value_or folds a task that gave no result
        // into the same empty value as a fetch without an order, so both fail here. A failed
        // assertion leaves this helper but not the test that called it.
        ASSERT_TRUE(testutil::runTask(orders->getOrderById(QStringLiteral("o-1"))).value_or(std::nullopt));
    }
    // Sets the table that the name and the calls are built from in useTableSide mode. The tests
    // call it before opening the tablet.
    void lockToTable(const char* name)
    {
        setMode(QStringLiteral("useTableSide"), [name](TabletOrderSetting& s) {
            s.userLockedTableSection = std::make_shared<FloorSectionTable>();
            s.userLockedTableSection->name = QLatin1String(name);
        });
    }
    // With no call sent this is an empty object, whose fields read as empty strings, so a test
    // fails on the comparison and not on a missing request.
    QJsonObject lastNotification() const
    {
        const auto r = lastTo("POST /v2/notification");
        return r ? QJsonDocument::fromJson(r->body).object() : QJsonObject{};
    }
};

// Of the first order, l1 counts with 3, l2 is left out because it was already sent, and l3 with 5
// is left out because it belongs to the second seat: the badge shows 3, not 5, 8 or 10.
TEST_F(Header, TheCartBadgeCountsTheFirstSeatsNewLines)
{
    openTablet();
    holdOrder(orderJson(
        "o-1", "open",
        {{"seatList", QJsonArray{seat({line("l1", 3, "new"), line("l2", 2, "sent")}), seat({line("l3", 5, "new")})}}}));
    placeBar();
    auto* cart = waitFor<HeaderShoppingCartButton>(QStringLiteral("HeaderShoppingCartButton"));
    ASSERT_NE(cart, nullptr);
    EXPECT_EQ(cart->shownCount(), 3);
    // The same widget must follow the new order without being built again; with just a sent line
    // left it drops to 0. An order without seats also gives 0.
    holdOrder(orderJson("o-1", "open", {{"seatList", QJsonArray{seat({line("l2", 2, "sent")})}}}));
    EXPECT_EQ(cart->shownCount(), 0);
    EXPECT_EQ(HeaderShoppingCartButton::count(Order{}), 0);
}

// Works on a bare setting, so no window is opened. In staffOrder the selected table 7 wins until
// lockTable is set, even though table 9 is already filled in; after that 9 wins. The setting keeps
// its earlier values from step to step, so useTableSide giving 12 shows that it passes over both
// of them, and selfOrder giving an empty name shows that it ignores all three.
TEST_F(Header, TheLeadingInfoNamesTheTableAndGuestsByMode)
{
    TabletOrderSetting s;
    auto table = [](const char* name) {
        auto t = std::make_shared<FloorSectionTable>();
        t->name = QLatin1String(name);
        return t;
    };
    s.mode = QStringLiteral("staffOrder");
    s.selectedTableSection = table("7");
    s.lockedTableSection = table("9");
    EXPECT_EQ(HeaderLeadingInfo::getTableName(s), QStringLiteral("Table #: 7"));
    s.lockTable = true;
    EXPECT_EQ(HeaderLeadingInfo::getTableName(s), QStringLiteral("Table #: 9"));
    s.mode = QStringLiteral("useTableSide");
    s.userLockedTableSection = table("12");
    EXPECT_EQ(HeaderLeadingInfo::getTableName(s), QStringLiteral("Table #: 12"));
    s.mode = QStringLiteral("selfOrder");
    EXPECT_EQ(HeaderLeadingInfo::getTableName(s), QString());
}

TEST_F(Header, TheLanguageToggleGoesBetweenEnglishAndTheSecondLanguage)
{
    openTablet();
    placeBar();
    ASSERT_TRUE(click(QStringLiteral("HeaderLanguageButton")));
    // The language code moves together with the translator: 2 stands for the second language, 1
    // for English.
    EXPECT_EQ(Translator::language(), tablet_language::storeSecond());
    EXPECT_EQ(window->container().read(languageCodeProvider), 2);
    ASSERT_TRUE(click(QStringLiteral("HeaderLanguageButton")));
    EXPECT_EQ(Translator::language(), QStringLiteral("en_US"));
    EXPECT_EQ(window->container().read(languageCodeProvider), 1);
    // From Spanish the toggle goes to English.
    Translator::setLanguage(QStringLiteral("es-MX"));
    ASSERT_TRUE(click(QStringLiteral("HeaderLanguageButton")));
    EXPECT_EQ(Translator::language(), QStringLiteral("en_US"));
}

// One row of the home button test. The two numbers are the exact counts of void and unlock
// requests that one tap may cause.
struct HomeCase {
    const char* name;
    const char* mode;
    bool demo;
    const char* status;
    int voids;
    int unlocks;
};

// An open self order is voided, a paid one just unlocked. The staff row has an open order too, yet
// expects no void, so the mode decides as well as the status.
const HomeCase kHome[] = {
    {"selfOrderOpenOrderIsVoided", "selfOrder", false, "open", 1, 2},  // the void releases too
    {"selfOrderPaidOrderIsLeft", "selfOrder", false, "paid", 0, 1},
    {"selfOrderDemoTouchesNothing", "selfOrder", true, "open", 0, 0},
    {"staffOrderOnlyUnlocks", "staffOrder", false, "open", 0, 1},
    {"digitalMenuOnlyGoesHome", "digitalMenu", false, "open", 0, 0},
};

class HomeButton : public Header, public ::testing::WithParamInterface<HomeCase> {};

TEST_P(HomeButton, LeavesTheOrderAsTheModeAsks)
{
    const HomeCase& c = GetParam();
    setMode(QString::fromLatin1(c.mode));
    openTablet();
    holdOrder(orderJson("o-1", c.status));
    if (c.demo) LocalStorage::setIsDemoMode(true);
    window->router().push(QStringLiteral("/menu"));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/menu")));
    placeBar();
    // Drops what opening the tablet and fetching the order sent, so the counts below belong to the
    // tap alone.
    server.clear();
    ASSERT_TRUE(click(QStringLiteral("HeaderHomeButton")));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/home")));
    // A row with no unlocks has nothing to wait for. For the others the wait ends as soon as the
    // number is reached, so both counts are taken again after settling to catch one request too
    // many.
    if (c.unlocks) EXPECT_TRUE(testutil::waitUntil([&] { return requestsTo("GET /api/order/unlock") == c.unlocks; }));
    settle();
    EXPECT_EQ(requestsTo("POST /api/order/void"), c.voids);
    EXPECT_EQ(requestsTo("GET /api/order/unlock"), c.unlocks);
}

// The row names become part of the test names, so they must be unique and free of spaces and
// punctuation.
INSTANTIATE_TEST_SUITE_P(Modes, HomeButton, ::testing::ValuesIn(kHome),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Header, TheStayPageHomeOnlyUnlocks)
{
    setMode(QStringLiteral("selfOrder"));
    openTablet();
    holdOrder(orderJson("o-1"));
    window->router().push(QStringLiteral("/stay-togo"));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/stay-togo")));
    // Built by hand because placeBar passes false for the flag that is true here. With it, a self
    // order is neither read again nor voided, just unlocked.
    auto* home = new HeaderHomeButton(window->context(), true, window->router().currentPage());
    home->setGeometry(0, 0, 300, 160);
    home->show();
    server.clear();
    ASSERT_TRUE(click(QStringLiteral("HeaderHomeButton")));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/home")));
    EXPECT_TRUE(testutil::waitUntil([&] { return requestsTo("GET /api/order/unlock") == 1; }));
    EXPECT_EQ(requestsTo("GET /api/order/o-1"), 0);
    EXPECT_EQ(requestsTo("POST /api/order/void"), 0);
}

TEST_F(Header, CallingForWaterSendsTheTablesRequest)
{
    lockToTable("12");
    route("POST /v2/notification", json(QJsonObject{{"id", "n-1"}}));
    openTablet();
    window->router().push(QStringLiteral("/menu"));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/menu")));
    placeBar();
    ASSERT_TRUE(click(QStringLiteral("HeaderCallServiceButton")));
    ASSERT_NE(waitForOverlay(QStringLiteral("CallServiceDialog")), nullptr);
    screenshot(QStringLiteral("table_side_call_service"));
    ASSERT_TRUE(click(QStringLiteral("CallServiceEntry-1")));
    ASSERT_TRUE(server.waitForRequests(1));
    EXPECT_TRUE(testutil::waitUntil([&] { return requestsTo("POST /v2/notification") == 1; }));
    const QJsonObject body = lastNotification();
    EXPECT_EQ(body.value("title").toString(), QStringLiteral("Table 12"));
    // The description carries the English and the Chinese text in one string, split by a line
    // break, whatever language the tablet shows.
    EXPECT_EQ(body.value("description").toString(), QStringLiteral("Asked for more water\n請求加水"));
    EXPECT_EQ(lastTo("POST /v2/notification")->header("pos_id"), QByteArray("tab-1"));
    EXPECT_TRUE(waitForToast(Translator::tr(QStringLiteral("kiosk.callStaffSuccessfully.title"))));
    settle();
    // A call that went through closes its dialog; the failing case further down expects the
    // opposite.
    EXPECT_EQ(window->overlays().top(), nullptr);
}

TEST_F(Header, OtherServiceSendsOneRequestForABurstOfTaps)
{
    lockToTable("12");
    route("POST /v2/notification", json(QJsonObject{{"id", "n-2"}}));
    openTablet();
    window->overlays().open(new CallServiceDialog(window->context()));
    ASSERT_TRUE(click(QStringLiteral("CallServiceEntry-2")));
    ASSERT_NE(waitForOverlay(QStringLiteral("CallServiceOtherDialog")), nullptr);
    // This entry opens a second dialog for the text, and choosing it must not send anything by
    // itself.
    EXPECT_EQ(requestsTo("POST /v2/notification"), 0);
    // Empty: nothing is sent.
    ASSERT_TRUE(click(QStringLiteral("CallServiceOtherSubmit")));
    auto* field = waitFor<QLineEdit>(QStringLiteral("CallServiceOtherField"));
    ASSERT_NE(field, nullptr);
    field->setFocus();
    QTest::keyClicks(field, QStringLiteral("napkins"));
    ASSERT_TRUE(click(QStringLiteral("CallServiceOtherSubmit")));
    ASSERT_TRUE(click(QStringLiteral("CallServiceOtherSubmit")));
    EXPECT_TRUE(testutil::waitUntil([&] { return requestsTo("POST /v2/notification") == 1; }));
    EXPECT_TRUE(waitForToast(Translator::tr(QStringLiteral("kiosk.callStaffSuccessfully.title"))));
    // The burst's one send is out and nothing more waits to go.
    ASSERT_TRUE(testutil::waitUntil([] { return !Debouncer::isPending(QStringLiteral("callOtherService")); }));
    ASSERT_TRUE(testutil::waitUntilIdle());
    // The first wait ended at one request, when the second tap could still have been held back by
    // the debouncer. Counted again now, a second send would give 2.
    EXPECT_EQ(requestsTo("POST /v2/notification"), 1);
    EXPECT_EQ(lastNotification().value("description").toString(), QStringLiteral("Other: napkins\n其它: napkins"));
    EXPECT_EQ(lastNotification().value("title").toString(), QStringLiteral("Table 12"));
    settle();
    EXPECT_EQ(window->overlays().top(), nullptr);
}

// The empty table name leaves the title as "Table " with its trailing space. After the 500 answer
// the dialog and the typed text must remain, so the guest can submit again without retyping.
TEST_F(Header, AFailedOtherRequestKeepsTheDialogAndItsText)
{
    lockToTable("");
    route("POST /v2/notification", Answer::json(500, "\"down\""));
    openTablet();
    window->overlays().open(new CallServiceOtherDialog(window->context()));
    auto* field = waitFor<QLineEdit>(QStringLiteral("CallServiceOtherField"));
    ASSERT_NE(field, nullptr);
    field->setText(QStringLiteral("napkins"));
    ASSERT_TRUE(click(QStringLiteral("CallServiceOtherSubmit")));
    EXPECT_TRUE(testutil::waitUntil([&] { return requestsTo("POST /v2/notification") == 1; }));
    settle();
    EXPECT_EQ(lastNotification().value("title").toString(), QStringLiteral("Table "));
    // Stops the test if the dialog closed, since the field read below belongs to it.
    ASSERT_NE(window->overlays().top(), nullptr);
    EXPECT_EQ(window->overlays().top()->objectName(), QStringLiteral("CallServiceOtherDialog"));
    EXPECT_EQ(field->text(), QStringLiteral("napkins"));
}

TEST_F(Header, CheckOutAsksAndCancelSendsNothing)
{
    lockToTable("12");
    route("POST /v2/notification", json(QJsonObject{{"id", "n-3"}}));
    openTablet();
    window->overlays().open(new CallServiceCheckOutDialog(window->context()));
    ASSERT_TRUE(answer(QStringLiteral("CallServiceCheckOutDialog"), QStringLiteral("CallServiceCheckOutCancel")));
    // Gives a wrongly sent request time to arrive before the zero is checked.
    settle();
    EXPECT_EQ(requestsTo("POST /v2/notification"), 0);
    window->overlays().open(new CallServiceCheckOutDialog(window->context()));
    ASSERT_TRUE(answer(QStringLiteral("CallServiceCheckOutDialog"), QStringLiteral("CallServiceCheckOutYes")));
    EXPECT_TRUE(testutil::waitUntil([&] { return requestsTo("POST /v2/notification") == 1; }));
    EXPECT_EQ(lastNotification().value("description").toString(), QStringLiteral("Asked to checkout\n請求結帳"));
}

TEST_F(Header, TheLanguageDialogSwitchesAndStaysOpen)
{
    // toObject returns a copy, so the changed settings have to be written back into config, and
    // applied before the tablet opens.
    QJsonObject display = config.value("posDisplaySetting").toObject();
    display["secondLanguage"] = "es-MX";
    config["posDisplaySetting"] = display;
    applyConfig();
    openTablet();
    auto* dropdown = new LanguageDropdown(30, kit::black, kit::black, window->router().currentPage());
    dropdown->setGeometry(10, 10, 200, 60);
    dropdown->show();
    EXPECT_EQ(dropdown->label(), QStringLiteral("EN"));
    ASSERT_TRUE(click(QStringLiteral("LanguageDropdown")));
    auto* dialog = qobject_cast<LanguageDialog*>(waitForOverlay(QStringLiteral("LanguageDialog")));
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->entries(), (QStringList{QStringLiteral("English"), QStringLiteral("Español")}));
    EXPECT_EQ(dialog->checked(), QStringLiteral("English"));
    ASSERT_TRUE(click(QStringLiteral("LanguageDialogEntry-Español")));
    EXPECT_EQ(Translator::language(), QStringLiteral("es-MX"));
    EXPECT_EQ(dropdown->label(), QStringLiteral("ES"));
    EXPECT_EQ(window->container().read(languageCodeProvider), 2);
    // Picking a language must leave this same dialog on top and move its check mark in place,
    // while the label behind it goes from EN to ES.
    EXPECT_EQ(window->overlays().top(), dialog);
    EXPECT_EQ(dialog->checked(), QStringLiteral("Español"));
    // The home page's list offers the long label.
    auto* home = waitFor<HomePageLanguageDropdown>(QStringLiteral("HomePageLanguageDropdown"));
    ASSERT_NE(home, nullptr);
    EXPECT_EQ(home->getLanguages(), (QStringList{QStringLiteral("English"), QStringLiteral("Español")}));
}

TEST_F(Header, WithoutASecondLanguageTheHomeListOffersTraditionalChinese)
{
    openTablet();
    auto* home = waitFor<HomePageLanguageDropdown>(QStringLiteral("HomePageLanguageDropdown"));
    ASSERT_NE(home, nullptr);
    // The fallback to Traditional Chinese applies when the store names no second language; with
    // one set, the list expected below would not hold.
    if (LanguageUtils::storeSecondLanguage()) GTEST_SKIP() << "the fixture store names a second language";
    EXPECT_EQ(home->getLanguages(), (QStringList{QStringLiteral("English"), QStringLiteral("繁體")}));
    // Takes the label as listed, not a language code: "繁體" has to end up as zh-Hant, with code 2
    // just as Spanish had above.
    home->_selectedLanguage(QStringLiteral("繁體"));
    EXPECT_EQ(Translator::language(), QStringLiteral("zh-Hant"));
    EXPECT_EQ(window->container().read(languageCodeProvider), 2);
    EXPECT_EQ(home->shown(), QStringLiteral("繁體"));
}

}  // namespace
