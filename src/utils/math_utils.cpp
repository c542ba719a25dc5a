/*
 * Rounds amounts to cents and writes them as dollar text. currencyFormat takes the sign after
 * roundToPrecision, so -0.001 prints as "$0.00" and not "-$0.00".
 */
#include "utils/math_utils.h"

#include <charconv>
#include <cmath>

double MathUtils::roundToPrecision(double x)
{
    if (!std::isfinite(x)) return x;
    // 1.005 * 100 comes out as 100.49999999999999; the nudge lifts it past the half, so it rounds
    // to 101 and gives 1.01.
    const double y = std::round(x * 100 + 0.000000001) / 100;
    if (!std::isfinite(y)) return x;
    // Two decimals as text and back, so the result is the double nearest that decimal.
    char buf[400];
    const auto written = std::to_chars(buf, buf + sizeof buf, y, std::chars_format::fixed, 2);
    double r = 0;
    std::from_chars(buf, written.ptr, r);
    return r == 0 ? 0.0 : r;  // no "-0.00"
}

QString MathUtils::nonFiniteText(double x)
{
    if (std::isnan(x)) return QStringLiteral("NaN");
    return x > 0 ? QStringLiteral("∞") : QStringLiteral("-∞");
}

QString MathUtils::currencyFormat(double x)
{
    const double r = roundToPrecision(x);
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
        // For 1234567 whole is 7, and 7 - i divides by three at i = 1 and i = 4, giving 1,234,567.
        if (i > 0 && (whole - i) % 3 == 0) out[n++] = ',';
        out[n++] = digits[i];
    }
    for (int i = whole; i < len; ++i) out[n++] = digits[i];
    return QString::fromLatin1(out, n);
}
