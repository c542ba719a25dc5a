/*
 * Runs the tablet window on a fake clock and checks when it leaves the customer's page for home.
 * The table-driven test holds an order, opens a route, touches the screen and moves time on, then
 * compares the prompt and the order requests with its row. The next group holds order o-7 and
 * passes event frames straight to the UDP decoder to see when the closed-order alert opens or the
 * order reloads. In both, routes are registered before the tablet opens, and the request log is
 * cleared before a step whose traffic must be counted alone. A last test checks the colours and
 * fonts derived from the store colour.
 */
#include <gtest/gtest.h>

#include <QLabel>

#include "services/orvo/data_service.h"
#include "services/theme/tablet_theme.h"
#include "support/event_loop_idle.h"
#include "table_side_fixture.h"
#include "ui/general/tablet_order/widgets/tablet_order_alerts.h"
#include "ui/kit/debounce.h"
#include "ui/shared_widgets/buttons.h"

using namespace tablettest;

namespace {

// Unknown means the order loads normally at first and the server answers 404 for it later, when
// the reset asks.
enum class Held { None, Open, Paid, Unknown };

// The expectations build on each other: a row that voids also fetches, and a row that fetches also
// prompts. A row with idleMs 0 expects none of them.
struct IdleCase {
    const char* name;
    const char* mode;
    const char* path;
    bool demo;
    Held held;
    // Answers the question with Yes instead of letting its time run out.
    bool answerYes;
    int idleMs;    // the idle timer a touch starts; 0: none
    bool prompts;  // the question opens when it runs out
    bool voids;    // the reset voids the held order
    bool fetches;  // the reset looks the order up first
};

// The two-minute wait needs both the selfOrder mode and a payment route; staffOrder on /payment
// keeps 60000. The timer also runs in rows that never ask, so a started timer does not imply a
// prompt. On /receipt the prompt opens, but a held order is neither looked up nor voided.
const IdleCase kIdle[] = {
    {"selfOrderMenuOpenOrderIsVoided", "selfOrder", "/menu", false, Held::Open, false, 60000, true, true, true},
    {"selfOrderMenuPaidOrderIsLeft", "selfOrder", "/menu", false, Held::Paid, false, 60000, true, false, true},
    {"selfOrderMenuUnknownOrderIsOnlyUnlocked", "selfOrder", "/menu", false, Held::Unknown, false, 60000, true, false,
     true},
    {"selfOrderMenuWithoutOrderOnlyUnlocks", "selfOrder", "/menu", false, Held::None, false, 60000, true, false, false},
    {"selfOrderMenuYesKeepsTheOrder", "selfOrder", "/menu", false, Held::Open, true, 60000, true, false, false},
    {"selfOrderPaymentWaitsTwoMinutes", "selfOrder", "/payment", false, Held::Open, false, 120000, true, true, true},
    {"selfOrderCardPaymentWaitsTwoMinutes", "selfOrder", "/cc-payment", false, Held::Open, false, 120000, true, true,
     true},
    {"selfOrderReceiptOnlyUnlocks", "selfOrder", "/receipt", false, Held::Open, false, 60000, true, false, false},
    {"selfOrderHomeNeverAsks", "selfOrder", "/home", false, Held::Open, false, 60000, false, false, false},
    {"staffOrderNeverAsks", "staffOrder", "/menu", false, Held::Open, false, 60000, false, false, false},
    {"staffOrderPaymentWaitsTheMinute", "staffOrder", "/payment", false, Held::Open, false, 60000, false, false, false},
    {"useTableSideNeverAsks", "useTableSide", "/menu", false, Held::Open, false, 60000, false, false, false},
    {"demoNeverStartsTheTimer", "selfOrder", "/menu", true, Held::None, false, 0, false, false, false},
};

class IdleTable : public TableSideTest, public ::testing::WithParamInterface<IdleCase> {};

TEST_P(IdleTable, ResetsOnlyWhatTheModeAndRouteAsk)
{
    const IdleCase& c = GetParam();
    setMode(QString::fromLatin1(c.mode));
    if (c.demo) LocalStorage::setIsDemoMode(true);
    // Unknown loads as "open" here, because the order must first be held before it can disappear.
    const char* status = c.held == Held::Paid ? "paid" : "open";
    route("GET /api/order/lock/o-1", json(orderJson("o-1", status)));
    route("GET /api/order/o-1", json(orderJson("o-1", status)));
    openTablet();
    if (c.held != Held::None) {
        auto orders = window->container().notifier(orderServiceProvider);
        ASSERT_TRUE(testutil::runTask(orders->getOrderById(QStringLiteral("o-1"))).value_or(std::nullopt));
    }
    // The server no longer knows the order.
    if (c.held == Held::Unknown) routes["GET /api/order/o-1"] = Answer::empty(404);
    // The tablet is already on /home after opening, so that route is not pushed a second time.
    if (QString::fromLatin1(c.path) != QLatin1String("/home")) {
        window->router().push(QString::fromLatin1(c.path));
        ASSERT_TRUE(waitForRoute(QString::fromLatin1(c.path)));
    }
    // A language other than en_US is set so that the return to en_US after the reset can be seen.
    Translator::setLanguage(QStringLiteral("zh-Hant"));
    // Loading the order already asked for o-1. Clearing the log makes the counts below cover the
    // reset alone.
    server.clear();

    touch();
    if (!c.idleMs) {
        EXPECT_EQ(clock->activeCount(QStringLiteral("tabletIdle")), 0);
        // 200 seconds is longer than the longest wait in the table, 120 seconds, so a timer
        // started by mistake would have run out.
        clock->advance(200000);
        EXPECT_EQ(window->overlays().top(), nullptr);
        EXPECT_EQ(currentPath(), QString::fromLatin1(c.path));
        return;
    }
    EXPECT_EQ(clock->dueIn(QStringLiteral("tabletIdle")), c.idleMs);
    // Stopping 1 ms short pins the limit exactly: nothing may show at 59999 and the question is
    // due at 60000.
    clock->advance(c.idleMs - 1);
    EXPECT_EQ(window->overlays().top(), nullptr);
    clock->advance(1);
    // The timer has run out, yet this mode or route must neither ask nor leave the page.
    if (!c.prompts) {
        settle();
        EXPECT_EQ(window->overlays().top(), nullptr);
        EXPECT_EQ(currentPath(), QString::fromLatin1(c.path));
        return;
    }
    Overlay* prompt = waitForOverlay(QStringLiteral("TabletIdlePrompt"));
    ASSERT_NE(prompt, nullptr);
    EXPECT_EQ(prompt->findChild<QLabel*>(QStringLiteral("TabletIdlePromptText"))->text(),
              Translator::tr(QStringLiteral("kiosk.youThere")));
    if (c.answerYes) {
        ASSERT_TRUE(answer(QStringLiteral("TabletIdlePrompt"), QStringLiteral("TabletIdlePromptYes")));
        settle();
        EXPECT_EQ(clock->activeCount(QStringLiteral("tabletIdleAnswer")), 0);
        // Yes starts the full idle wait again and drops the answer timer.
        EXPECT_EQ(clock->dueIn(QStringLiteral("tabletIdle")), c.idleMs);
        // Passes the ten seconds the question would have waited, to prove that the reset was
        // really called off.
        clock->advance(10000);
        settle();
        EXPECT_EQ(currentPath(), QString::fromLatin1(c.path));
        EXPECT_EQ(requestsTo("POST /api/order/void"), 0);
        return;
    }
    // A touch beside the button does not stop the reset.
    touch();
    // Ten seconds without an answer trigger the reset.
    clock->advance(10000);
    ASSERT_TRUE(waitForRoute(QStringLiteral("/home")));
    EXPECT_EQ(Translator::language(), QStringLiteral("en_US"));
    EXPECT_TRUE(testutil::waitUntil([&] { return requestsTo("GET /api/order/unlock") >= 1; }));
    // A paid order and an unknown one are both looked up once and then left alone; only an open
    // one goes on to be voided.
    EXPECT_EQ(requestsTo("GET /api/order/o-1"), c.fetches ? 1 : 0);
    EXPECT_EQ(requestsTo("POST /api/order/void"), c.voids ? 1 : 0);
    if (c.voids) {
        EXPECT_EQ(queryValue(*lastTo("POST /api/order/void"), QStringLiteral("void_reason")),
                  QStringLiteral("Customer left"));
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, IdleTable, ::testing::ValuesIn(kIdle),
                         [](const auto& info) { return std::string(info.param.name); });

// Uses staffOrder because the saved-order event is ignored in selfOrder, as a later test shows.
class ClosedOrder : public TableSideTest {
protected:
    void SetUp() override
    {
        TableSideTest::SetUp();
        setMode(QStringLiteral("staffOrder"));
    }
    // Only the plain lookup carries the given status. The lock route answers with the default
    // order, so a test's status comes from the request made without the lock.
    void holdOrder(const char* status)
    {
        route("GET /api/order/lock/o-7", json(orderJson("o-7")));
        route("GET /api/order/o-7", json(orderJson("o-7", status)));
        openTablet();
        auto orders = window->container().notifier(orderServiceProvider);
        ASSERT_TRUE(testutil::runTask(orders->getOrderById(QStringLiteral("o-7"))).value_or(std::nullopt));
        window->router().push(QStringLiteral("/menu"));
        ASSERT_TRUE(waitForRoute(QStringLiteral("/menu")));
    }
    // Hands the frame to the decoder directly, so no socket or network timing is involved. Without
    // targets the event names no particular tablet.
    static void send(const char* kind, const QString& data, QStringList targets = {})
    {
        UdpEventManager::_decodeMessage(eventframetest::frame(
            eventframetest::eventRecord(QStringLiteral("co-1"), QLatin1String(kind), data, targets)));
    }
    // Counts through all open overlays, not just the top one, so a second alert hidden under the
    // first is found.
    int alertsOpen() const
    {
        int n = 0;
        for (Overlay* o : window->overlays().overlays())
            if (o->objectName() == QLatin1String("OrderClosedAlert")) ++n;
        return n;
    }
};

TEST_F(ClosedOrder, TwoSavedEventsWithinTheDebounceOpenOneAlertThatClosesAfterSixSeconds)
{
    holdOrder("paid");
    send("ORDER_SAVED", QStringLiteral("o-7"));
    send("ORDER_SAVED", QStringLiteral("o-7"));
    Overlay* alert = waitForOverlay(QStringLiteral("OrderClosedAlert"));
    ASSERT_NE(alert, nullptr);
    // Gives a second alert the chance to appear before the count is taken.
    settle();
    EXPECT_EQ(alertsOpen(), 1);
    EXPECT_TRUE(tablet()->closedAlertShown());
    auto* ok = alert->findChild<Button*>(QStringLiteral("OrderClosedAlertOk"));
    ASSERT_NE(ok, nullptr);
    // The label starts at 5 although the alert lasts six seconds: it reads 4 after one second and
    // closes at 6000 ms.
    EXPECT_EQ(ok->options().label, QStringLiteral("OK (5s)"));
    EXPECT_EQ(alert->findChild<QLabel*>(QStringLiteral("OrderClosedAlertText"))->text(),
              Translator::tr(QStringLiteral("kiosk.orderClosed")));
    screenshot(QStringLiteral("table_side_order_closed_alert"));
    // A third event while it shows is ignored.
    send("ORDER_SAVED", QStringLiteral("o-7"));
    clock->advance(1000);
    EXPECT_EQ(ok->options().label, QStringLiteral("OK (4s)"));
    // This brings the total to 5999 ms, the last moment at which the alert must still be open.
    clock->advance(4999);
    EXPECT_EQ(alertsOpen(), 1);
    clock->advance(1);
    ASSERT_TRUE(waitForRoute(QStringLiteral("/home")));
    settle();
    EXPECT_EQ(alertsOpen(), 0);
    EXPECT_FALSE(tablet()->closedAlertShown());
}

TEST_F(ClosedOrder, TheButtonClosesAtOnce)
{
    holdOrder("void");
    send("ORDER_SAVED", QStringLiteral("o-7"));
    ASSERT_TRUE(answer(QStringLiteral("OrderClosedAlert"), QStringLiteral("OrderClosedAlertOk")));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/home")));
    // Closing by hand must also stop the countdown, or it would fire later for an alert that is
    // gone.
    EXPECT_EQ(clock->activeCount(QStringLiteral("orderClosedAlert")), 0);
    EXPECT_FALSE(tablet()->closedAlertShown());
}

TEST_F(ClosedOrder, AnotherOrderAnOpenOrderOrSelfOrderingOpenNothing)
{
    holdOrder("open");
    // o-8 is not the held order, so it must not even be looked up; o-7 is looked up and found
    // still open.
    send("ORDER_SAVED", QStringLiteral("o-8"));
    send("ORDER_SAVED", QStringLiteral("o-7"));
    EXPECT_TRUE(testutil::waitUntil([&] { return requestsTo("GET /api/order/o-7") >= 1; }));
    // The answers are in and no alert waits out the debounce: nothing may open later.
    ASSERT_TRUE(testutil::waitUntilIdle());
    EXPECT_FALSE(Debouncer::isPending(QStringLiteral("orderClosedAlert")));
    EXPECT_EQ(alertsOpen(), 0);
    EXPECT_EQ(requestsTo("GET /api/order/o-8"), 0);

    // The server now reports the order as paid, which opens the alert in staffOrder. Its absence
    // below is therefore due to the mode.
    routes["GET /api/order/o-7"] = json(orderJson("o-7", "paid"));
    // Changes the mode in the running window; the lambda builds a fresh setting, so all other
    // fields have their defaults.
    window->container().notifier(tabletOrderModeProvider)->setSetting([] {
        TabletOrderSetting s;
        s.mode = QStringLiteral("selfOrder");
        return s;
    }());
    server.clear();
    send("ORDER_SAVED", QStringLiteral("o-7"));
    settle();
    EXPECT_EQ(requestsTo("GET /api/order/o-7"), 0);
    // Removed from the order: no order id, nothing to close.
    send("REMOVED_FROM_ORDER", {}, {QStringLiteral("tab-1")});
    settle();
    EXPECT_EQ(alertsOpen(), 0);
}

TEST_F(ClosedOrder, OrderEventsReloadTheOrderUnlessPaid)
{
    holdOrder("open");
    route("GET /api/order", json(orderJson("o-7")));
    server.clear();
    // The event is aimed at this tablet, so it is the value "paid" that prevents the reload.
    send("ORDER", QStringLiteral("paid"), {QStringLiteral("tab-1")});
    settle();
    EXPECT_EQ(requestsTo("GET /api/order"), 0);
    send("ORDER", QStringLiteral("updated"), {QStringLiteral("tab-1")});
    EXPECT_TRUE(testutil::waitUntil([&] { return requestsTo("GET /api/order") == 1; }));
    // The same event for another target must leave the count at one.
    send("ORDER", QStringLiteral("updated"), {QStringLiteral("other")});
    settle();
    EXPECT_EQ(requestsTo("GET /api/order"), 1);
}

TEST_F(TableSideTest, TheStoreTabletColourPaintsTheTheme)
{
    // The same light shade comes out for the first two colours, but the font differs: Roboto here,
    // and CronosPro below where no colour text is given.
    const AppTheme look = tabletTheme(QColor::fromRgba(0xFFB82A23), QStringLiteral("#B82A23"));
    EXPECT_EQ(look.primary.rgba(), 0xFFB82A23u);
    EXPECT_EQ(look.primaryLight.rgba(), 0xFFFFD6D6u);
    EXPECT_EQ(look.fontFamily, QStringLiteral("Roboto"));
    EXPECT_EQ(look.primarySwatch.size(), 10);
    // The tolerance is needed because a colour stores its alpha in whole steps and 0.1 is not one
    // of them.
    EXPECT_NEAR(look.primarySwatch.first().alphaF(), 0.1, 0.005);
    const AppTheme pelMora = tabletTheme(QColor::fromRgba(0xFFAF0D21), std::nullopt);
    EXPECT_EQ(pelMora.primaryLight.rgba(), 0xFFFFD6D6u);
    EXPECT_EQ(pelMora.fontFamily, QStringLiteral("CronosPro"));
    const AppTheme other = tabletTheme(QColor::fromRgba(0xFF43B0B1), QStringLiteral("#43B0B1"));
    EXPECT_EQ(other.primaryLight.rgba(), 0xFFD1EAEAu);
    EXPECT_EQ(other.primaryDark.rgba(), 0xFF056584u);
}

}  // namespace
