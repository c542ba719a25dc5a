/*
 * Masks card and customer data in text bound for the log. redactLogText runs maskJsonFields, which
 * goes by key, and then maskCardNumbers, which goes by digit pattern and check digit;
 * redactLogPath and terminalAnswerExcerpt do masking of their own and finish with the same card
 * pass. Both passes walk their matches from left to right, with copied marking the end of the
 * input already written out, and return the text unchanged when nothing was masked.
 */
#include "utils/log_redaction.h"

#include <QRegularExpression>
#include <QSet>
#include <QStringList>

namespace {

// Keys of the payment, card-terminal, customer and order records whose values never reach a log.
const QSet<QString>& numberKeys()
{
    static const QSet<QString> keys{QStringLiteral("cardNum"), QStringLiteral("cardNumber"),
                                    QStringLiteral("giftCardNumber"), QStringLiteral("accountNumber")};
    return keys;
}

// Values under these keys turn into "***" whole, nested objects and arrays included, while the
// number keys keep four digits.
const QSet<QString>& hiddenKeys()
{
    static const QSet<QString> keys{
        QStringLiteral("expDate"),     QStringLiteral("nameOnCard"),    QStringLiteral("signature"),
        QStringLiteral("authCode"),    QStringLiteral("posPin"),        QStringLiteral("pin"),
        QStringLiteral("cvv"),         QStringLiteral("track1"),        QStringLiteral("track2"),
        QStringLiteral("email"),       QStringLiteral("customerEmail"), QStringLiteral("phone"),
        QStringLiteral("phoneNumber"), QStringLiteral("phoneNumbers"),  QStringLiteral("customerPhone"),
        QStringLiteral("address"),     QStringLiteral("addresses"),     QStringLiteral("customerAddress"),
        QStringLiteral("street"),      QStringLiteral("googleAPIKey"),
    };
    return keys;
}

// Takes the raw value, quotes and separators included: "6006-4912" gives ****4912.
QString lastFour(const QString& value)
{
    QString digits;
    for (QChar c : value)
        if (c.isDigit()) digits.append(c);
    return QStringLiteral("****") + digits.right(4);
}

// End (exclusive) of the JSON value starting at `pos`, or -1 when it is not one.
qsizetype skipJsonValue(const QString& s, qsizetype pos)
{
    const qsizetype n = s.size();
    if (pos >= n) return -1;
    const QChar first = s[pos];
    if (first == u'"') {
        for (qsizetype i = pos + 1; i < n; ++i) {
            // Steps over the escaped character, so an escaped quote does not end the text.
            if (s[i] == u'\\')
                ++i;
            else if (s[i] == u'"')
                return i + 1;
        }
        return n;  // an unterminated text hides the rest
    }
    if (first == u'{' || first == u'[') {
        int depth = 0;
        for (qsizetype i = pos; i < n; ++i) {
            const QChar c = s[i];
            if (c == u'"') {
                // Skipping a whole text keeps a brace inside it out of depth; the -1 makes up for
                // the loop's ++i.
                i = skipJsonValue(s, i) - 1;
                if (i < 0) return n;
            } else if (c == u'{' || c == u'[') {
                ++depth;
            } else if (c == u'}' || c == u']') {
                if (--depth == 0) return i + 1;
            }
        }
        return n;
    }
    qsizetype i = pos;
    while (i < n && s[i] != u',' && s[i] != u'}' && s[i] != u']' && !s[i].isSpace()) ++i;
    // A bare value ends before a comma, closing bracket or space; when nothing stands there the
    // result is -1 and maskJsonFields leaves the field alone.
    return i == pos ? -1 : i;
}

QString maskJsonFields(const QString& text)
{
    static const QRegularExpression keyPattern(QStringLiteral(R"re("([A-Za-z0-9_]+)"\s*:\s*)re"));
    QString out;
    qsizetype copied = 0;
    auto it = keyPattern.globalMatch(text);
    while (it.hasNext()) {
        const auto m = it.next();
        if (m.capturedStart() < copied) continue;  // inside a value already masked
        const QString key = m.captured(1);
        const bool number = numberKeys().contains(key);
        if (!number && !hiddenKeys().contains(key)) continue;
        const qsizetype valueStart = m.capturedEnd();
        const qsizetype valueEnd = skipJsonValue(text, valueStart);
        if (valueEnd < 0) continue;
        const QString value = text.mid(valueStart, valueEnd - valueStart);
        if (value == QStringLiteral("null")) continue;
        out += text.mid(copied, valueStart - copied);
        // The mask is written as a JSON string whatever the value was: "pin":1234 becomes
        // "pin":"***" and "cardNum":60064912 becomes "cardNum":"****4912".
        out += QLatin1Char('"') + (number ? lastFour(value) : QStringLiteral("***")) + QLatin1Char('"');
        copied = valueEnd;
    }
    if (copied == 0) return text;
    out += text.mid(copied);
    return out;
}

// Works back from the last digit, doubling every second one and taking 9 off a result above 9: 59
// gives 9 + (10 - 9) = 10 and passes. Needs digits only, since digitValue is -1 for other
// characters.
bool passesLuhn(const QString& digits)
{
    int sum = 0;
    bool twice = false;
    for (qsizetype i = digits.size() - 1; i >= 0; --i) {
        int d = digits[i].digitValue();
        if (twice && (d *= 2) > 9) d -= 9;
        sum += d;
        twice = !twice;
    }
    return sum % 10 == 0;
}

// Card numbers written in free text: 13 to 19 digits (groups may be split by a space or a dash),
// of a card scheme's first digit, passing the check digit. A digit run inside a word or a
// hexadecimal identifier (a job id, a UUID) is not a card number.
QString maskCardNumbers(const QString& text)
{
    // Two digits and 11 to 17 more make the 13 to 19. The lookarounds refuse a letter or digit
    // next to the run, and a hexadecimal digit across a dash, as between the groups of a UUID.
    static const QRegularExpression pan(QStringLiteral(
        R"re((?<![0-9A-Za-z])(?<![0-9A-Fa-f]-)[3-6][0-9](?:[ -]?[0-9]){11,17}(?![0-9A-Za-z])(?!-[0-9A-Fa-f]))re"));
    QString out;
    qsizetype copied = 0;
    auto it = pan.globalMatch(text);
    while (it.hasNext()) {
        const auto m = it.next();
        QString digits = m.captured(0);
        digits.remove(QLatin1Char(' ')).remove(QLatin1Char('-'));
        // copied does not move here, so a refused number goes out unchanged with the next piece.
        if (digits.size() < 13 || digits.size() > 19 || !passesLuhn(digits)) continue;
        out += text.mid(copied, m.capturedStart() - copied) + lastFour(digits);
        copied = m.capturedEnd();
    }
    if (copied == 0) return text;
    return out + text.mid(copied);
}

}  // namespace

