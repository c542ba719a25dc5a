#pragma once

#include <QString>

namespace MathUtils {

// The one rounding of money: two decimals, halves away from zero, with a 1e-9 nudge so that
// 2.675 (stored as 2.67499…) gives 2.68. Never returns a negative zero. Reached as
// DoubleExtension::roundToPrecision.
double roundToPrecision(double x);

// The system's one money text: "$1,000.00", "-$5.00", fixed US English whatever the display
// language. The amount is rounded by roundToPrecision first.
QString currencyFormat(double x);

// Not-a-number and infinities have no money text; they read as "NaN", "∞" and "-∞".
QString nonFiniteText(double x);

}  // namespace MathUtils
