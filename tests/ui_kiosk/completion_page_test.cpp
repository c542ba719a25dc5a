/*
 * Drives the kiosk's two completion pages through its window and a fake order server, and checks
 * how they hand the kiosk back for the next guest. openOn creates an order, then pushes the page
 * under test; leaving it by Done or by its timer must end on /home with the order's lock released.
 * Time moves on the fixture's manual clock, so a test decides when the timer fires. Store settings
 * have to be applied before openOn, because it opens the window and loads the store.
 */
#include <gtest/gtest.h>

#include <QLabel>

#include "kiosk_fixture.h"
#include "ui/general/portrait_kiosk/pages/order_complete_page/kiosk_order_complete_page.h"
#include "ui/general/portrait_kiosk/widgets/kiosk_ad_strips.h"

using namespace kiosktest;

namespace {

class Completion : public KioskTest {
protected:
    void openOn(const QString& path, double total = 20)
    {
        openKiosk();
        // Has to be in place before createOrder runs: the number A27 and the total the pages show
        // come from this answer.
        route("POST /api/order", json(orderJson("o-1", "open", {{"orderNumber", "A27"}, {"totalAmount", total}})));
        CreateOrderRequest request;
        request.orderType = QStringLiteral("to go");
        ASSERT_TRUE(testutil::runTask(window->container().notifier(orderServiceProvider)->createOrder(request)));
        route("GET /api/order/unlock", Answer::empty(200));
        ASSERT_TRUE(window->router().push(path));
        ASSERT_TRUE(waitForRoute(path));
        settle();
    }
    // Sets the translator and the provider's index together, since the tests read the two
    // separately after a reset.
    void secondLanguage()
    {
        Translator::setLanguage(QStringLiteral("zh-Hant"));
        window->container().notifier(languageCodeProvider)->setLanguageCode(2);
    }
    bool backHome()
    {
        return testutil::waitUntil([&] { return currentPath() == QLatin1String("/home"); });
    }
    bool unlockedOnce()
    {
        return testutil::waitUntil([&] { return requestsTo("GET /api/order/unlock") == 1; });
    }
};

TEST_F(Completion, DoneReleasesTheLockAndStartsOverInEnglish)
{
    openOn(QStringLiteral("/order-complete"));
    EXPECT_EQ(waitFor<QLabel>(QStringLiteral("KioskOrderCompletePageNumber"))->text(), "A27");
    EXPECT_EQ(clock->activeCount(KioskOrderCompletePage::kTimerName), 1);
    secondLanguage();
    ASSERT_TRUE(click(QStringLiteral("KioskOrderCompletePageDone")));
    ASSERT_TRUE(backHome());
    EXPECT_TRUE(unlockedOnce());
    EXPECT_EQ(Translator::language(), "en_US");
    EXPECT_EQ(languageIndex(), 1);
    // The page's timer went with it.
    EXPECT_EQ(clock->activeCount(KioskOrderCompletePage::kTimerName), 0);
    // Moves past the moment the timer would have fired; one still alive could send a second
    // unlock, which the count below would show.
    advance(KioskOrderCompletePage::kDismissMs);
    EXPECT_EQ(requestsTo("GET /api/order/unlock"), 1);
}

TEST_F(Completion, FifteenSecondsLaterItStartsOverInTheGuestsLanguage)
{
    openOn(QStringLiteral("/order-complete"));
    screenshot(QStringLiteral("kiosk_order_complete"));
    secondLanguage();
    // One millisecond short of the limit must leave the page up; the single millisecond after it
    // fires the timer.
    advance(KioskOrderCompletePage::kDismissMs - 1);
    EXPECT_EQ(currentPath(), "/order-complete");
    advance(1);
    ASSERT_TRUE(backHome());
    EXPECT_TRUE(unlockedOnce());
    EXPECT_TRUE(infoLog.contains("dismiss on order complete page after 15 seconds"))
        << infoLog.join('\n').toStdString();
    // Unlike Done, the timeout leaves the guest's language in place.
    EXPECT_EQ(Translator::language(), "zh-Hant");
}

TEST_F(Completion, CashCompleteWithoutACashDiscountShowsTheTotal)
{
    openOn(QStringLiteral("/cash-complete"));
    // this-> is needed: the new variable is already in scope in its own initializer and hides the
    // fixture's page<>().
    auto* page = this->page<KioskCashOrderCompletePage>();
    ASSERT_NE(page, nullptr);
    EXPECT_DOUBLE_EQ(page->dueAmount(), 20.0);
}

TEST_F(Completion, CashCompleteShowsTheTotalLessThisOrdersCashDiscount)
{
    config["tipsSetting"] =
        QJsonObject{{"paymentAdjustmentType", 1}, {"cashDiscountFlag", 1}, {"cashDiscountValue", 1.5}};
    applyConfig();
    openOn(QStringLiteral("/cash-complete"));
    auto* page = this->page<KioskCashOrderCompletePage>();
    ASSERT_NE(page, nullptr);
    // openOn's default total of 20 less the discount of 1.5 gives 18.5, which the banner writes
    // with two decimals.
    EXPECT_DOUBLE_EQ(page->dueAmount(), 18.5);
    auto* banner = waitFor<TopTotalView>(QStringLiteral("TopTotalView"));
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(banner->text(), "Total $18.50");
    EXPECT_EQ(waitFor<QLabel>(QStringLiteral("KioskCashOrderCompletePageNumber"))->text(), "A27");
    EXPECT_FALSE(waitFor<QLabel>(QStringLiteral("KioskCashOrderCompletePageSlip"))->pixmap().isNull());
    screenshot(QStringLiteral("kiosk_cash_complete"));

    secondLanguage();
    ASSERT_TRUE(click(QStringLiteral("KioskCashOrderCompletePageDone")));
    ASSERT_TRUE(backHome());
    EXPECT_TRUE(unlockedOnce());
    EXPECT_EQ(Translator::language(), "en_US");
}

}  // namespace
