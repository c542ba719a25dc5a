/*
 * Checks how cash amounts are entered and offered, in the cash view of the payment page and in the
 * smaller widgets used for card orders. A test builds an order, puts the store's cash discount in
 * the window's container, opens the view and taps its keys; the results are read back from the
 * widgets' texts and from the cents recorded by the pay callback. The discount is applied before
 * the view is opened. Views share one page, so tests that open several delete each before the
 * next.
 */
#include <gtest/gtest.h>

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

#include "extensions/cents.h"
#include "services/flows/cash_tender.h"
#include "support/store_snapshot_support.h"
#include "ui/controls_fixture.h"
#include "ui/general/landscape_pos/pages/payment_page/widgets/cash_view.h"
#include "ui/general/landscape_pos/widgets/amount_controller.h"
#include "ui/general/landscape_pos/widgets/payment_input_and_cash_widget.h"
#include "ui/general/landscape_pos/widgets/quick_cash.h"
#include "ui/shared_widgets/buttons.h"
#include "ui_payment/cash_keys.h"

namespace {

// Only what the cash view's amounts depend on is filled in. The discount is taken from subtotal,
// so cases with a discount must pass it. paid adds one blank payment, enough to make the order
// count as partly paid.
Order orderOf(double total, double balance, double subtotal = 0, QList<OrderTax> taxes = {}, bool paid = false)
{
    Order o;
    o.totalAmount = total;
    o.balanceAmount = balance;
    o.subtotalAmount = subtotal;
    o.taxList = std::move(taxes);
    if (paid) o.paymentList.append(PaymentDetail{});
    return o;
}

// The rate is in percent: 8.875 adds 8.88 to a subtotal of 100. The name matters too, as the
// "Service Tax" case below shows.
OrderTax taxOf(const QString& name, double rate)
{
    OrderTax t;
    t.name = name;
    t.taxRate = rate;
    return t;
}

// The store's cash discount: `percent` of the subtotal, or none, swapped in through the window's
// own holder so its screens hear of it.
void applyCashDiscount(ProviderContainer& window, std::optional<double> percent)
{
    auto data = std::make_shared<Data>();
    // Each call starts from new Data, so std::nullopt also removes a discount set by an earlier
    // call.
    if (percent) {
        TipsSetting tips;
        tips.paymentAdjustmentType = 1;
        tips.cashDiscountValue = *percent;
        data->tipsSetting = tips;
    }
    window.notifier(storeSnapshotProvider)->swap(testutil::snapshotOf(data));
}

class AmountEntryTest : public ControlsTest {
protected:
    // A cash view on the window's page, as the tender column places it.
    CashView* openCashView(const Order& order, bool firstInput = true)
    {
        auto* page = window->findChild<QWidget*>(QStringLiteral("HomePage"));
        auto* row = qobject_cast<QHBoxLayout*>(page->layout());
        // A widget can have only one layout, so the row is made on the first call and reused after
        // that. The stretch pushes the view to the right side of the page.
        if (!row) {
            row = new QHBoxLayout(page);
            row->addStretch(1);
        }
        // Each view gets a new controller, and the member points to the newest one. The page owns
        // them, so they outlive a deleted view.
        amount = new PaymentAmountController(page);
        amount->setAmount(order.balanceAmount);
        // The callback reads the controller when payment happens, not now, so paidCents gets the
        // amount as it stood at that tap.
        auto* view = new CashView(
            context(), order, amount, [this] { paidCents.append(amount->cents()); }, firstInput, page);
        row->addWidget(view);
        page->show();
        view->show();
        // Lets the show and layout events run, so the view has its final geometry before a test
        // taps or measures it.
        QCoreApplication::processEvents();
        return view;
    }
    static void press(QWidget* view, const QString& key) { ASSERT_TRUE(cashkeys::tap(view, key)) << key.toStdString(); }
    static QString tendered(QWidget* view)
    {
        return view->findChild<QLineEdit*>(QStringLiteral("TenderedInput"))->text();
    }
    // The quick-pay column top to bottom: "discount <price>" for the cash-discount button, the
    // shown amount for a denomination.
    static QStringList quickButtons(QWidget* view)
    {
        QStringList shown;
        // findChildren gives the buttons in child order, so the lists compared with this also fix
        // the order in which the column holds them.
        for (auto* b : view->findChild<QWidget*>(QStringLiteral("CashViewQuickPay"))->findChildren<Button*>()) {
            if (b->objectName() == QLatin1String("CashDiscountButton"))
                shown << QStringLiteral("discount ") +
                             b->findChild<QLabel*>(QStringLiteral("CashDiscountPrice"))->text();
            else
                shown << b->options().label;
        }
        return shown;
    }

