/*
 * Answers questions about tips, the pickup screen and open items from the current data and the
 * cached menu, with a fallback when the needed part is absent.
 */
#include "models/general/order/order_config_support.h"

#include "local_storage/local_storage_caches.h"
#include "models/general/menu/menu_item.h"
#include "models/orvo/current_data.h"
#include "models/orvo/data/data.h"

namespace order_config {

std::optional<TipBase> tipBase()
{
    const auto data = currentData();
    // No value keeps a missing tips setting apart from one whose two flags are both false.
    if (!data || !data->tipsSetting) return std::nullopt;
    return TipBase{data->tipsSetting->isTipBeforeTax, data->tipsSetting->isTipAfterOrderDiscount};
}

bool usesPickupScreen()
{
    const auto data = currentData();
    return data && data->pickupScreenSetting && data->pickupScreenSetting->usePickupScreen;
}

bool isOpenItem(int menuItemId)
{
    // The found entry and the pointer it holds are both tested; if either is null the item counts
    // as not open.
    const MenuItemPtr* item = LocalStorageCaches::menuItemMap().find(menuItemId);
    return item && *item && (*item)->isOpenItem;
}

}  // namespace order_config
