/*
 * Tests the calls that work without a held order: taking and releasing the lock through the lock
 * service, and the requests OrderService2 makes by itself. The tests compare results and request
 * targets with what the fake server was told to answer, and the last check shows the holder still
 * empty.
 */
#include <gtest/gtest.h>

#include "order_service/order_service_fixture.h"
#include "services/orvo/lock_service.h"

using namespace ordersvctest;
using httptest::attempt;

namespace {

class Locks : public OrderServiceTest {};

TEST_F(Locks, TheLockBelongsToTheTerminal)
{
    auto locks = window.notifier(lockServiceProvider);
    route("GET /api/order/unlock", FakeOrderServer::Answer::empty(200));
    EXPECT_EQ(testutil::runTask(locks->unlockOrder()), true) << "sent with no order held";
    // A second route for the same target replaces the first, so this release meets a 204.
    route("GET /api/order/unlock", FakeOrderServer::Answer::empty(204));
    EXPECT_EQ(testutil::runTask(locks->unlockOrder()), false) << "a refused release is only a false answer";
    EXPECT_EQ(targets(), (QList<QByteArray>{"GET /api/order/unlock", "GET /api/order/unlock"}));

    route("GET /api/order/lock/o-4",
          FakeOrderServer::Answer::json(202, QByteArray::fromStdString(order("o-4").dump())));
    EXPECT_EQ(testutil::runTask(locks->lockOrder("o-4"))->id, "o-4") << "read as an order whatever the status";
    // The status did not matter above, but the body does: an array cannot be read as an order, so
    // the task fails, and attempt catches that.
    route("GET /api/order/lock/o-4", FakeOrderServer::Answer::json(200, "[]"));
    EXPECT_TRUE(attempt(locks->lockOrder("o-4")).failed()) << "a body that is not an order";
}

TEST_F(Locks, OrdersNoHolderKeeps)
{
    struct Case {
        const char* name;
        // ignoreResult drops what a call returns, so every case fits the one Task<> signature.
        std::function<QCoro::Task<>()> call;
        QByteArray request;
    } cases[] = {
        {"an order by id", [] { return httptest::ignoreResult(OrderService2::getOrder(QStringLiteral("o-3"))); },
         "GET /api/order/o-3"},
        {"an empty id: the held one", [] { return httptest::ignoreResult(OrderService2::getOrder(QString())); },
         "GET /api/order"},
        {"no id: the held one", [] { return httptest::ignoreResult(OrderService2::getOrder(std::nullopt)); },
         "GET /api/order"},
        {"subscribe locks",
         [] { return httptest::ignoreResult(OrderService2::subscribeToOrder(QStringLiteral("o-3"))); },
         "GET /api/order/lock/o-3"},
        {"void by and for the staff given",
         [] {
             // Bo is passed once and goes out as both void_by and authorized_by.
             return httptest::ignoreResult(
                 OrderService2::voidOrder(QStringLiteral("o-3"), QStringLiteral("Bo"), QStringLiteral("late")));
         },
         "POST /api/order/void?order_id=o-3&void_by=Bo&authorized_by=Bo&void_reason=late&print=false"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        server.clear();
        ASSERT_TRUE(testutil::runTask(c.call()));
        EXPECT_EQ(targets(), QList<QByteArray>{c.request});
    }
    EXPECT_TRUE(held().id.isEmpty()) << "the holder is not touched";
}

}  // namespace
