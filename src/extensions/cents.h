#pragma once

#include <QtGlobal>

// Money steps in whole cents. A real becomes cents by the same rule as
// MathUtils::roundToPrecision (halves up, with the same nudge), so a flow in cents and a screen
// that rounds reals never disagree by a cent.
namespace Cents {

// Non-finite amounts and amounts beyond ±9e13 (no store takes them) give 0.
qint64 fromAmount(double amount);
double toAmount(qint64 cents);

template <typename Range, typename Amount>
qint64 sumOf(const Range& items, Amount amountOf)
{
    qint64 total = 0;
    for (const auto& item : items) total += fromAmount(amountOf(item));
    return total;
}

}  // namespace Cents
