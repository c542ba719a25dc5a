#pragma once

// What the counter POS frame does on the way out of the order pages.

#include <functional>

#include "platform/provider/provider.h"

class ProviderContainer;
class Router;

// While a payment or a card-terminal operation runs (the payment pages set it), an auto-logout
// that falls due waits for its end.
extern const StateProvider<bool> deviceOperationRunningProvider;
// Gives back the order this terminal holds (the order notifier's forced unlock, not awaited).
// Auto-logout and reload call it before they navigate home; tests replace it.
extern const StateProvider<std::function<void()>> releaseHeldOrderProvider;

namespace posframe {

// Gives back the order this terminal holds; nothing waits for it.
void releaseHeldOrder(ProviderContainer& container, bool forceUnlock);
// The route directly below the top of the stack has this path.
bool pathBelowTopIs(const Router& router, const char* path);
// Some route of the stack has this path.
bool stackHasPath(const Router& router, const char* path);

}  // namespace posframe
