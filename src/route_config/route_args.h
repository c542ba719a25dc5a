#pragma once

// Helpers for the arguments records of the route tables: their text form
// ("DineInRouteArgs{floorType: dinein, key: null}") and the route requests they travel in.

#include <initializer_list>
#include <memory>
#include <optional>
#include <utility>

#include <QString>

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
    requires requires(const R& r) { r.toString(); }
QString text(const R& value)
{
    return value.toString();
}

// "Name{field: value, ...}" in the order given.
QString record(const char* name, std::initializer_list<std::pair<const char*, QString>> fields);

// A request for the route named `routeName` carrying this arguments record.
template <class A>
RouteRequest request(const QString& routeName, A args)
{
    return RouteRequest::byName(routeName, std::make_shared<const A>(std::move(args)));
}

}  // namespace route_args
