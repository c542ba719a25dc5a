// The self-order payment pages on the fake order server and the fake PAX terminal (127.0.0.1):
// cash with its countdown card, the card page's tips, declines, a change to cash and a completion
// that fails after the card was charged.

#include <gtest/gtest.h>

#include <QImage>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>

#include "../ui/decline_kinds.h"
#include "flows/pax_sale_frames.h"
#include "models/general/pos_terminal_setting/pos_terminal_setting.h"
#include "providers/device_setting_service.h"
#include "services/http/api_service/pax_api/pax_api.h"
#include "services/orvo/order_service.h"
#include "support/fake_pax_terminal.h"
#include "table_side_fixture.h"
#include "ui/general/tablet_order/pages/credit_card_page/tablet_order_credit_card_page.h"
#include "ui/general/tablet_order/pages/payment_page/tablet_order_payment_page.h"
#include "ui/general/tablet_order/pages/signature_page/tablet_order_signature_page.h"
#include "ui/general/tablet_order/widgets/checkout/payment_dialogs.h"
#include "ui/general/tablet_order/widgets/tablet_order_routes.h"
#include "ui/kit/debounce.h"
#include "ui/shared_widgets/buttons.h"
#include "ui/shared_widgets/signature_widget.h"

using namespace tablettest;
using paxsale::paxAnswer;

namespace {

// Fixture for one open to-go order, o-1, of $20.00 with no tip or surcharge on it. Tests script
// the server's answers and the terminal's answers first, open a page with openPayment or openCard,
// tap, then move the clock, and last count the requests and frames that were sent.
class PaymentPages : public TableSideTest {
protected:
    void SetUp() override
    {
        TableSideTest::SetUp();
        ASSERT_TRUE(terminal.start());
        // Comes after start(), so that the app is pointed at a terminal that is already listening.
        paxsale::useAsTerminal(terminal);
        LocalStorage::setAcceptCreditCardPayment(true);
        // Debouncer is static and keyed by tag, so a tap still pending from another test would
        // outlive its window. The tags are cancelled both here and in TearDown.
        for (const char* tag : {"payCash", "payCreditCard", "ok", "printCashReceipt"})
            Debouncer::cancel(QLatin1String(tag));
        // The baseline for the self-order setting. A test that needs other values assigns the
        // whole object again and calls applyConfig() before it opens a page.
        config["selfOrderSetting"] = QJsonObject{{"acceptCashPmt", true}, {"printUnpaidReceiptOnFail", false}};
        applyConfig();
        // Subtotal, total and balance are all 20.0, so a figure on a page that differs from $20.00
        // can come only from an adjustment or a tip.
        const QJsonObject order = orderJson(
            "o-1", "open",
            {{"orderType", "to go"}, {"subtotalAmount", 20.0}, {"totalAmount", 20.0}, {"balanceAmount", 20.0}});
        route("GET /api/order/lock/o-1", json(order));
        route("GET /api/order/o-1", json(order));
        route("GET /api/order/hold", Answer::empty(200));
        route("GET /api/order/unlock", Answer::empty(200));
        route("POST /v2/payment/credit-card", json(paidByCard()));
        // Before an approval is recorded again the order's card payments are looked up for it: none yet.
        route("GET /api/creditcard/transactions/order", Answer::json(200, "[]"));
    }
    void TearDown() override
    {
        for (const char* tag : {"payCash", "payCreditCard", "ok", "printCashReceipt"})
            Debouncer::cancel(QLatin1String(tag));
        // The port is static state in PaxApi, so it is reset here and does not carry this test's
        // terminal into the next one.
        PaxApi::setPortForTesting(0);
        TableSideTest::TearDown();
    }
    // Replaces the whole tipsSetting object, so keys left out of the argument are absent rather
    // than kept. The tests call it before opening a page.
    void tips(QJsonObject setting)
    {
        config["tipsSetting"] = setting;
        applyConfig();
    }
    // The tablet home, the order held, then the payment page with its adjustment worked out.
    TabletOrderPaymentPage* openPayment()
    {
        setMode(QStringLiteral("selfOrder"));
        openTablet();
        auto orders = window->container().notifier(orderServiceProvider);
        // The result is an optional within an optional: a task that gave no result and a task that
        // gave no order both end as nullopt and fail here. EXPECT is used because ASSERT cannot
        // return from a function with a return value.
        EXPECT_TRUE(testutil::runTask(orders->getOrderById(QStringLiteral("o-1"))).value_or(std::nullopt));
        window->router().push(QStringLiteral("/payment"));
        EXPECT_TRUE(waitForRoute(QStringLiteral("/payment")));
        // The cast gives null when another page is on top, so callers check the pointer before
        // using it.
        auto* page = qobject_cast<TabletOrderPaymentPage*>(window->router().currentPage());
        clock->advance(10);
        return page;
    }
    TabletOrderCreditCardPage* openCard()
    {
        auto* payment = openPayment();
        // Only reported, not fatal: the pointer is not used again here, and the steps below look
        // their widgets up by name.
        EXPECT_NE(payment, nullptr);
        EXPECT_TRUE(click(QStringLiteral("TabletOrderPaymentCard")));
        EXPECT_TRUE(waitForRoute(QStringLiteral("/cc-payment")));
        return qobject_cast<TabletOrderCreditCardPage*>(window->router().currentPage());
    }
    template <class T>
    T* shownOverlay(const QString& name)
    {
        return qobject_cast<T*>(waitForOverlay(name));
    }
    void pay()
    {
        // ASSERT leaves only this helper, not the test that called it. A missing Pay button is
        // therefore recorded as a failure here while the test runs on to its next wait.
        ASSERT_TRUE(click(QStringLiteral("CreditCardPagePay")));
        // The tap is debounced, so the sale starts only once the clock has moved past the delay.
        clock->advance(300);
    }
    void decline(const QString& message)
    {
        // Appends one answer to the terminal's script, so it has to be called before the pay() it
        // is meant for, once for each sale.
        terminal.script.append({200, paxAnswer(QStringLiteral("100021"), message)});
    }
    void approve()
    {
        terminal.script.append({200, paxAnswer(QStringLiteral("000000"), QStringLiteral("APPROVED"), 2000)});
    }
    QString okLabel(Overlay* card) const
    {
        // A missing card or button gives an empty text, so the comparison in the test fails
        // instead of crashing on a null pointer.
        auto* ok = card ? card->findChild<Button*>(QStringLiteral("CountdownCardOk")) : nullptr;
        return ok ? ok->text() : QString();
    }
    void requestSignature(bool on)
    {
        // Works on the window's container, so it can be called only after a page has been opened.
        auto devices = window->container().notifier(deviceSettingServiceProvider);
        DeviceSetting setting = window->container().read(deviceSettingServiceProvider);
        // Starts from the stored terminal setting and changes one flag, so the other fields keep
        // their values when the whole setting is written back.
        DeviceSettingCCTerminal card = setting.creditCardTerminal.value_or(DeviceSettingCCTerminal{});
        card.requestSignature = on;
        setting.creditCardTerminal = card;
        devices->setState(setting);
    }

