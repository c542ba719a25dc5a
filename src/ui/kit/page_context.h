#pragma once

#include "constants/role.h"
#include "platform/provider/provider.h"
#include "services/theme/theme_utils.h"

class OverlayHost;
class Router;

// What a page or an overlay of a role window reaches: the window's providers, its router, its
// overlay host (all three live as long as the window) and the role the window serves.
struct PageContext {
    ProviderContainer* container = nullptr;
    Router* router = nullptr;
    OverlayHost* overlays = nullptr;
    Role role = Role::None;
};

// The role's look; the role root keeps it current (the counter POS follows the store's theme
// colour), pages redraw when it changes.
extern const StateProvider<AppTheme> appThemeProvider;
