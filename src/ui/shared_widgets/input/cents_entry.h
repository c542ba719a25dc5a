#pragma once

// Money and percentages typed on a keypad in whole cents: each digit shifts in from the right,
// so 5, 1, "00" gives 0.05, 0.51, 51.00.

#include <QString>

namespace cents_entry {

// The limits of a discount or surcharge keyed in cents: 100.00 %, and an amount no till meets.
inline constexpr qint64 kMaxPercentCents = 10'000;
inline constexpr qint64 kMaxAmountCents = 99'999'999'999'999;

enum class Overflow {
    Ignore,  // a key that would pass the cap is ignored and the entry keeps its value
    Clamp,   // the entry stops at the cap
};

// The entry after the digits of `key` ("0".."9" or "00"); digits other than 0-9 are ignored.
qint64 append(qint64 cents, const QString& key, qint64 maxCents, Overflow overflow);
// The entry without its last digit.
inline qint64 backspace(qint64 cents)
{
    return cents / 10;
}

// The entry as money text: `prefix`, the whole part in groups of three split by ",", ".", two
// decimals ("$ 1,234.56").
QString moneyText(qint64 cents, const QString& prefix = QString());

}  // namespace cents_entry
