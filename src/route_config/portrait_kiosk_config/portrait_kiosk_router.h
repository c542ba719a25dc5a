#pragma once

// The self-order kiosk's route table: path → page. The arguments records and route objects its
// pages open routes with are in the role's widgets (portrait_kiosk_routes.h).

#include <vector>

#include "ui/general/portrait_kiosk/widgets/portrait_kiosk_routes.h"
#include "ui/shell/router.h"

class ProviderContainer;

class PortraitKioskRouter {
public:
    static std::vector<RouteEntry> routes(ProviderContainer& container);
};
