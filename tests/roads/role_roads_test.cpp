#include <gtest/gtest.h>

#include "road_program.h"
#include "support/test_util.h"
#include "route_config/portrait_kiosk_config/portrait_kiosk.h"
#include "support/manual_event_clock.h"
#include "ui/kit/ui_clock.h"
#include "ui/shell/role_window.h"

// The other roles' demos as a newcomer walks them, each from its program's own start.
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
    // A dish from the first category.
    bool addDish()
    {
        return tap(QStringLiteral("PortraitPosTakingOrderMenuItemCard-1001"));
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
    ASSERT_TRUE(addDish());
    ASSERT_TRUE(tap(QStringLiteral("PortraitPosTakingOrderMenuSend")));
    ASSERT_TRUE(tap(QStringLiteral("PortraitPosTakingOrderMenuPay")));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/payment")));
    ASSERT_TRUE(tap(GetParam().pay == HandheldPay::Cash ? QStringLiteral("PaymentPageBottomCash")
                                                        : QStringLiteral("PaymentPageBottomCreditCard")));
    ASSERT_TRUE(tap(QStringLiteral("PaymentComplete-done")));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/home"), 10000)) << "the table is settled and the floor shows again";
    screenshot(QStringLiteral("handheld_") + QString::fromLatin1(GetParam().name));
}

// Both rows: a seated table's party is still asked of the order server (GET /v2/order/party/1),
// which the demo refuses with an alert; the card row's demo sale then never completes.
INSTANTIATE_TEST_SUITE_P(DISABLED_Rows, HandheldTableRoad,
                         ::testing::Values(HandheldRow{"Cash", HandheldPay::Cash}, HandheldRow{"Card", HandheldPay::Card}),
                         [](const auto& info) { return std::string(info.param.name); });

class KioskRoad : public RoadTest {
protected:
    // The options go one step a page: Next until the item is in the cart and the menu shows.
    bool nextUntilTheMenu()
    {
        for (int step = 0; step < 6 && currentPath() == QLatin1String("/options"); ++step) {
            if (!tap(QStringLiteral("OptionViewMain"))) return false;
            settle();
        }
        return waitForRoute(QStringLiteral("/menu"));
    }
    void TearDown() override
    {
        RoadTest::TearDown();
        setUiClock(nullptr);
    }
    // Signed in to the demo store, on the attract screen.
    bool startOnTheAttractScreen()
    {
        return start(road::kKiosk) && signInToDemo() && waitForRoute(QStringLiteral("/home"), 10000);
    }
    // A guest's first taps: start, then eat here or take away; the menu shows.
    bool beginAnOrder(const QString& stayOrToGo)
    {
        return tap(QStringLiteral("KioskHomePageStart")) && waitForRoute(QStringLiteral("/stay-togo"), 10000) &&
               tap(stayOrToGo) && waitForRoute(QStringLiteral("/menu"), 10000);
    }
};

