#include "utils/guest_text.h"

#include <QRegularExpression>

namespace guest_text {

std::optional<QString> shapedPhone(const QString& typed)
{
    static const QString mask = QStringLiteral("xxx-xxx-xxxx");
    // The mask places the dashes; the digits fill its "x" places.
    QString out;
    int at = 0;
    for (const QChar c : typed) {
        if (!c.isDigit() || c.unicode() >= 128) continue;
        while (at < mask.size() && mask[at] != QLatin1Char('x')) out.append(mask[at++]);
        if (at >= mask.size()) return std::nullopt;
        out.append(c);
        ++at;
    }
    return out;
}

QString fittedPhone(const QString& typed)
{
    QString digits;
    for (const QChar c : typed)
        if (c.isDigit() && c.unicode() < 128 && digits.size() < 10) digits += c;
    return shapedPhone(digits).value_or(QString());
}

QString phoneDigits(const QString& shaped)
{
    return QString(shaped).remove(QLatin1Char('-'));
}

bool isEmail(const QString& text)
{
    // "\w" as ASCII word characters: Qt's patterns would take any letter.
    static const QRegularExpression pattern(QStringLiteral(
        R"(^[A-Za-z0-9_]+([-+.][A-Za-z0-9_]+)*@[A-Za-z0-9_]+([-.][A-Za-z0-9_]+)*\.[A-Za-z0-9_]+([-.][A-Za-z0-9_]+)*$)"));
    return pattern.match(text).hasMatch();
}

}  // namespace guest_text
