/*
 * Checks the length, then compares code units with '0' to '9', because QChar::isDigit() would also
 * accept other scripts' digits.
 */
#include "utils/string_utils.h"

QString StringUtils::formatPhoneNumber(const QString& text)
{
    if (text.size() != 10) return {};
    for (const QChar c : text)
        if (c.unicode() < u'0' || c.unicode() > u'9') return {};
    return text.left(3) + QLatin1Char('-') + text.mid(3, 3) + QLatin1Char('-') + text.mid(6);
}
