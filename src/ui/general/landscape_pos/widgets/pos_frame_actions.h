#pragma once

// What the counter POS frame does on the way out of the order pages.

class ProviderContainer;
class Router;

namespace posframe {

// Gives back the order this terminal holds; nothing waits for it.
void releaseHeldOrder(ProviderContainer& container, bool forceUnlock);
// The route directly below the top of the stack has this path.
bool pathBelowTopIs(const Router& router, const char* path);
// Some route of the stack has this path.
bool stackHasPath(const Router& router, const char* path);

}  // namespace posframe
