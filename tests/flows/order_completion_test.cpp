// The completion of a paid order without a screen: its steps against the fake order server, what
// the screen is asked to draw, one run per order at a time, and the demo order. The receipt and
// drawer bytes are checked at the fake printer by the payment page's completion tests.
#include "flows/card_sale_fixture.h"
#include "providers/held_orders.h"
#include "support/run_as.h"

#include <algorithm>

#include <QJsonArray>

#include "local_storage/local_storage.h"
#include "models/general/terminal/handpos_setting.h"
#include "providers/shared_state_providers.h"
#include "services/flows/order_completion.h"
#include "utils/log_service.h"

using namespace cardsaletest;

namespace {

// Runs order completions against a fake order server and compares the requests sent and the screen
// calls made with what each case expects. The server handler logs each path in `steps` before
// choosing an answer, and the callbacks from screen() log into `drawn`, so a test that runs
// several cases has to clear these lists between them. A test holds an open order, steers the run
// through `reloaded`, `scheduled` and `present`, and then drives the completion coroutine to its
// end or its time limit. The payment normally becomes visible only through the reload, because the
// held copy is still open.
class OrderCompletionTest : public CardSaleTest {
protected:
    void SetUp() override
    {
        CardSaleTest::SetUp();
        // The path is logged before any branch, so requests that end in nullopt are recorded too.
        // Those get the server's fallback answer, which is how a later test makes just the unlock
        // fail.
        server.setHandler([this](const FakeOrderServer::Request& r) -> std::optional<FakeOrderServer::Answer> {
            steps << QString::fromUtf8(r.rawPath);
            if (r.rawPath == "/api/order" && r.method == "GET") {
                return FakeOrderServer::Answer::json(200, reloaded);
            }
            // Only `sendTime` differs between the two answers. With it the run leaves the kitchen
            // lines unsent; without it the run goes on to /v2/details/send/unsent.
            if (r.rawPath == "/api/order/schedule")
                return scheduled ? FakeOrderServer::Answer::json(
                                       200, R"({"orderId":"o-1","sendTime":"2026-12-15T18:00:00.000"})")
                                 : FakeOrderServer::Answer::json(200, R"({"orderId":"o-1"})");
            if (r.rawPath == "/v2/details/send/unsent") return FakeOrderServer::Answer::json(200, reloaded);
            return std::nullopt;
        });
        // The delay belongs to the class and not to one object, so it outlasts this test. That is
        // why TearDown sets it to 1000.
        OrderCompletion::setLocalPrintDelayForTesting(0);
        // Receipts follow the customer's choice here.
        window.notifier(isNoReceiptProvider)->setState(true);
    }
    void TearDown() override
    {
        OrderCompletion::setLocalPrintDelayForTesting(1000);
        // Reset here and not at the end of the demo test, because a failed ASSERT leaves the test
        // body early while TearDown still runs.
        LocalStorage::setIsDemoMode(false);
        CardSaleTest::TearDown();
    }

    // The callbacks capture the fixture, so a Screen must not outlive the test. `present` is read
    // at each call, so a test can change the answer after the Screen was made.
    OrderCompletion::Screen screen()
    {
        OrderCompletion::Screen s;
        s.showPrinting = [this] { drawn << "printing"; };
        s.clearPrinting = [this] { drawn << "cleared"; };
        s.alert = [this](const QString& key) { drawn << "alert " + key; };
        s.present = [this] { return present; };
        return s;
    }
    // Runs the counter's steps on the held order and waits for the end, up to the 10000 limit. A
    // run that does not end is recorded as a failure and yields a default Result, so the caller's
    // checks still execute. EXPECT is needed because ASSERT cannot be used in a function that
    // returns a value.
    OrderCompletion::Result complete(bool doPrint = true)
    {
        auto completion = window.read(orderCompletionProvider);
        const auto out = testutil::runTask(
            completion->complete(&window, heldTakingOrder(window), OrderCompletion::Steps::counter(doPrint), screen()),
            10000);
        EXPECT_TRUE(out.has_value());
        return out.value_or(OrderCompletion::Result{});
    }
    // Leaves out requests under /api/log/, so that logging cannot disturb the exact comparisons.
    // Order and repeats are kept; the tests that count a path rely on the repeats.
    QStringList orderSteps() const
    {
        QStringList out;
        for (const QString& s : steps)
            if (!s.startsWith("/api/log/")) out << s;
        return out;
    }

