#include "ui/shell/route_args.h"

#include <QStringList>

namespace route_args {

namespace {
const QString kNull = QStringLiteral("null");
}

QString text(const QString& value)
{
    return value;
}
QString text(const std::optional<QString>& value)
{
    return value ? *value : kNull;
}
QString text(double value)
{
    // The shortest text that reads back as the same number, "12.5" or "3.0".
    QString s = QString::number(value, 'g', 17);
    const QString shortest = QString::number(value, 'g', 15);
    if (shortest.toDouble() == value) s = shortest;
    if (!s.contains(QLatin1Char('.')) && !s.contains(QLatin1Char('e'))) s += QStringLiteral(".0");
    return s;
}
QString text(const std::optional<double>& value)
{
    return value ? text(*value) : kNull;
}
QString text(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}
QString text(const std::optional<bool>& value)
{
    return value ? text(*value) : kNull;
}
QString text(int value)
{
    return QString::number(value);
}
QString text(const std::optional<int>& value)
{
    return value ? text(*value) : kNull;
}

QString record(const char* name, std::initializer_list<std::pair<const char*, QString>> fields)
{
    QStringList parts;
    for (const auto& [field, value] : fields) parts << QStringLiteral("%1: %2").arg(QLatin1String(field), value);
    return QLatin1String(name) + QLatin1Char('{') + parts.join(QStringLiteral(", ")) + QLatin1Char('}');
}

}  // namespace route_args
