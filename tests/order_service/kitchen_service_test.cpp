/*
 * Tests how the held order is sent to the kitchen, with a fake server for the requests and a
 * recorder in place of the ticket printer. A typical test holds an order, runs a send to its end
 * and compares the requests, the recorded tickets and the note on the held order. That note tells
 * whether the server's answer has replaced the order: the orders held here carry none, the routed
 * answers do. The sends differ in endpoint, in tickets and in whether they release the lock.
 */
#include <gtest/gtest.h>

#include "order_service/order_service_fixture.h"
#include "services/orvo/kitchen_service.h"

using namespace ordersvctest;

namespace {

// The tickets asked for, in order, with the order number they would show.
class RecordingTickets : public KitchenTickets {
public:
    QCoro::Task<> printRunner(Order order, QList<OrderDetail> lines, QList<OrderDetailHistory> histories) override
    {
        steps << QStringLiteral("runner #%1 %2 (%3 histories)")
                     .arg(order.orderNumber, ids(lines).join(','))
                     .arg(histories.size());
        co_return;
    }
    QCoro::Task<> printPacker(Order order, QList<OrderDetail> lines, QList<OrderDetailHistory> histories,
                              bool skipChangeCheck) override
    {
        // The two-string arg fills %1 and %2 in one pass; the chained calls then take the lowest
        // marker left, so %3 gets the count and %4 the suffix.
        steps << QStringLiteral("packer #%1 %2 (%3 histories)%4")
                     .arg(order.orderNumber, ids(lines).join(','))
                     .arg(histories.size())
                     .arg(skipChangeCheck ? QStringLiteral(" unchecked") : QString());
        // The step is recorded before the throw, so a failed ticket still shows in steps. Inside a
        // coroutine the exception is kept in the task and comes out where the caller awaits it.
        if (failPacker) throw std::runtime_error("printer on fire");
        co_return;
    }
    QCoro::Task<> printKitchenReceipt(Order order) override
    {
        steps << QStringLiteral("kitchen #%1").arg(order.orderNumber);
        co_return;
    }
    QStringList steps;
    bool failPacker = false;
};

Json sent(const char* id)
{
    return line(id, 1, {{"sendStatus", "sent"}});
}

class Kitchen : public OrderServiceTest {
protected:
    void SetUp() override
    {
        OrderServiceTest::SetUp();
        // The window and the test share one recorder, so a test can read the steps the service
        // caused.
        window.set(kitchenTicketsProvider, std::shared_ptr<KitchenTickets>(tickets));
        kitchen = window.notifier(kitchenServiceProvider);
        route("GET /api/order/unlock", FakeOrderServer::Answer::empty(200));
        route("GET /v2/detailhistory/order/o-1",
              FakeOrderServer::Answer::json(
                  200, R"([{"id":"h1","modelType":"detail","objectInMenuId":7,"quantity":1,"children":[]}])"));
        route("POST /v2/details/send/new", ok(order("o-1", {Json::array({sent("a")})}, {{"note", "from server"}})));
        route("POST /v2/details/send/unsent", ok(order("o-1", {Json::array({sent("a")})}, {{"note", "from server"}})));
    }
    void TearDown() override
    {
        kitchen = {};
        OrderServiceTest::TearDown();
    }
    // New a, a delayed new b, c on hold, modified d and a sent e.
    Json mixed(const char* number = "12")
    {
        // sendNew prints just a and d from this order: b waits for its sendTime, c is on hold and
        // e has gone already. An empty number makes an order that still has to be numbered.
        return order("o-1",
                     {Json::array({line("a", 1, {{"sendStatus", "new"}}),
                                   line("b", 1, {{"sendStatus", "new"}, {"sendTime", "2026-01-01T12:00:00"}}),
                                   line("c", 1, {{"sendStatus", "hold"}})}),
                      Json::array({line("d", 1, {{"sendStatus", "modified"}}), sent("e")})},
                     {{"orderNumber", number}});
    }

