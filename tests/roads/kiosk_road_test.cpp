#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLabel>
#include <QSet>

#include "road_program.h"
#include "route_config/portrait_kiosk_config/portrait_kiosk.h"
#include "support/event_loop_idle.h"
#include "support/manual_event_clock.h"
#include "support/test_util.h"
#include "ui/general/portrait_kiosk/widgets/kiosk_ad_carousel.h"
#include "ui/general/portrait_kiosk/widgets/kiosk_ad_strips.h"
#include "ui/kit/ui_clock.h"
#include "ui/shared_widgets/network_picture.h"
#include "ui/shell/role_window.h"

// The self-order kiosk's demo as a guest walks it, from the attract screen to the order complete.
namespace {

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
    // From the attract screen: one dish to go in the cart, checked out; the payment choice shows.
    bool payForOneDishToGo()
    {
        if (!startOnTheAttractScreen() || !beginAnOrder(QStringLiteral("KioskStayTogoPageToGo"))) return false;
        if (!tap(QStringLiteral("KioskMenuPageCategory-0")) || !tap(QStringLiteral("KioskMenuPageItemWidget-1001")))
            return false;
        settle();
        return tap(QStringLiteral("KioskMenuPageViewOrder")) && waitForRoute(QStringLiteral("/view-order")) &&
               tap(QStringLiteral("KioskViewOrderPageCheckOut")) && waitForRoute(QStringLiteral("/payment"));
    }
    // A guest's first taps: start, then eat here or take away; the menu shows.
    bool beginAnOrder(const QString& stayOrToGo)
    {
        return tap(QStringLiteral("KioskHomePageStart")) && waitForRoute(QStringLiteral("/stay-togo"), 10000) &&
               tap(stayOrToGo) && waitForRoute(QStringLiteral("/menu"), 10000);
    }
};

