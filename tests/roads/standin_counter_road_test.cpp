#include <gtest/gtest.h>

#include "counter_road.h"
#include <QLabel>

#include "extensions/cents.h"
#include "utils/math_utils.h"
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
    // Hold: the order's number shows, and the counter is on a new order of its own.
    bool holdIt()
    {
        const QString id = held()->id;
        if (!tap(QStringLiteral("TakingOrderHoldButton")) || !tap(QStringLiteral("OrderNumberDialog"), 10000)) return false;
        const bool next = testutil::waitUntil([&] { return held() && held()->id != id; }, 10000);
        if (!next) ADD_FAILURE() << "no new order after the hold";
        return next;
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

TEST_F(StandinCounterRoad, ToGoPaidInCashWithChangeShowsTheChange)
{
    ASSERT_TRUE(startAtStoreHome());
    ASSERT_TRUE(toGoWithTwoDishes());
    const QString id = held()->id;
    const qint64 due = balanceCents();
    const qint64 given = (due / 1000 + 1) * 1000;
    ASSERT_TRUE(tap(QStringLiteral("TakingOrderPayButton")) && waitForRoute(QStringLiteral("/payment")));
    ASSERT_TRUE(cashDollars(given / 100) && tap(QStringLiteral("payCash")));
    auto* change = waitFor<QLabel>(QStringLiteral("PaymentCompleteChange"), 10000);
    ASSERT_TRUE(change);
    EXPECT_EQ(change->text(), MathUtils::currencyFormat(Cents::toAmount(given - due)));
    const Order paid = kept(id);
    EXPECT_EQ(paid.orderStatus, "paid");
    EXPECT_EQ(Cents::fromAmount(paid.changeAmount), given - due);
    screenshot(QStringLiteral("standin_counter_cash_change"));
    ASSERT_TRUE(completeThenNext());
}

// Hold sends the order away; the orders overview finds it again and opens it on the order page.
TEST_F(StandinCounterRoad, HeldOrderReopenedFromTheOrdersOverview)
{
    ASSERT_TRUE(startAtStoreHome());
    ASSERT_TRUE(toGoWithTwoDishes());
    const QString id = held()->id;
    ASSERT_TRUE(holdIt());
    EXPECT_EQ(kept(id).orderStatus, "open");
    EXPECT_TRUE(standin.heldBy(id).isEmpty()) << "the hold releases the order";
    ASSERT_TRUE(tap(QStringLiteral("HeaderBarButton-dtw")));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/orders-overview")));
    ASSERT_TRUE(tap(QStringLiteral("PreviewOrder-") + id, 10000));
    ASSERT_TRUE(tap(QStringLiteral("OrderPreviewActionButton_load")));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/taking-order")));
    ASSERT_TRUE(testutil::waitUntil([&] { return held() && held()->id == id; }));
    EXPECT_EQ(held()->detailList().size(), 2);
    EXPECT_FALSE(standin.heldBy(id).isEmpty()) << "opened again, it is locked to this terminal";
    screenshot(QStringLiteral("standin_counter_hold_reopened"));
}

// A void from the orders overview asks its reason, and the stand-in keeps it.
TEST_F(StandinCounterRoad, OrderVoidedWithItsReason)
{
    ASSERT_TRUE(startAtStoreHome());
    ASSERT_TRUE(toGoWithTwoDishes());
    const QString id = held()->id;
    ASSERT_TRUE(holdIt());
    ASSERT_TRUE(tap(QStringLiteral("HeaderBarButton-dtw")));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/orders-overview")));
    ASSERT_TRUE(tap(QStringLiteral("PreviewOrder-") + id, 10000));
    ASSERT_TRUE(tap(QStringLiteral("OrderPreviewActionButton_void_order")));
    ASSERT_TRUE(tap(QStringLiteral("ConfirmDialogYesButton")));
    ASSERT_TRUE(tap(QStringLiteral("DeleteReasonViewReason-0")) && tap(QStringLiteral("DeleteReasonViewOk")));
    ASSERT_TRUE(testutil::waitUntil([&] { return kept(id).orderStatus == QLatin1String("void"); }, 10000))
        << kept(id).orderStatus.toStdString();
    EXPECT_FALSE(kept(id).voidReason.value_or(QString()).isEmpty());
    settle();
    screenshot(QStringLiteral("standin_counter_void_reason"));
}

}  // namespace
