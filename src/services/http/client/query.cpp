#include "services/http/client/query.h"

#include <charconv>
#include <cmath>

#include <QUrl>

namespace http {

QString formatReal(double value)
{
    if (std::isnan(value)) return QStringLiteral("NaN");
    if (std::isinf(value)) return value > 0 ? QStringLiteral("Infinity") : QStringLiteral("-Infinity");
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, value);
    QString text = QString::fromLatin1(buf, int(res.ptr - buf));
    if (!text.contains(u'.') && !text.contains(u'e')) text += QStringLiteral(".0");
    return text;
}

QString formatQueryDateTime(const DateTime& v)
{
    QString text = QStringLiteral("%1-%2-%3 %4:%5:%6.%7")
                       .arg(v.year(), 4, 10, QChar(u'0'))
                       .arg(v.month(), 2, 10, QChar(u'0'))
                       .arg(v.day(), 2, 10, QChar(u'0'))
                       .arg(v.hour(), 2, 10, QChar(u'0'))
                       .arg(v.minute(), 2, 10, QChar(u'0'))
                       .arg(v.second(), 2, 10, QChar(u'0'))
                       .arg(v.millisecond(), 3, 10, QChar(u'0'));
    if (v.isUtc()) text += u'Z';
    return text;
}

QString pathSegment(const QString& segment)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(segment));
}

}  // namespace http

QString QueryValue::text() const
{
    struct Visitor {
        QString operator()(std::monostate) const { return {}; }
        QString operator()(const QString& s) const { return s; }
        QString operator()(qint64 v) const { return QString::number(v); }
        QString operator()(double v) const { return http::formatReal(v); }
        QString operator()(bool v) const { return v ? QStringLiteral("true") : QStringLiteral("false"); }
        QString operator()(const DateTime& v) const { return http::formatQueryDateTime(v); }
    };
    return std::visit(Visitor{}, m_value);
}

QByteArray QueryParams::encoded() const
{
    QByteArray out;
    for (const auto& [key, value] : m_items) {
        if (!out.isEmpty()) out += '&';
        out += QUrl::toPercentEncoding(key);
        if (value.isNull()) continue;
        out += '=';
        out += QUrl::toPercentEncoding(value.text());
    }
    return out;
}
