// The self order's steps around the menu: eat in or take away, the table tracker's number with
// its pad and the payment step after it, and the thank-you page that returns home on its own.

#include <gtest/gtest.h>

#include <QLineEdit>

#include "order_fixture.h"
#include "ui/general/tablet_order/pages/order_complete_page/tablet_order_order_complete_page.h"
#include "ui/general/tablet_order/pages/stay_togo_page/tablet_order_stay_togo_page.h"
#include "ui/general/tablet_order/pages/tracking_number_page/tablet_order_tracking_number_page.h"
#include "ui/general/tablet_order/widgets/checkout/payment_dialogs.h"
#include "ui/general/tablet_order/widgets/tablet_order_routes.h"
#include "utils/log_service.h"

using namespace ordertest;

namespace {

// Common ground for the self-order tests: hold and unlock always get an empty 200 here, and
// TrackingConfirm and OrderComplete build on the same setup. Tests that care about log lines call
// recordLog() and then count whole messages in logged.
class SelfOrderSteps : public TableSideOrderTest {
protected:
    void SetUp() override
    {
        TableSideOrderTest::SetUp();
        route("GET /api/order/hold", Answer::empty(200));
        route("GET /api/order/unlock", Answer::empty(200));
    }
    void TearDown() override
    {
        // The recording sink holds a pointer to this fixture, so it is taken off before the base
        // tears down. Otherwise a message logged later would be appended to a list that no longer
        // exists.
        LogService::setSink({});
        TableSideOrderTest::TearDown();
    }
    void recordLog()
    {
        // The first argument is dropped and just the message text is kept, so tests match on exact
        // wording.
        LogService::setSink([this](const QString&, const QString& message) { logged << message; });
    }
    // Finds the key by object name inside the pad and clicks its centre. A failed ASSERT returns
    // from this helper and not from the calling test, which runs on and then fails on the field's
    // text as well.
    void pressKey(const QString& name)
    {
        auto* keys = waitFor(QStringLiteral("TrackingNumberPageKeyboard"));
        ASSERT_NE(keys, nullptr);
        auto* key = keys->findChild<QWidget*>(name);
        ASSERT_NE(key, nullptr) << name.toStdString();
        QTest::mouseClick(key, Qt::LeftButton, {}, key->rect().center());
    }
    QStringList logged;
};

TEST_F(SelfOrderSteps, AChoiceCreatesTheOrderForOneGuestThenOpensTheMenu)
{
    setMode(QStringLiteral("selfOrder"), [](TabletOrderSetting& s) { s.staffId = 9; });
    openTablet();
    route("POST /api/order", json(order({}, {{"orderType", "stay"}})));
    // The created order and the order served afterwards both carry "stay", so the tablet sees the
    // same type whichever answer it reads.
    serveOrder(order({}, {{"orderType", "stay"}}));
    window->router().push(QStringLiteral("/stay-togo"));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/stay-togo")));
    ASSERT_TRUE(click(QStringLiteral("StayTogoPageStay")));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/menu")));
    // The request is asserted before it is dereferenced. The guest count of 1 is sent although the
    // test never enters one.
    const auto created = lastTo("POST /api/order");
    ASSERT_TRUE(created);
    EXPECT_EQ(queryValue(*created, QStringLiteral("order_type")), QStringLiteral("stay"));
    EXPECT_EQ(queryValue(*created, QStringLiteral("guests")), QStringLiteral("1"));
}

TEST_F(SelfOrderSteps, WithRewardsTheChoiceGoesToTheMembershipPageFirst)
{
    // The setting goes into the config and is applied before the tablet opens, so the page already
    // has it when the choice is tapped.
    config["selfOrderSetting"] = QJsonObject{{"enableRewards", true}};
    applyConfig();
    setMode(QStringLiteral("selfOrder"));
    openTablet();
    window->router().push(QStringLiteral("/stay-togo"));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/stay-togo")));
    screenshot(QStringLiteral("table_side_stay_togo"));
    ASSERT_TRUE(click(QStringLiteral("StayTogoPageToGo")));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/membership")));
    const auto* args = window->router().current()->argsAs<TabletOrderMembershipRouteArgs>();
    ASSERT_NE(args, nullptr);
    // The button's choice becomes "to go", with a space, and travels in the route's arguments. The
    // order itself is not created yet, as the zero count below shows.
    EXPECT_EQ(args->orderType, QStringLiteral("to go"));
    EXPECT_EQ(requestsTo("POST /api/order"), 0);
}

TEST_F(SelfOrderSteps, ThePadTypesFiveDigitsAndShortensALongerStoredNumber)
{
    auto* page = openPage<TabletOrderTrackingNumberPage>(QStringLiteral("/tracking-number"));
    ASSERT_NE(page, nullptr);
    // Six keys for a five-digit limit: the "6" is ignored and the field stays at "12345".
    for (const char* digit : {"1", "2", "3", "4", "5", "6"})
        pressKey(QStringLiteral("PinpadNumber-") + QLatin1String(digit));
    EXPECT_EQ(page->field()->text(), QStringLiteral("12345"));
    screenshot(QStringLiteral("table_side_tracking_number"));
    pressKey(QStringLiteral("BackSpaceButton"));
    EXPECT_EQ(page->field()->text(), QStringLiteral("1234"));

    // The page is closed and pushed again so that a new one starts from the held order's number.
    // The old pointer belongs to the popped page and is fetched anew below.
    window->router().pop();
    holdOrder(order({}, {{"trackingNumber", "1234567"}}));
    window->router().push(QStringLiteral("/tracking-number"));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/tracking-number")));
    page = current<TabletOrderTrackingNumberPage>();
    // The limit stops typing but does not cut a stored number: all seven digits show, "9" adds
    // nothing, and backspace takes off one digit, leaving six, which is still over the limit.
    EXPECT_EQ(page->field()->text(), QStringLiteral("1234567"));
    pressKey(QStringLiteral("PinpadNumber-9"));
    EXPECT_EQ(page->field()->text(), QStringLiteral("1234567"));
    pressKey(QStringLiteral("BackSpaceButton"));
    EXPECT_EQ(page->field()->text(), QStringLiteral("123456"));
}

struct TrackingCase {
    // Used as the test's name suffix, so it must be unique in the table and made of letters,
    // digits or underscores.
    const char* name;
    // Replaces the whole self-order setting; {} leaves acceptCashPmt out altogether.
    QJsonObject selfOrder;
    bool deviceCards;
    // Digits pressed one after another; "" presses none, and then no tracking request may go out.
    const char* typed;
    const char* route;  // "" : the cash card
};

class TrackingConfirm : public SelfOrderSteps, public ::testing::WithParamInterface<TrackingCase> {};

TEST_P(TrackingConfirm, RecordsTheNumberThenTakesThePaymentStep)
{
    const TrackingCase& c = GetParam();
    config["selfOrderSetting"] = c.selfOrder;
    applyConfig();
    auto* page = openPage<TabletOrderTrackingNumberPage>(
        QStringLiteral("/tracking-number"), QStringLiteral("selfOrder"), QJsonArray{line("d-1", 101, 1)},
        [&](TabletOrderSetting& s) { s.acceptCreditCardPayment = c.deviceCards; });
    ASSERT_NE(page, nullptr);
    route("POST /v2/order/tracking", Answer::json(200, "true"));
    // "42" presses PinpadNumber-4 and then PinpadNumber-2.
    for (const QChar digit : QString::fromLatin1(c.typed)) pressKey(QStringLiteral("PinpadNumber-") + digit);
    ASSERT_TRUE(click(QStringLiteral("TrackingNumberPageConfirm")));
    if (*c.route) {
        EXPECT_TRUE(waitForRoute(QLatin1String(c.route)));
    } else {
        auto* cash = waitForOverlay(QStringLiteral("Cash"));
        ASSERT_NE(cash, nullptr);
        EXPECT_TRUE(click(QStringLiteral("CountdownCardOk")));
        // The test clock is moved by hand after OK, and the way home is checked after that.
        clock->advance(300);
        EXPECT_TRUE(waitForRoute(QStringLiteral("/home")));
    }
    if (*c.typed) {
        // One request exactly, with the number sent as text just as it was typed.
        ASSERT_EQ(requestsTo("POST /v2/order/tracking"), 1);
        EXPECT_EQ(lastBody("POST /v2/order/tracking")["trackingNumber"].toString(), QLatin1String(c.typed));
    } else {
        EXPECT_EQ(requestsTo("POST /v2/order/tracking"), 0);
    }
}

// Cash with device cards leads to the choice at /payment, and cash alone to the cash card. Without
// cash the road is /cc-payment whatever the device says, and a missing setting counts as no cash.
// "noCash" also confirms with an empty field, which does not hold the guest back.
INSTANTIATE_TEST_SUITE_P(
    Settings, TrackingConfirm,
    ::testing::Values(TrackingCase{"cashAndCards", {{"acceptCashPmt", true}}, true, "42", "/payment"},
                      TrackingCase{"cashOnly", {{"acceptCashPmt", true}}, false, "7", ""},
                      TrackingCase{"noCash", {{"acceptCashPmt", false}}, true, "", "/cc-payment"},
                      TrackingCase{"noSetting", {}, false, "12", "/cc-payment"}),
    [](const auto& info) { return std::string(info.param.name); });

struct CompleteCase {
    const char* name;
    // No title and an unknown title are separate cases, though both leave the receipt line empty.
    std::optional<QString> title;
    const char* receipt;
};

class OrderComplete : public SelfOrderSteps, public ::testing::WithParamInterface<CompleteCase> {};

TEST_P(OrderComplete, SaysWhereTheReceiptWent)
{
    const CompleteCase& c = GetParam();
    setMode(QStringLiteral("selfOrder"));
    openTablet();
    holdOrder(order({}, {{"orderNumber", "A17"}}));
    // The address is passed in all cases, but it may appear in the text for "sent" alone.
    window->router().push(TabletOrderOrderCompleteRoute(c.title, QStringLiteral("guest@example.com")));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/order-complete")));
    auto* page = current<TabletOrderOrderCompletePage>();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->returnText(), QLatin1String(c.receipt));
    EXPECT_EQ(page->orderNumberText(), QStringLiteral("Order No. A17"));
    // An empty optional compares unequal to the text, so the "none" case passes by without a check
    // for a value.
    if (c.title == QLatin1String("sent")) screenshot(QStringLiteral("table_side_order_complete"));
}

