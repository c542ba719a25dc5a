/*
 * Shifts keypad digits into a whole-cent amount and formats such amounts as text, in integers
 * throughout so that no rounding creeps in.
 */
#include "ui/shared_widgets/input/cents_entry.h"

namespace cents_entry {

qint64 append(qint64 cents, const QString& key, qint64 maxCents, Overflow overflow)
{
    qint64 value = cents;
    for (const QChar c : key) {
        if (!c.isDigit() || c.unicode() > '9') continue;
        const qint64 next = value * 10 + (c.unicode() - '0');
        // Ignore drops the whole key: 12 with a cap of 999 and "00" passes 120, fails at 1200 and
        // returns 12.
        if (next > maxCents) return overflow == Overflow::Ignore ? cents : maxCents;
        value = next;
    }
    return value;
}

QString moneyText(qint64 cents, const QString& prefix)
{
    const qint64 whole = cents / 100;
    QString digits = QString::number(whole);
    for (int at = int(digits.size()) - 3; at > 0; at -= 3) digits.insert(at, QLatin1Char(','));
    return prefix + digits + QLatin1Char('.') + QStringLiteral("%1").arg(cents % 100, 2, 10, QLatin1Char('0'));
}

}  // namespace cents_entry
