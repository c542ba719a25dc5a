#pragma once

#include <memory>
#include <optional>

#include "models/general/menu/catalogue_fwd.h"
#include "models/record.h"

// The price of one variant of an item inside a menu book. Shared: compared by identity.
struct MenuMenuItemPrice {
    std::optional<int> menuId;
    std::optional<int> menuCategoryId;
    std::optional<int> menuItemId;
    std::optional<int> variantId;
    std::optional<double> price;
    MenuItemPtr menuItem;
    std::optional<bool> isDefault;
    std::optional<bool> isActived;
    std::optional<bool> enabled;
    KV_RECORD_DECL(MenuMenuItemPrice)
};
