#include "ui/general/landscape_pos/widgets/amount_controller.h"

#include "extensions/cents.h"
#include "ui/shared_widgets/input/cents_entry.h"
#include "utils/math_utils.h"

namespace {
// Eleven digits: a billion dollars less a cent; further digits are ignored.
constexpr qint64 kMaxCents = 99'999'999'999;
}  // namespace

void PaymentAmountController::setCents(qint64 cents)
{
    if (cents == m_cents) return;
    m_cents = cents;
    emit changed(m_cents);
}

void PaymentAmountController::setAmount(double amount)
{
    setCents(Cents::fromAmount(amount));
}

void PaymentAmountController::appendDigits(const QString& key)
{
    setCents(cents_entry::append(m_cents, key, kMaxCents, cents_entry::Overflow::Ignore));
}

void PaymentAmountController::removeLast()
{
    setCents(cents_entry::backspace(m_cents));
}

QString PaymentAmountController::textOf(qint64 cents)
{
    // The one money text, with the field's blank after the sign.
    QString money = MathUtils::currencyFormat(Cents::toAmount(cents));
    const qsizetype dollar = money.indexOf(QLatin1Char('$'));
    if (dollar >= 0) money.insert(dollar + 1, QLatin1Char(' '));
    return money;
}