    // gtest builds a new fixture for each test, so the script and the recorded frames start empty
    // and frames.size() counts this test's sales alone.
    FakePaxTerminal terminal;
};

// One row of store settings with the texts the payment page must show for them. The name becomes
// part of the test's name, so it has to be unique and alphanumeric.
struct AdjustmentCase {
    const char* name;
    std::optional<int> type;  // none: no tips setting
    const char* line;         // the discount-or-charge line; nullptr: none
    // The amounts shown on the two choices. Both are empty when no adjustment applies.
    const char* cash;
    const char* card;
};

// All rows start from the $20.00 order. A 3% surcharge is $0.60 and raises the card amount to
// $20.60 while cash stays at $20.00; a $1.50 discount lowers cash to $18.50 while the card stays
// at $20.00.
const AdjustmentCase kAdjustments[] = {
    {"noTipsSetting", std::nullopt, nullptr, "", ""},
    {"neither", 2, nullptr, "", ""},
    {"cardSurcharge", 0, "Fee (3.0%): $0.60", "$20.00", "$20.60"},
    {"cashDiscount", 1, "Discount: $1.50", "$18.50", "$20.00"},
};

class PaymentAdjustments : public PaymentPages, public ::testing::WithParamInterface<AdjustmentCase> {};

TEST_P(PaymentAdjustments, ShowTheLineAndTheAmountOfEachChoice)
{
    const AdjustmentCase& c = GetParam();
    // Surcharge and discount values are both set in each row with a type, so the type alone
    // decides which applies. Flag 0 makes the 3 a percentage, and flag 1 makes the 1.5 an amount
    // in dollars: as a percentage it would be $0.30, not $1.50.
    if (c.type)
        tips({{"paymentAdjustmentType", *c.type},
              {"ccSurchargeFlag", 0},
              {"ccSurchargeValue", 3},
              {"cashDiscountFlag", 1},
              {"cashDiscountValue", 1.5}});
    auto* page = openPayment();
    ASSERT_NE(page, nullptr);
    // The choices must be up before the line is looked for, or a row without a line would pass
    // merely because the page was not ready.
    ASSERT_TRUE(testutil::waitUntil([&] { return page->choicesShown(); }));
    // The total stays at the order's $20 in each row; the adjustment shows only in its own line
    // and in the amounts of the choices.
    EXPECT_EQ(waitFor<QLabel>(QStringLiteral("TabletOrderPaymentTotal"))->text(), QStringLiteral("Total: $20"));
    // Looked up once without waiting, because for two of the rows its absence is the right result.
    auto* line = page->findChild<QLabel*>(QStringLiteral("PaymentPageDiscountCharge"));
    if (c.line) {
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(line->text(), QString::fromUtf8(c.line));
    } else {
        EXPECT_EQ(line, nullptr);
    }
    EXPECT_EQ(page->cashAmountText(), QString::fromUtf8(c.cash));
    EXPECT_EQ(page->cardAmountText(), QString::fromUtf8(c.card));
    // An empty optional does not equal 0, so the row without a tips setting takes no screenshot.
    if (c.type == 0) screenshot(QStringLiteral("table_side_payment_choice"));
}

INSTANTIATE_TEST_SUITE_P(Stores, PaymentAdjustments, ::testing::ValuesIn(kAdjustments),
                         [](const auto& info) { return std::string(info.param.name); });

// Covers the cash road from a double tap to the countdown's end. The order is held and unlocked
// once, and the guest is taken home without touching the card.
TEST_F(PaymentPages, CashHoldsTheOrderOnceAndTheCardCountsDownHome)
{
    config["selfOrderSetting"] = QJsonObject{{"acceptCashPmt", false}};
    applyConfig();
    auto* page = openPayment();
    ASSERT_TRUE(testutil::waitUntil([&] { return page->choicesShown(); }));
    EXPECT_TRUE(page->cashDimmed());  // dimmed, and still paying in cash
    ASSERT_TRUE(click(QStringLiteral("TabletOrderPaymentCash")));
    // The clock has not moved since the first tap, so this one falls within the same debounce and
    // must not settle the order a second time.
    ASSERT_TRUE(click(QStringLiteral("TabletOrderPaymentCash")));
    clock->advance(300);
    auto* card = shownOverlay<Cash>(QStringLiteral("Cash"));
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(requestsTo("GET /api/order/hold"), 1);
    EXPECT_EQ(requestsTo("GET /api/order/unlock"), 1);
    EXPECT_EQ(card->findChild<QLabel*>(QStringLiteral("CashOrderNumber"))->text(), QStringLiteral("Order #12"));
    EXPECT_EQ(okLabel(card), QStringLiteral("OK (15 s)"));
    screenshot(QStringLiteral("table_side_payment_cash"));
    // QPointer turns null if the card is deleted, so the check after the clock has moved does not
    // touch freed memory.
    QPointer<Overlay> shown(card);
    // Fifteen seconds bring the label to 0 s with the card still up; the guest goes home on the
    // next tick. A card left alone thus needs 16 seconds, which is why other tests advance 16000.
    clock->advance(15000);
    ASSERT_FALSE(shown.isNull());
    EXPECT_EQ(okLabel(card), QStringLiteral("OK (0 s)"));
    EXPECT_EQ(currentPath(), QStringLiteral("/payment"));
    clock->advance(1000);
    ASSERT_TRUE(waitForRoute(QStringLiteral("/home")));
    // A depth of 1 shows that the payment page has left the stack and home was not just pushed on
    // top of it.
    EXPECT_EQ(window->router().depth(), 1);
}

TEST_F(PaymentPages, CashOkClosesOnceAfterItsDebounce)
{
    openPayment();
    ASSERT_TRUE(click(QStringLiteral("TabletOrderPaymentCash")));
    clock->advance(300);
    auto* card = shownOverlay<Cash>(QStringLiteral("Cash"));
    ASSERT_NE(card, nullptr);
    QPointer<Cash> shown(card);
    // Two taps within the debounce: one close.
    ASSERT_TRUE(click(QStringLiteral("CountdownCardOk")));
    ASSERT_TRUE(click(QStringLiteral("CountdownCardOk")));
    // The taps have not taken effect yet: the close waits for the debounce, so the page beneath is
    // still the payment page.
    EXPECT_EQ(currentPath(), QStringLiteral("/payment"));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/home")));
    settle();
    EXPECT_TRUE(shown.isNull());
    // Longer than the 16 seconds a card takes to close by itself, so a countdown that survived the
    // tap would show here.
    clock->advance(20000);  // no countdown left to fire
    EXPECT_EQ(currentPath(), QStringLiteral("/home"));
}

TEST_F(PaymentPages, AFailedCashSettlementSendsToStaffWithoutTheCard)
{
    // Routing the same request again replaces the fixture's answer, so the hold now fails.
    route("GET /api/order/hold", Answer::json(500, R"({"message":"down"})"));
    openPayment();
    ASSERT_TRUE(click(QStringLiteral("TabletOrderPaymentCash")));
    clock->advance(300);
    EXPECT_TRUE(waitForToast(QStringLiteral("The payment could not be settled here, please see staff")));
    EXPECT_EQ(window->findChild<Cash*>(QStringLiteral("Cash")), nullptr);
    EXPECT_EQ(currentPath(), QStringLiteral("/payment"));
    // Unlocking follows a successful hold, so a failed hold must end the settlement before it.
    EXPECT_EQ(requestsTo("GET /api/order/unlock"), 0);
}

TEST_F(PaymentPages, TheCardChoiceFollowsThePreference)
{
    LocalStorage::setAcceptCreditCardPayment(false);
    auto* page = openPayment();
    ASSERT_TRUE(testutil::waitUntil([&] { return page->choicesShown(); }));
    EXPECT_TRUE(page->cardDimmed());
    ASSERT_TRUE(click(QStringLiteral("TabletOrderPaymentCard")));
    // Gives an unwanted page change time to happen; without it the path would be checked too early
    // to catch one.
    settle();
    EXPECT_EQ(currentPath(), QStringLiteral("/payment"));
    LocalStorage::setAcceptCreditCardPayment(true);  // read again on the tap
    ASSERT_TRUE(click(QStringLiteral("TabletOrderPaymentCard")));
    EXPECT_TRUE(waitForRoute(QStringLiteral("/cc-payment")));
    // Each Cancel goes back one step, from the card page to the payment page and from there home.
    ASSERT_TRUE(click(QStringLiteral("CreditCardPageCancel")));
    EXPECT_TRUE(waitForRoute(QStringLiteral("/payment")));
    ASSERT_TRUE(click(QStringLiteral("TabletOrderPaymentCancel")));
    EXPECT_TRUE(waitForRoute(QStringLiteral("/home")));
}

// The field treats its digits as cents and formats them anew on each edit. A 0 typed after "$5.00"
// makes "$5.000", read as 5000 cents and shown as "$50.00"; deleting a digit leaves "$5.0", read
// as 50 cents. Letters are dropped, a leading minus is kept and an empty text is zero.
TEST(CustomTipField, FillsFromTheCents)
{
    const struct {
        const char* typed;
        const char* shown;
        double value;
    } cases[] = {
        {"5", "$0.05", 0.05},   {"$0.055", "$0.55", 0.55}, {"500", "$5.00", 5.0},   {"$5.000", "$50.00", 50.0},
        {"$5.0", "$0.50", 0.5}, {"", "$0.00", 0.0},        {"-5", "-$0.05", -0.05}, {"12a3", "$1.23", 1.23},
    };
    for (const auto& c : cases) {
        const QString shown = TabletOrderCreditCardPage::customTipText(QString::fromLatin1(c.typed));
        EXPECT_EQ(shown, QString::fromLatin1(c.shown)) << c.typed;
        // The value is read from the formatted text, not from what was typed, so this also checks
        // that the two functions fit together.
        EXPECT_DOUBLE_EQ(TabletOrderCreditCardPage::customTipValue(shown), c.value) << c.typed;
    }
}

TEST_F(PaymentPages, TipsCustomAmountsAndNoTipMakeTheTotal)
{
    // No percentages and no default are set, so nothing is chosen when the page opens.
    tips({{"paymentAdjustmentType", 0}, {"ccSurchargeFlag", 0}, {"ccSurchargeValue", 3}});
    auto* page = openCard();
    ASSERT_NE(page, nullptr);
    // Tests whether a tip is present, not its amount. No choice yet is an empty optional, while
    // the No Tip button below gives 0.0.
    EXPECT_FALSE(page->tip());
    EXPECT_EQ(page->totalText(), QStringLiteral("Total: $20.60"));
    auto* field = waitFor<QLineEdit>(QStringLiteral("CreditCardPageCustomTip"));
    ASSERT_NE(field, nullptr);
    field->setFocus();
    QTest::keyClicks(field, QStringLiteral("500"));
    EXPECT_EQ(field->text(), QStringLiteral("$5.00"));
    EXPECT_TRUE(page->customTip());
    EXPECT_EQ(page->tip(), std::optional<double>(5.0));
    // 20.00 + 0.60 + 5.00. The surcharge is worked out on the order without the tip; 3% of $25.00
    // would be $0.75 and give $25.75.
    EXPECT_EQ(page->totalText(), QStringLiteral("Total: $25.60"));
    // The short timeout keeps the test quick, since here the wait is expected to run out.
    EXPECT_FALSE(waitFor(QStringLiteral("CreditCardPageFooter"), 200)) << "the keyboard covers the footer";
    ASSERT_TRUE(click(QStringLiteral("CreditCardPageNoTip")));
    EXPECT_EQ(page->tip(), std::optional<double>(0.0));
    EXPECT_FALSE(page->customTip());
    EXPECT_TRUE(field->text().isEmpty());
    EXPECT_EQ(page->totalText(), QStringLiteral("Total: $20.60"));
}

// The custom tip typed on the on-screen number keys: each way of closing them (Done, a tap on the
// title, on the page's empty space or on the field again) keeps the typed tip and brings back the
// footer, whose Pay then sends that tip.
enum class CloseKeys { Done, Title, EmptySpace, Field };

struct CloseKeysRow {
    const char* name;
    CloseKeys how;
};
// gtest finds this by argument lookup and prints the row's name in failures instead of its raw
// bytes.
void PrintTo(const CloseKeysRow& row, std::ostream* out)
{
    *out << row.name;
}

class CustomTipKeys : public PaymentPages, public ::testing::WithParamInterface<CloseKeysRow> {};

TEST_P(CustomTipKeys, CloseAndKeepTheTypedTipForPay)
{
    // Type 2 brings no surcharge or discount, so the total is the order plus the tip.
    tips({{"paymentAdjustmentType", 2}, {"tip1Perc", 15}, {"tip2Perc", 18}, {"tipsThreshold", 0}});
    auto* page = openCard();
    ASSERT_NE(page, nullptr);
    auto* field = waitFor<QLineEdit>(QStringLiteral("CreditCardPageCustomTip"));
    ASSERT_NE(field, nullptr);
    // A real click rather than setFocus(), because the tap that opens the keys is part of what is
    // tested.
    QTest::mouseClick(field, Qt::LeftButton, {}, field->rect().center());
    QWidget* strip = waitFor(QStringLiteral("FieldKeyboardStrip"));
    ASSERT_NE(strip, nullptr) << "a tap on the field brings the number keys";
    ASSERT_NE(waitFor(QStringLiteral("FieldKeyboardDone")), nullptr) << "the number keys have a Done key";
    // The text is formatted after each key: $0.05, then $0.50, then $5.00.
    for (const char* key : {"5", "0", "0"})
        ASSERT_TRUE(click(QStringLiteral("VirtualKeyboardKey-") + QLatin1String(key)));
    EXPECT_EQ(field->text(), QStringLiteral("$5.00"));
    // find() is used since the footer still exists as a widget and is only hidden.
    EXPECT_FALSE(find(QStringLiteral("CreditCardPageFooter"))->isVisible()) << "the footer makes way for the keys";
    if (GetParam().how == CloseKeys::Done) screenshot(QStringLiteral("table_side_card_custom_tip_keys"));

    switch (GetParam().how) {
        case CloseKeys::Done:
            ASSERT_TRUE(click(QStringLiteral("FieldKeyboardDone")));
            break;
        case CloseKeys::Title:
            ASSERT_TRUE(click(QStringLiteral("SecondarySimpleHeader")));
            break;
        // A negative x in the field's own coordinates lies a quarter of its width to the left of
        // it; mapTo turns that into a point on the page.
        case CloseKeys::EmptySpace:
            // Beside the field, on the page itself.
            QTest::mouseClick(page, Qt::LeftButton, {},
                              field->mapTo(page, QPoint(-field->width() / 4, field->height() / 2)));
            break;
        case CloseKeys::Field:
            QTest::mouseClick(field, Qt::LeftButton, {}, field->rect().center());
            break;
    }
    settle();
    // The strip is hidden and not deleted, so the same pointer can be checked again when the keys
    // reopen.
    EXPECT_FALSE(strip->isVisible()) << "the keys close";
    EXPECT_EQ(field->text(), QStringLiteral("$5.00")) << "the typed tip stays";
    EXPECT_TRUE(page->customTip());
    EXPECT_EQ(page->tip(), std::optional<double>(5.0));
    EXPECT_EQ(page->totalText(), QStringLiteral("Total: $25.00"));
    auto* payButton = waitFor(QStringLiteral("CreditCardPagePay"));
    ASSERT_NE(payButton, nullptr) << "the footer is back";
    EXPECT_TRUE(waitFor(QStringLiteral("CreditCardPageCancel")));
    screenshot(QStringLiteral("table_side_card_custom_tip_closed_") + QLatin1String(GetParam().name));
    // The tap on the field works both ways, so this row opens the keys once more. They must be
    // closed again before the steps below, because Pay is in the footer they hide.
    if (GetParam().how == CloseKeys::Field) {
        QTest::mouseClick(field, Qt::LeftButton, {}, field->rect().center());
        EXPECT_TRUE(strip->isVisible()) << "a tap on the field opens the keys again";
        ASSERT_TRUE(click(QStringLiteral("FieldKeyboardDone")));
        EXPECT_EQ(field->text(), QStringLiteral("$5.00"));
    }

    approve();
    // With a signature asked for, an approval leads to the signature page, so the test can stop
    // there with the sale's frame already recorded.
    requestSignature(true);
    pay();
    ASSERT_TRUE(waitForRoute(QStringLiteral("/signature")));
    EXPECT_EQ(paxsale::readSale(terminal.frames.last()).tipCents, 500);
}

INSTANTIATE_TEST_SUITE_P(Ways, CustomTipKeys,
                         ::testing::Values(CloseKeysRow{"done", CloseKeys::Done},
                                           CloseKeysRow{"title", CloseKeys::Title},
                                           CloseKeysRow{"emptySpace", CloseKeys::EmptySpace},
                                           CloseKeysRow{"field", CloseKeys::Field}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PaymentPages, TheDefaultSuggestionIsChosenAndACustomTipDeselectsIt)
{
    // The index counts from 1: index 2 picks the 18% tip, which on $20.00 is $3.60. Counted from 0
    // it would be 20%, or $4.00.
    tips({{"paymentAdjustmentType", 2},
          {"tip1Perc", 15},
          {"tip2Perc", 18},
          {"tip3Perc", 20},
          {"defaultTipPercIndex", 2},
          {"tipsThreshold", 0}});
    auto* page = openCard();
    ASSERT_NE(page, nullptr);
    const auto boxes = page->findChildren<CreditCardPageContentTipSelection*>();
    ASSERT_EQ(boxes.size(), 3);
    EXPECT_EQ(page->tip(), std::optional<double>(3.6));
    EXPECT_EQ(page->totalText(), QStringLiteral("Total: $23.60"));
    // Collecting the amounts of the chosen boxes checks in one comparison that a single box is
    // chosen and that it is the right one.
    QStringList chosen;
    for (auto* box : boxes)
        if (box->isChosen()) chosen << QString::number(box->selection().amount);
    EXPECT_EQ(chosen, QStringList{"3.6"});
    screenshot(QStringLiteral("table_side_card_page"));

    auto* field = waitFor<QLineEdit>(QStringLiteral("CreditCardPageCustomTip"));
    field->setFocus();
    QTest::keyClicks(field, QStringLiteral("500"));
    for (auto* box : boxes) EXPECT_FALSE(box->isChosen());
    EXPECT_EQ(page->totalText(), QStringLiteral("Total: $25.00"));
    // Takes the focus off the field, which puts the keyboard away before the suggestion is tapped.
    window->setFocus();
    QTest::mouseClick(boxes.first(), Qt::LeftButton, {}, boxes.first()->rect().center());
    EXPECT_TRUE(field->text().isEmpty());
    EXPECT_EQ(page->tip(), std::optional<double>(3.0));
    EXPECT_TRUE(boxes.first()->isChosen());

    // The tip the sale is sent with is the one at the time of the tap.
    approve();
    requestSignature(true);
    pay();
    ASSERT_TRUE(waitForRoute(QStringLiteral("/signature")));
    // 15% of $20.00 is 300 cents. The default would have sent 360 and the typed tip 500, so a
    // stale choice cannot pass.
    EXPECT_EQ(paxsale::readSale(terminal.frames.last()).tipCents, 300);
    EXPECT_EQ(window->router().current()->argsAs<TabletOrderSignatureRouteArgs>()->tips, std::optional<double>(3.0));
}

TEST_F(PaymentPages, ThePrintChoiceHoldsPrintsAndUnlocksBeforeGoingHome)
{
    // With this flag on, the change-to-cash card has a Print button; the test of three declines
    // below has it off and expects no button.
    config["selfOrderSetting"] = QJsonObject{{"acceptCashPmt", true}, {"printUnpaidReceiptOnFail", true}};
    applyConfig();
    auto* page = openCard();
    ASSERT_NE(page, nullptr);
    for (int attempt = 1; attempt <= 3; ++attempt) {
        decline(QStringLiteral("DECLINE"));
        pay();
        // The terminal's answer arrives some time after the tap, so the test waits for the retry
        // count before it looks for a card.
        ASSERT_TRUE(testutil::waitUntil([&] { return page->retries() == attempt; }));
        // The first two declines open an alert that has to be closed before Pay is tapped again.
        // The third opens the change-to-cash card, which must stay up for the Print tap.
        if (attempt < 3) {
            ASSERT_TRUE(click(QStringLiteral("CountdownCardOk")));
            clock->advance(300);
            settle();
        }
    }
    auto* change = shownOverlay<CreditCardPageChange2Cash>(QStringLiteral("CreditCardPageChange2Cash"));
    ASSERT_NE(change, nullptr);
    ASSERT_TRUE(click(QStringLiteral("CreditCardPageChange2CashPrint")));
    clock->advance(300);
    ASSERT_TRUE(waitForRoute(QStringLiteral("/home")));
    EXPECT_EQ(requestsTo("GET /api/order/hold"), 1);
    EXPECT_EQ(requestsTo("GET /api/order/unlock"), 1);
    // The card's countdown must have ended with the Print tap and must not act after the guest is
    // home.
    clock->advance(20000);
    EXPECT_EQ(currentPath(), QStringLiteral("/home"));
}

TEST_F(PaymentPages, TwoDeclinesOfferARetryAndTheThirdTheCashier)
{
    auto* page = openCard();
    ASSERT_NE(page, nullptr);
    auto* field = waitFor<QLineEdit>(QStringLiteral("CreditCardPageCustomTip"));
    for (int attempt = 1; attempt <= 2; ++attempt) {
        SCOPED_TRACE(attempt);
        // The attempt's number is part of the message, so an alert left over from the first
        // decline cannot pass for the second.
        decline(QStringLiteral("DECLINE ") + QString::number(attempt));
        pay();
        ASSERT_TRUE(testutil::waitUntil([&] { return page->retries() == attempt; }));
        auto* alert = shownOverlay<CreditCardPageErrorAlert>(QStringLiteral("CreditCardPageErrorAlert"));
        ASSERT_NE(alert, nullptr);
        EXPECT_EQ(alert->message(), QStringLiteral("DECLINE ") + QString::number(attempt));
        EXPECT_EQ(page->retries(), attempt);
        ASSERT_TRUE(click(QStringLiteral("CountdownCardOk")));
        clock->advance(300);
        settle();
        // The alert may be deleted or just hidden when it closes, so either counts as closed.
        EXPECT_TRUE(testutil::waitUntil([&] {
            auto* shown = window->findChild<CreditCardPageErrorAlert*>();
            return !shown || !shown->isVisible();
        }));
        EXPECT_EQ(currentPath(), QStringLiteral("/cc-payment"));
        // The keyboard up and down again: the footer goes and comes back, the count stays.
        field->setFocus();
        settle();
        window->setFocus();
        settle();
        EXPECT_EQ(page->retries(), attempt);
    }
    decline(QStringLiteral("DECLINE 3"));
    pay();
    auto* change = shownOverlay<CreditCardPageChange2Cash>(QStringLiteral("CreditCardPageChange2Cash"));
    ASSERT_NE(change, nullptr);
    EXPECT_EQ(change->findChild<QWidget*>(QStringLiteral("CreditCardPageChange2CashPrint")), nullptr);
    EXPECT_EQ(terminal.frames.size(), 3);
    screenshot(QStringLiteral("table_side_change_to_cash"));
    // Runs out the card's countdown, which here takes the guest home without voiding the order.
    clock->advance(16000);
    EXPECT_TRUE(waitForRoute(QStringLiteral("/home")));
    EXPECT_EQ(requestsTo("POST /api/order/void"), 0);
}

class TableSideDeclineKinds : public PaymentPages, public testing::WithParamInterface<declinekinds::Row> {
protected:
    void TearDown() override
    {
        // The language is static and shared by later tests. Resetting it here rather than at the
        // end of the test also covers a test that fails halfway.
        Translator::setLanguage(QStringLiteral("en_US"));
        PaymentPages::TearDown();
    }
};

// Insufficient funds, as the terminal names it, voids the order when the alert closes, in every
// language; no other kind does, not even a refusal whose text is the guest's "not enough money".
TEST_P(TableSideDeclineKinds, OnlyInsufficientFundsVoidsTheOrderWhenTheAlertCloses)
{
    const declinekinds::Row& row = GetParam();
    // The fixture has no answer for voiding, so it is added here for the rows that do void.
    route("POST /api/order/void", Answer::empty(200));
    // Set before the page is opened, so that its texts are built in the row's language.
    Translator::setLanguage(row.language);
    openCard();
    terminal.script.append({200, declinekinds::answer(row)});
    pay();
    auto* alert = shownOverlay<CreditCardPageErrorAlert>(QStringLiteral("CreditCardPageErrorAlert"));
    ASSERT_NE(alert, nullptr);
    auto* said = alert->findChild<QLabel*>(QStringLiteral("CreditCardPageErrorAlertText"));
    ASSERT_NE(said, nullptr);
    EXPECT_EQ(said->text(), declinekinds::shownText(row));
    clock->advance(16000);  // left alone, it closes by its countdown
    if (row.kind.voids) {
        ASSERT_TRUE(waitForRoute(QStringLiteral("/home")));
        // The void request may reach the server after the page has changed, so its count is waited
        // for. An extra wait would not help the rows below, where the count must stay at zero.
        ASSERT_TRUE(testutil::waitUntil([&] { return requestsTo("POST /api/order/void") == 1; }));
        // The reason is the same fixed English text whatever language the guest sees.
        EXPECT_EQ(queryValue(*lastTo("POST /api/order/void"), QStringLiteral("void_reason")),
                  QStringLiteral("No enough money on credit card"));
        return;
    }
    EXPECT_TRUE(testutil::waitUntil([&] {
        auto* shown = window->findChild<CreditCardPageErrorAlert*>();
        return !shown || !shown->isVisible();
    }));
    // Lets a late request or page change come through before the test checks that there was none.
    settle();
    EXPECT_EQ(currentPath(), QStringLiteral("/cc-payment"));
    EXPECT_EQ(requestsTo("POST /api/order/void"), 0);
}

INSTANTIATE_TEST_SUITE_P(Languages, TableSideDeclineKinds, testing::ValuesIn(declinekinds::rows()),
                         declinekinds::rowName);

TEST_F(PaymentPages, ApprovalsGoOnToTheSignatureOrTheReceipt)
{
    openCard();
    requestSignature(true);
    ASSERT_TRUE(click(QStringLiteral("CreditCardPageNoTip")));
    approve();
    pay();
    ASSERT_TRUE(waitForRoute(QStringLiteral("/signature")));
    const auto* args = window->router().current()->argsAs<TabletOrderSignatureRouteArgs>();
    ASSERT_NE(args, nullptr);
    // No Tip travels to the signature page as a present 0.0 and not as an empty optional.
    EXPECT_EQ(args->tips, std::optional<double>(0.0));
    EXPECT_EQ(requestsTo("POST /v2/payment/credit-card"), 0);  // the signature page records it
}

TEST_F(PaymentPages, AFailedRecordAfterAnApprovalIsRecordedOnRetryWithoutANewSale)
{
    route("POST /v2/payment/credit-card", Answer::json(500, R"({"message":"down"})"));
    openCard();
    // Without a signature the card page records the payment itself and then goes to the receipt,
    // so the failed record shows up on this page.
    requestSignature(false);
    approve();
    pay();
    EXPECT_TRUE(waitForToast(QStringLiteral("Your payment was taken, please see staff")));
    EXPECT_EQ(currentPath(), QStringLiteral("/cc-payment"));
    EXPECT_EQ(window->findChild<CreditCardPageChange2Cash*>(), nullptr);
    EXPECT_EQ(requestsTo("GET /api/order/hold"), 0);  // never the cash road
    EXPECT_EQ(terminal.frames.size(), 1);

    route("POST /v2/payment/credit-card", json(paidByCard()));
    // No approval is scripted for this tap: the page must record the one it already holds and
    // leave the terminal alone.
    pay();
    ASSERT_TRUE(waitForRoute(QStringLiteral("/receipt")));
    EXPECT_EQ(terminal.frames.size(), 1) << "charged once";
}

}  // namespace

namespace {

// Adds the way to the signature page on top of the payment fixture, with helpers to draw on the
// pad and tap Done. The sale is already approved when the page opens, but its payment is recorded
// only by Done.
class SignaturePages : public PaymentPages {
protected:
    void SetUp() override
    {
        PaymentPages::SetUp();
        SignatureWidget::setGrowTimingsForTesting(0, 0);  // the pad at its full size at once
    }
    void TearDown() override
    {
        // The timings are static and would otherwise carry over into later tests.
        SignatureWidget::setGrowTimingsForTesting(-1, -1);
        PaymentPages::TearDown();
    }
    TabletOrderSignaturePage* openSignature(std::optional<double> tip = std::nullopt)
    {
        openCard();
        requestSignature(true);
        if (tip) {
            auto* field = waitFor<QLineEdit>(QStringLiteral("CreditCardPageCustomTip"));
            field->setFocus();
            // The field reads digits as cents, so 2.5 is typed as "250". Rounding matters because
            // a product such as 0.29 * 100 lies just under 29 and would be cut to 28.
            QTest::keyClicks(field, QString::number(qRound(*tip * 100)));
            // Leaving the field closes the keyboard and brings back the footer with the Pay
            // button.
            window->setFocus();
        }
        approve();
        pay();
        EXPECT_TRUE(waitForRoute(QStringLiteral("/signature")));
        return qobject_cast<TabletOrderSignaturePage*>(window->router().currentPage());
    }
    void done()
    {
        ASSERT_TRUE(click(QStringLiteral("SignaturePageDone")));
        clock->advance(500);
    }
    void sign(SignatureController* pad)
    {
        // Starts a stroke at (10, 10), and the next point continues it to (60, 40). The points go
        // straight to the controller, so the pad is told to repaint afterwards.
        pad->addPoint(QPointF(10, 10), true);
        pad->addPoint(QPointF(60, 40), false);
        if (auto* shown = waitFor(QStringLiteral("SignaturePad"))) shown->update();
    }
};

TEST_F(SignaturePages, AnEmptyPadAsksForTheNameAndSendsNothing)
{
    auto* page = openSignature(2.5);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->totalText(), QStringLiteral("Total: $22.50"));
    done();
    EXPECT_TRUE(waitForToast(QStringLiteral("Please sign your name")));
    EXPECT_EQ(requestsTo("POST /v2/payment/credit-card"), 0);
    sign(page->controller());
    // A pad that was signed and then cleared must be refused just like one that was never touched.
    ASSERT_TRUE(click(QStringLiteral("SignatureClearButton")));
    done();
    EXPECT_TRUE(waitForToast(QStringLiteral("Please sign your name")));
    EXPECT_EQ(requestsTo("POST /v2/payment/credit-card"), 0);
    EXPECT_EQ(currentPath(), QStringLiteral("/signature"));
}

TEST_F(SignaturePages, TheSignatureGoesWithTheRecordAsAPngOfItsBounds)
{
    auto* page = openSignature();
    ASSERT_NE(page, nullptr);
    sign(page->controller());
    screenshot(QStringLiteral("table_side_signature"));
    done();
    ASSERT_TRUE(waitForRoute(QStringLiteral("/receipt")));
    const auto record = lastTo("POST /v2/payment/credit-card");
    ASSERT_TRUE(record);
    const QString signature = QJsonDocument::fromJson(record->body).object().value("signature").toString();
    // By default the decoder skips characters that are not base64. Aborting on them makes the test
    // fail if the field holds anything else, such as a prefix before the data.
    const auto decoded = QByteArray::fromBase64Encoding(signature.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    ASSERT_TRUE(decoded);
    QImage image;
    ASSERT_TRUE(image.loadFromData(*decoded, "PNG"));
    // The stroke runs from (10, 10) to (60, 40), a box of 50 by 30; 5 more pixels on each side
    // give 60 by 40, so the image does not depend on the size of the pad.
    EXPECT_EQ(image.size(), QSize(60, 40));  // the strokes' box and one pen width around it
}

TEST_F(SignaturePages, AFailedCompletionSendsToStaffAndDoneRecordsTheSameApproval)
{
    route("POST /v2/payment/credit-card", Answer::json(500, R"({"message":"down"})"));
    auto* page = openSignature();
    ASSERT_NE(page, nullptr);
    sign(page->controller());
    done();
    EXPECT_TRUE(waitForToast(QStringLiteral("Your payment was taken, please see staff")));
    EXPECT_EQ(currentPath(), QStringLiteral("/signature"));
    EXPECT_EQ(window->findChild<Cash*>(), nullptr);
    // The card has already been charged, so a failed record must not lead to the cash settlement,
    // which would begin with a hold.
    EXPECT_EQ(requestsTo("GET /api/order/hold"), 0);
    route("POST /v2/payment/credit-card", json(paidByCard()));
    // Tapped without signing again, so this also shows that the strokes are still on the pad after
    // the failure.
    done();
    ASSERT_TRUE(waitForRoute(QStringLiteral("/receipt")));
    EXPECT_EQ(terminal.frames.size(), 1) << "charged once";
}

}  // namespace
