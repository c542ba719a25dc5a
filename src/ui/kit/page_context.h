#pragma once

#include "platform/provider/provider.h"
#include "services/theme/theme_utils.h"

class OverlayHost;
class Router;

// What a page or an overlay of a role window reaches: the window's providers, its router and its
// overlay host. All three live as long as the window.
struct PageContext {
    ProviderContainer* container = nullptr;
    Router* router = nullptr;
    OverlayHost* overlays = nullptr;
};

// The role's look; the role root keeps it current (the counter POS follows the store's theme
// colour), pages redraw when it changes.
extern const StateProvider<AppTheme> appThemeProvider;