QString redactLogText(const QString& text)
{
    return maskCardNumbers(maskJsonFields(text));
}

QString redactLogPath(const QString& path)
{
    QStringList segments = path.split(QLatin1Char('/'));
    for (qsizetype i = 0; i + 2 < segments.size(); ++i)
        if (segments[i] == QLatin1String("gift-cards")) segments[i + 2] = lastFour(segments[i + 2]);
    return maskCardNumbers(segments.join(QLatin1Char('/')));
}

QString shortLogText(const QString& text, int limit)
{
    // Folding first keeps runs of spaces from using up the limit: with limit 5, "ab   cdef"
    // becomes "ab cdef" and then "ab cd...".
    QString s = text.simplified();
    if (s.size() > limit) s = s.left(limit) + QStringLiteral("...");
    return s;
}

QString terminalAnswerExcerpt(const QByteArray& body)
{
    // Shared by the four patterns below, so a name added here is masked as an element, a pair and
    // a member. Matching respects case, hence both expDate and ExpDate.
    static const QString names = QStringLiteral(
        "Name|Sign|AuthCode|name|nameOnCard|signature|authCode|first4|bin|"
        "expirationDate|expDate|ExpDate|CardHolder|AcntFirst4");
    static const QRegularExpression element(QStringLiteral("<(%1)>.*?</\\1>").arg(names),
                                            QRegularExpression::DotMatchesEverythingOption);
    // The value runs to a comma, an opening angle bracket or an ampersand, spaces included:
    // "Name=A B,Code=1" becomes "Name=***,Code=1".
    static const QRegularExpression pair(QStringLiteral("\\b(%1)=[^,<&]*").arg(names));
    static const QRegularExpression member(
        QStringLiteral(R"re("(%1)"\s*:\s*("(?:[^"\\]|\\.)*"|[^,}\]\s]+))re").arg(names));
    static const QRegularExpression unclosed(QStringLiteral("<(%1)>(?!.*</\\1>).*$").arg(names),
                                             QRegularExpression::DotMatchesEverythingOption);
    QString text = QString::fromUtf8(body).simplified();
    text.replace(unclosed, QStringLiteral("<\\1>***"));  // an answer cut inside such an element
    text.replace(element, QStringLiteral("<\\1>***</\\1>"));
    text.replace(pair, QStringLiteral("\\1=***"));
    text.replace(member, QStringLiteral("\"\\1\": \"***\""));
    return maskCardNumbers(shortLogText(text, 160));
}
