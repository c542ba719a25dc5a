#include <gtest/gtest.h>

#include "extensions/cents.h"
#include "providers/taking_order.h"
#include "road_program.h"
#include "standin_handheld_road.h"
#include "support/standin_order_server.h"
#include "support/test_util.h"
#include "ui/shell/role_window.h"

// The handheld of a store: the real program on a terminal set up for the stand-in order server.
// A waiter's road from the PIN to a settled table, checked against what the stand-in holds.
namespace {

class StandinHandheldRoad : public StoreHandheldRoad {};

TEST_P(StandinHandheldRoad, PinTableGuestsDishesSendThenCash)
{
    ASSERT_TRUE(pinAndFloor());
    ASSERT_TRUE(seat(QStringLiteral("T3"), 3));
    const QString id = held()->id;
    EXPECT_EQ(kept(id).tableName.value_or(QString()), "T3");
    EXPECT_EQ(kept(id).numOfGuest, 3);
    for (int n = 1; n <= 2; ++n) {
        ASSERT_TRUE(tap(QStringLiteral("PortraitPosTakingOrderMenuItemCard-1001")));
        ASSERT_TRUE(testutil::waitUntil([&] { return lines() == n; }, 10000)) << lines();
    }
    EXPECT_EQ(kept(id).detailList().size(), 2);
    ASSERT_TRUE(tap(QStringLiteral("PortraitPosTakingOrderMenuSend")));
    ASSERT_TRUE(testutil::waitUntil([&] {
        const auto l = kept(id).detailList();
        return !l.isEmpty() && std::all_of(l.cbegin(), l.cend(), [](const OrderDetail& d) { return d.sendStatus == QLatin1String("sent"); });
    }, 10000)) << "the kitchen has the lines";
    const qint64 due = Cents::fromAmount(kept(id).totalAmount);
    ASSERT_TRUE(tap(QStringLiteral("PortraitPosTakingOrderMenuPay")) && waitForRoute(QStringLiteral("/payment")));
    // The page reads the table's checks from the server first.
    ASSERT_TRUE(expectShown(QStringLiteral("PaymentPageInvoice"), 10000));
    ASSERT_TRUE(tap(QStringLiteral("PaymentPageBottomCash")));
    ASSERT_TRUE(testutil::waitUntil([&] { return kept(id).orderStatus == QLatin1String("paid"); }, 10000))
        << kept(id).orderStatus.toStdString();
    ASSERT_EQ(kept(id).paymentList.size(), 1);
    EXPECT_EQ(Cents::fromAmount(kept(id).paymentList[0].paidAmount), due);
    ASSERT_TRUE(tap(QStringLiteral("PaymentComplete-done"), 10000));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/home"), 10000)) << "the table is settled and the floor shows again";
    settle();
    screenshot(QStringLiteral("standin_handheld_cash"));
}

INSTANTIATE_STANDIN_PACES(StandinHandheldRoad);

}  // namespace
