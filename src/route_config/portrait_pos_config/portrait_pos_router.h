#pragma once

// The handheld's route table: path → page. The arguments records and route objects of its pages
// are in the role's widgets (portrait_pos_routes.h).

#include <vector>

#include "ui/general/portrait_pos/widgets/portrait_pos_routes.h"
#include "ui/shell/router.h"

class ProviderContainer;

class PortraitPosRouter {
public:
    static std::vector<RouteEntry> routes(ProviderContainer& container);
};
