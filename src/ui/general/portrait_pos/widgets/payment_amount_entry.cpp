#include "ui/general/portrait_pos/widgets/payment_amount_entry.h"

#include "ui/shared_widgets/input/cents_entry.h"

namespace {

const QString kEntryPrefix = QStringLiteral("$ ");
constexpr int kMaxWholeChars = 12;

QString digitsOf(const QString& text)
{
    QString digits;
    for (const QChar c : text)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) digits.append(c);
    return digits;
}

}  // namespace

qint64 PaymentAmountEntry::cents() const
{
    const QString digits = digitsOf(m_text);
    if (digits.size() < 2) return 0;
    // Digits past what a qint64 holds cannot come in: the whole part is capped below.
    return digits.right(18).toLongLong();
}

void PaymentAmountEntry::setText(const QString& text)
{
    const QString digits = digitsOf(text);
    if (digits.size() <= 1) {
        m_text = text;
        return;
    }
    // Leading zeros go: "$ 0.05" less its last digit reads 0 cents.
    QString trimmed = digits;
    while (trimmed.size() > 1 && trimmed.startsWith(QLatin1Char('0'))) trimmed.remove(0, 1);
    if (trimmed.size() > kMaxWholeChars + 2) return;  // the previous amount stays
    setCents(trimmed.toLongLong());
}

void PaymentAmountEntry::setCents(qint64 cents)
{
    if (cents < 0) cents = 0;
    if (QString::number((cents + 50) / 100).size() > kMaxWholeChars) return;
    m_text = cents_entry::moneyText(cents, kEntryPrefix);
}

void PaymentAmountEntry::press(const QString& key)
{
    setText(m_text + key);
}

void PaymentAmountEntry::backspace()
{
    if (m_text.isEmpty()) return;
    setText(m_text.left(m_text.size() - 1));
}
