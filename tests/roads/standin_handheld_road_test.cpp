#include <gtest/gtest.h>

#include "extensions/cents.h"
#include "providers/taking_order.h"
#include "road_program.h"
#include "standin_handheld_road.h"
#include "support/standin_order_server.h"
#include "support/test_util.h"
#include "ui/shell/role_window.h"
#include "utils/math_utils.h"

// The handheld of a store: the real program on a terminal set up for the stand-in order server.
// A waiter's road from the PIN to a settled table, checked against what the stand-in holds.
namespace {

class StandinHandheldRoad : public StoreHandheldRoad {};

// A counter of the store beside the handheld, on its dine-in floor, follows the table through
// the stand-in's events: sent with its guests once the kitchen has the lines (its orders overview
// lists the order at the stand-in's total), then as the stand-in keeps it once paid.
TEST_P(StandinHandheldRoad, PinTableGuestsDishesSendSeenOnTheCounterThenCash)
{
    ASSERT_TRUE(pinAndFloor());
    ASSERT_TRUE(startSecondCounter(QStringLiteral("counter-b")));
    tapInWindow(QStringLiteral("homeButton_dinein"));
    managerPasscodeInWindow();
    const auto onTheCounter = [&] {
        return windowTable(QStringLiteral("T3")).value_or(ShownTable{QStringLiteral("not shown")});
    };
    const auto there = [&] {
        const ShownTable t = onTheCounter();
        return "the counter shows T3 as \"" + t.status.toStdString() + "\" with " + std::to_string(t.guests) +
               " guests";
    };
    ASSERT_TRUE(
        testutil::waitUntil([&] { return windowTable(QStringLiteral("T3")).has_value(); }, 15000 * (slow() ? 4 : 1)))
        << "the counter's dine-in floor does not show; it shows:\n"
        << windowTexts().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(onTheCounter().status, "available");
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
    ASSERT_TRUE(testutil::waitUntil(
        [&] {
            const auto l = kept(id).detailList();
            return !l.isEmpty() && std::all_of(l.cbegin(), l.cend(), [](const OrderDetail& d) {
                return d.sendStatus == QLatin1String("sent");
            });
        },
        10000))
        << "the kitchen has the lines";
    // The counter's floor was not opened again: the stand-in's event brought the change.
    ASSERT_TRUE(testutil::waitUntil(
        [&] { return onTheCounter().status == QLatin1String("sent") && onTheCounter().guests == 3; },
        10000 * (slow() ? 4 : 1)))
        << there();
    // Its orders overview (the manager still signed in there) lists the order at the total the
    // stand-in holds.
    const QString total = MathUtils::currencyFormat(kept(id).totalAmount);
    tapInWindow(QStringLiteral("HeaderBarButton-dtw"));
    ASSERT_TRUE(windowShows(total, 10000)) << "the counter's overview lists " << total.toStdString() << "; it shows:\n"
                                           << windowTexts().join(QLatin1Char('\n')).toStdString();
    // Back on its floor, which follows the payment.
    tapInWindow(QStringLiteral("AppBarBackButton"));
    ASSERT_TRUE(
        testutil::waitUntil([&] { return onTheCounter().status == QLatin1String("sent"); }, 10000 * (slow() ? 4 : 1)))
        << there();
    const qint64 due = Cents::fromAmount(kept(id).totalAmount);
    ASSERT_TRUE(tap(QStringLiteral("PortraitPosTakingOrderMenuPay")) && waitForRoute(QStringLiteral("/payment")));
    // The page reads the table's checks from the server first.
    ASSERT_TRUE(expectShown(QStringLiteral("PaymentPageInvoice"), 10000));
    ASSERT_TRUE(tap(QStringLiteral("PaymentPageBottomCash")));
    ASSERT_TRUE(testutil::waitUntil([&] { return kept(id).orderStatus == OrderStatus::Paid; }, 10000))
        << OrderStatusWire::text(kept(id).orderStatus).toStdString();
    ASSERT_EQ(kept(id).paymentList.size(), 1);
    EXPECT_EQ(Cents::fromAmount(kept(id).paymentList[0].paidAmount), due);
    ASSERT_TRUE(tap(QStringLiteral("PaymentComplete-done"), 10000));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/home"), 10000)) << "the table is settled and the floor shows again";
    // Paid, the table is the party's until it is cleared; a cleared table is free.
    const auto keptAtT3 = [&] {
        return standin.countOf("POST", "/v2/party/clear") > 0 ? QStringLiteral("available") : QStringLiteral("paid");
    };
    ASSERT_TRUE(testutil::waitUntil([&] { return onTheCounter().status == keptAtT3(); }, 10000 * (slow() ? 4 : 1)))
        << there() << "; the stand-in keeps it \"" << keptAtT3().toStdString() << "\"";
    // The handheld's floor again, drawn from the stand-in's answer.
    ASSERT_TRUE(expectShown(QStringLiteral("HomePageFloorSectionTable-T3"), 10000));
    settle();
    screenshot(QStringLiteral("standin_handheld_cash"));
}

INSTANTIATE_STANDIN_PACES(StandinHandheldRoad);

}  // namespace
