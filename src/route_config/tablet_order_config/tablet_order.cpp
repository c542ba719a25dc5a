#include "route_config/tablet_order_config/tablet_order.h"

#include "route_config/tablet_order_config/tablet_order_router.h"
#include "ui/kit/theme.h"

TabletOrder::TabletOrder(ProviderContainer* container, QWidget* parent)
    : RoleWindow(QStringLiteral("tablet_order"), kDesignSize, {}, container, parent)
{
    setObjectName(QStringLiteral("TabletOrder"));
    router().setRoutes(TabletOrderRouter::routes(this->container()));
    // The store's tablet colour comes with the table-side screens; until then the default look.
    const AppTheme look = ThemeUtils::themeData();
    setCurrentTheme(look);
    this->container().set(appThemeProvider, look);
}