// A dish with options and a combo, the cart, a tip, the demo card, no receipt, and the attract
// screen again.
TEST_F(KioskRoad, AGuestOrdersPaysByCardAndTheKioskStartsOver)
{
    ASSERT_TRUE(startOnTheAttractScreen());
    // The demo store's advertisements fill the screen above the invitation to tap.
    auto* ads = waitFor<KioskAdCarousel>(QStringLiteral("KioskAdCarousel"));
    ASSERT_NE(ads, nullptr) << "no advertisement shows";
    ASSERT_GE(ads->urls().size(), 2);
    const QString first = ads->urls().constFirst();
    ASSERT_TRUE(testutil::waitUntil([&] { return networkpicture::arrived(first).has_value(); }));
    EXPECT_FALSE(networkpicture::arrived(first)->isNull()) << first.toStdString() << " could not be drawn";
    auto* invitation = waitFor<QLabel>(QStringLiteral("KioskHomePageTapOrder"));
    ASSERT_NE(invitation, nullptr);
    EXPECT_FALSE(invitation->text().isEmpty());
    settle();
    EXPECT_GT(ads->height(), window()->height() / 2) << "the pictures take most of the screen";
    screenshot(QStringLiteral("kiosk_attract"));
    ASSERT_TRUE(beginAnOrder(QStringLiteral("KioskStayTogoPageStay")));

    // A dish with its options: the spice level and the protein.
    ASSERT_TRUE(tap(QStringLiteral("KioskMenuPageCategory-2")));
    ASSERT_TRUE(tap(QStringLiteral("KioskMenuPageItemWidget-1017")));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/options")));
    settle();
    // A full row of four spice levels: each tile is drawn whole, the last one too.
    for (int id : {101, 102, 103, 104}) {
        auto* tile = waitFor<QWidget>(QStringLiteral("OptionViewModifier-%1").arg(id));
        ASSERT_NE(tile, nullptr);
        EXPECT_EQ(tile->visibleRegion().boundingRect(), tile->rect()) << "option " << id << " is cut off";
    }
    ASSERT_TRUE(tap(QStringLiteral("OptionViewModifier-102")));
    ASSERT_TRUE(tap(QStringLiteral("OptionViewMain")));
    ASSERT_TRUE(tap(QStringLiteral("OptionViewModifier-202")));
    ASSERT_TRUE(nextUntilTheMenu());
    // The lunch combo, its sections on one page: a main, a soup and a drink.
    ASSERT_TRUE(tap(QStringLiteral("KioskMenuPageCategory-4")));
    ASSERT_TRUE(tap(QStringLiteral("KioskMenuPageItemWidget-1059")));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/options")));
    for (const char* choice :
         {"ComboSectionComboItem-1030", "ComboSectionComboItem-1010", "ComboSectionComboItem-1055"}) {
        ASSERT_TRUE(tap(QString::fromLatin1(choice)));
        settle();
        // A choice with options of its own asks them on a page of their own.
        if (currentPath() == QLatin1String("/combo-options")) {
            if (isShown(QStringLiteral("ComboItemOptionsPageModifier-102")))
                ASSERT_TRUE(tap(QStringLiteral("ComboItemOptionsPageModifier-102")));
            ASSERT_TRUE(tap(QStringLiteral("ComboItemOptionsPageConfirm")));
            ASSERT_TRUE(waitForRoute(QStringLiteral("/options")));
        }
    }
    screenshot(QStringLiteral("kiosk_combo"));
    ASSERT_TRUE(tap(QStringLiteral("OptionViewMain")));
    ASSERT_TRUE(nextUntilTheMenu());

    // The cart, stay, a tip, the card, no receipt.
    ASSERT_TRUE(tap(QStringLiteral("KioskMenuPageViewOrder")));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/view-order")));
    ASSERT_TRUE(tap(QStringLiteral("KioskViewOrderPageCheckOut")));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/payment")));
    ASSERT_TRUE(tap(QStringLiteral("KioskPaymentPageCreditCard")));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/tips")));
    ASSERT_TRUE(tap(QStringLiteral("KioskTipInputPageSuggestion-0")));
    settle();
    auto* tipped = waitFor<TopTotalView>(QStringLiteral("TopTotalView"));
    ASSERT_NE(tipped, nullptr);
    const QString withTip = tipped->text();
    ASSERT_TRUE(tap(QStringLiteral("KioskTipInputPageConfirm")));
    // The demo card is taken at once; the guest's name goes on the order.
    ASSERT_TRUE(expectShown(QStringLiteral("KioskSignatureInputNameDialogName")));
    // The approved order carries the tip: the banner keeps the total the guest agreed to.
    auto* charged = waitFor<TopTotalView>(QStringLiteral("TopTotalView"));
    ASSERT_NE(charged, nullptr);
    EXPECT_EQ(charged->text(), withTip);
    ASSERT_TRUE(type(QStringLiteral("KioskSignatureInputNameDialogName"), QStringLiteral("Ana")));
    ASSERT_TRUE(tap(QStringLiteral("KioskSignatureInputNameDialogConfirm")));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/receipt"), 10000));
    screenshot(QStringLiteral("kiosk_receipt_choice"));
    ASSERT_TRUE(tap(QStringLiteral("KioskReceiptOption-noReceipt")));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/order-complete"), 10000));
    screenshot(QStringLiteral("kiosk_order_complete"));
    ASSERT_TRUE(tap(QStringLiteral("KioskOrderCompletePageDone")));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/home"), 10000));
    // Done ends on the attract screen, and it stays there: no order begins by itself.
    settle();
    ASSERT_TRUE(expectShown(QStringLiteral("KioskHomePageStart")));
    testutil::waitUntilIdle(1000);
    EXPECT_EQ(currentPath(), "/home");
    EXPECT_EQ(window()->router().stackNames(), QStringList{"KioskHomeRoute"});
}

