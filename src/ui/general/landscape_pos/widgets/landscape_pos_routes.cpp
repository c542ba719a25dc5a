/*
 * Builds the requests that open pages with arguments, and writes the argument records out as text.
 * Each route function gives a route name, a pointer to one member of the matching record and the
 * value for that member. No function here sets `key`, and a record's `toString` lists its fields
 * by name together with their values.
 */
#include "ui/general/landscape_pos/widgets/landscape_pos_routes.h"

#include "ui/shell/route_args.h"

using route_args::record;
using route_args::requestWith;
using route_args::text;

// The pairs are listed by hand in each of these methods, so a new member of a record appears in
// the text only once it is added here too.
QString DineInRouteArgs::toString() const
{
    return record("DineInRouteArgs", {{"floorType", text(floorType)}, {"key", text(key)}});
}
QString DeviceRouteArgs::toString() const
{
    return record("DeviceRouteArgs", {{"key", text(key)}});
}
QString CustomerRouteArgs::toString() const
{
    return record("CustomerRouteArgs", {{"key", text(key)}, {"customerPhoneNumber", text(customerPhoneNumber)}});
}
QString CardOrderMembershipRouteArgs::toString() const
{
    return record("CardOrderMembershipRouteArgs", {{"key", text(key)}, {"customerId", text(customerId)}});
}
QString CardPaymentRouteArgs::toString() const
{
    // The order comes before the key, as `floorType` does in the dine-in record; the other records
    // list the key first.
    return record("CardPaymentRouteArgs", {{"order", text(order)}, {"key", text(key)}});
}
QString CustomerInfoRouteArgs::toString() const
{
    return record("CustomerInfoRouteArgs", {{"key", text(key)}, {"defaultOrderType", text(defaultOrderType)}});
}
QString OnlineOrderRouteArgs::toString() const
{
    return record("OnlineOrderRouteArgs", {{"key", text(key)}, {"orderId", text(orderId)}});
}
QString OrderHistoryRouteArgs::toString() const
{
    return record("OrderHistoryRouteArgs", {{"key", text(key)}, {"customer", text(customer)}});
}
QString CustomerFacingRouteArgs::toString() const
{
    return record("CustomerFacingRouteArgs", {{"key", text(key)}, {"paymentAmount", text(paymentAmount)}});
}

// The member pointer ties the value to a field the compiler knows, but the route name is a plain
// string, so a misspelt one still compiles.
RouteRequest DineInRoute(QString floorType)
{
    return requestWith(QStringLiteral("DineInRoute"), &DineInRouteArgs::floorType, std::move(floorType));
}
// Taken by value and moved on, so a caller that passes a temporary does not pay for a copy of the
// order.
RouteRequest CardPaymentRoute(CardOrder order)
{
    return requestWith(QStringLiteral("CardPaymentRoute"), &CardPaymentRouteArgs::order, std::move(order));
}
RouteRequest OrderHistoryRoute(Customer customer)
{
    return requestWith(QStringLiteral("OrderHistoryRoute"), &OrderHistoryRouteArgs::customer, std::move(customer));
}
RouteRequest CustomerFacingRoute(double paymentAmount)
{
    return requestWith(QStringLiteral("CustomerFacingRoute"), &CustomerFacingRouteArgs::paymentAmount, paymentAmount);
}
// The optional is handed on unchanged, so no value and an empty string remain two different
// things.
RouteRequest CustomerInfoRoute(std::optional<QString> defaultOrderType)
{
    return requestWith(QStringLiteral("CustomerInfoRoute"), &CustomerInfoRouteArgs::defaultOrderType,
                       std::move(defaultOrderType));
}
RouteRequest OnlineOrderRoute(std::optional<QString> orderId)
{
    return requestWith(QStringLiteral("OnlineOrderRoute"), &OnlineOrderRouteArgs::orderId, std::move(orderId));
}
RouteRequest CustomerRoute(std::optional<QString> customerPhoneNumber)
{
    return requestWith(QStringLiteral("CustomerRoute"), &CustomerRouteArgs::customerPhoneNumber,
                       std::move(customerPhoneNumber));
}
RouteRequest CardOrderMembershipRoute(std::optional<QString> customerId)
{
    return requestWith(QStringLiteral("CardOrderMembershipRoute"), &CardOrderMembershipRouteArgs::customerId,
                       std::move(customerId));
}
