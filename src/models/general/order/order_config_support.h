#pragma once

#include <optional>

// What the order records read from the applied store configuration and the catalogue caches.
namespace order_config {

struct TipBase {
    bool isTipBeforeTax = false;
    bool isTipAfterOrderDiscount = false;
};
// The store's tips setting; no value before a configuration with one is applied.
std::optional<TipBase> tipBase();
// The configuration's pickup screen is in use; false before a configuration is applied.
bool usesPickupScreen();
// The menu item is an open item (its typed name is shown). Throws when the menu-item cache has
// not been built.
bool isOpenItem(int menuItemId);

}  // namespace order_config