    // What the server answers to the reload, and also to the sending of unsent lines. Tests
    // replace it to change what the completion learns about the order.
    QByteArray reloaded = orderJson(23.50, 0, 0, "paid");
    bool scheduled = false;
    bool present = true;
    QStringList steps;
    QStringList drawn;
};

}  // namespace

TEST_F(OrderCompletionTest, TheStepsOfAPaidOrder)
{
    struct Case {
        const char* name;
        QByteArray reloaded;
        bool doPrint;
        bool scheduled;
        // Handed to isNoReceiptProvider as it is: true means no receipt and no printing tile,
        // false means a receipt is tried.
        std::optional<bool> noReceipt;
        OrderCompletion::Next next;
        QStringList steps;
        QStringList drawn;
    };
    const QByteArray paid = orderJson(23.50, 0, 0, "paid");
    // A receipt shows when the order was made: without that time there is no receipt.
    const auto madeAt = [](const QByteArray& json) {
        QJsonObject o = QJsonDocument::fromJson(json).object();
        o["created"] = "2026-12-15T17:30:00.000";
        return QJsonDocument(o).toJson(QJsonDocument::Compact);
    };
    // The two receipt rows differ only in `created`. With it the run draws "printing", asks
    // /v2/order/print and then draws "cleared"; without it the tile is still drawn and cleared,
    // but /v2/order/print is never asked.
    const QList<Case> cases{
        {"paid: reloaded, schedule asked, unsent lines sent",
         paid,
         true,
         false,
         true,
         OrderCompletion::Next::Complete,
         {"/api/order", "/api/order/schedule", "/v2/details/send/unsent"},
         {"cleared"}},
        {"a scheduled order's lines wait for their time",
         paid,
         true,
         true,
         true,
         OrderCompletion::Next::Complete,
         {"/api/order", "/api/order/schedule"},
         {"cleared"}},
        {"reopened elsewhere: no drawer, kitchen or paper",
         paid,
         false,
         false,
         true,
         OrderCompletion::Next::Complete,
         {"/api/order"},
         {"cleared"}},
        {"a receipt: the printing tile till it is printed and counted",
         madeAt(paid),
         true,
         false,
         false,
         OrderCompletion::Next::Complete,
         {"/api/order", "/api/order/schedule", "/v2/details/send/unsent", "/v2/order/print"},
         {"printing", "cleared"}},
        {"a receipt that cannot be made: the order still completes",
         paid,
         true,
         false,
         false,
         OrderCompletion::Next::Complete,
         {"/api/order", "/api/order/schedule", "/v2/details/send/unsent"},
         {"printing", "cleared"}},
        {"still open: nothing follows the reload",
         orderJson(23.50),
         true,
         false,
         true,
         OrderCompletion::Next::Nothing,
         {"/api/order"},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts again from an open order with the same id, o-1. The paid state has to
        // come from the reload, which is what separates the last row from the others.
        hold(orderOf(orderJson(23.50)));
        reloaded = c.reloaded;
        scheduled = c.scheduled;
        window.notifier(isNoReceiptProvider)->setState(c.noReceipt);
        // Cleared after the order is held and the receipt choice set, so that nothing recorded
        // before the run is compared.
        steps.clear();
        drawn.clear();
        const OrderCompletion::Result result = complete(c.doPrint);
        EXPECT_EQ(result.next, c.next);
        EXPECT_EQ(result.order.has_value(), c.next == OrderCompletion::Next::Complete);
        EXPECT_EQ(orderSteps(), c.steps);
        EXPECT_EQ(drawn, c.drawn);
        // The order must be free again even when the run ended in Nothing. Otherwise the next
        // case, which completes o-1 too, would be taken for a second run.
        EXPECT_FALSE(window.read(orderCompletionProvider)->isCompleting("o-1"));
    }
}

// The expired quote costs an alert, not the completion: the run still ends in Complete.
TEST_F(OrderCompletionTest, ADeliveryQuoteIsAcceptedOnlyWhileItHolds)
{
    // An expired quote is not sent; the screen is told.
    QJsonObject o = QJsonDocument::fromJson(orderJson(23.50, 0, 0, "paid")).object();
    o["dispatchValidationId"] = "v-1";
    // A time long past, so the quote has expired whatever the machine's clock says.
    o["dispatchExpiresAt"] = "2020-01-01T00:00:00.000";
    reloaded = QJsonDocument(o).toJson(QJsonDocument::Compact);
    hold(orderOf(orderJson(23.50)));
    EXPECT_EQ(complete().next, OrderCompletion::Next::Complete);
    EXPECT_TRUE(drawn.contains("alert pos.paymentPage.dispatchQuoteExpired")) << drawn.join(", ").toStdString();
}

TEST_F(OrderCompletionTest, OneRunPerOrderAtATimeWhicheverScreenTriggersIt)
{
    hold(orderOf(orderJson(23.50)));
    auto completion = window.read(orderCompletionProvider);
    // The first run holds the order from its start, before its reload is answered.
    bool firstDone = false;
    OrderCompletion::Result first;
    // The lambda captures nothing and takes all it needs as parameters, because a coroutine copies
    // its parameters into its own frame, while captures would die with the temporary lambda.
    // `into` and `done` point at locals of the test, which therefore waits for the run to finish.
    auto running = [](std::shared_ptr<OrderCompletion> c, QPointer<ProviderContainer> w, OrderCompletion::Screen s,
                      OrderCompletion::Result* into, bool* done) -> QCoro::Task<> {
        auto completing = c->complete(w, heldTakingOrder(*w), OrderCompletion::Steps::counter(true), s);
        *into = co_await completing;
        *done = true;
    }(completion, &window, screen(), &first, &firstDone);
    // Nothing has waited since the run was started, so this holds only if complete() claims the
    // order before it first suspends.
    ASSERT_TRUE(completion->isCompleting("o-1"));

    // A second trigger meanwhile only brings the order up to date.
    const OrderCompletion::Result second = complete();
    EXPECT_EQ(second.next, OrderCompletion::Next::Nothing);
    // The first run can move on while complete() waits for the second, so it may already be done
    // here.
    ASSERT_TRUE(testutil::waitUntil([&] { return firstDone; }, 10000));
    EXPECT_EQ(first.next, OrderCompletion::Next::Complete);
    // Two reloads, one from each run, but a single send: the second run stops after its reload.
    EXPECT_EQ(orderSteps().count("/api/order"), 2);
    EXPECT_EQ(orderSteps().count("/v2/details/send/unsent"), 1) << "the kitchen gets the lines once";
    EXPECT_FALSE(completion->isCompleting("o-1"));
}

TEST_F(OrderCompletionTest, AScreenGoneEndsTheRunQuietly)
{
    hold(orderOf(orderJson(23.50)));
    // The screen is gone from the start, yet the reload is still asked. The run stops after it,
    // before the schedule or the kitchen.
    present = false;
    EXPECT_EQ(complete().next, OrderCompletion::Next::Nothing);
    EXPECT_EQ(orderSteps(), QStringList{"/api/order"});
    EXPECT_FALSE(window.read(orderCompletionProvider)->isCompleting("o-1"));
}

TEST_F(OrderCompletionTest, TheDemoOrderIsClosedAndANewOneHeld)
{
    LocalStorage::setIsDemoMode(true);
    // Held as paid already, since the demo run asks no server and so has no reload to bring the
    // payment.
    hold(orderOf(orderJson(23.50, 0, 0, "paid")));
    const OrderCompletion::Result result = complete();
    EXPECT_EQ(result.next, OrderCompletion::Next::NewOrder);
    // The tile is drawn here although SetUp turned receipts off.
    EXPECT_EQ(drawn, (QStringList{"printing", "cleared"}));
    EXPECT_TRUE(orderSteps().isEmpty()) << "no order server";
    // ASSERT, because the next line dereferences the held order.
    ASSERT_NE(held(), nullptr);
    EXPECT_NE(OrderStatusWire::text(held()->orderStatus), "paid");
}

// A role's steps are data: the same completion runs the counter's, a self-order role's or one
// that only lets the order go; a failed unlock is logged and the completion still ends.
TEST_F(OrderCompletionTest, TheRolesStepsAreData)
{
    struct Case {
        const char* name;
        OrderCompletion::Steps steps;
        bool unlockFails;
        QStringList requests;
    };
    OrderCompletion::Steps kiosk;
    // NewLines leads to /v2/details/send/new, with no question about the schedule, where the
    // counter's steps ask the schedule first and then send the unsent lines.
    kiosk.kitchen = HeldOrder::KitchenSend::NewLines;
    kiosk.voidUnusedPreAuth = false;
    kiosk.drawer = false;
    kiosk.release = true;
    kiosk.next = QStringLiteral("/order-complete");
    OrderCompletion::Steps releaseOnly;
    // With no kitchen value the run sends no lines and does not ask for the schedule either.
    releaseOnly.kitchen.reset();
    releaseOnly.voidUnusedPreAuth = false;
    releaseOnly.drawer = false;
    releaseOnly.print = false;
    releaseOnly.release = true;
    const QList<Case> cases{
        {"the counter",
         OrderCompletion::Steps::counter(true),
         false,
         {"/api/order", "/api/order/schedule", "/v2/details/send/unsent"}},
        {"new lines to the kitchen, then the order is let go",
         kiosk,
         false,
         {"/api/order", "/v2/details/send/new", "/api/order/unlock"}},
        {"a failed unlock: logged, the completion ends", releaseOnly, true, {"/api/order", "/api/order/unlock"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        hold(orderOf(orderJson(23.50)));
        steps.clear();
        // The fixture's handler still answers the reload, so a 500 here reaches the unlock without
        // stopping the run earlier.
        server.setFallback(c.unlockFails ? FakeOrderServer::Answer::json(500, R"({"message":"down"})")
                                         : FakeOrderServer::Answer::json(200, reloaded));
        auto completion = window.read(orderCompletionProvider);
        // Calls the completion directly because the fixture's complete() always uses the counter's
        // steps.
        const auto out =
            testutil::runTask(completion->complete(&window, heldTakingOrder(window), c.steps, screen()), 10000);
        ASSERT_TRUE(out.has_value());
        EXPECT_EQ(out->next, OrderCompletion::Next::Complete);
        EXPECT_EQ(out->route, c.steps.next);
        EXPECT_EQ(orderSteps(), c.requests);
    }
}

// The handheld's completion dialog runs on the same flow. Its receipt cannot be made here (the
// device's own printer is not set up) and the order server may refuse the unlock: both are
// logged and the run still ends with the order let go and the way home, paid or not. The table
// is cleared only once every order of its party is paid, and only for a table order.
TEST_F(OrderCompletionTest, TheHandheldsDialogEndsWhateverItsPrintOrUnlockDoes)
{
    struct Case {
        const char* name;
        const char* status;  // the order as the server answers it; empty: not reached
        bool print;
        bool clear;
        bool unlockFails;
        const char* partyOrders;  // the statuses of the party's orders
        OrderCompletion::Next next;
        bool tableCleared;
    };
    using N = OrderCompletion::Next;
    // In the row "paid,open" the party is read and one order is found open, so /v2/party/clear is
    // not asked; "paid,paid" does lead to it. The row with an empty status gets a 500 on the
    // reload and ends in Released with the held copy.
    const QList<Case> cases{
        {"paid, printed: the print fails, the unlock too", "paid", true, false, true, "", N::Complete, false},
        {"partly paid, printed: let go open", "open", true, false, false, "", N::Released, false},
        {"partly paid, printed, the server gone: the held copy is let go", "", true, false, true, "", N::Released,
         false},
        {"paid, table cleared: every order of the party is paid", "paid", false, true, false, "paid,paid", N::Complete,
         true},
        {"paid, table kept: another order of the party is open", "paid", false, true, true, "paid,open", N::Complete,
         false},
        {"paid, don't clear: no party asked", "paid", false, false, false, "paid", N::Complete, false},
    };
    testutil::runAs(QStringLiteral("handpos"));
    HandposSetting handpos;
    handpos.printerType = HandposSetting::kPrinterTypeLocal;
    LocalStorage::setHandposSetting(handpos);
    LocalStorage::setDeviceBrand(QStringLiteral("sunmi"));
    QStringList errors;
    LogService::setSink([&](const QString& level, const QString& message) {
        if (level == QLatin1String("error")) errors << message;
    });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One JSON object serves twice: it is held as open, then its status is changed to build
        // the server's answer. The two copies differ only in `orderStatus`.
        QJsonObject table = QJsonDocument::fromJson(orderJson(23.50, 0, 0, "open", "T1")).object();
        table["orderType"] = "dinein";
        hold(orderOf(QJsonDocument(table).toJson(QJsonDocument::Compact)));
        table["orderStatus"] = QString::fromLatin1(c.status);
        const QByteArray answer = QJsonDocument(table).toJson(QJsonDocument::Compact);
        QJsonArray partyOrders;
        // "paid,open" becomes two orders. An empty string becomes none, because empty parts are
        // skipped.
        for (const QString& s : QString::fromLatin1(c.partyOrders).split(',', Qt::SkipEmptyParts))
            partyOrders.append(QJsonObject{{"orderStatus", s}});
        const QByteArray party =
            QJsonDocument(QJsonObject{{"id", "p-1"}, {"orders", partyOrders}}).toJson(QJsonDocument::Compact);
        steps.clear();
        errors.clear();
        // Replaces the fixture's handler for each case but logs into the same `steps`, so
        // orderSteps() keeps working.
        server.setHandler([&](const FakeOrderServer::Request& r) -> std::optional<FakeOrderServer::Answer> {
            steps << QString::fromUtf8(r.rawPath);
            // An empty status starts with the terminating zero, which counts as false, so that row
            // gets the 500.
            if (r.rawPath == "/api/order" && r.method == "GET")
                return *c.status ? FakeOrderServer::Answer::json(200, answer)
                                 : FakeOrderServer::Answer::json(500, R"({"message":"down"})");
            if (r.rawPath == "/v2/order/party/o-1") return FakeOrderServer::Answer::json(200, party);
            if (r.rawPath == "/v2/party") return FakeOrderServer::Answer::json(200, "[" + party + "]");
            if (r.rawPath == "/api/order/unlock" && c.unlockFails)
                return FakeOrderServer::Answer::json(500, R"({"message":"down"})");
            return std::nullopt;
        });
        server.setFallback(FakeOrderServer::Answer::json(200, "{}"));
        auto completion = window.read(orderCompletionProvider);
        const auto out =
            testutil::runTask(completion->complete(&window, heldTakingOrder(window),
                                                   OrderCompletion::Steps::handheld(c.print, c.clear), screen()),
                              10000);
        ASSERT_TRUE(out.has_value()) << "the run ends, so the dialog's buttons answer again";
        EXPECT_EQ(out->next, c.next);
        EXPECT_EQ(out->route, "/dine-in");
        // Released carries the order as well, not only Complete.
        ASSERT_TRUE(out->order.has_value());
        EXPECT_EQ(out->order->id, "o-1");
        // Exactly one unlock in every row: a refused one is not tried again within the run.
        EXPECT_EQ(orderSteps().count("/api/order/unlock"), 1) << orderSteps().join(", ").toStdString();
        EXPECT_EQ(orderSteps().contains("/v2/order/party/o-1"), c.clear);
        EXPECT_EQ(orderSteps().contains("/v2/party/clear"), c.tableCleared) << orderSteps().join(", ").toStdString();
        EXPECT_FALSE(orderSteps().contains("/v2/details/send/unsent")) << "the dialog sent its lines when it opened";
        if (c.print)
            EXPECT_TRUE(std::any_of(errors.begin(), errors.end(), [](const QString& e) {
                return e.contains("receipt not printed");
            })) << errors.join(" | ").toStdString();
        if (c.unlockFails)
            EXPECT_TRUE(std::any_of(errors.begin(), errors.end(), [](const QString& e) {
                return e.contains("not unlocked");
            })) << errors.join(" | ").toStdString();
        EXPECT_FALSE(completion->isCompleting("o-1"));
    }
    LogService::setSink({});
    // The role, handheld setting and device brand were set outside the fixture's own fields, so
    // they are put back here for the tests that follow.
    LocalStorage::setHandposSetting(std::nullopt);
    LocalStorage::setDeviceBrand(QString());
    testutil::runAs(QStringLiteral("pos"));
}
