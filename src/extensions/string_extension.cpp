#include "extensions/string_extension.h"

#include <QRegularExpression>
#include <QStringList>

namespace {

QString removeAll(const QString& s, const QRegularExpression& re)
{
    // QString::remove edits in place, so it works on a copy and the caller's text stays unchanged.
    QString out = s;
    return out.remove(re);
}

const QRegularExpression& whiteSpace()
{
    static const QRegularExpression re(QStringLiteral("\\s+"));
    return re;
}

}  // namespace

const QRegularExpression& StringExtension::NOT_NUMERIC()
{
    static const QRegularExpression re(QStringLiteral("[^0-9]"));
    return re;
}

const QRegularExpression& StringExtension::NOT_NUMERIC_DECIMAL()
{
    static const QRegularExpression re(QStringLiteral("[^0-9.]"));
    return re;
}

const QRegularExpression& StringExtension::NOT_NUMERIC_DECIMAL_COMMA()
{
    static const QRegularExpression re(QStringLiteral("[^0-9.,]"));
    return re;
}

const QRegularExpression& StringExtension::NOT_ALPHA()
{
    static const QRegularExpression re(QStringLiteral("[^a-zA-Z]"));
    return re;
}

const QRegularExpression& StringExtension::NOT_ALPHANUMERIC()
{
    static const QRegularExpression re(QStringLiteral("[^0-9a-zA-Z]"));
    return re;
}

const QRegularExpression& StringExtension::NUMERIC()
{
    static const QRegularExpression re(QStringLiteral("[0-9]"));
    return re;
}

QString StringExtension::toNumeric(const QString& s)
{
    return removeAll(s, NOT_NUMERIC());
}
QString StringExtension::toNumericAndDecimal(const QString& s)
{
    // Every point survives, so "1.2.3" comes through unchanged.
    return removeAll(s, NOT_NUMERIC_DECIMAL());
}
QString StringExtension::toNumericAndDecimalComma(const QString& s)
{
    return removeAll(s, NOT_NUMERIC_DECIMAL_COMMA());
}
QString StringExtension::toAlpha(const QString& s)
{
    return removeAll(s, NOT_ALPHA());
}
QString StringExtension::toAlphaNumberic(const QString& s)
{
    return removeAll(s, NOT_ALPHANUMERIC());
}
QString StringExtension::removeWhiteSpaces(const QString& s)
{
    return removeAll(s, whiteSpace());
}
bool StringExtension::isNumeric(const QString& s)
{
    // One match anywhere is enough: "a1b" counts as numeric. This does not show that the text
    // converts to a number.
    return s.contains(NUMERIC());
}
bool StringExtension::isNullOrEmpty(const QString& s)
{
    return s.isEmpty();
}

qint64 StringExtension::toInt(const QString& s)
{
    if (s.isEmpty()) return 0;
    bool ok = false;
    // The cut at the first point comes before the filter; otherwise "12.75" would join up as 1275.
    // "1,234.56" gives 1234.
    const qint64 v = toNumeric(s.section(QLatin1Char('.'), 0, 0)).toLongLong(&ok);
    // Text without digits and numbers too large for qint64 both fail the conversion and give 0.
    return ok ? v : 0;
}

double StringExtension::toDouble(const QString& s)
{
    if (s.isEmpty()) return 0;
    bool ok = false;
    // The filter also drops signs and exponent letters: "-5.5" reads as 5.5 and "1e3" as 13. A
    // second point makes the conversion fail, which gives 0.
    const double v = toNumericAndDecimal(s).toDouble(&ok);
    return ok ? v : 0;
}

QString StringExtension::first(const QString& s, int n)
{
    // Limits n to the length; zero or a negative n then gives an empty string.
    const qsizetype count = qMin<qsizetype>(n, s.size());
    return count < 1 ? QString() : s.left(count);
}

QString StringExtension::last(const QString& s, int n)
{
    const qsizetype count = qMin<qsizetype>(n, s.size());
    return count < 1 ? QString() : s.right(count);
}

QString StringExtension::capitalizeFirstLetter(const QString& s)
{
    if (s.isEmpty()) return s;
    // The rest is lowered as well, which toCamelCase relies on to turn "SETTING" into "Setting".
    return s.left(1).toUpper() + s.mid(1).toLower();
}

