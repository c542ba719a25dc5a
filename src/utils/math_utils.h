#pragma once

#include <QString>

namespace MathUtils {

// The system's one money text: "$1,000.00", "-$5.00", fixed US English whatever the display
// language. The amount is rounded by DoubleExtension::roundToPrecision first.
QString currencyFormat(double x);

// Not-a-number and infinities have no money text; they read as "NaN", "∞" and "-∞".
QString nonFiniteText(double x);

}  // namespace MathUtils