INSTANTIATE_TEST_SUITE_P(
    Titles, OrderComplete,
    ::testing::Values(CompleteCase{"sent", QStringLiteral("sent"), "We sent your receipt to guest@example.com"},
                      CompleteCase{"print", QStringLiteral("print"), "Please take your receipt"},
                      CompleteCase{"other", QStringLiteral("skip"), ""}, CompleteCase{"none", std::nullopt, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SelfOrderSteps, TheThankYouPageReturnsHomeAfterFiveSecondsOnce)
{
    setMode(QStringLiteral("selfOrder"));
    openTablet();
    // Recording starts once the tablet is open, so messages from its start are not in the list.
    recordLog();
    window->router().push(TabletOrderOrderCompleteRoute(QStringLiteral("print"), std::nullopt));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/order-complete")));
    // One millisecond short of the limit the page must still be there; the single step after it
    // reaches the limit exactly.
    clock->advance(TabletOrderOrderCompletePage::kReturnMs - 1);
    EXPECT_EQ(window->router().current()->path, QStringLiteral("/order-complete"));
    clock->advance(1);
    EXPECT_TRUE(waitForRoute(QStringLiteral("/home")));
    // A second full period passes on the home page. A repeating timer would log its message again
    // and make the count 2.
    clock->advance(TabletOrderOrderCompletePage::kReturnMs);
    EXPECT_EQ(logged.count(QStringLiteral("dismiss on thank you page after 5 seconds")), 1);
}

TEST_F(SelfOrderSteps, LeavingTheThankYouPageEarlyStopsItsTimer)
{
    setMode(QStringLiteral("selfOrder"));
    openTablet();
    recordLog();
    window->router().push(TabletOrderOrderCompleteRoute(QStringLiteral("print"), std::nullopt));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/order-complete")));
    window->router().push(QStringLiteral("/setting"));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/setting")));
    // Drops the settings page and the thank-you page beneath it in one go, by the home route's
    // name and not its path.
    window->router().popUntil(QStringLiteral("TabletOrderHomeRoute"));
    // Lets the removal finish before the clock moves, so that the timer's end is what the test
    // sees.
    settle();
    clock->advance(TabletOrderOrderCompletePage::kReturnMs * 2);
    // The log count is the real proof here: a timer left running would also end at /home, so the
    // path alone could not tell the two apart.
    EXPECT_EQ(logged.count(QStringLiteral("dismiss on thank you page after 5 seconds")), 0);
    EXPECT_EQ(window->router().current()->path, QStringLiteral("/home"));
}

}  // namespace
