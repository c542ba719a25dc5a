#include "ui/general/landscape_pos/widgets/landscape_pos_routes.h"

#include "ui/shell/route_args.h"

using route_args::record;
using route_args::text;

QString DineInRouteArgs::toString() const
{
    return record("DineInRouteArgs", {{"floorType", text(floorType)}, {"key", text(key)}});
}
QString DeviceRouteArgs::toString() const { return record("DeviceRouteArgs", {{"key", text(key)}}); }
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

RouteRequest DineInRoute(QString floorType)
{
    DineInRouteArgs args;
    args.floorType = std::move(floorType);
    return route_args::request(QStringLiteral("DineInRoute"), std::move(args));
}
RouteRequest CardPaymentRoute(CardOrder order)
{
    CardPaymentRouteArgs args;
    args.order = std::move(order);
    return route_args::request(QStringLiteral("CardPaymentRoute"), std::move(args));
}
RouteRequest OrderHistoryRoute(Customer customer)
{
    OrderHistoryRouteArgs args;
    args.customer = std::move(customer);
    return route_args::request(QStringLiteral("OrderHistoryRoute"), std::move(args));
}
RouteRequest CustomerFacingRoute(double paymentAmount)
{
    CustomerFacingRouteArgs args;
    args.paymentAmount = paymentAmount;
    return route_args::request(QStringLiteral("CustomerFacingRoute"), std::move(args));
}
RouteRequest CustomerInfoRoute(std::optional<QString> defaultOrderType)
{
    CustomerInfoRouteArgs args;
    args.defaultOrderType = std::move(defaultOrderType);
    return route_args::request(QStringLiteral("CustomerInfoRoute"), std::move(args));
}
RouteRequest OnlineOrderRoute(std::optional<QString> orderId)
{
    OnlineOrderRouteArgs args;
    args.orderId = std::move(orderId);
    return route_args::request(QStringLiteral("OnlineOrderRoute"), std::move(args));
}
RouteRequest CustomerRoute(std::optional<QString> customerPhoneNumber)
{
    CustomerRouteArgs args;
    args.customerPhoneNumber = std::move(customerPhoneNumber);
    return route_args::request(QStringLiteral("CustomerRoute"), std::move(args));
}
RouteRequest CardOrderMembershipRoute(std::optional<QString> customerId)
{
    CardOrderMembershipRouteArgs args;
    args.customerId = std::move(customerId);
    return route_args::request(QStringLiteral("CardOrderMembershipRoute"), std::move(args));
}
