#include <gtest/gtest.h>

#include "app/program_start.h"
#include "counter_road.h"
#include "extensions/cents.h"
#include "platform/window_manager.h"
#include "services/orvo/demo_order_book.h"
#include "ui/general/landscape_pos/pages/payment_page/widgets/payment_page_right.h"
#include "utils/math_utils.h"

// The customer display as its own process beside the counter's, in demo mode on one screen.
namespace {

// The customer display asked for on the counter's one screen: its own process, in a window
// beside the counter's, following the order the counter takes and pays.
TEST_F(CounterRoad, TheCustomerDisplayFollowsTheOrderInAWindowOfItsOwn)
{
    ASSERT_TRUE(startAtHome({QString::fromLatin1(ProgramStart::kCustomerDisplayArgument)}));
    ASSERT_TRUE(testutil::waitUntil([] { return WindowManager::instance()->isConnected(1); }, 15000))
        << "the display's process checked in";
    ASSERT_TRUE(tap(QStringLiteral("homeButton_togo")) && managerPasscode());
    ASSERT_TRUE(waitForRoute(QStringLiteral("/taking-order")));
    ASSERT_TRUE(addTwoDishes());
    const QString total = MathUtils::currencyFormat(held()->totalAmount);
    EXPECT_TRUE(testutil::waitUntil([&] { return windowTexts().contains(total); }, 10000))
        << "the display shows the order's total " << total.toStdString() << "; it shows:\n"
        << windowTexts().join(QLatin1Char('\n')).toStdString();

    ASSERT_TRUE(tap(QStringLiteral("TakingOrderPayButton")));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/payment")));
    ASSERT_TRUE(tap(QStringLiteral("payCash")));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/taking-order"), 10000));
    screenshot(QStringLiteral("counter_with_display"));
}

// The card on the display: the counter's Credit Card hands the order to the display, where the
// guest picks a tip and pays with the demo card; the counter hears "payment_complete", completes
// the order and moves on to the next one.
TEST_F(CounterRoad, TheDisplayTakesTheTipAndTheCardAndThanksTheGuest)
{
    ASSERT_TRUE(startAtHome({QString::fromLatin1(ProgramStart::kCustomerDisplayArgument)}));
    ASSERT_TRUE(testutil::waitUntil([] { return WindowManager::instance()->isConnected(1); }, 15000))
        << "the display's process checked in";
    ASSERT_TRUE(tap(QStringLiteral("homeButton_togo")) && managerPasscode());
    ASSERT_TRUE(waitForRoute(QStringLiteral("/taking-order")));
    ASSERT_TRUE(addTwoDishes());
    const QString orderId = held()->id;
    ASSERT_TRUE(tap(QStringLiteral("TakingOrderPayButton")));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/payment")));
    ASSERT_TRUE(tap(PaymentPageRight::tenderButtonName(kCard)));

    // The display's steps go by quicker than a look at it: what it has shown so far.
    const auto shows = [&](const QString& text) {
        return testutil::waitUntil([&] { return windowTextsSeen().contains(text); }, 10000);
    };
    ASSERT_TRUE(shows(QStringLiteral("Select Tip"))) << "the display asks for the tip; it showed:\n"
                                                     << windowTextsSeen().join(u'\n').toStdString();
    tapInWindow(QStringLiteral("CFDTipSuggestionButton-0"));
    tapInWindow(QStringLiteral("CFDTipPay"));
    // Approved at once; window 0 hears "payment_complete", takes the demo card and shows the
    // paid order on the display.
    ASSERT_TRUE(shows(QStringLiteral("Payment Type")) && shows(QStringLiteral("Credit Card")))
        << "the display shows the order paid; it showed:\n"
        << windowTextsSeen().join(u'\n').toStdString();
    // The display's "payment_complete" completed the counter's order.
    ASSERT_TRUE(waitForRoute(QStringLiteral("/taking-order"), 10000));
    ASSERT_TRUE(testutil::waitUntil([&] { return held() && held()->id != orderId; })) << "no next order";
    // The tip the guest chose on the display is on the counter's paid order, in its total.
    const std::optional<Order> paid = demoorder::Book::instance().find(orderId);
    ASSERT_TRUE(paid.has_value());
    EXPECT_EQ(OrderStatusWire::text(paid->orderStatus), QStringLiteral("paid"));
    EXPECT_GT(Cents::fromAmount(paid->tipsAmount), 0) << "the display's tip was lost";
    EXPECT_EQ(Cents::fromAmount(paid->paidAmount), Cents::fromAmount(paid->totalAmount));
    screenshot(QStringLiteral("counter_after_display_card"));
}

}  // namespace
