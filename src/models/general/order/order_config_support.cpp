#include "models/general/order/order_text_support.h"

#include "local_storage/local_storage_caches.h"
#include "models/general/menu/menu_item.h"

namespace order_config {

std::optional<TipBase> tipBase() { return std::nullopt; }

bool usesPickupScreen() { return false; }

bool isOpenItem(int menuItemId)
{
    const MenuItemPtr* item = LocalStorageCaches::menuItemMap().find(menuItemId);
    return item && *item && (*item)->isOpenItem;
}

}  // namespace order_config
