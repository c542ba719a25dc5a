/*
 * Works out suggested cash amounts in whole cents, which keeps comparisons exact, and shows one
 * set of them as a column of buttons. The widget asks `cardOrderAmounts` once, when built, and
 * converts back to a decimal amount when a button is pressed.
 */
#include "ui/general/landscape_pos/pages/payment_page/widgets/quick_cash.h"

#include <algorithm>
#include <cmath>

#include <QVBoxLayout>

#include "ui/kit/theme.h"
#include "ui/shared_widgets/buttons.h"
#include "utils/math_utils.h"
#include "utils/screen_scaling.h"

namespace {

// Must stay in rising order: both lists walk it from the front, so a length limit drops the
// largest notes.
constexpr qint64 kNotes[] = {1, 5, 10, 20, 50, 100};

qint64 toCents(double amount)
{
    // Rounds rather than truncates, because a product such as 19.99 * 100 can land just under the
    // whole number.
    return std::llround(MathUtils::roundToPrecision(amount) * 100);
}

// Integer division rounded toward plus infinity.
qint64 ceilDiv(qint64 a, qint64 b)
{
    // C++ division truncates toward zero, so only a positive inexact quotient needs the extra one:
    // 7 / 5 gives 2, while -7 / 5 stays -1.
    const qint64 q = a / b;
    return (a % b != 0 && (a > 0) == (b > 0)) ? q + 1 : q;
}

}  // namespace

namespace quick_cash {

// With a subtotal of 100.00, a total of 108.00, a 5% discount and one 8% tax, the discount is 500
// cents and its tax share 8 * 5.00 = 40 cents, so the price is 10800 - 500 - 40 = 10260. A smaller
// balance replaces it.
qint64 cashDiscountPriceCents(const Order& order, const std::optional<TipsSetting>& tips)
{
    qint64 price = 0;
    if (tips && tips->paymentAdjustmentType == 1) {
        const qint64 discount = toCents(tips->cashDiscountValue / 100 * order.subtotalAmount);
        qint64 shares = 0;
        for (const OrderTax& tax : order.taxList) {
            if (tax.name == QStringLiteral("Service Tax")) continue;
            // rate % of the discount, in cents, nudged so a half cent stored low still rounds up
            shares += std::llround(tax.taxRate * (discount / 100.0) + 0.000000001);
        }
        price = std::max<qint64>(0, toCents(order.totalAmount) - discount - shares);
    }
    return std::min(price, toCents(order.balanceAmount));
}

QList<qint64> cashViewAmounts(qint64 balanceCents, int limit)
{
    QList<qint64> amounts;
    for (const qint64 note : kNotes) {
        if (amounts.size() >= limit) break;
        const qint64 noteCents = note * 100;
        qint64 c = balanceCents / noteCents * noteCents;
        if (c < balanceCents) c += noteCents;
        // The whole list is searched because a repeat need not be adjacent: 45.00 yields 45, 45,
        // 50, 60, 50, 100 and keeps 45, 50, 60, 100.
        if (!amounts.contains(c)) amounts.append(c);
    }
    return amounts;
}

QList<qint64> cardOrderAmounts(double balance)
{
    const qint64 dollars = ceilDiv(toCents(balance), 100);
    QList<qint64> amounts;
    qint64 last = 0;
    for (const qint64 note : kNotes) {
        // The factor of at least 1 keeps a zero balance useful: it gives 1, 5, 10, 20 and 50
        // dollars. For 23.50, taken as 24 dollars, the result is 24, 25, 30, 40 and 50.
        const qint64 c = note * std::max<qint64>(1, ceilDiv(dollars, note)) * 100;
        if (c > last && amounts.size() < 5) {
            amounts.append(c);
            last = c;
        }
    }
    return amounts;
}

}  // namespace quick_cash

PaymentQuickCashWidget::PaymentQuickCashWidget(double balance, std::function<void(double)> onChosen, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("PaymentQuickCashWidget"));
    const AppTheme& theme = currentTheme();
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    const QList<qint64> amounts = quick_cash::cardOrderAmounts(balance);
    for (qsizetype i = 0; i < amounts.size(); ++i) {
        const qint64 cents = amounts[i];
        ButtonOptions o;
        o.width = qRound(ScreenScaling::w(128));
        o.height = qRound(ScreenScaling::h(64));
        o.label = MathUtils::currencyFormat(cents / 100.0);
        o.fontSize = 28;
        o.color = QColor(Qt::white);
        o.textColor = theme.primary;
        o.borderColor = theme.primary;
        o.action = [onChosen, cents] {
            if (onChosen) onChosen(cents / 100.0);
        };
        auto* button = new Button(o, this);
        button->setObjectName(QStringLiteral("QuickCash-%1").arg(cents));
        // Stretch goes between buttons but not before the first, so the column spans the full
        // height.
        if (i > 0) column->addStretch(1);
        column->addWidget(button);
    }
}