    // Null until openCashView runs. It is owned by the page, so the fixture must not delete it.
    PaymentAmountController* amount = nullptr;
    // One entry per payment, in order and in whole cents, which avoids comparing doubles.
    QList<qint64> paidCents;
};

TEST_F(AmountEntryTest, KeysEnterFromTheRightAndTheFirstReplacesTheBalance)
{
    struct Case {
        const char* what;
        double balance;
        bool firstInput;
        QStringList keys;
        QString shown;
    };
    // A digit multiplies the cents by ten and adds itself: 123 and "5" give 1235. Backspace drops
    // the last digit: 120 becomes 12. With firstInput set, the first key discards the balance, so
    // "5" gives 5 cents and backspace gives zero, not 1.23. The last case types twelve nines:
    // eleven fit, as 99,999,999,999 cents, and the twelfth is ignored.
    const QList<Case> cases{
        {"first key replaces the balance", 12.34, true, {"5"}, "$ 0.05"},
        {"double zero then one", 12.34, true, {"00", "1"}, "$ 0.01"},
        {"backspace drops the last digit", 0, true, {"1", "2", "0", "<"}, "$ 0.12"},
        {"backspace first clears the balance", 12.34, true, {"<"}, "$ 0.00"},
        {"without the flag a digit extends the amount", 1.23, false, {"5"}, "$ 12.35"},
        {"without the flag backspace shortens it", 12.35, false, {"<"}, "$ 1.23"},
        {"thousands are grouped", 0, true, {"1", "2", "3", "4", "5", "6"}, "$ 1,234.56"},
        {"digits past a billion are ignored",
         0,
         true,
         {"9", "9", "9", "9", "9", "9", "9", "9", "9", "9", "9", "9"},
         "$ 999,999,999.99"},
    };
    applyCashDiscount(window->container(), std::nullopt);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto* view = openCashView(orderOf(c.balance, c.balance), c.firstInput);
        for (const QString& key : c.keys) press(view, key);
        EXPECT_EQ(tendered(view), c.shown);
        EXPECT_TRUE(paidCents.isEmpty()) << "a key never pays";
        // Takes the view out of the shared row, so the next case is alone on the page.
        delete view;
    }
}

