// The handheld payment page: the amount entry, the quick-cash amounts, the invoices of a split
// order, the cash tender with its throttle and the completion dialog.

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QPushButton>
#include <QUrlQuery>

#include "../ui/failed_requests.h"
#include "extensions/cents.h"
#include "models/general/setting/tips_setting.h"
#include "payment_page_fixture.h"
#include "support/manual_event_clock.h"
#include "ui/general/portrait_pos/pages/payment_page/payment_complete_dialog.h"
#include "ui/general/portrait_pos/pages/payment_page/portrait_pos_payment_page.h"
#include "ui/general/portrait_pos/widgets/payment_amount_entry.h"
#include "ui/kit/debounce.h"
#include "ui/kit/failure_notice.h"
#include "ui/kit/ui_clock.h"

using namespace handheldordertest;

namespace {

// ---- the amount entry ----

struct KeyCase {
    // Printed by the stream operator below and so shown in a failure; it plays no part in the
    // check itself.
    const char* what;
    // With no value the entry is left as it was constructed, and its first digits then count
    // differently from digits added to an amount already set.
    std::optional<qint64> startCents;  // none: cleared
    const char* keys;                  // digits, "<" for backspace
    const char* text;
    qint64 cents;
};

// GoogleTest finds this operator through the namespace of KeyCase and names a failing row by its
// description; without it the parameter would be printed as raw bytes.
std::ostream& operator<<(std::ostream& os, const KeyCase& c)
{
    return os << c.what;
}

class AmountEntryKeys : public ::testing::TestWithParam<KeyCase> {};

// Text and cents are compared only after the last key, so a row states the end result of its whole
// key sequence. From 2340 the key 5 gives 2340 × 10 + 5 = 23405, shown as "$ 234.05"; a backspace
// drops the last digit and gives 234.
TEST_P(AmountEntryKeys, DigitsComeInAtTheCentsEnd)
{
    const KeyCase& c = GetParam();
    PaymentAmountEntry entry;
    if (c.startCents) entry.setCents(*c.startCents);
    for (const char* k = c.keys; *k; ++k) {
        // Only "<" is special; any other character goes to the entry as a one-character string,
        // the way a pad key would send it.
        if (*k == '<')
            entry.backspace();
        else
            entry.press(QString(QLatin1Char(*k)));
    }
    EXPECT_EQ(entry.text(), QString::fromUtf8(c.text));
    // Checked apart from the text because the two can differ: a lone 5 on a fresh entry shows "5"
    // yet is worth 0 cents, and only with further digits does it become an amount, 500 giving 500
    // cents.
    EXPECT_EQ(entry.cents(), c.cents);
}

// The last row starts at 12345678901234 cents, whose whole part already has twelve digits, so
// another key must change neither text nor cents. Tests are named by index because the
// descriptions hold spaces and dots, which GoogleTest does not accept in a test name.
INSTANTIATE_TEST_SUITE_P(Keys, AmountEntryKeys,
                         ::testing::Values(KeyCase{"a digit after 23.40", 2340, "5", "$ 234.05", 23405},
                                           KeyCase{"backspace on 23.40", 2340, "<", "$ 2.34", 234},
                                           KeyCase{"backspaces on 0.05 stay at 0.00", 5, "<<<", "$ 0.00", 0},
                                           KeyCase{"a bare digit is worth nothing", std::nullopt, "5", "5", 0},
                                           KeyCase{"fresh 5, 0, 0", std::nullopt, "500", "$ 5.00", 500},
                                           KeyCase{"fresh 1, 0, 0, 0", std::nullopt, "1000", "$ 10.00", 1000},
                                           KeyCase{"thousands are grouped", std::nullopt, "123450", "$ 1,234.50",
                                                   123450},
                                           KeyCase{"a 13th digit of the whole part is refused", 12345678901234, "5",
                                                   "$ 123,456,789,012.34", 12345678901234}),
                         [](const auto& info) { return std::to_string(info.index); });

// ---- the quick-cash amounts ----

TEST(PaymentQuickCash, RoundedUpNotesOnceEachAtMostFive)
{
    struct Case {
        double balance;
        QList<qint64> dollars;
    };
    // 23.40 rounded up to a multiple of 1, 5, 10, 20 and 50 gives 24, 25, 30, 40 and 50, and five
    // is the limit. 20.00 is already a multiple of the first four, so it appears once, followed by
    // 50 and 100. A balance of zero still gives one entry, 0.
    for (const Case& c :
         {Case{23.40, {24, 25, 30, 40, 50}}, Case{20.00, {20, 50, 100}}, Case{100.00, {100}}, Case{0, {0}}}) {
        SCOPED_TRACE(c.balance);
        Order order;
        order.balanceAmount = c.balance;
        QList<qint64> dollars;
        // The selections come in cents while the table is written in dollars.
        for (const qint64 cents : PaymentPageBottom::tenderSelections(&order)) dollars << cents / 100;
        EXPECT_EQ(dollars, c.dollars);
    }
    // An open order with a deposit: what is left of the deposit.
    Order deposit;
    deposit.orderType = QStringLiteral("open");
    deposit.depositAmount = 30;
    deposit.paidAmount = 10;
    deposit.balanceAmount = 80;
    // 30 of deposit less 10 paid leaves 20, so the first amount is 2000 cents; going by the
    // balance of 80 it would be 8000.
    EXPECT_EQ(PaymentPageBottom::tenderSelections(&deposit).first(), 2000);
    // No order at all gives an empty list, unlike an order with nothing to pay, which gives the
    // single amount 0.
    EXPECT_TRUE(PaymentPageBottom::tenderSelections(nullptr).isEmpty());
}

TEST(PaymentCashDiscount, TheCashPriceTakesTheDiscountAndItsTaxOff)
{
    // The total is the subtotal with both taxes: 50 + 4.44 (8.875%) + 2.50 (5%) = 56.94. Changing
    // one of these figures means working out the others and the expected price again.
    Order order;
    order.subtotalAmount = 50;
    order.totalAmount = 56.94;
    order.balanceAmount = 56.94;
    OrderTax sales;
    sales.name = QStringLiteral("Sales Tax");
    sales.taxRate = 8.875;
    OrderTax service;
    service.name = QStringLiteral("Service Tax");
    service.taxRate = 5;
    // Both taxes are on the order so that the result shows which of them shrinks with the
    // discount: 56.94 − 2.00 − 0.18 = 54.76. Were the service tax reduced too, another 0.10 would
    // go and the price would be 54.66.
    order.taxList = {sales, service};
    TipsSetting tips;
    tips.paymentAdjustmentType = 1;
    tips.cashDiscountValue = 4;
    // 2.00 off and 0.18 of tax on it (0.1775 rounded up); the service tax keeps its share.
    EXPECT_EQ(PaymentPageBottom::cashDiscount(order, &tips), 5476);
    // The discount value is still 4 here, so it is the type alone that turns the cash price off.
    // The result is then 0, not the undiscounted 5694, and a caller has to read 0 as "no cash
    // price".
    tips.paymentAdjustmentType = 0;
    EXPECT_EQ(PaymentPageBottom::cashDiscount(order, &tips), 0);
}

// ---- the completion buttons ----

TEST(PaymentCompleteButtons, FollowTheInvoicesTheCleanSettingAndTheReceiptFlag)
{
    // Only the status is filled in, as the buttons are expected to follow from the statuses and
    // the two flags alone.
    auto invoices = [](QStringList statuses) {
        QList<SimpleOrder> list;
        for (const QString& s : statuses) {
            SimpleOrder o;
            o.orderStatus = s;
            list << o;
        }
        return list;
    };
    struct Case {
        QStringList statuses;
        // Three states: true leaves "done", false leaves the two table buttons, and an unset value
        // offers all three.
        std::optional<bool> autoClean;
        bool noReceipt;
        QStringList buttons;
    };
    // One check still open is enough to replace the table buttons and "done" with "nextPayment",
    // as the fourth and fifth rows show. The receipt flag takes away "print" and nothing else. The
    // order of the buttons is compared too.
    for (const Case& c : {Case{{"paid"}, false, false, {"print", "dontClearTable", "clearTable"}},
                          Case{{"paid"}, true, false, {"print", "done"}},
                          Case{{"paid"}, std::nullopt, false, {"print", "dontClearTable", "clearTable", "done"}},
                          Case{{"open"}, false, false, {"print", "nextPayment"}},
                          Case{{"paid", "open", "open"}, false, true, {"nextPayment"}},
                          Case{{"paid", "paid", "paid"}, true, true, {"done"}}}) {
        SCOPED_TRACE(c.statuses.join(",").toStdString());
        EXPECT_EQ(PaymentPagePaymentCompleteDialog::buttonsFor(invoices(c.statuses), c.autoClean, c.noReceipt),
                  c.buttons);
    }
    Order free;
    // An order without a single payment reads as "Free"; the same order is then given a cash
    // payment to show that the text comes from the payment list.
    EXPECT_EQ(PaymentPagePaymentCompleteDialog::paymentTypeText(free), "Free");
    PaymentDetail cash;
    cash.paymentType = QStringLiteral("cash");
    free.paymentList.append(cash);
    EXPECT_EQ(PaymentPagePaymentCompleteDialog::paymentTypeText(free), "Cash");
}

}  // namespace

