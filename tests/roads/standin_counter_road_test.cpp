#include <gtest/gtest.h>

#include "counter_road.h"
#include "extensions/cents.h"
#include "providers/taking_order.h"
#include "road_program.h"
#include "support/standin_order_server.h"
#include "support/test_util.h"
#include "ui/general/landscape_pos/pages/payment_page/widgets/payment_page_right.h"
#include "ui/shell/role_window.h"

// The counter POS of a store: the real program on a terminal set up for the stand-in order
// server, which keeps what it is sent. Each road checks what the stand-in holds after it.
namespace {

class StandinCounterRoad : public CounterRoad {
protected:
    void SetUp() override
    {
        CounterRoad::SetUp();
        ASSERT_TRUE(standin.listen());
    }

    bool startAtStoreHome()
    {
        return startOnStandin(road::kCounter, standin) && waitForRoute(QStringLiteral("/"), 10000) &&
               expectShown(QStringLiteral("MainPageGrid"), 10000);
    }
    bool toGoWithTwoDishes()
    {
        return tap(QStringLiteral("homeButton_togo")) && managerPasscode() &&
               waitForRoute(QStringLiteral("/taking-order"), 10000) && addTwoDishes();
    }
    // A paid order's completion: Done, and the counter is on a new order.
    bool completeThenNext()
    {
        return tap(QStringLiteral("PaymentCompleteDoneButton"), 10000) && waitForRoute(QStringLiteral("/taking-order"), 10000);
    }
    // The order the stand-in keeps under that id.
    Order kept(const QString& id) const { return standin.order(id).value_or(Order{}); }

    StandinOrderServer standin;
};

TEST_F(StandinCounterRoad, ToGoPaidWithExactCash)
{
    ASSERT_TRUE(startAtStoreHome());
    ASSERT_TRUE(toGoWithTwoDishes());
    const QString id = held()->id;
    const qint64 due = balanceCents();
    ASSERT_GT(due, 0);
    ASSERT_TRUE(tap(QStringLiteral("TakingOrderPayButton")));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/payment")));
    ASSERT_TRUE(tap(QStringLiteral("payCash")));
    ASSERT_TRUE(testutil::waitUntil([&] { return kept(id).orderStatus == QLatin1String("paid"); }, 10000))
        << "the stand-in holds it " << kept(id).orderStatus.toStdString();
    ASSERT_TRUE(completeThenNext());
    const Order paid = kept(id);
    ASSERT_EQ(paid.paymentList.size(), 1);
    EXPECT_EQ(Cents::fromAmount(paid.paymentList[0].paidAmount), due);
    EXPECT_EQ(standin.countOf("POST", "/v2/payment/cash"), 1);
    screenshot(QStringLiteral("standin_counter_togo_exact_cash"));
}

}  // namespace
