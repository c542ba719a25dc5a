/*
 * Formats dates by pattern and derives new dates from calendar parts. format walks the pattern
 * once, copies quoted text and non-letters, and hands each run of one ASCII letter to field, where
 * the run length picks the width or the name form. date and withTime rebuild the value through
 * fromParts and pass on the input's UTC flag.
 */
#include "extensions/date_time_extension.h"

#include <QLocale>

namespace {

// The width is a minimum: longer numbers are not shortened, so a single "y" still prints all four
// digits of 2024.
QString padded(qint64 v, qsizetype width)
{
    return QString::number(v).rightJustified(width, QLatin1Char('0'));
}

// One run of a pattern letter ("yyyy", "MMM", "a") in the common date-pattern language.
QString field(const DateTime& t, QChar letter, qsizetype n, const QLocale& locale)
{
    switch (letter.unicode()) {
        case 'y': {
            const int y = t.year();
            return n == 2 ? padded(y % 100, 2) : padded(y, n);
        }
        case 'M':
        case 'L':
            if (n >= 4) return locale.standaloneMonthName(t.month(), QLocale::LongFormat);
            if (n == 3) return locale.standaloneMonthName(t.month(), QLocale::ShortFormat);
            return padded(t.month(), n);
        case 'd':
            return padded(t.day(), n);
        case 'E':
            // QLocale counts Monday as 1 up to Sunday as 7, so weekday() has to use the same
            // numbering.
            return locale.dayName(t.weekday(), n >= 4 ? QLocale::LongFormat : QLocale::ShortFormat);
        case 'H':
            return padded(t.hour(), n);
        case 'k':
            // "k" counts 1 to 24, so midnight shows as 24.
            return padded(t.hour() == 0 ? 24 : t.hour(), n);
        case 'h': {
            const int h = t.hour() % 12;
            // Hours 0 and 12 both leave 0 and show as 12; hour 13 shows as 1.
            return padded(h == 0 ? 12 : h, n);
        }
        case 'K':
            return padded(t.hour() % 12, n);
        case 'm':
            return padded(t.minute(), n);
        case 's':
            return padded(t.second(), n);
        case 'S': {
            // Six digits with leading zeros: 7 ms and 45 µs become "007045", so "SSS" prints
            // "007". Without the padding the cut would keep the wrong digits.
            const QString frac = padded(qint64(t.millisecond()) * 1000 + t.microsecond(), 6);
            return n <= 6 ? frac.left(n) : frac + QString(n - 6, QLatin1Char('0'));
        }
        case 'a':
            return t.hour() < 12 ? locale.amText() : locale.pmText();
        default:
            return QString(n, letter);
    }
}

}  // namespace

QString DateTimeExtension::format(const DateTime& t, const QString& pattern)
{
    const QLocale locale;
    QString out;
    qsizetype i = 0;
    while (i < pattern.size()) {
        const QChar c = pattern[i];
        if (c == QLatin1Char('\'')) {  // quoted literal; '' is a quote
            qsizetype j = i + 1;
            // Two quotes in a row outside a literal stand for one quote and open nothing.
            if (j < pattern.size() && pattern[j] == QLatin1Char('\'')) {
                out += QLatin1Char('\'');
                i += 2;
                continue;
            }
            while (j < pattern.size()) {
                if (pattern[j] == QLatin1Char('\'')) {
                    // A doubled quote inside a literal is one quote and does not close it:
                    // 'o''clock' prints o'clock.
                    if (j + 1 < pattern.size() && pattern[j + 1] == QLatin1Char('\'')) {
                        out += QLatin1Char('\'');
                        j += 2;
                        continue;
                    }
                    break;
                }
                out += pattern[j++];
            }
            // Steps over the closing quote. If there is none, the literal runs to the end of the
            // pattern and the outer loop stops.
            i = j + 1;
            continue;
        }
        if (!c.isLetter() || c.unicode() > 0x7f) {
            out += c;
            ++i;
            continue;
        }
        qsizetype j = i;
        while (j < pattern.size() && pattern[j] == c) ++j;
        out += field(t, c, j - i, locale);
        i = j;
    }
    return out;
}

DateTime DateTimeExtension::date(const DateTime& t)
{
    return *DateTime::fromParts(t.year(), t.month(), t.day(), 0, 0, 0, 0, 0, t.isUtc());
}

DateTime DateTimeExtension::withTime(const DateTime& t, TimeOfDay time)
{
    const auto r = DateTime::fromParts(t.year(), t.month(), t.day(), time.hour, time.minute, 0, 0, 0, t.isUtc());
    // When fromParts yields no value for that wall time, the start of the same day is used.
    return r ? *r : date(t);
}

TimeOfDay DateTimeExtension::dayofTime(const DateTime& t)
{
    return {t.hour(), t.minute()};
}

DateTime DateTimeExtension::nextDay(const DateTime& t)
{
    return t.addDays(1);
}

DateTime DateTimeExtension::previousDay(const DateTime& t)
{
    return t.addDays(-1);
}

bool DateTimeExtension::isSameDay(const DateTime& t, const DateTime& other)
{
    // Each side is compared by its own calendar fields, with no conversion between UTC and local
    // time.
    return t.year() == other.year() && t.month() == other.month() && t.day() == other.day();
}

bool DateTimeExtension::isWithinHours(const DateTime& t, const DateTime& other)
{
    // Microseconds to whole hours: 23 h 59 min gives 23 and is within, exactly 24 h is not.
    const qint64 hours = (other.microsecondsSinceEpoch() - t.microsecondsSinceEpoch()) / (3600LL * 1000000);
    return hours < 24;
}