// ---- the page ----

TEST_F(PaymentPageTest, AnUnsplitOrderShowsOneInvoiceAndPaysItsBalanceInCash)
{
    const QJsonObject order = check("o-1", "open", 23.40);
    // The empty split list means the order belongs to no group; its one invoice then comes from
    // the simple order routed next.
    route("GET /v2/order/split/o-1", json(QJsonArray{}));
    route("GET /v2/order/simple/o-1", json(simpleOrder("o-1", "open")));
    route("GET /api/order/o-1", json(order));
    const QJsonObject paid =
        check("o-1", "paid", 23.40,
              {{"paidAmount", 23.40},
               {"changeAmount", 0.0},
               {"paymentList", QJsonArray{QJsonObject{{"paymentType", "cash"}, {"paidAmount", 23.40}}}}});
    route("POST /v2/payment/cash", json(paid));
    route("POST /v2/details/send/new", json(paid));
    route("GET /api/order/unlock", json(QJsonObject{}));
    auto* p = openPayment(order);
    ASSERT_NE(p, nullptr);
    // The invoices arrive asynchronously, so nothing about the page is checked before the one
    // order is in the carousel.
    ASSERT_TRUE(testutil::waitUntil([&] { return p->info()->carouselOrders().size() == 1; }));
    EXPECT_EQ(p->invoices().size(), 1);
    EXPECT_FALSE(find(QStringLiteral("PaymentPageSuborders"))->isVisible());
    EXPECT_EQ(fieldText(), "$ 23.40");
    for (const char* tile : {"24", "25", "30", "40", "50"})
        EXPECT_NE(find(QStringLiteral("PaymentPageBottomQuickCash-") + tile), nullptr) << tile;
    EXPECT_EQ(requestsTo("GET /api/order/lock/o-1"), 0);  // one invoice: nothing to lock
    screenshot(QStringLiteral("handheld_payment_single"));

    // Two taps within the throttle's window: one payment.
    route("GET /v2/order/simple/o-1", json(simpleOrder("o-1", "paid")));
    ASSERT_TRUE(click(QStringLiteral("PaymentPageBottomCash")));
    ASSERT_TRUE(click(QStringLiteral("PaymentPageBottomCash")));
    ASSERT_NE(waitForOverlay(QStringLiteral("PaymentPagePaymentCompleteDialog")), nullptr) << requestLog();
    // Comparing the whole list checks the count as well as the amount: a second payment would add
    // a second entry. The amount is sent as a plain decimal, so 23.40 goes out as "23.4".
    EXPECT_EQ(paidAmounts(), QStringList{"23.4"});
    screenshot(QStringLiteral("handheld_payment_complete"));
    ASSERT_TRUE(click(QStringLiteral("PaymentComplete-dontClearTable")));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/home")));
    // Home is the only route left on the stack, with no payment page beneath it to go back to.
    EXPECT_EQ(window->router().depth(), 1);
}

