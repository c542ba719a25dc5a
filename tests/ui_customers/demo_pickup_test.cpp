/*
 * Walks one pickup order through the demo counter with real clicks and key presses, from the home
 * button and the passcode to the order screen. It then checks that the typed phone reached the
 * order and that no network request was attempted on the way.
 */
#include <gtest/gtest.h>

#include <QLineEdit>

#include "services/cloud/demo_customers.h"
#include "services/http/client/network_guard.h"
#include "ui_order_entry/demo_window_fixture.h"

namespace {

// Pickup on the demo counter, typed on a keyboard (or a caller-ID wedge) as a user does.
class DemoPickupTest : public DemoRoadWindowTest {
protected:
    // Demo customers and the request counter outlive a single test, so both are reset here. The
    // zero expected at the end then speaks for this test alone.
    void SetUp() override
    {
        DemoRoadWindowTest::SetUp();
        democustomers::resetForTesting();
        networkguard::resetCounts();
    }
};

TEST_F(DemoPickupTest, TypedPhoneDigitsFindTheCustomerAndTheOrderKeepsThem)
{
    ASSERT_TRUE(signInToDemo());
    ASSERT_TRUE(click(QStringLiteral("homeButton_pickup")));
    ASSERT_TRUE(click(QStringLiteral("PosPasscodeField")));
    for (const QChar digit : QStringLiteral("1111"))
        ASSERT_TRUE(click(QStringLiteral("PosPasscodeNumberButton_") + digit));
    ASSERT_TRUE(click(QStringLiteral("PosPasscodeEnterButton")));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/customer-info")));

    auto* phone = waitFor<QLineEdit>(QStringLiteral("CustomerPhoneInputField"));
    ASSERT_NE(phone, nullptr);
    // The keys below go to whichever widget has the focus, as with a real keyboard, so typing
    // before the field has it would lose digits.
    ASSERT_TRUE(testutil::waitUntil([&] { return window->focusWidget() == phone; })) << "the page opens on the phone";
    QTest::keyClicks(window->focusWidget(), QStringLiteral("4155550101"));
    EXPECT_EQ(phone->text(), QStringLiteral("415-555-0101"));
    EXPECT_TRUE(democustomers::search(QStringLiteral("4155550101")).size() == 1) << "a demo regular has that number";

    ASSERT_TRUE(click(QStringLiteral("CustomerInfoOrderButton")));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/taking-order")));
    // held() is empty until the order exists, so it is tested before its type is read.
    ASSERT_TRUE(testutil::waitUntil([&] { return held() && held()->orderType == QStringLiteral("pickup"); }));
    EXPECT_EQ(held()->customerPhone.value_or(QString()), QStringLiteral("415-555-0101"));
    // Counts attempts, so even a blocked request would fail the test.
    EXPECT_EQ(networkguard::attempts(), 0u) << "the customer and the order stayed on this terminal";
    EXPECT_TRUE(noFailure());
}

}  // namespace
