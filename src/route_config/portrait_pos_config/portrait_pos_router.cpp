#include "route_config/portrait_pos_config/portrait_pos_router.h"

#include "ui/shell/route_args.h"
#include "ui/general/portrait_pos/pages/portrait_pos_main_page.h"
#include "ui/shared_pages/login_page.h"
#include "ui/shared_pages/start_up_page.h"

using route_args::page;
using route_args::pendingWith;
using route_args::record;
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
    PortraitPosPinRouteArgs args;
    args.staffPermissions = std::move(staffPermissions);
    args.callback = std::move(callback);
    args.skipPopup = skipPopup;
    args.showLanguage = showLanguage;
    return route_args::request(QStringLiteral("PortraitPosPinRoute"), std::move(args));
}
RouteRequest GuestNumInputRoute(QString tableName)
{
    GuestNumInputRouteArgs args;
    args.tableName = std::move(tableName);
    return route_args::request(QStringLiteral("GuestNumInputRoute"), std::move(args));
}
RouteRequest PortraitPosTakingOrderRoute(bool showMenu)
{
    PortraitPosTakingOrderRouteArgs args;
    args.showMenu = showMenu;
    return route_args::request(QStringLiteral("PortraitPosTakingOrderRoute"), std::move(args));
}
RouteRequest PortraitPosSpecialRequestRoute(std::function<void()> doneOnPress)
{
    PortraitPosSpecialRequestRouteArgs args;
    args.doneOnPress = std::move(doneOnPress);
    return route_args::request(QStringLiteral("PortraitPosSpecialRequestRoute"), std::move(args));
}

std::vector<RouteEntry> PortraitPosRouter::routes(ProviderContainer&)
{
    auto pending = pendingPage();
    return {
        {"/", "PortraitPosMainRoute", page<PortraitPosMainPage>(), {}, true},
        {"/home", "PortraitPosHomeRoute", pending, {}, false},
        {"/login", "LoginRoute", page<LoginPage>(), {}, false},
        {"/start-up", "StartUpRoute", page<StartUpPage>(), {}, false},
        {"/password", "PortraitPosPinRoute", pendingWith<PortraitPosPinRouteArgs>(), {}, false},
        {"/guest-num-input", "GuestNumInputRoute", pendingWith<GuestNumInputRouteArgs>(), {}, false},
        {"/taking-order", "PortraitPosTakingOrderRoute", pendingWith<PortraitPosTakingOrderRouteArgs>(), {}, false},
        {"/payment", "PortraitPosPaymentRoute", pending, {}, false},
        {"/special-request", "PortraitPosSpecialRequestRoute", pending, {}, false},
        {"/split-check", "PortraitPosSplitCheckRoute", pending, {}, false},
        {"/setting", "PortraitPosSettingRoute", pending, {}, false},
    };
}
