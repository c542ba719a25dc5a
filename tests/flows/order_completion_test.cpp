// The completion of a paid order without a screen: its steps against the fake order server, what
// the screen is asked to draw, one run per order at a time, and the demo order. The receipt and
// drawer bytes are checked at the fake printer by the payment page's completion tests.
#include "flows/card_sale_fixture.h"

#include "local_storage/local_storage.h"
#include "providers/shared_state_providers.h"
#include "services/flows/held_order.h"
#include "services/flows/order_completion.h"

using namespace cardsaletest;

namespace {

class OrderCompletionTest : public CardSaleTest {
protected:
    void SetUp() override
    {
        CardSaleTest::SetUp();
        server.setHandler([this](const FakeOrderServer::Request& r) -> std::optional<FakeOrderServer::Answer> {
            steps << QString::fromUtf8(r.rawPath);
            if (r.rawPath == "/api/order" && r.method == "GET") {
                return FakeOrderServer::Answer::json(200, reloaded);
            }
            if (r.rawPath == "/api/order/schedule")
                return scheduled ? FakeOrderServer::Answer::json(200, R"({"orderId":"o-1","sendTime":"2026-12-15T18:00:00.000"})")
                                 : FakeOrderServer::Answer::json(200, R"({"orderId":"o-1"})");
            if (r.rawPath == "/v2/details/send/unsent") return FakeOrderServer::Answer::json(200, reloaded);
            return std::nullopt;
        });
        OrderCompletion::setDemoPrintDelayForTesting(0);
        // Receipts follow the customer's choice here.
        window.notifier(isNoReceiptProvider)->setState(true);
    }
    void TearDown() override
    {
        OrderCompletion::setDemoPrintDelayForTesting(1000);
        LocalStorage::setIsDemoMode(false);
        CardSaleTest::TearDown();
    }