TEST_F(AmountEntryTest, QuickCashColumnFollowsTheBalanceAndTheCashDiscount)
{
    struct Case {
        const char* what;
        std::optional<double> discountPercent;
        Order order;
        QStringList buttons;
    };
    const QList<OrderTax> salesTax{taxOf("Sales Tax", 8.875)};
    // At most five buttons are expected, and the discount takes one place, which is why $200.00
    // appears only in the paid case. For 3 percent of 100 the discount is 3.00 plus its tax share,
    // 8.875 percent of 3.00 or 0.27, so 108.88 becomes 105.61. Without the share it is 105.88.
    // With a balance of 50 the price is cut to 50.00. At 150 percent the discount of 15 exceeds
    // the total of 10, so the button is left out.
    const QList<Case> cases{
        {"notes above 7.25", {}, orderOf(7.25, 7.25), {"$8.00", "$10.00", "$20.00", "$50.00", "$100.00"}},
        {"equal values once", {}, orderOf(20, 20), {"$20.00", "$50.00", "$100.00"}},
        {"nothing due", {}, orderOf(0, 0), {"$0.00"}},
        {"cash discount leaves room for four notes",
         3,
         orderOf(7.25, 7.25, 7.25),
         {"discount $7.03", "$8.00", "$10.00", "$20.00", "$50.00"}},
        {"discount with its tax share",
         3,
         orderOf(108.88, 108.88, 100, salesTax),
         {"discount $105.61", "$109.00", "$110.00", "$120.00", "$150.00"}},
        {"a service tax gives no share",
         3,
         orderOf(108.88, 108.88, 100, {taxOf("Service Tax", 8.875)}),
         {"discount $105.88", "$109.00", "$110.00", "$120.00", "$150.00"}},
        {"the price is at most the balance",
         3,
         orderOf(108.88, 50, 100, salesTax),
         {"discount $50.00", "$50.00", "$60.00", "$100.00"}},
        {"no discount once anything is paid",
         3,
         orderOf(108.88, 108.88, 100, salesTax, true),
         {"$109.00", "$110.00", "$120.00", "$150.00", "$200.00"}},
        {"a discount above the total gives no button",
         150,
         orderOf(10, 10, 10),
         {"$10.00", "$20.00", "$50.00", "$100.00"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Set before the view is built, so its column starts out with the right discount.
        applyCashDiscount(window->container(), c.discountPercent);
        auto* view = openCashView(c.order);
        EXPECT_EQ(quickButtons(view), c.buttons);
        delete view;
    }
}

TEST_F(AmountEntryTest, QuickCashAndPayCashHandTheAmountToTheCashTender)
{
    applyCashDiscount(window->container(), 3);
    auto* view = openCashView(orderOf(108.88, 108.88, 100, {taxOf("Sales Tax", 8.875)}));
    ASSERT_TRUE(tap(view, QStringLiteral("CashDiscountButton")));
    // The number in the object name is the amount in cents, 12000 for $120.00.
    ASSERT_TRUE(tap(view, QStringLiteral("QuickCash-12000")));
    EXPECT_EQ(tendered(view), "$ 120.00");
    // A quick-cash choice pays at once; the next key still starts a new entry.
    press(view, "7");
    EXPECT_EQ(tendered(view), "$ 0.07");
    ASSERT_TRUE(tap(view, QStringLiteral("payCash")));
    // Three payments from one view: the discount price of 105.61, the 120.00 choice and the 7
    // cents typed afterwards. The first two needed no tap on payCash.
    EXPECT_EQ(paidCents, (QList<qint64>{10561, 12000, 7}));
}

TEST_F(AmountEntryTest, CardOrderQuickCashAmounts)
{
    struct Case {
        double balance;
        QList<qint64> cents;
    };
    // These differ from the cash view's amounts. A zero balance offers 1 to 50 dollars instead of
    // a single $0.00, and one cent over 20 moves the first choice to 21 and brings in 25. When the
    // balance is exactly a note, as with 100, that note is the first choice.
    const QList<Case> cases{
        {7.25, {800, 1000, 2000, 5000, 10000}},
        {0, {100, 500, 1000, 2000, 5000}},
        {20, {2000, 5000, 10000}},
        {20.01, {2100, 2500, 3000, 4000, 5000}},
        {100, {10000}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.balance);
        // The calculation is checked first and the widget after it, so a failure tells which of
        // the two is off.
        EXPECT_EQ(CashTender::cardOrderQuickCashCents(Cents::fromAmount(c.balance)), c.cents);
        QList<double> chosen;
        PaymentQuickCashWidget widget(c.balance, [&](double a) { chosen.append(a); });
        const auto buttons = widget.findChildren<Button*>();
        // Must be fatal: the loop below uses the button index to read c.cents.
        ASSERT_EQ(buttons.size(), c.cents.size());
        QList<double> expected;
        for (qsizetype i = 0; i < buttons.size(); ++i) {
            EXPECT_EQ(buttons[i]->objectName(), QStringLiteral("QuickCash-%1").arg(c.cents[i]));
            buttons[i]->click();
            // Divided in the same way as the amounts are expected to arrive, since the lists of
            // doubles are compared exactly.
            expected.append(c.cents[i] / 100.0);
        }
        EXPECT_EQ(chosen, expected);
    }
}

TEST_F(AmountEntryTest, CardOrderAmountBlockReportsKeysAndPayments)
{
    QStringList calls;
    PaymentInputAndCashWidget::Callbacks callbacks;
    callbacks.onDigit = [&](int d) { calls << QStringLiteral("digit %1").arg(d); };
    callbacks.onDelete = [&] { calls << QStringLiteral("delete"); };
    callbacks.onQuickCash = [&](double a) { calls << QStringLiteral("quick %1").arg(a); };
    callbacks.onPayCash = [&] { calls << QStringLiteral("pay"); };
    auto* page = window->findChild<QWidget*>(QStringLiteral("HomePage"));
    // The balance of 7.25 is what makes the $10 button available, and the 8 is the tendered amount
    // shown.
    auto* block = new PaymentInputAndCashWidget(30.5, 7.25, 8, callbacks, page);
    block->move(40, 40);
    block->show();
    QCoreApplication::processEvents();
    for (const char* key :
         {"NumberKeyPad_5", "NumberKeyPad_00", "NumberKeyPad_backspace", "QuickCash-1000", "PaymentInputPayCash"})
        ASSERT_TRUE(tap(block, QString::fromLatin1(key))) << key;
    // Five taps make seven calls. The double zero arrives as two separate zero digits, and a
    // quick-cash tap reports its amount first and then pays, so the receiver has the amount before
    // the payment starts.
    EXPECT_EQ(calls, (QStringList{"digit 5", "digit 0", "digit 0", "delete", "quick 10", "pay", "pay"}));
    // Still $8.00 after the digits and the $10 choice: the block shows the amount it was given and
    // leaves keeping the new one to the callbacks.
    EXPECT_EQ(block->findChild<QLabel*>(QStringLiteral("PaymentInputTendered"))->text(), "$8.00");
    screenshot(QStringLiteral("pay_cash_card_order_block"));
}

TEST_F(AmountEntryTest, TheTotalAndTheBalanceStandAboveTheTenderedAmount)
{
    applyCashDiscount(window->container(), std::nullopt);
    auto* view = openCashView(orderOf(108.88, 50));
    auto* totals = view->findChild<CashViewTotals*>();
    ASSERT_NE(totals, nullptr);
    const QStringList titles{"Total", "Balance"};
    const QStringList amounts{"$108.88", "$50.00"};
    for (int line = 0; line < 2; ++line) {
        SCOPED_TRACE(line);
        EXPECT_EQ(totals->title(line), titles[line]);
        EXPECT_EQ(totals->amount(line), amounts[line]);
        EXPECT_EQ(totals->titleRect(line).left(), 0);
        // QRect::right() is the last column inside the rectangle, so the right edge is width() -
        // 1; bottom() works the same way.
        EXPECT_EQ(totals->amountRect(line).right(), totals->width() - 1) << "amounts end at the right edge";
        EXPECT_LE(totals->amountRect(line).bottom(), totals->height() - 1);
    }
    EXPECT_GT(totals->titleRect(1).top(), totals->titleRect(0).bottom()) << "the balance under the total";
    EXPECT_GT(totals->titleRect(0).height(), totals->titleRect(1).height()) << "the total in the larger text";
    const QWidget* field = view->findChild<QLineEdit*>(QStringLiteral("TenderedInput"));
    // The field's position is converted to the view's coordinates, as it may sit inside a nested
    // widget.
    EXPECT_LT(totals->geometry().bottom(), field->mapTo(view, QPoint(0, 0)).y());
    EXPECT_EQ(totals->width(), view->width());
    delete view;
}

TEST_F(AmountEntryTest, CashViewScreenshot)
{
    applyCashDiscount(window->container(), 3);
    auto* view = openCashView(orderOf(108.88, 108.88, 100, {taxOf("Sales Tax", 8.875)}));
    // The two keys replace the balance, so the picture has $ 0.42 entered beside the discount
    // button.
    press(view, "4");
    press(view, "2");
    const QString file = screenshot(QStringLiteral("pay_cash_view"));
    // Only the file's existence is checked; the picture itself is not compared with anything.
    EXPECT_TRUE(QFile::exists(file));
}

}  // namespace