// The invoices' load on an order server failing it in each of the four ways: one message, in
// place of the invoices and in the page's language, no spinner past the bound, a tender that
// says why it does nothing, and the invoices once Retry finds the server back.
class InvoiceLoadFailures : public PaymentPageTest, public ::testing::WithParamInterface<failedrequests::Failure> {
protected:
    // The clock is global and would otherwise stay in force for later tests. Resetting it here
    // rather than at the end of the test covers a failed assertion too, since that leaves the test
    // body early but still runs TearDown.
    void TearDown() override
    {
        setUiClock(nullptr);
        PaymentPageTest::TearDown();
    }
};

TEST_P(InvoiceLoadFailures, SayItOnceInPlaceAndCanBeAskedAgain)
{
    const failedrequests::Failure& f = GetParam();
    const QString language = failedrequests::languageOf(f);
    auto uiTime = std::make_shared<ManualEventClock>();
    // Set before the page is opened, so that the load's time bound runs on the manual clock from
    // its start.
    setUiClock(uiTime);
    failure_notice::reset();
    Translator::setLanguage(language);
    failedrequests::Messages messages(window->overlays(), window.get());
    const QJsonObject order = check("o-1", "open", 23.40);
    route("GET /v2/order/split/o-1", json(QJsonArray{}));
    // Only this read fails; the split list and the order itself are answered normally, so the
    // message can come from no other request.
    route("GET /v2/order/simple/o-1", f.answer);
    route("GET /api/order/o-1", json(order));
    auto* p = openPayment(order);
    ASSERT_NE(p, nullptr);
    auto* state = waitFor<LoadState>(QStringLiteral("PaymentPageInvoicesLoad"));
    ASSERT_NE(state, nullptr);
    // The request must be out before time is moved on, or the bound could be tested against a load
    // that has not asked for anything.
    ASSERT_TRUE(testutil::waitUntil([&] { return requestsTo("GET /v2/order/simple/o-1") > 0; }));
    // While the checks are still read, no tender is live.
    auto* cash = window->findChild<QWidget*>(QStringLiteral("PaymentPageBottomCash"));
    ASSERT_NE(cash, nullptr);
    // Conditional because a failure answered at once may already have ended the load, and then the
    // tender is live again, as the tap further down needs.
    if (state->isLoading()) EXPECT_FALSE(cash->isEnabled());
    // A request that hangs is brought to its bound by advancing the manual clock, so the test does
    // not wait for it in real time.
    ASSERT_TRUE(failedrequests::failsWithin(state, f.hangs, [&](int ms) { uiTime->advance(ms); }));
    ASSERT_TRUE(p->info()->loadFailed());
    ASSERT_NO_FATAL_FAILURE(failedrequests::expectToldOnce(messages, language));
    EXPECT_FALSE(failedrequests::anySpinner(window.get()));
    if (f.hangs) screenshot(QStringLiteral("failed_handheld_payment_invoices"));
    // A tender with nothing shown tells the waiter instead of doing nothing.
    ASSERT_TRUE(click(QStringLiteral("PaymentPageBottomCash")));
    // Looked up by key in the row's own language, because the toast is expected in the language
    // the page is shown in.
    const QString notLoaded = Translator::tr(QStringLiteral("handpos.paymentPage.loadFailed"), language);
    ASSERT_TRUE(testutil::waitUntil([&] { return lastToast() == notLoaded; })) << lastToast().toStdString();
    EXPECT_TRUE(paidAmounts().isEmpty());

    // The working answer has to be in place before Retry is pressed, as the retry sends the same
    // request again.
    route("GET /v2/order/simple/o-1", json(simpleOrder("o-1", "open")));
    ASSERT_TRUE(failedrequests::pressRetry(state));
    ASSERT_TRUE(testutil::waitUntil([&] { return p->info()->carouselOrders().size() == 1; })) << requestLog();
    EXPECT_FALSE(p->info()->loadFailed());
    // Other tests here compare English wording, such as the toast of a failed payment, so the
    // language must not stay on this row's.
    Translator::setLanguage(QStringLiteral("en_US"));
}

