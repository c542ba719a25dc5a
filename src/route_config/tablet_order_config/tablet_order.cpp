#include "route_config/tablet_order_config/tablet_order.h"

#include "route_config/overlay_ui_feedback.h"
#include "route_config/role_root.h"
#include "route_config/tablet_order_config/tablet_order_router.h"

TabletOrder::TabletOrder(ProviderContainer* container, QWidget* parent)
    : RoleWindow(Role::TabletOrder, kDesignSize, {}, overlayUiFeedback, container, parent)
{
    // The store's tablet colour comes with the table-side screens; until then the default look.
    setUpRoleRoot(*this, QStringLiteral("TabletOrder"), TabletOrderRouter::routes(this->container()),
                  ThemeUtils::themeData());
}
