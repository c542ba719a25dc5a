#pragma once

#include <QtGlobal>

// Money steps in whole cents. A real becomes cents by the same rule as
// MathUtils::roundToPrecision (halves up, with the same nudge), so a flow in cents and a screen
// that rounds reals never disagree by a cent.
namespace Cents {

// Non-finite amounts and amounts beyond ±9e13 (no store takes them) give 0.
qint64 fromAmount(double amount);
double toAmount(qint64 cents);

// A real given by a person (a rate, a fixed fee) as exact millionths, read from its shortest
// decimal text so 3.456 is 3456000 and not a binary neighbour; digits past the sixth are cut.
// Non-finite or beyond ±9e12 gives 0.
qint64 millionthsOf(double value);
// `percent` % of `cents`, exact and then cut to the cent (toward zero): 3 % of 1500 is 45, and
// 3.5 % of 4500 is 157.
qint64 percentOf(qint64 cents, double percent);
// `percent` % of `cents`, exact and then rounded to the cent, halves away from zero: 15 % of
// 3333 is 500 (499.95), 14.5 % of 100 is 15 and of -100 is -15. Withheld shares, fees and
// discounts; a share whose rule says "cut" takes percentOf.
qint64 shareOf(qint64 cents, double percent);
// shareOf for an amount, which is first taken to the cent.
double shareOfAmount(double amount, double percent);
// An amount cut (not rounded) to the cent: 0.459 is 45.
qint64 cutAmount(double amount);

template <typename Range, typename Amount>
qint64 sumOf(const Range& items, Amount amountOf)
{
    qint64 total = 0;
    for (const auto& item : items) total += fromAmount(amountOf(item));
    return total;
}

}  // namespace Cents