INSTANTIATE_TEST_SUITE_P(Handheld, InvoiceLoadFailures, ::testing::ValuesIn(failedrequests::kFailures),
                         failedrequests::rowName);

TEST_F(PaymentPageTest, ATypedAmountIsPaidAndAFailureSaysSo)
{
    const QJsonObject order = check("o-1", "open", 23.40);
    route("GET /v2/order/split/o-1", json(QJsonArray{}));
    route("GET /v2/order/simple/o-1", json(simpleOrder("o-1", "open")));
    route("GET /api/order/o-1", json(order));
    // The payment is refused by the server, so the amount typed, the page and the toast can be
    // checked after a failure.
    route("POST /v2/payment/cash", Answer::json(500, "{}"));
    auto* p = openPayment(order);
    ASSERT_NE(p, nullptr);
    // A tender waits for the invoice shown to be the one held.
    ASSERT_TRUE(testutil::waitUntil([&] { return p->info()->carouselOrders().size() == 1; }));
    ASSERT_TRUE(testutil::waitUntil([&] { return fieldText() == "$ 23.40"; }));
    // Tapping the balance empties the entry, so the digits that follow start a new amount instead
    // of being added to 2340. The hint can be told from an entered amount by its missing space:
    // "$23.40" against "$ 23.40".
    ASSERT_TRUE(click(QStringLiteral("PaymentPageBottomBalance")));
    EXPECT_EQ(fieldText(), "$23.40");  // empty: the balance as the hint
    auto* pad = waitFor(QStringLiteral("PaymentPageBottomNumberPad"));
    ASSERT_NE(pad, nullptr);
    for (const char* k : {"1", "0", "0", "0"}) {
        bool pressed = false;
        // Keys are found by their label among the visible buttons, and the loop stops at the first
        // match so that a digit is entered once. 1, 0, 0, 0 then makes $ 10.00, as in the key
        // table.
        for (QAbstractButton* b : pad->findChildren<QAbstractButton*>())
            if (b->text() == QLatin1String(k) && b->isVisible()) {
                QTest::mouseClick(b, Qt::LeftButton, {}, b->rect().center());
                pressed = true;
                break;
            }
        ASSERT_TRUE(pressed) << k;
    }
    EXPECT_EQ(fieldText(), "$ 10.00");
    ASSERT_TRUE(click(QStringLiteral("PaymentPageBottomCash")));
    ASSERT_TRUE(testutil::waitUntil([&] { return lastToast() == "Payment failed. Please try again."; }))
        << requestLog();
    EXPECT_EQ(paidAmounts(), QStringList{"10.0"});
    EXPECT_EQ(currentPath(), "/payment");
    // The typed amount survives the failure, so the tender can be tapped again without entering it
    // anew.
    EXPECT_EQ(fieldText(), "$ 10.00");
}

