/*
 * Lays out the amounts, a keypad, quick cash buttons and a pay button, and passes each user action
 * on to the callbacks it was given. The amounts are formatted once in the constructor and not
 * kept, so showing different ones takes a new widget. A callback that is not set is skipped.
 */
#include "ui/general/landscape_pos/widgets/payment_input_and_cash_widget.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "ui/general/landscape_pos/widgets/input/keypad.h"
#include "ui/general/landscape_pos/widgets/quick_cash.h"
#include "ui/kit/scale.h"
#include "ui/kit/style.h"
#include "ui/shared_widgets/buttons.h"
#include "ui/shared_widgets/layout_helpers.h"
#include "utils/math_utils.h"

PaymentInputAndCashWidget::PaymentInputAndCashWidget(double total, double balance, double tendered, Callbacks callbacks,
                                                     QWidget* parent)
    : QWidget(parent), m_callbacks(std::move(callbacks))
{
    setObjectName(QStringLiteral("PaymentInputAndCashWidget"));
    setFixedWidth(kit::w(400));

    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(kit::h(10));
    // Fixed English on this page.
    auto* totalLine = new LeftRightText(QStringLiteral("Total"), MathUtils::currencyFormat(total), TextStyle{24});
    totalLine->setObjectName(QStringLiteral("PaymentInputTotal"));
    auto* balanceLine = new LeftRightText(QStringLiteral("Balance"), MathUtils::currencyFormat(balance),
                                          TextStyle{16, QFont::DemiBold});
    balanceLine->setObjectName(QStringLiteral("PaymentInputBalance"));
    root->addWidget(totalLine);
    root->addWidget(balanceLine);

    auto* tenderedRow = new QHBoxLayout;
    tenderedRow->setSpacing(0);
    auto* tag = new QLabel(QStringLiteral("Amount Tendered"), this);
    tag->setObjectName(QStringLiteral("PaymentInputTenderedTag"));
    tag->setAlignment(Qt::AlignCenter);
    tag->setFont(TextStyle{17}.font());
    tag->setContentsMargins(kit::w(10), 0, kit::w(10), 0);
    setKind(tag, "tenderedTag");
    auto* amount = new QLabel(MathUtils::currencyFormat(tendered), this);
    amount->setObjectName(QStringLiteral("PaymentInputTendered"));
    amount->setAlignment(Qt::AlignCenter);
    amount->setFont(TextStyle{24}.font());
    setKind(amount, "tenderedAmount");
    tag->setFixedHeight(kit::h(50));
    amount->setFixedHeight(kit::h(50));
    tenderedRow->addWidget(tag);
    tenderedRow->addWidget(amount, 1);
    root->addLayout(tenderedRow);

    auto* middle = new QHBoxLayout;
    // Quick cash gets the balance, not the total, as its starting amount. A chosen amount goes
    // through quickPay(), which also triggers the payment.
    middle->addWidget(new PaymentQuickCashWidget(
        balance, [this](double a) { quickPay(a); }, this));
    auto* keypad = new Keypad([this] { deleteNumber(); }, [this](const QString& key) { inputNumber(key); }, 1, 8, this);
    middle->addWidget(keypad, 1);
    root->addLayout(middle);

    ButtonOptions pay;
    pay.width = kit::w(400);
    pay.height = kit::h(60);
    pay.label = QStringLiteral("Pay Cash");
    pay.fontSize = 28;
    pay.action = [this] {
        if (m_callbacks.onPayCash) m_callbacks.onPayCash();
    };
    auto* payButton = new Button(pay, this);
    payButton->setObjectName(QStringLiteral("PaymentInputPayCash"));
    root->addWidget(payButton);
}

// Reduces the key to its digits, turns them into one number and reports that number once per
// character of the key. "7" gives one call with 7; "00" parses to 0 and gives two calls with 0, as
// if the key 0 had been pressed twice. An empty key gives no call.
void PaymentInputAndCashWidget::inputNumber(const QString& key)
{
    if (!m_callbacks.onDigit) return;
    bool ok = false;
    int value = 0;
    QString digits;
    for (const QChar c : key)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) digits.append(c);
    // The conversion fails when no digits were collected, and the value is then 0.
    value = digits.toInt(&ok);
    if (!ok) value = 0;
    for (qsizetype i = 0; i < key.size(); ++i) m_callbacks.onDigit(value);
}

void PaymentInputAndCashWidget::deleteNumber()
{
    if (m_callbacks.onDelete) m_callbacks.onDelete();
}

// The order matters: the owner has to receive the amount before it is asked to pay, or it would
// pay with the amount it held before. Both callbacks run within this call, one after the other, so
// no separate press of the pay button is needed.
void PaymentInputAndCashWidget::quickPay(double amount)
{
    if (m_callbacks.onQuickCash) m_callbacks.onQuickCash(amount);
    if (m_callbacks.onPayCash) m_callbacks.onPayCash();
}
