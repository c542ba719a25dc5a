#include "route_config/portrait_kiosk_config/portrait_kiosk.h"

#include "route_config/portrait_kiosk_config/portrait_kiosk_router.h"
#include "ui/kit/theme.h"

PortraitKiosk::PortraitKiosk(ProviderContainer* container, QWidget* parent)
    : RoleWindow(QStringLiteral("kiosk"), kDesignSize, {}, container, parent)
{
    setObjectName(QStringLiteral("PortraitKiosk"));
    router().setRoutes(PortraitKioskRouter::routes(this->container()));
    const AppTheme look = ThemeUtils::themeData();
    setCurrentTheme(look);
    this->container().set(appThemeProvider, look);
}
