#include "utils/bounded_text.h"

#include <cstring>

namespace {

bool digitLike(QChar c)
{
    return c.isDigit() || c == u' ' || c == u'-';
}

QString cut(QStringView text, int limit, const QString& size)
{
    qsizetype end = qMin<qsizetype>(limit, text.size());
    if (end < text.size() && text[end].isDigit())
        while (end > 0 && digitLike(text[end - 1])) --end;
    if (end > 0 && text[end - 1].isHighSurrogate()) --end;
    return text.left(end).toString() + QStringLiteral("... (") + size + QLatin1Char(')');
}

}  // namespace

QString boundedText(QStringView text, int limit)
{
    if (text.size() <= limit) return text.toString();
    return cut(text, limit, QStringLiteral("%1 characters").arg(text.size()));
}

QString boundedText(const char* utf8, int limit)
{
    if (!utf8) return {};
    const std::size_t bytes = std::strlen(utf8);
    // A character is at most four bytes: the head decoded holds at least `limit` characters.
    const std::size_t head = std::min<std::size_t>(bytes, std::size_t(limit) * 4 + 4);
    const QString text = QString::fromUtf8(utf8, qsizetype(head));
    if (head == bytes && text.size() <= limit) return text;
    return cut(text, limit, QStringLiteral("%1 bytes").arg(bytes));
}

QString exceptionText(const std::exception& e)
{
    return boundedText(e.what());
}

std::string exceptionWhat(const std::exception& e)
{
    return exceptionText(e).toStdString();
}
