#include <gtest/gtest.h>

#include <QLabel>

#include "providers/taking_order.h"
#include "services/theme/responsive_utils.h"
#include "ui_payment/cash_keys.h"
#include "ui/general/landscape_pos/pages/payment_page/payment_page.h"
#include "ui/general/landscape_pos/pages/payment_page/widgets/payment_page_right.h"
#include "ui/general/landscape_pos/widgets/pos_staff_passcode.h"
#include "ui/kit/debounce.h"
#include "ui_order_entry/demo_window_fixture.h"
#include "utils/screen_scaling.h"

namespace {

// The demo as a newcomer walks it on the counter POS: sign in to the demo store, take a to-go
// order, pay part of it in cash and the rest by card, and see it completed.
class PaymentDemoRoadTest : public DemoRoadWindowTest {
protected:
    qint64 balanceCents() const { return held() ? qRound64(held()->balanceAmount * 100) : -1; }
};

TEST_F(PaymentDemoRoadTest, PayPartInCashAndTheRestByCard)
{
    ASSERT_TRUE(signInToDemo());
    ASSERT_TRUE(click(QStringLiteral("homeButton_togo")));
    ASSERT_TRUE(click(QStringLiteral("PosPasscodeField")));
    for (const QChar digit : QStringLiteral("1111")) ASSERT_TRUE(click(QStringLiteral("PosPasscodeNumberButton_") + digit));
    ASSERT_TRUE(click(QStringLiteral("PosPasscodeEnterButton")));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/taking-order")));

    // Two dishes from the demo menu.
    ASSERT_TRUE(click(QStringLiteral("CategoryTab_3")));
    ASSERT_TRUE(click(QStringLiteral("ItemButton_1017")));
    ASSERT_TRUE(click(QStringLiteral("MiniModifier_102")));
    ASSERT_TRUE(click(QStringLiteral("MiniModifier_202")));
    ASSERT_TRUE(testutil::waitUntil([&] { return held() && held()->detailList().size() == 1; }));
    ASSERT_TRUE(click(QStringLiteral("CategoryTab_1")));
    ASSERT_TRUE(click(QStringLiteral("ItemButton_1001")));
    ASSERT_TRUE(testutil::waitUntil([&] { return held()->detailList().size() == 2; }));
    const qint64 total = qRound64(held()->totalAmount * 100);
    ASSERT_GT(total, 1000);

    ASSERT_TRUE(click(QStringLiteral("TakingOrderPayButton")));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/payment")));
    ASSERT_TRUE(waitFor(PaymentPageRight::tenderButtonName(1)));
    ASSERT_TRUE(waitFor(PaymentPageRight::tenderButtonName(3)));
    EXPECT_NE(find(QStringLiteral("PaymentPageMiddle")), nullptr);
    EXPECT_TRUE(noFailure());
    screenshot(QStringLiteral("payment_demo_road_page"));

    // 10.00 in cash: the first key replaces the balance shown.
    for (const char* key : {"1", "0", "00"}) ASSERT_TRUE(cashkeys::tap(window.get(), QLatin1String(key)));
    ASSERT_TRUE(click(QStringLiteral("payCash")));
    ASSERT_TRUE(testutil::waitUntil([&] { return balanceCents() == total - 1000; }, 5000));
    EXPECT_EQ(held()->orderStatus, QStringLiteral("open"));
    EXPECT_TRUE(noFailure());
    screenshot(QStringLiteral("payment_demo_road_after_cash"));

    // The rest by card: the demo takes it without a terminal and completes the order.
    const QString paidId = held()->id;
    ASSERT_TRUE(click(PaymentPageRight::tenderButtonName(3)));
    ASSERT_TRUE(testutil::waitUntil([&] { return find(QStringLiteral("KORIconWidget")) != nullptr; }, 5000))
        << "the printing notice of the demo";
    screenshot(QStringLiteral("payment_demo_road_completing"));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/taking-order"), 10000));
    ASSERT_TRUE(testutil::waitUntil([&] { return held() && held()->id != paidId; }, 5000))
        << "a new demo order";
    EXPECT_TRUE(held()->detailList().isEmpty());
    EXPECT_EQ(window->router().stackNames(), QStringList({"MainRoute", "TakingOrderRoute"}));
    EXPECT_TRUE(noFailure());
}

}  // namespace
