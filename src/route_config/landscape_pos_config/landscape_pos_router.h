#pragma once

// The counter POS role's route table: path → page, and the guard of the home route.

#include <vector>

#include "ui/general/landscape_pos/widgets/landscape_pos_routes.h"
#include "ui/shell/router.h"

class ProviderContainer;

// Before the home route is shown: with a branch chosen, signs the staff member out when the
// terminal's home setting asks for it and refreshes the last sync time. Never stops the route.
class MainPageGuard {
public:
    static bool onNavigation(ProviderContainer& container, const RouteInfo& route);
};

class LandscapePosRouter {
public:
    static std::vector<RouteEntry> routes(ProviderContainer& container);
};
