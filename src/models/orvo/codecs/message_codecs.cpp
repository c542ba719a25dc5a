/*
 * Turns date-time text into DateTime values, trying the ISO reader first and the fixed US pattern
 * only when that fails.
 */
#include "models/orvo/codecs/message_codecs.h"

#include <QRegularExpression>

namespace kv {

std::optional<DateTime> parseUsDateTime(const QString& text, bool isUtc)
{
    static const QRegularExpression re(QStringLiteral(R"(^(\d{2})/(\d{2})/(\d{4}) (\d{2}):(\d{2}):(\d{2})$)"));
    const auto m = re.match(text);
    if (!m.hasMatch()) return std::nullopt;
    // The captures are reordered to year, month, day: "12/31/2024 23:59:58" passes 2024, 12, 31.
    // The pattern checks digit counts only, so a month of 13 still reaches fromParts.
    return DateTime::fromParts(m.captured(3).toInt(), m.captured(1).toInt(), m.captured(2).toInt(),
                               m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).toInt(), 0, 0, isUtc);
}

std::optional<DateTime> parseEitherDateTime(const QString& text, bool usFormIsUtc)
{
    if (auto iso = DateTime::parse(text)) return iso;
    return parseUsDateTime(text, usFormIsUtc);
}

}  // namespace kv
