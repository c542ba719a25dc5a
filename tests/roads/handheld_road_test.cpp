#include <gtest/gtest.h>

#include <QTest>

#include "providers/taking_order.h"
#include "road_program.h"
#include "support/test_util.h"
#include "ui/general/portrait_pos/widgets/options_modal.h"
#include "ui/shell/role_window.h"

// The handheld's demo as a waiter walks it: sign in to the demo store, the PIN, a table on the
// floor, the guests, dishes, send, and the table settled each way the demo takes.
namespace {

class HandheldRoad : public RoadTest {
protected:
    // Signed in to the demo store, past the PIN, on the floor plan.
    bool startOnTheFloor()
    {
        return start(road::kHandheld) && signInToDemo() && waitForRoute(QStringLiteral("/password")) &&
               tapKeys(QStringLiteral("HandposSecondaryNumberPad-"), QStringLiteral("1111")) &&
               tap(QStringLiteral("HandposSecondaryNumberPadConfirm")) && waitForRoute(QStringLiteral("/home"), 10000) &&
               expectShown(QStringLiteral("HomePageFloorPlan"));
    }
    // A table for two, its order page open.
    bool seatTwoAt(const QString& table)
    {
        return tap(QStringLiteral("HomePageFloorSectionTable-") + table) && waitForRoute(QStringLiteral("/guest-num-input")) &&
               tapKeys(QStringLiteral("HandposSecondaryNumberPad-"), QStringLiteral("2")) &&
               tap(QStringLiteral("HandposSecondaryNumberPadConfirm")) && waitForRoute(QStringLiteral("/taking-order"), 10000);
    }
    OrderPtr held() const { return window()->container().read(takingOrderProvider); }
    int lines() const { return held() ? int(held()->detailList().size()) : 0; }
    // A dish from the first category.
    bool addDish()
    {
        const int before = lines();
        return tap(QStringLiteral("PortraitPosTakingOrderMenuItemCard-1001")) &&
               testutil::waitUntil([&] { return lines() == before + 1; });
    }
    // An option on the options page: a cell its grid paints, tapped where it is drawn.
    bool tapOption(const QString& name)
    {
        PortraitPosTakingOrderOptionsGrid* grid = nullptr;
        testutil::waitUntil([&] {
            for (auto* g : window()->findChildren<PortraitPosTakingOrderOptionsGrid*>())
                if (g->isVisible() && g->cellIndex(name) >= 0) grid = g;
            return grid != nullptr;
        });
        if (!grid) {
            ADD_FAILURE() << "no option " << name.toStdString() << " shows";
            return false;
        }
        QTest::mouseClick(grid, Qt::LeftButton, {}, grid->cellRect(grid->cellIndex(name)).center());
        return true;
    }
    // Chicken Lo Mein from the noodles, medium and with beef, through its options page.
    bool addDishWithOptions()
    {
        const int before = lines();
        return tap(QStringLiteral("PortraitPosTakingOrderMenuCategory-2")) &&
               tap(QStringLiteral("PortraitPosTakingOrderMenuItemCard-1017")) &&
               expectShown(QStringLiteral("PortraitPosTakingOrderOptionsModal")) &&
               tapOption(QStringLiteral("PortraitPosTakingOrderOptionsModifier-102")) &&
               tapOption(QStringLiteral("PortraitPosTakingOrderOptionsModifier-202")) &&
               tap(QStringLiteral("PortraitPosTakingOrderOptionsDone")) &&
               testutil::waitUntil([&] { return lines() == before + 1 && held()->detailList().constLast().modifierList.size() == 2; });
    }
};

// The handheld's ways to settle a table, each from the PIN to the floor again.
enum class HandheldPay { Cash, Card };
struct HandheldRow {
    const char* name;
    HandheldPay pay;
};
void PrintTo(const HandheldRow& row, std::ostream* out) { *out << row.name; }

class HandheldTableRoad : public HandheldRoad, public ::testing::WithParamInterface<HandheldRow> {};

TEST_P(HandheldTableRoad, SeatsATableSendsItsOrderAndSettlesIt)
{
    ASSERT_TRUE(startOnTheFloor());
    ASSERT_TRUE(seatTwoAt(QStringLiteral("T1")));
    ASSERT_EQ(held()->numOfGuest, 2);
    ASSERT_TRUE(addDish());
    ASSERT_TRUE(addDishWithOptions());
    screenshot(QStringLiteral("handheld_order_") + QString::fromLatin1(GetParam().name));
    ASSERT_TRUE(tap(QStringLiteral("PortraitPosTakingOrderMenuSend")));
    ASSERT_TRUE(tap(QStringLiteral("PortraitPosTakingOrderMenuPay")));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/payment")));
    if (GetParam().pay == HandheldPay::Cash) {
        ASSERT_TRUE(tap(QStringLiteral("PaymentPageBottomCash")));
    } else {
        // The tip page first; the demo terminal takes the card at once.
        ASSERT_TRUE(tap(QStringLiteral("PaymentPageBottomCreditCard")));
        ASSERT_TRUE(tap(QStringLiteral("CreditCardPaymentPageSkip")));
    }
    ASSERT_TRUE(tap(QStringLiteral("PaymentComplete-done")));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/home"), 10000)) << "the table is settled and the floor shows again";
    screenshot(QStringLiteral("handheld_") + QString::fromLatin1(GetParam().name));
}

INSTANTIATE_TEST_SUITE_P(Rows, HandheldTableRoad,
                         ::testing::Values(HandheldRow{"Cash", HandheldPay::Cash}, HandheldRow{"Card", HandheldPay::Card}),
                         [](const auto& info) { return std::string(info.param.name); });

// Two guests' dishes on two checks: the second dish moved onto the second check, each check paid
// in cash, the table free again.
// The demo splits nothing: the split by dish asks the order server (POST of the item split),
// which demo mode refuses, and the payment page has no demo checks to page through.
TEST_F(HandheldRoad, DISABLED_SplitsATableByDishAndSettlesEachCheck)
{
    ASSERT_TRUE(startOnTheFloor());
    ASSERT_TRUE(seatTwoAt(QStringLiteral("T2")));
    ASSERT_TRUE(addDish());
    ASSERT_TRUE(addDishWithOptions());
    ASSERT_TRUE(tap(QStringLiteral("PortraitPosTakingOrderMenuSend")));
    ASSERT_TRUE(tap(QStringLiteral("PortraitPosTakingOrderMenuPay")));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/payment")));
    ASSERT_TRUE(tap(QStringLiteral("PaymentActionPanelButton-split")));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/split-check")));
    ASSERT_TRUE(tap(QStringLiteral("SplitCheckPageTab-byDish")));
    ASSERT_TRUE(tap(QStringLiteral("SplitDishAddCheck")));
    ASSERT_TRUE(tap(QStringLiteral("SplitDishOriginalUnit-1")));
    ASSERT_TRUE(tap(QStringLiteral("SplitDishCheckTotal")));  // onto the check shown, off its rows
    screenshot(QStringLiteral("handheld_split_by_dish"));
    ASSERT_TRUE(tap(QStringLiteral("confirmSplit")));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/payment"), 10000));
    ASSERT_TRUE(tap(QStringLiteral("PaymentPageBottomCash")));
    ASSERT_TRUE(tap(QStringLiteral("PaymentComplete-nextPayment")));
    ASSERT_TRUE(tap(QStringLiteral("PaymentPageBottomCash")));
    ASSERT_TRUE(tap(QStringLiteral("PaymentComplete-done")));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/home"), 10000)) << "both checks paid, the floor shows again";
}

}  // namespace
