#pragma once

// Helpers for the route tables: the text form of their arguments records
// ("DineInRouteArgs{floorType: dinein, key: null}"), the route requests they travel in, and the
// page factories of a table.

#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <utility>

#include <QList>
#include <QString>

#include "constants/enum_names.h"
#include "ui/kit/page.h"
#include "ui/shell/router.h"

namespace route_args {

QString text(const QString& value);
QString text(const std::optional<QString>& value);
QString text(double value);
QString text(const std::optional<double>& value);
QString text(bool value);
QString text(const std::optional<bool>& value);
QString text(int value);
QString text(const std::optional<int>& value);
// A record: its own text form.
template <class R>
requires requires(const R& r)
{
    r.toString();
}
QString text(const R& value)
{
    return value.toString();
}
// A vocabulary value: "StaffPermission.takeOrder".
template <class E>
requires requires
{
    EnumNames<E>::type;
}
QString text(E value)
{
    return enumText(value);
}
// An action: it has no text of its own.
template <class... Args>
QString text(const std::function<void(Args...)>& action)
{
    return action ? QStringLiteral("Closure") : QStringLiteral("null");
}
template <class T>
QString text(const std::shared_ptr<T>& value)
{
    return value ? text(*value) : QStringLiteral("null");
}
template <class T>
QString text(const QList<T>& values)
{
    QString s = QStringLiteral("[");
    for (qsizetype i = 0; i < values.size(); ++i) s += (i ? QStringLiteral(", ") : QString()) + text(values[i]);
    return s + QLatin1Char(']');
}
template <class T>
QString text(const std::optional<QList<T>>& values)
{
    return values ? text(*values) : QStringLiteral("null");
}

// "Name{field: value, ...}" in the order given.
QString record(const char* name, std::initializer_list<std::pair<const char*, QString>> fields);

// A request for the route named `routeName` carrying this arguments record.
template <class A>
RouteRequest request(const QString& routeName, A args)
{
    return RouteRequest::byName(routeName, std::make_shared<const A>(std::move(args)));
}

// A request whose record has one field given and the others at their defaults.
template <class A, class T, class V>
RouteRequest requestWith(const QString& routeName, T A::*field, V&& value)
{
    A args;
    args.*field = std::forward<V>(value);
    return request(routeName, std::move(args));
}

// A page built from the window alone.
template <class P>
PageFactory page()
{
    return [](const RouteInfo&, const PageContext& context) -> Page* { return new P(context); };
}

// A page built from the window and its arguments record, which must be given.
template <class P, class A>
PageFactory pageWith()
{
    return [](const RouteInfo& route, const PageContext& context) -> Page* {
        return new P(context, requireArgs<A>(route));
    };
}

}  // namespace route_args
