#include <gtest/gtest.h>

#include <QLabel>

#include "local_storage/local_storage.h"
#include "providers/taking_order.h"
#include "route_config/landscape_pos_config/landscape_pos.h"
#include "services/theme/responsive_utils.h"
#include "ui/general/landscape_pos/pages/taking_order_page/dialog/order_number_dialog.h"
#include "ui/general/landscape_pos/pages/taking_order_page/taking_order_page.h"
#include "ui/general/landscape_pos/pages/taking_order_page/widgets/taking_order_page_bottom_left.h"
#include "ui/general/landscape_pos/widgets/pos_staff_passcode.h"
#include "ui/kit/debounce.h"
#include "utils/screen_scaling.h"
#include "ui/shared_pages/login_page.h"
#include "utils/translator.h"
#include "ui/ui_fixture.h"

namespace {

// The whole demo as a user walks it on the counter POS window: sign in to the demo store, start
// a to-go order from the home grid, add a dish with modifiers and a combo, send it.
class DemoRoadTest : public UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        FlavorUtils::setFlavor(QStringLiteral("pos_prod"));
        LocalStorage::setPosMode(QStringLiteral("pos"));
        Translator::setLanguage(QStringLiteral("en_US"));
        // The counter's screen (the offscreen one is smaller).
        ResponsiveUtils::resetForTesting();
        ResponsiveUtils::getMenuWidthByScreenSize(ScreenScaling::kCounterPosDesignSize);
        Throttle::reset(TakingOrderPage::kSendThrottleTag);
        OrderNumberDialog::setCloseDelayForTesting(60000);
        openWindow<LandscapePOS>();
        ASSERT_TRUE(waitForRoute(QStringLiteral("/login")));
    }
    void TearDown() override
    {
        Debouncer::cancel(TakingOrderPageBottomLeft::kSendDebounceTag);
        Debouncer::cancel(PosStaffPasscode::kDebounceTag);
        OrderNumberDialog::setCloseDelayForTesting(OrderNumberDialog::kCloseMs);
        UiTest::TearDown();
        ResponsiveUtils::resetForTesting();
    }

    // Taps the named widget once it is shown.
    bool tap(const QString& name)
    {
        QWidget* w = nullptr;
        testutil::waitUntil([&] {
            w = window->findChild<QWidget*>(name);
            return w && w->isVisible();
        });
        if (!w || !w->isVisible()) return false;
        QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
        return true;
    }
    OrderPtr held() const { return window->container().read(takingOrderProvider); }
    // The demo has no server: nothing may fail on the way (an alert would also block the taps).
    bool noFailure() const { return find(QStringLiteral("FailedAlert")) == nullptr; }
};

TEST_F(DemoRoadTest, SignInStartAToGoOrderAddADishAndAComboAndSendIt)
{
    ASSERT_TRUE(type(QStringLiteral("LoginUserFieldEdit"), QStringLiteral("demo-only")));
    ASSERT_TRUE(type(QStringLiteral("LoginPasswordFieldEdit"), LoginPage::demoPassword()));
    ASSERT_TRUE(click(QStringLiteral("LoginButton")));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/")));
    auto* togo = waitFor<QAbstractButton>(QStringLiteral("homeButton_togo"), 10000);
    ASSERT_NE(togo, nullptr);
    ASSERT_TRUE(testutil::waitUntil([&] { return togo->isVisible(); }));
    for (const char* kind : {"stay", "startOrder", "dinein", "pickup", "delivery", "bar", "onlineOrder", "reservation",
                             "nosale", "clockin"})
        EXPECT_NE(find(QStringLiteral("homeButton_") + QLatin1String(kind)), nullptr) << kind;
    EXPECT_TRUE(noFailure());
    screenshot(QStringLiteral("demo_road_home"));

    // Nobody is signed in yet: the gate takes the manager's passcode.
    ASSERT_TRUE(tap(QStringLiteral("homeButton_togo")));
    ASSERT_TRUE(tap(QStringLiteral("PosPasscodeField")));
    for (const QChar digit : QStringLiteral("1111")) ASSERT_TRUE(tap(QStringLiteral("PosPasscodeNumberButton_") + digit));
    ASSERT_TRUE(tap(QStringLiteral("PosPasscodeEnterButton")));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/taking-order")));
    ASSERT_TRUE(held());

    // Chicken Lo Mein with its spice and protein.
    ASSERT_TRUE(tap(QStringLiteral("CategoryTab_3")));
    ASSERT_TRUE(tap(QStringLiteral("ItemButton_1017")));
    ASSERT_TRUE(tap(QStringLiteral("MiniModifier_102")));
    ASSERT_TRUE(tap(QStringLiteral("MiniModifier_202")));
    ASSERT_TRUE(testutil::waitUntil([&] { return held()->detailList().value(0).modifierList.size() == 2; }));

    // The lunch combo with one choice in each of its sections.
    ASSERT_TRUE(tap(QStringLiteral("CategoryTab_5")));
    ASSERT_TRUE(tap(QStringLiteral("ItemButton_1059")));
    for (const char* choice : {"ComboItem_combo-1059-1_1030", "ComboItem_combo-1059-2_1010", "ComboItem_combo-1059-3_1055"})
        ASSERT_TRUE(tap(QString::fromLatin1(choice))) << choice;
    ASSERT_TRUE(testutil::waitUntil([&] {
        return held()->detailList().size() == 2 && held()->detailList()[1].comboDetailsList.size() == 3;
    }));
    ASSERT_TRUE(tap(QStringLiteral("ComboSectionBack")));
    ASSERT_TRUE(testutil::waitUntil([&] { return find(QStringLiteral("ComboSectionBack")) == nullptr ||
                                                 !find(QStringLiteral("ComboSectionBack"))->isVisible(); }));
    EXPECT_EQ(held()->detailList()[0].menuItemID, 1017);
    EXPECT_EQ(held()->detailList()[1].menuItemID, 1059);
    EXPECT_TRUE(noFailure());
    screenshot(QStringLiteral("demo_road_order"));

    ASSERT_TRUE(tap(QStringLiteral("TakingOrderSendButton")));
    Overlay* dialog = waitForOverlay(QStringLiteral("OrderNumberDialog"));
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->findChild<QLabel*>(QStringLiteral("OrderNumberDialogNumber"))->text(), QStringLiteral("Demo #1"));
    EXPECT_TRUE(noFailure());
    screenshot(QStringLiteral("demo_road_sent"));
}

}  // namespace
