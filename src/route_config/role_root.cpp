/*
 * Names the window, installs its routes and puts one theme in both the current theme and
 * appThemeProvider.
 */
#include "route_config/role_root.h"

#include "ui/kit/theme.h"
#include "ui/shell/role_window.h"

void setUpRoleRoot(RoleWindow& root, const QString& objectName, std::vector<RouteEntry> routes, const AppTheme& theme)
{
    root.setObjectName(objectName);
    root.router().setRoutes(std::move(routes));
    setCurrentTheme(theme);
    root.container().set(appThemeProvider, theme);
}
