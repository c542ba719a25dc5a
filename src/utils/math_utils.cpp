#include "utils/math_utils.h"

#include <charconv>
#include <cmath>

#include "extensions/double_extension.h"

QString MathUtils::nonFiniteText(double x)
{
    if (std::isnan(x)) return QStringLiteral("NaN");
    return x > 0 ? QStringLiteral("∞") : QStringLiteral("-∞");
}

QString MathUtils::currencyFormat(double x)
{
    const double r = DoubleExtension::roundToPrecision(x);
    if (!std::isfinite(r)) return nonFiniteText(r);
    char digits[400];
    const auto written = std::to_chars(digits, digits + sizeof digits, std::fabs(r), std::chars_format::fixed, 2);
    const int len = int(written.ptr - digits);
    const int whole = len - 3;  // digits before ".dd"
    char out[600];
    int n = 0;
    if (r < 0) out[n++] = '-';
    out[n++] = '$';
    for (int i = 0; i < whole; ++i) {
        if (i > 0 && (whole - i) % 3 == 0) out[n++] = ',';
        out[n++] = digits[i];
    }
    for (int i = whole; i < len; ++i) out[n++] = digits[i];
    return QString::fromLatin1(out, n);
}
