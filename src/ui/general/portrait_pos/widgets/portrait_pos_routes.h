#pragma once

// The handheld's routes as its pages and widgets reach them: the arguments records of the pages
// that take arguments and the route objects that carry them. Records a page cannot do without
// are marked "must be given": their routes are opened only with a route object. The route table
// itself is in route_config.

#include <functional>
#include <optional>

#include <QList>
#include <QString>

#include "constants/staff_permission.h"
#include "ui/shell/router.h"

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

namespace handposroute {
inline const QString kMain = QStringLiteral("/");
inline const QString kHome = QStringLiteral("/home");
inline const QString kLogin = QStringLiteral("/login");
inline const QString kPin = QStringLiteral("/password");
inline const QString kGuestNumInput = QStringLiteral("/guest-num-input");
inline const QString kTakingOrder = QStringLiteral("/taking-order");
inline const QString kSetting = QStringLiteral("/setting");
inline const QString kTakingOrderName = QStringLiteral("PortraitPosTakingOrderRoute");
}  // namespace handposroute
