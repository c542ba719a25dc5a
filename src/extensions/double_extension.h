#pragma once

#include <optional>

#include <QString>

#include "utils/math_utils.h"

// Money and real-number helpers over MathUtils. Money is always rounded by roundToPrecision and
// shown by MathUtils::currencyFormat; nothing else formats money.
namespace DoubleExtension {

using MathUtils::roundToPrecision;
QString toMoney(double x);
// The money text without "$", "-" or anything else but digits, "." and ",".
QString toMoneyNoCurrency(double x);
// Cut (not rounded) after two decimals of the shortest decimal text of x.
double truncateToPrecision(double x);
// Minutes as "H:MM".
QString toTimeString(double minutes);

}  // namespace DoubleExtension

namespace NullableDoubleExtension {
// Present and not 0 (NaN counts as not zero).
bool isNotNullOrZero(std::optional<double> x);
}  // namespace NullableDoubleExtension

namespace IntExtension {
QString toMoney(qint64 n);
// "<1 min", "45 min(s)", "1.5 hr(s)", ">2 day(s)".
QString toDurationString(qint64 minutes);
}  // namespace IntExtension
