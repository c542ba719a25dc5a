#pragma once

// The table-side tablet's route table (the classic pages and the e-menu) and the guard of the
// e-menu home. The arguments records and route objects are in the role's widgets.

#include <vector>

#include "ui/general/tablet_order/widgets/tablet_order_routes.h"
#include "ui/shell/router.h"

class ProviderContainer;

// Before the e-menu home is shown: outside staff ordering the configuration's "Self order" staff
// member is signed in (nobody when the store has none). Errors are only logged; the route is
// never stopped.
class EMV1HomePageGuard {
public:
    static bool onNavigation(ProviderContainer& container, const RouteInfo& route);
};

class TabletOrderRouter {
public:
    static std::vector<RouteEntry> routes(ProviderContainer& container);
};