// The demo kiosk's card page shows its terminal warning instead of taking the demo card; its start
// still asks for the device record and the store (/api/data) and toasts "Please set local server first.".
TEST_F(KioskRoad, DISABLED_AGuestOrdersPaysByCardAndTheKioskStartsOver)
{
    ASSERT_TRUE(startOnTheAttractScreen());
    screenshot(QStringLiteral("kiosk_attract"));
    ASSERT_TRUE(beginAnOrder(QStringLiteral("KioskStayTogoPageStay")));

    // A dish with its options: the spice level and the protein.
    ASSERT_TRUE(tap(QStringLiteral("KioskMenuPageCategory-2")));
    ASSERT_TRUE(tap(QStringLiteral("KioskMenuPageItemWidget-1017")));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/options")));
    ASSERT_TRUE(tap(QStringLiteral("OptionViewModifier-102")));
    ASSERT_TRUE(tap(QStringLiteral("OptionViewMain")));
    ASSERT_TRUE(tap(QStringLiteral("OptionViewModifier-202")));
    ASSERT_TRUE(nextUntilTheMenu());
    // The lunch combo with a choice in each section.
    ASSERT_TRUE(tap(QStringLiteral("KioskMenuPageCategory-4")));
    ASSERT_TRUE(tap(QStringLiteral("KioskMenuPageItemWidget-1059")));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/options")));
    for (const char* choice : {"ComboSectionComboItem-1030", "ComboSectionComboItem-1010", "ComboSectionComboItem-1055"}) {
        if (currentPath() != QLatin1String("/options")) break;  // the last sections may be left empty
        ASSERT_TRUE(tap(QString::fromLatin1(choice)));
        settle();
        // A choice with options of its own asks them on a page of their own.
        if (currentPath() == QLatin1String("/combo-options")) {
            if (isShown(QStringLiteral("ComboItemOptionsPageModifier-102")))
                ASSERT_TRUE(tap(QStringLiteral("ComboItemOptionsPageModifier-102")));
            ASSERT_TRUE(tap(QStringLiteral("ComboItemOptionsPageConfirm")));
            ASSERT_TRUE(waitForRoute(QStringLiteral("/options")));
        }
        ASSERT_TRUE(tap(QStringLiteral("OptionViewMain")));
        settle();
    }
    ASSERT_TRUE(nextUntilTheMenu());

    // The cart, stay, a tip, the card, no receipt.
    ASSERT_TRUE(tap(QStringLiteral("KioskMenuPageViewOrder")));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/view-order")));
    ASSERT_TRUE(tap(QStringLiteral("KioskViewOrderPageCheckOut")));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/payment")));
    ASSERT_TRUE(tap(QStringLiteral("KioskPaymentPageCreditCard")));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/tips")));
    ASSERT_TRUE(tap(QStringLiteral("KioskTipInputPageSuggestion-0")));
    ASSERT_TRUE(tap(QStringLiteral("KioskTipInputPageConfirm")));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/receipt"), 10000));
    ASSERT_TRUE(tap(QStringLiteral("KioskReceiptOption-none")));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/order-complete"), 10000));
    screenshot(QStringLiteral("kiosk_order_complete"));
    ASSERT_TRUE(tap(QStringLiteral("KioskOrderCompletePageDone")));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/home"), 10000));
}

// A guest who walks away from a started order: the prompt after a minute without a touch, the
// attract screen ten seconds later, on a clock the road moves.
// As above, the start asks the order server; and the reset's clean-up asks it to void and unlock
// the abandoned demo order.
TEST_F(KioskRoad, DISABLED_AnAbandonedOrderAsksThenStartsOver)
{
    ASSERT_TRUE(startOnTheAttractScreen());
    auto clock = std::make_shared<ManualEventClock>();
    setUiClock(clock);
    ASSERT_TRUE(beginAnOrder(QStringLiteral("KioskStayTogoPageToGo")));
    ASSERT_TRUE(tap(QStringLiteral("KioskMenuPageCategory-0")));
    ASSERT_TRUE(tap(QStringLiteral("KioskMenuPageItemWidget-1001")));
    settle();

    clock->advance(PortraitKiosk::kIdleMs - 1);
    settle();
    EXPECT_FALSE(waitForOverlay(QStringLiteral("KioskPresenceDialog"), 0)) << "not before a minute";
    clock->advance(1);
    ASSERT_TRUE(waitForOverlay(QStringLiteral("KioskPresenceDialog"))) << "the kiosk asks whether the guest is there";
    screenshot(QStringLiteral("kiosk_idle_prompt"));
    clock->advance(PortraitKiosk::kAnswerMs);
    ASSERT_TRUE(testutil::waitUntil([&] { return currentPath() == QLatin1String("/") || currentPath() == QLatin1String("/home"); }, 10000))
        << "still on " << currentPath().toStdString();
    settle();
    screenshot(QStringLiteral("kiosk_after_idle"));
}

}  // namespace