TEST_F(PaymentPageTest, ASplitOrderShowsItsChecksAndLocksTheFirstOnce)
{
    const QJsonObject second = check(
        "s-2", "open", 20, {{"orderGroupID", "g-1"}, {"orderGroupParent", "12"}, {"orderGroupSequenceNumber", 2}});
    // The list is asked for by the group's id, g-1, and not by the id of the held check.
    route("GET /v2/order/split/g-1",
          json(QJsonArray{simpleOrder("s-1", "open"), simpleOrder("s-2", "open"), simpleOrder("s-3", "open")}));
    // Each check needs both routes: the page takes the first check's order from the answer to its
    // lock and reads the others plainly.
    for (int i = 1; i <= 3; ++i) {
        const QByteArray id = "s-" + QByteArray::number(i);
        const QJsonObject doc =
            check(id.constData(), "open", 10.0 * i,
                  {{"orderGroupID", "g-1"}, {"orderGroupParent", "12"}, {"orderGroupSequenceNumber", i}});
        route("GET /api/order/" + id, json(doc));
        route("GET /api/order/lock/" + id, json(doc));
    }
    auto* p = openPayment(second);
    ASSERT_NE(p, nullptr);
    // The first check the server lists is locked, though the second was held.
    ASSERT_TRUE(testutil::waitUntil([&] { return requestsTo("GET /api/order/lock/s-1") == 1; })) << requestLog();
    ASSERT_TRUE(testutil::waitUntil([&] { return p->info()->carouselOrders().size() == 3; }));
    // The held order changes only when the lock has been answered, which is later than the request
    // seen above, so it is waited for separately.
    ASSERT_TRUE(testutil::waitUntil([&] {
        const OrderPtr held = window->container().read(takingOrderProvider);
        return held && held->id == "s-1";
    }));
    // The label joins the group's parent and the sequence number, 12 and 2, and the index 1 is the
    // second check in the list.
    EXPECT_EQ(PaymentPagePaymentInfo::invoiceLabel(p->info()->carouselOrders()[1]), "12-2");
    for (int i = 0; i < 3; ++i) EXPECT_NE(find(QStringLiteral("PaymentPageSuborder-") + QString::number(i)), nullptr);
    settle();
    screenshot(QStringLiteral("handheld_payment_three_checks"));

    // A tab locks its check; the bottom panel starts afresh for it.
    ASSERT_TRUE(click(QStringLiteral("PaymentPageSuborder-2")));
    ASSERT_TRUE(testutil::waitUntil([&] { return requestsTo("GET /api/order/lock/s-3") >= 1; })) << requestLog();
    ASSERT_TRUE(testutil::waitUntil([&] { return fieldText() == "$ 30.00"; }));
    EXPECT_EQ(p->carousel()->current(), 2);
    EXPECT_EQ(requestsTo("GET /api/order/lock/s-1"), 1);  // the first is locked once only
}