    std::shared_ptr<RecordingTickets> tickets = std::make_shared<RecordingTickets>();
    NotifierHandle<KitchenService> kitchen;
};

TEST_F(Kitchen, NothingHeldIsNothingSent)
{
    EXPECT_EQ(testutil::runTask(kitchen->sendNew()), false);
    EXPECT_EQ(testutil::runTask(kitchen->sendUnsent()), false);
    EXPECT_EQ(testutil::runTask(kitchen->sendAll()), false);
    EXPECT_TRUE(calls().isEmpty());
}

// With nothing left to send there is no ticket and no POST, yet the answer is true. sendNew
// releases the lock by default; its false argument keeps it.
TEST_F(Kitchen, AnOrderAlreadySentOnlyReleasesTheLockWhereTheCallSaysSo)
{
    hold(order("o-1", {Json::array({sent("a")})}));
    struct Case {
        const char* name;
        std::function<QCoro::Task<bool>()> send;
        QList<QByteArray> requests;
    } cases[] = {
        {"send new", [&] { return kitchen->sendNew(); }, {"GET /api/order/unlock"}},
        {"send new keeping the lock", [&] { return kitchen->sendNew(false); }, {}},
        {"send all", [&] { return kitchen->sendAll(); }, {"GET /api/order/unlock"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        server.clear();
        EXPECT_EQ(testutil::runTask(c.send()), true);
        EXPECT_EQ(targets(), c.requests);
    }
    EXPECT_TRUE(tickets->steps.isEmpty());
}

// The held order has no number, so one is fetched first and the tickets show 77 from that answer.
// The runner gets no histories, the packer the single h1 routed in SetUp.
TEST_F(Kitchen, SendingNewLinesNumbersTheOrderFirstAndPrintsOnlySendableLines)
{
    hold(mixed(""));
    route("GET /v2/order/sequence-number", ok(mixed("77")));
    EXPECT_EQ(testutil::runTask(kitchen->sendNew()), true);
    EXPECT_EQ(targets(), (QList<QByteArray>{"GET /v2/order/sequence-number", "GET /v2/detailhistory/order/o-1",
                                            "POST /v2/details/send/new?has_local=false", "GET /api/order/unlock"}));
    EXPECT_EQ(tickets->steps, (QStringList{"runner #77 a,d (0 histories)", "packer #77 a,d (1 histories)"}));
    EXPECT_EQ(held().note, "from server");
}

// With no line to print now, the history request and the packer are left out. The runner is still
// called with an empty list, hence the two spaces in its step.
TEST_F(Kitchen, OnlyDelayedLinesStillAskTheServerToSend)
{
    hold(order("o-1", {Json::array({line("b", 1, {{"sendStatus", "new"}, {"sendTime", "2026-01-01T12:00:00"}}),
                                    line("c", 1, {{"sendStatus", "hold"}})})}));
    EXPECT_EQ(testutil::runTask(kitchen->sendNew(false)), true);
    EXPECT_EQ(targets(), QList<QByteArray>{"POST /v2/details/send/new?has_local=false"}) << "no history, no unlock";
    EXPECT_EQ(tickets->steps, QStringList{"runner #12  (0 histories)"});
    EXPECT_EQ(held().note, "from server");
}

// The tickets go out before the POST, so a 204 comes too late to stop them; it gives false, leaves
// the held order as it was and skips the unlock. When the packer throws, the POST is not reached.
TEST_F(Kitchen, ARefusedSendKeepsTheOrderAndTheLock)
{
    hold(mixed());
    route("POST /v2/details/send/new", FakeOrderServer::Answer::empty(204));
    EXPECT_EQ(testutil::runTask(kitchen->sendNew()), false);
    EXPECT_TRUE(held().note.isEmpty()) << "the holder keeps its order";
    EXPECT_EQ(tickets->steps.size(), 2) << "the tickets were already queued";
    EXPECT_FALSE(targets().contains("GET /api/order/unlock"));

    server.clear();
    tickets->steps.clear();
    tickets->failPacker = true;
    EXPECT_EQ(testutil::runTask(kitchen->sendNew()), false);
    EXPECT_FALSE(targets().contains("POST /v2/details/send/new?has_local=false")) << "a packer failure stops the send";
}

TEST_F(Kitchen, AFailedReleaseAfterSendingStillCountsAsSent)
{
    hold(mixed());
    route("GET /api/order/unlock", FakeOrderServer::Answer::drop());
    EXPECT_EQ(testutil::runTask(kitchen->sendNew()), true);
    EXPECT_EQ(held().note, "from server");
    // The first send left the server's order in the holder. Without a fresh one the note would be
    // there already and sendAll would find no line to send.
    hold(mixed());
    EXPECT_EQ(testutil::runTask(kitchen->sendAll()), true);
    EXPECT_EQ(held().note, "from server");
}

// The packer gets all five lines, the one on hold and the sent one included, and skipChangeCheck
// arrives as false. In this mode has_local is true.
TEST_F(Kitchen, SendingUnsentPrintsEveryLineAndKeepsTheLock)
{
    setPosMode("pos");
    hold(mixed());
    EXPECT_EQ(testutil::runTask(kitchen->sendUnsent()), true);
    EXPECT_EQ(targets(), QList<QByteArray>{"POST /v2/details/send/unsent?has_local=true"});
    EXPECT_EQ(tickets->steps, QStringList{"packer #12 a,b,c,d,e (0 histories)"});
    EXPECT_EQ(held().note, "from server");
}

TEST_F(Kitchen, SendingAllOnTheHandheldStartsItsOwnTicketAndReleases)
{
    setPosMode("handpos");
    hold(mixed());
    EXPECT_EQ(testutil::runTask(kitchen->sendAll()), true);
    EXPECT_EQ(targets(), (QList<QByteArray>{"POST /v2/details/send/unsent?has_local=false", "GET /api/order/unlock"}));
    EXPECT_EQ(tickets->steps, QStringList{"kitchen #12"});
    EXPECT_EQ(held().note, "from server");

    setPosMode("kiosk");
    // The held order is now the server's, whose one line is sent, so another sendAll would just
    // release the lock. A fresh order makes this case reach the send.
    hold(mixed());
    tickets->steps.clear();
    EXPECT_EQ(testutil::runTask(kitchen->sendAll()), true);
    EXPECT_TRUE(tickets->steps.isEmpty()) << "elsewhere the server prints";
}

}  // namespace