    OrderCompletion::Screen screen()
    {
        OrderCompletion::Screen s;
        s.showPrinting = [this] { drawn << "printing"; };
        s.clearPrinting = [this] { drawn << "cleared"; };
        s.alert = [this](const QString& key) { drawn << "alert " + key; };
        s.present = [this] { return present; };
        return s;
    }
    OrderCompletion::Result complete(bool doPrint = true)
    {
        auto completion = window.read(orderCompletionProvider);
        const auto out = testutil::runTask(completion->complete(&window, heldTakingOrder(window), OrderCompletion::Steps::counter(doPrint), screen()), 10000);
        EXPECT_TRUE(out.has_value());
        return out.value_or(OrderCompletion::Result{});
    }
    QStringList orderSteps() const
    {
        QStringList out;
        for (const QString& s : steps)
            if (!s.startsWith("/api/log/")) out << s;
        return out;
    }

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
    const QList<Case> cases{
        {"paid: reloaded, schedule asked, unsent lines sent", paid, true, false, true, OrderCompletion::Next::Complete,
         {"/api/order", "/api/order/schedule", "/v2/details/send/unsent"}, {"cleared"}},
        {"a scheduled order's lines wait for their time", paid, true, true, true, OrderCompletion::Next::Complete,
         {"/api/order", "/api/order/schedule"}, {"cleared"}},
        {"reopened elsewhere: no drawer, kitchen or paper", paid, false, false, true, OrderCompletion::Next::Complete,
         {"/api/order"}, {"cleared"}},
        {"a receipt: the printing tile till it is printed and counted", madeAt(paid), true, false, false,
         OrderCompletion::Next::Complete, {"/api/order", "/api/order/schedule", "/v2/details/send/unsent", "/v2/order/print"},
         {"printing", "cleared"}},
        {"a receipt that cannot be made: the order still completes", paid, true, false, false,
         OrderCompletion::Next::Complete, {"/api/order", "/api/order/schedule", "/v2/details/send/unsent"},
         {"printing", "cleared"}},
        {"still open: nothing follows the reload", orderJson(23.50), true, false, true, OrderCompletion::Next::Nothing,
         {"/api/order"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        hold(orderOf(orderJson(23.50)));
        reloaded = c.reloaded;
        scheduled = c.scheduled;
        window.notifier(isNoReceiptProvider)->setState(c.noReceipt);
        steps.clear();
        drawn.clear();
        const OrderCompletion::Result result = complete(c.doPrint);
        EXPECT_EQ(result.next, c.next);
        EXPECT_EQ(result.order.has_value(), c.next == OrderCompletion::Next::Complete);
        EXPECT_EQ(orderSteps(), c.steps);
        EXPECT_EQ(drawn, c.drawn);
        EXPECT_FALSE(window.read(orderCompletionProvider)->isCompleting("o-1"));
    }
}

TEST_F(OrderCompletionTest, ADeliveryQuoteIsAcceptedOnlyWhileItHolds)
{
    // An expired quote is not sent; the screen is told.
    QJsonObject o = QJsonDocument::fromJson(orderJson(23.50, 0, 0, "paid")).object();
    o["dispatchValidationId"] = "v-1";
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
    auto running = [](std::shared_ptr<OrderCompletion> c, QPointer<ProviderContainer> w, OrderCompletion::Screen s,
                      OrderCompletion::Result* into, bool* done) -> QCoro::Task<> {
        auto completing = c->complete(w, heldTakingOrder(*w), OrderCompletion::Steps::counter(true), s);
        *into = co_await completing;
        *done = true;
    }(completion, &window, screen(), &first, &firstDone);
    ASSERT_TRUE(completion->isCompleting("o-1"));

    // A second trigger meanwhile only brings the order up to date.
    const OrderCompletion::Result second = complete();
    EXPECT_EQ(second.next, OrderCompletion::Next::Nothing);
    ASSERT_TRUE(testutil::waitUntil([&] { return firstDone; }, 10000));
    EXPECT_EQ(first.next, OrderCompletion::Next::Complete);
    EXPECT_EQ(orderSteps().count("/api/order"), 2);
    EXPECT_EQ(orderSteps().count("/v2/details/send/unsent"), 1) << "the kitchen gets the lines once";
    EXPECT_FALSE(completion->isCompleting("o-1"));
}

TEST_F(OrderCompletionTest, AScreenGoneEndsTheRunQuietly)
{
    hold(orderOf(orderJson(23.50)));
    present = false;
    EXPECT_EQ(complete().next, OrderCompletion::Next::Nothing);
    EXPECT_EQ(orderSteps(), QStringList{"/api/order"});
    EXPECT_FALSE(window.read(orderCompletionProvider)->isCompleting("o-1"));
}

TEST_F(OrderCompletionTest, TheDemoOrderIsClosedAndANewOneHeld)
{
    LocalStorage::setIsDemoMode(true);
    hold(orderOf(orderJson(23.50, 0, 0, "paid")));
    const OrderCompletion::Result result = complete();
    EXPECT_EQ(result.next, OrderCompletion::Next::NewOrder);
    EXPECT_EQ(drawn, (QStringList{"printing", "cleared"}));
    EXPECT_TRUE(orderSteps().isEmpty()) << "no order server";
    ASSERT_NE(held(), nullptr);
    EXPECT_NE(held()->orderStatus, "paid");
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
    kiosk.kitchen = HeldOrder::KitchenSend::NewLines;
    kiosk.voidUnusedPreAuth = false;
    kiosk.drawer = false;
    kiosk.release = true;
    kiosk.next = QStringLiteral("/order-complete");
    OrderCompletion::Steps releaseOnly;
    releaseOnly.kitchen.reset();
    releaseOnly.voidUnusedPreAuth = false;
    releaseOnly.drawer = false;
    releaseOnly.print = false;
    releaseOnly.release = true;
    const QList<Case> cases{
        {"the counter", OrderCompletion::Steps::counter(true), false,
         {"/api/order", "/api/order/schedule", "/v2/details/send/unsent"}},
        {"new lines to the kitchen, then the order is let go", kiosk, false,
         {"/api/order", "/v2/details/send/new", "/api/order/unlock"}},
        {"a failed unlock: logged, the completion ends", releaseOnly, true, {"/api/order", "/api/order/unlock"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        hold(orderOf(orderJson(23.50)));
        steps.clear();
        server.setFallback(c.unlockFails ? FakeOrderServer::Answer::json(500, R"({"message":"down"})")
                                         : FakeOrderServer::Answer::json(200, reloaded));
        auto completion = window.read(orderCompletionProvider);
        const auto out = testutil::runTask(completion->complete(&window, heldTakingOrder(window), c.steps, screen()), 10000);
        ASSERT_TRUE(out.has_value());
        EXPECT_EQ(out->next, OrderCompletion::Next::Complete);
        EXPECT_EQ(out->route, c.steps.next);
        EXPECT_EQ(orderSteps(), c.requests);
    }
}