// A printed receipt: whatever the printer says goes where it leaves the order's number in
// sight, and it is said in letters a guest reads from a step back.
TEST_F(KioskRoad, APrintedReceiptLeavesTheOrderNumberInSight)
{
    ASSERT_TRUE(payForOneDishToGo());
    ASSERT_TRUE(tap(QStringLiteral("KioskPaymentPageCreditCard")) && waitForRoute(QStringLiteral("/tips")));
    ASSERT_TRUE(tap(QStringLiteral("KioskTipInputPageSuggestion-0")) &&
                tap(QStringLiteral("KioskTipInputPageConfirm")));
    ASSERT_TRUE(expectShown(QStringLiteral("KioskSignatureInputNameDialogName")));
    ASSERT_TRUE(type(QStringLiteral("KioskSignatureInputNameDialogName"), QStringLiteral("Ana")));
    ASSERT_TRUE(tap(QStringLiteral("KioskSignatureInputNameDialogConfirm")));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/receipt"), 10000));
    ASSERT_TRUE(tap(QStringLiteral("KioskReceiptOption-print")));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/order-complete"), 10000));
    auto* number = waitFor<QLabel>(QStringLiteral("KioskOrderCompletePageNumber"));
    ASSERT_NE(number, nullptr);
    settle();
    const QRect numberBox(number->mapTo(window(), QPoint(0, 0)), number->size());
    auto* panel = window()->findChild<QWidget*>(QStringLiteral("LoadingPanel"));
    auto* said = window()->findChild<QLabel*>(QStringLiteral("LoadingText"));
    const bool toast = panel && panel->isVisible() && said && !said->text().isEmpty();
    screenshot(QStringLiteral("kiosk_order_complete_printed"));
    if (toast) {
        const QRect toastBox(panel->mapTo(window(), QPoint(0, 0)), panel->size());
        EXPECT_FALSE(toastBox.intersects(numberBox))
            << "\"" << said->text().toStdString() << "\" covers the order number";
        EXPECT_GE(said->font().pixelSize(), 24) << "the toast's letters";
    }
}

// Cash in the demo: the order is left to be paid at the counter, with its number.
TEST_F(KioskRoad, CashInTheDemoLeavesTheOrderForTheCounter)
{
    ASSERT_TRUE(payForOneDishToGo());
    // The demo store takes cash at the kiosk.
    ASSERT_TRUE(expectShown(QStringLiteral("KioskPaymentPageCash")));
    ASSERT_TRUE(tap(QStringLiteral("KioskPaymentPageCash")));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/cash-complete"), 10000)) << "still on " << currentPath().toStdString();
    EXPECT_FALSE(waitForOverlay(QStringLiteral("KioskCashPaymentFailedDialog"), 0));
    screenshot(QStringLiteral("kiosk_cash_complete"));
    ASSERT_TRUE(tap(QStringLiteral("KioskCashOrderCompletePageDone")));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/home"), 10000));
}

// A guest who walks away from a started order: the prompt after a minute without a touch, the
// attract screen ten seconds later, on a clock the road moves.
TEST_F(KioskRoad, AnAbandonedOrderAsksThenStartsOver)
{
    ASSERT_TRUE(startOnTheAttractScreen());
    auto clock = std::make_shared<ManualEventClock>();
    setUiClock(clock);
    ASSERT_TRUE(beginAnOrder(QStringLiteral("KioskStayTogoPageToGo")));
    // Each category once: the menu lists the demo's one self-order book.
    ASSERT_TRUE(expectShown(QStringLiteral("KioskMenuPageCategory-0")));
    QStringList categories;
    for (int i = 0; isShown(QStringLiteral("KioskMenuPageCategory-%1").arg(i)); ++i)
        categories << waitFor<QAbstractButton>(QStringLiteral("KioskMenuPageCategory-%1").arg(i))->text();
    EXPECT_FALSE(categories.isEmpty());
    EXPECT_EQ(QSet<QString>(categories.begin(), categories.end()).size(), categories.size())
        << categories.join(u',').toStdString();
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
    ASSERT_TRUE(testutil::waitUntil(
        [&] { return currentPath() == QLatin1String("/") || currentPath() == QLatin1String("/home"); }, 10000))
        << "still on " << currentPath().toStdString();
    settle();
    screenshot(QStringLiteral("kiosk_after_idle"));
}

}  // namespace