QString StringExtension::formatPhoneNumber(const QString& s)
{
    if (s.isEmpty()) return s;
    const QString d = toNumeric(s);
    if (d.size() < 4) return d;
    // Four to six digits get one hyphen: "212555" becomes "212-555". From seven on there are two,
    // and the last group takes all remaining digits.
    if (d.size() <= 6) return d.left(3) + QLatin1Char('-') + d.mid(3);
    return d.left(3) + QLatin1Char('-') + d.mid(3, 3) + QLatin1Char('-') + d.mid(6);
}

QString StringExtension::unCamelCase(const QString& s)
{
    // Splits between a lower-case and an upper-case letter, and before the last capital of a run
    // that leads into a word: "POSMode" gives "POS" and "Mode". The matches have no width, so no
    // letter is lost.
    static const QRegularExpression boundary(QStringLiteral("(?<=[a-z])(?=[A-Z])|(?<=[A-Z])(?=[A-Z][a-z])"));
    QStringList words = s.split(boundary);
    for (QString& w : words) {
        // A word of two or more characters in capitals stays as it is. The comparison with toLower
        // keeps out pieces without letters, such as "123".
        const bool acronym = w.size() > 1 && w == w.toUpper() && w != w.toLower();
        if (!acronym) w = w.toLower();
    }
    QString out = words.join(QLatin1Char(' '));
    // The check is needed because an empty string has no first character to change.
    if (!out.isEmpty()) out[0] = out[0].toUpper();
    return out;
}

QString StringExtension::toCamelCase(const QString& s)
{
    static const QRegularExpression boundary(QStringLiteral("(?<=[a-z0-9])(?=[A-Z])"));
    static const QRegularExpression separators(QStringLiteral("[\\s\\-_]+"));
    QString spaced = s;
    // Case changes become spaces first, so that one split handles them together with blanks,
    // hyphens and underscores.
    spaced.replace(boundary, QStringLiteral(" "));
    const QStringList pieces = spaced.split(separators, Qt::SkipEmptyParts);
    // Text made only of separators leaves no pieces, and first() below needs one.
    if (pieces.isEmpty()) return QString();
    QString out = pieces.first().toLower();
    for (qsizetype i = 1; i < pieces.size(); ++i) out += capitalizeFirstLetter(pieces[i]);
    return out;
}

QString StringExtension::cardLastFour(const QString& s)
{
    QString digits;
    for (const QChar c : s)
        if (c.isDigit()) digits += c;
    // With fewer than four digits, all of them are returned.
    return digits.right(4);
}

bool StringExtension::isIpAddress(const QString& s)
{
    // The alternatives cover 250-255, 200-249 and 0-199; the last one also takes forms such as
    // "007".
    static const QString v4Part = QStringLiteral("(?:25[0-5]|2[0-4][0-9]|[01]?[0-9]?[0-9])");
    static const QString v4 = QStringLiteral("(?:%1\\.){3}%1").arg(v4Part);
    static const QString h = QStringLiteral("[0-9a-fA-F]{1,4}");
    // %1 is the IPv4 pattern and %2 one group of hex digits. The first IPv6 branch has all eight
    // groups; the following ones place "::" at different positions and limit the groups around it.
    // The "%" before "[" is no arg placeholder and stays literal. \A and \z bind the whole text,
    // so a trailing line break does not pass.
    static const QRegularExpression re(QStringLiteral("\\A(?:%1"
                                                      "|(?:%2:){7}%2"
                                                      "|(?:%2:){1,7}:"
                                                      "|(?:%2:){1,6}:%2"
                                                      "|(?:%2:){1,5}(?::%2){1,2}"
                                                      "|(?:%2:){1,4}(?::%2){1,3}"
                                                      "|(?:%2:){1,3}(?::%2){1,4}"
                                                      "|(?:%2:){1,2}(?::%2){1,5}"
                                                      "|%2:(?::%2){1,6}"
                                                      "|:(?:(?::%2){1,7}|:)"
                                                      "|fe80:(?::[0-9a-fA-F]{0,4}){0,4}%[0-9a-zA-Z]+"
                                                      "|::(?:ffff(?::0{1,4})?:)?%1"
                                                      "|(?:%2:){1,4}:%1"
                                                      ")\\z")
                                           .arg(v4, h));
    return re.match(s).hasMatch();
}

bool NullableStringExtension::isNullOrEmpty(const std::optional<QString>& s)
{
    return !s || s->isEmpty();
}
bool NullableStringExtension::isNotNullOrEmpty(const std::optional<QString>& s)
{
    return s && !s->isEmpty();
}
