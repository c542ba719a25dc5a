/*
 * Turns reals, whole amounts and minutes into display text. Money goes through
 * MathUtils::currencyFormat, and toMoneyNoCurrency filters that result instead of formatting
 * again. toPlainString and truncateToPrecision work from the shortest decimal text of the number,
 * so they follow the digits a person would write.
 */
#include "extensions/double_extension.h"
#include "extensions/plain_number.h"

#include <charconv>
#include <cmath>

#include <QLocale>

QString DoubleExtension::toMoney(double x)
{
    return MathUtils::currencyFormat(x);
}

QString DoubleExtension::toMoneyNoCurrency(double x)
{
    const QString money = MathUtils::currencyFormat(x);
    QString out;
    out.reserve(money.size());
    for (QChar c : money) {
        if ((c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('.') || c == QLatin1Char(','))
            out += c;
    }
    return out;
}

QString DoubleExtension::toPlainString(double x)
{
    QString text = QString::number(x, 'g', QLocale::FloatingPointShortest);
    // 2 becomes "2.0"; text with a point or an exponent stays as it is, and so do NaN and
    // infinity.
    if (!text.contains(QLatin1Char('.')) && !text.contains(QLatin1Char('e')) && std::isfinite(x))
        text += QStringLiteral(".0");
    return text;
}

double DoubleExtension::truncateToPrecision(double x)
{
    if (!std::isfinite(x)) return x;
    // The shortest fixed-point text, also for very small and very large magnitudes, so the same
    // rule covers every finite value (1e-7 cuts to 0.0, 1e21 has no decimals and stays).
    char buf[400];
    // The longest fixed text of a double is under 330 characters, so the buffer is large enough
    // and the error code need not be read.
    const auto written = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::fixed);
    const std::string_view text(buf, std::size_t(written.ptr - buf));
    const auto dot = text.find('.');
    if (dot == std::string_view::npos || text.size() - dot - 1 < 2) return x;
    double r = 0;
    // Reads up to and including the second decimal: "1.239" is parsed as 1.23.
    std::from_chars(buf, buf + dot + 3, r);
    return r;
}

QString DoubleExtension::toTimeString(double minutes)
{
    // Must come first, because converting NaN or infinity to qint64 below is undefined.
    if (!std::isfinite(minutes)) return MathUtils::nonFiniteText(minutes);
    double hours = std::floor(minutes / 60);
    double rest = std::round(minutes - hours * 60);  // in [0, 60]
    if (rest >= 60) {                                // 119.6 minutes is 2:00, not 1:60
        hours += 1;
        rest -= 60;
    }
    return QStringLiteral("%1:%2").arg(qint64(hours)).arg(qint64(rest), 2, 10, QLatin1Char('0'));
}

bool NullableDoubleExtension::isNotNullOrZero(std::optional<double> x)
{
    return x.has_value() && *x != 0;
}

// n counts whole currency units, not cents.
QString IntExtension::toMoney(qint64 n)
{
    return MathUtils::currencyFormat(double(n));
}

QString IntExtension::toDurationString(qint64 minutes)
{
    // Exactly 1440 minutes still shows as hours and exactly 60 as minutes; 3000 gives ">2 day(s)".
    if (minutes > 1440) return QStringLiteral(">%1 day(s)").arg(minutes / 1440);
    if (minutes > 60) {
        // The shortest text of the rounded hours, with ".0" for whole ones ("2.0 hr(s)").
        char buf[64];
        const auto written = std::to_chars(buf, buf + sizeof buf, MathUtils::roundToPrecision(double(minutes) / 60));
        QString hours = QString::fromLatin1(buf, written.ptr - buf);
        if (!hours.contains(QLatin1Char('.'))) hours += QStringLiteral(".0");
        return hours + QStringLiteral(" hr(s)");
    }
    // Zero and negative durations end up here too.
    if (minutes < 1) return QStringLiteral("<1 min");
    return QStringLiteral("%1 min(s)").arg(minutes);
}
