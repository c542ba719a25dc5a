#include "ui/general/portrait_kiosk/widgets/portrait_kiosk_routes.h"

#include "ui/shell/route_args.h"

using route_args::record;
using route_args::text;

QString KioskCreditCardRouteArgs::toString() const
{
    return record("KioskCreditCardRouteArgs", {{"key", text(key)}, {"selectedTip", text(selectedTip)}});
}
QString KioskSignatureRouteArgs::toString() const
{
    return record("KioskSignatureRouteArgs", {{"key", text(key)}, {"tipAmount", text(tipAmount)}});
}
QString ComboItemOptionsRouteArgs::toString() const
{
    return record("ComboItemOptionsRouteArgs", {{"key", text(key)}, {"comboItem", text(comboItem)}});
}
QString KioskModificationsRouteArgs::toString() const
{
    return record("KioskModificationsRouteArgs", {{"key", text(key)}, {"isEditing", text(isEditing)}});
}
QString KioskTipInputRouteArgs::toString() const
{
    return record("KioskTipInputRouteArgs", {{"key", text(key)}, {"type", text(type)}});
}
QString KioskReceiptOptionsRouteArgs::toString() const
{
    return record("KioskReceiptOptionsRouteArgs", {{"key", text(key)}, {"order", text(order)}, {"type", text(type)}});
}
QString KioskMembershipRouteArgs::toString() const
{
    return record("KioskMembershipRouteArgs", {{"key", text(key)}, {"orderType", text(orderType)}});
}

RouteRequest KioskCreditCardRoute(std::optional<double> selectedTip)
{
    KioskCreditCardRouteArgs args;
    args.selectedTip = selectedTip;
    return route_args::request(QStringLiteral("KioskCreditCardRoute"), std::move(args));
}
RouteRequest KioskSignatureRoute(double tipAmount)
{
    KioskSignatureRouteArgs args;
    args.tipAmount = tipAmount;
    return route_args::request(QStringLiteral("KioskSignatureRoute"), std::move(args));
}
RouteRequest ComboItemOptionsRoute(ComboItem comboItem)
{
    ComboItemOptionsRouteArgs args;
    args.comboItem = std::move(comboItem);
    return route_args::request(QStringLiteral("ComboItemOptionsRoute"), std::move(args));
}
RouteRequest KioskModificationsRoute(std::optional<bool> isEditing)
{
    KioskModificationsRouteArgs args;
    args.isEditing = isEditing;
    return route_args::request(QStringLiteral("KioskModificationsRoute"), std::move(args));
}
RouteRequest KioskTipInputRoute(std::optional<QString> type)
{
    KioskTipInputRouteArgs args;
    args.type = std::move(type);
    return route_args::request(QStringLiteral("KioskTipInputRoute"), std::move(args));
}
RouteRequest KioskReceiptOptionsRoute(Order order, QString type)
{
    KioskReceiptOptionsRouteArgs args;
    args.order = std::move(order);
    args.type = std::move(type);
    return route_args::request(QStringLiteral("KioskReceiptOptionsRoute"), std::move(args));
}
RouteRequest KioskMembershipRoute(QString orderType)
{
    KioskMembershipRouteArgs args;
    args.orderType = std::move(orderType);
    return route_args::request(QStringLiteral("KioskMembershipRoute"), std::move(args));
}
