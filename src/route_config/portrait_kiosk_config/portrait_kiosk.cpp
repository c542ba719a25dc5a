#include "route_config/portrait_kiosk_config/portrait_kiosk.h"

#include "route_config/overlay_ui_feedback.h"
#include "route_config/portrait_kiosk_config/portrait_kiosk_router.h"
#include "route_config/role_root.h"

PortraitKiosk::PortraitKiosk(ProviderContainer* container, QWidget* parent)
    : RoleWindow(Role::Kiosk, kDesignSize, {}, overlayUiFeedback, container, parent)
{
    setUpRoleRoot(*this, QStringLiteral("PortraitKiosk"), PortraitKioskRouter::routes(this->container()),
                  ThemeUtils::themeData());
}
