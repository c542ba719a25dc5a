#include <gtest/gtest.h>

#include <QLabel>

#include "demo_window_fixture.h"
#include "providers/taking_order.h"
#include "services/theme/responsive_utils.h"
#include "ui/general/landscape_pos/widgets/pos_staff_passcode.h"
#include "utils/screen_scaling.h"

namespace {

// The whole demo as a user walks it on the counter POS window: sign in to the demo store, start
// a to-go order from the home grid, add a dish with modifiers and a combo, send it.
using DemoRoadTest = DemoRoadWindowTest;

TEST_F(DemoRoadTest, SignInStartAToGoOrderAddADishAndAComboAndSendIt)
{
    ASSERT_TRUE(signInToDemo());
    auto* togo = waitFor<QAbstractButton>(QStringLiteral("homeButton_togo"), 10000);
    ASSERT_NE(togo, nullptr);
    ASSERT_TRUE(testutil::waitUntil([&] { return togo->isVisible(); }));
    for (const char* kind : {"stay", "startOrder", "dinein", "pickup", "delivery", "bar", "onlineOrder", "reservation",
                             "nosale", "clockin"})
        EXPECT_NE(find(QStringLiteral("homeButton_") + QLatin1String(kind)), nullptr) << kind;
    EXPECT_TRUE(noFailure());
    screenshot(QStringLiteral("demo_road_home"));

    // Nobody is signed in yet: the gate takes the manager's passcode.
    ASSERT_TRUE(click(QStringLiteral("homeButton_togo")));
    ASSERT_TRUE(click(QStringLiteral("PosPasscodeField")));
    for (const QChar digit : QStringLiteral("1111"))
        ASSERT_TRUE(click(QStringLiteral("PosPasscodeNumberButton_") + digit));
    ASSERT_TRUE(click(QStringLiteral("PosPasscodeEnterButton")));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/taking-order")));
    ASSERT_TRUE(held());

    // Chicken Lo Mein with its spice and protein.
    ASSERT_TRUE(click(QStringLiteral("CategoryTab_3")));
    ASSERT_TRUE(click(QStringLiteral("ItemButton_1017")));
    ASSERT_TRUE(click(QStringLiteral("MiniModifier_102")));
    ASSERT_TRUE(click(QStringLiteral("MiniModifier_202")));
    ASSERT_TRUE(testutil::waitUntil([&] { return held()->detailList().value(0).modifierList.size() == 2; }));

    // The lunch combo with one choice in each of its sections.
    ASSERT_TRUE(click(QStringLiteral("CategoryTab_5")));
    ASSERT_TRUE(click(QStringLiteral("ItemButton_1059")));
    for (const char* choice :
         {"ComboItem_combo-1059-1_1030", "ComboItem_combo-1059-2_1010", "ComboItem_combo-1059-3_1055"})
        ASSERT_TRUE(click(QString::fromLatin1(choice))) << choice;
    ASSERT_TRUE(testutil::waitUntil(
        [&] { return held()->detailList().size() == 2 && held()->detailList()[1].comboDetailsList.size() == 3; }));
    ASSERT_TRUE(click(QStringLiteral("ComboSectionBack")));
    ASSERT_TRUE(testutil::waitUntil([&] {
        return find(QStringLiteral("ComboSectionBack")) == nullptr ||
               !find(QStringLiteral("ComboSectionBack"))->isVisible();
    }));
    EXPECT_EQ(held()->detailList()[0].menuItemID, 1017);
    EXPECT_EQ(held()->detailList()[1].menuItemID, 1059);
    EXPECT_TRUE(noFailure());
    screenshot(QStringLiteral("demo_road_order"));

    ASSERT_TRUE(click(QStringLiteral("TakingOrderSendButton")));
    Overlay* dialog = waitForOverlay(QStringLiteral("OrderNumberDialog"));
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->findChild<QLabel*>(QStringLiteral("OrderNumberDialogNumber"))->text(), QStringLiteral("Demo #1"));
    EXPECT_TRUE(noFailure());
    screenshot(QStringLiteral("demo_road_sent"));
}

}  // namespace

namespace {

// A soup's size chosen on the strip, then Send All: the first tap sends.
TEST_F(DemoRoadTest, ASoupWithItsSizeChosenIsSentByTheFirstSendTap)
{
    ASSERT_TRUE(toGoOrder());
    ASSERT_TRUE(click(QStringLiteral("CategoryTab_2")));
    ASSERT_TRUE(click(QStringLiteral("ItemButton_1010")));
    ASSERT_TRUE(testutil::waitUntil([&] { return held() && held()->detailList().size() == 1; }));
    ASSERT_TRUE(click(QStringLiteral("MiniVariant_12")));
    ASSERT_TRUE(testutil::waitUntil([&] { return held()->detailList().value(0).variantID == 12; }));
    screenshot(QStringLiteral("demo_road_soup_size"));

    ASSERT_TRUE(click(QStringLiteral("TakingOrderSendButton")));
    EXPECT_NE(waitForOverlay(QStringLiteral("OrderNumberDialog")), nullptr);
    EXPECT_TRUE(held()->areItemsSent());
    EXPECT_TRUE(noFailure());
}

}  // namespace