TEST_F(PaymentPageTest, NextPaymentMovesToTheFirstCheckStillOpenAfterThePayment)
{
    // Indexed by check number, so slot 0 stays empty and docs[1] is s-1.
    QJsonObject docs[4];
    for (int i = 1; i <= 3; ++i) {
        const QByteArray id = "s-" + QByteArray::number(i);
        docs[i] = check(id.constData(), "open", 10.0 * i,
                        {{"orderGroupID", "g-1"}, {"orderGroupParent", "12"}, {"orderGroupSequenceNumber", i}});
        route("GET /api/order/" + id, json(docs[i]));
        route("GET /api/order/lock/" + id, json(docs[i]));
    }
    route("GET /v2/order/split/g-1",
          json(QJsonArray{simpleOrder("s-1", "open"), simpleOrder("s-2", "open"), simpleOrder("s-3", "open")}));
    auto* p = openPayment(docs[1]);
    ASSERT_NE(p, nullptr);
    ASSERT_TRUE(testutil::waitUntil([&] { return p->info()->carouselOrders().size() == 3; }));
    ASSERT_TRUE(testutil::waitUntil([&] { return requestsTo("GET /api/order/lock/s-1") == 1; }));
    settle();
    // The first check is paid; the list read after it names the second as the first still open.
    QJsonObject paid = docs[1];
    paid["orderStatus"] = "paid";
    paid["balanceAmount"] = 0.0;
    paid["paidAmount"] = 10.0;
    route("POST /v2/payment/cash", json(paid));
    route("POST /v2/details/send/new", json(paid));
    // s-3 is listed before s-2 on purpose of the check: going by the list leads to s-3, going by
    // sequence number would lead to s-2.
    route("GET /v2/order/split/g-1",
          json(QJsonArray{simpleOrder("s-1", "paid"), simpleOrder("s-3", "open"), simpleOrder("s-2", "open")}));
    ASSERT_TRUE(click(QStringLiteral("PaymentPageBottomCash")));
    ASSERT_NE(waitForOverlay(QStringLiteral("PaymentPagePaymentCompleteDialog")), nullptr) << requestLog();
    EXPECT_EQ(find(QStringLiteral("PaymentComplete-clearTable")), nullptr);  // checks still open: no table buttons
    ASSERT_TRUE(click(QStringLiteral("PaymentComplete-nextPayment")));
    ASSERT_TRUE(testutil::waitUntil([&] { return requestsTo("GET /api/order/lock/s-3") >= 1; })) << requestLog();
    // The dialog must be gone before the page's own Cash button is used again.
    ASSERT_TRUE(testutil::waitUntil([&] { return window->overlays().top() == nullptr; }));
    EXPECT_EQ(currentPath(), "/payment");
    // Held and shown: the third check, on the page the fresh list gives it.
    ASSERT_TRUE(testutil::waitUntil([&] {
        const OrderPtr held = window->container().read(takingOrderProvider);
        const auto& shown = p->info()->carouselOrders();
        const int i = p->carousel()->current();
        // The index is checked against the list first, because the carousel may be between two
        // lists while this is polled. Comparing ids rather than positions ties the page shown to
        // the order held, wherever the new list puts it.
        return held && held->id == "s-3" && i >= 0 && i < shown.size() && shown[i].id == "s-3";
    }));
    EXPECT_EQ(requestsTo("GET /api/order/lock/s-2"), 0);
    // Its Cash, once the tenders are on again and past the first tap's window, pays the third
    // check's balance: one more cash payment, of that check's share.
    ASSERT_TRUE(testutil::waitUntil([&] {
        const auto* cash = find(QStringLiteral("PaymentPageBottomCash"));
        return cash && cash->isVisible() && cash->isEnabled();
    })) << requestLog();
    // The first tap started the throttle's window under this key; without the reset the next tap
    // could fall inside it and send no payment.
    Throttle::reset(QStringLiteral("payment"));
    ASSERT_TRUE(click(QStringLiteral("PaymentPageBottomCash")));
    ASSERT_TRUE(testutil::waitUntil([&] { return paidAmounts().size() == 2; })) << requestLog();
    // The route still answers with the first check's document, so what is compared is the amounts
    // sent: 10 for s-1, then 30 for s-3.
    EXPECT_EQ(paidAmounts(), (QStringList{"10.0", "30.0"}));
}
