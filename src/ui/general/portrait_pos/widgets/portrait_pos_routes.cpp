/*
 * Builds the handheld's route requests: a builder puts its parameters into an arguments record,
 * and the request carries the route's name together with that record. The toString() overrides
 * render a record as its own name followed by its fields as pairs of name and text. No builder
 * here sets key, so it stays without a value.
 */
#include "ui/general/portrait_pos/widgets/portrait_pos_routes.h"

#include "ui/shell/route_args.h"

using route_args::record;
using route_args::requestWith;
using route_args::text;

QString PortraitPosPinRouteArgs::toString() const
{
    return record("PortraitPosPinRouteArgs", {{"key", text(key)},
                                              {"staffPermissions", text(staffPermissions)},
                                              {"callback", text(callback)},
                                              {"skipPopup", text(skipPopup)},
                                              {"showLanguage", text(showLanguage)}});
}
QString GuestNumInputRouteArgs::toString() const
{
    return record("GuestNumInputRouteArgs", {{"key", text(key)}, {"tableName", text(tableName)}});
}
QString PortraitPosTakingOrderRouteArgs::toString() const
{
    return record("PortraitPosTakingOrderRouteArgs", {{"key", text(key)}, {"showMenu", text(showMenu)}});
}
QString PortraitPosSpecialRequestRouteArgs::toString() const
{
    return record("PortraitPosSpecialRequestRouteArgs", {{"key", text(key)}, {"doneOnPress", text(doneOnPress)}});
}

RouteRequest PortraitPosPinRoute(QList<StaffPermission> staffPermissions, std::function<void()> callback,
                                 bool skipPopup, bool showLanguage)
{
    // This route has four fields to fill, so its record is built by hand; the routes below fill
    // one field each and name it to requestWith() by member pointer.
    PortraitPosPinRouteArgs args;
    args.staffPermissions = std::move(staffPermissions);
    args.callback = std::move(callback);
    args.skipPopup = skipPopup;
    args.showLanguage = showLanguage;
    return route_args::request(QStringLiteral("PortraitPosPinRoute"), std::move(args));
}
RouteRequest GuestNumInputRoute(QString tableName)
{
    return requestWith(QStringLiteral("GuestNumInputRoute"), &GuestNumInputRouteArgs::tableName, std::move(tableName));
}
RouteRequest PortraitPosTakingOrderRoute(bool showMenu)
{
    // The name is the shared constant, so code that compares route names can use the same one.
    return requestWith(handposroute::kTakingOrderName, &PortraitPosTakingOrderRouteArgs::showMenu, showMenu);
}
RouteRequest PortraitPosSpecialRequestRoute(std::function<void()> doneOnPress)
{
    return requestWith(QStringLiteral("PortraitPosSpecialRequestRoute"),
                       &PortraitPosSpecialRequestRouteArgs::doneOnPress, std::move(doneOnPress));
}
