#pragma once

// The handheld's routes: path → page, and the arguments records of the pages that take
// arguments. Records a page cannot do without are marked "must be given": their routes are
// opened only with a route object.

#include <functional>
#include <optional>
#include <vector>

#include <QList>
#include <QString>

#include "constants/staff_permission.h"
#include "ui/shell/router.h"

class ProviderContainer;

// Must be given.
struct PortraitPosPinRouteArgs final : RouteArgs {
    std::optional<QString> key;
    QList<StaffPermission> staffPermissions;
    std::function<void()> callback;
    bool skipPopup = false;
    bool showLanguage = false;
    QString toString() const override;
};
// Must be given.
struct GuestNumInputRouteArgs final : RouteArgs {
    std::optional<QString> key;
    QString tableName;
    QString toString() const override;
};
// Must be given.
struct PortraitPosTakingOrderRouteArgs final : RouteArgs {
    std::optional<QString> key;
    bool showMenu = false;
    QString toString() const override;
};
struct PortraitPosSpecialRequestRouteArgs final : RouteArgs {
    std::optional<QString> key;
    std::function<void()> doneOnPress;
    QString toString() const override;
};

// Route objects for the pages with arguments.
RouteRequest PortraitPosPinRoute(QList<StaffPermission> staffPermissions, std::function<void()> callback = {},
                                 bool skipPopup = false, bool showLanguage = false);
RouteRequest GuestNumInputRoute(QString tableName);
RouteRequest PortraitPosTakingOrderRoute(bool showMenu);
RouteRequest PortraitPosSpecialRequestRoute(std::function<void()> doneOnPress);

class PortraitPosRouter {
public:
    static std::vector<RouteEntry> routes(ProviderContainer& container);
};
