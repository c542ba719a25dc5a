#include "ui/general/portrait_kiosk/widgets/portrait_kiosk_routes.h"

#include "ui/shell/route_args.h"

using route_args::record;
using route_args::requestWith;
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
    return requestWith(QStringLiteral("KioskCreditCardRoute"), &KioskCreditCardRouteArgs::selectedTip, selectedTip);
}
RouteRequest KioskSignatureRoute(double tipAmount)
{
    return requestWith(QStringLiteral("KioskSignatureRoute"), &KioskSignatureRouteArgs::tipAmount, tipAmount);
}
RouteRequest ComboItemOptionsRoute(ComboItem comboItem)
{
    return requestWith(QStringLiteral("ComboItemOptionsRoute"), &ComboItemOptionsRouteArgs::comboItem,
                       std::move(comboItem));
}
RouteRequest KioskModificationsRoute(std::optional<bool> isEditing)
{
    return requestWith(QStringLiteral("KioskModificationsRoute"), &KioskModificationsRouteArgs::isEditing, isEditing);
}
RouteRequest KioskTipInputRoute(std::optional<QString> type)
{
    return requestWith(QStringLiteral("KioskTipInputRoute"), &KioskTipInputRouteArgs::type, std::move(type));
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
    return requestWith(QStringLiteral("KioskMembershipRoute"), &KioskMembershipRouteArgs::orderType,
                       std::move(orderType));
}
