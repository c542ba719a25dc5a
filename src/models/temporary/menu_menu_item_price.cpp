/*
 * Names the fields of a variant's price for the record macros, with the item header included for
 * menuItem.
 */
#include "models/temporary/menu_menu_item_price.h"

#include "models/general/menu/menu_item.h"
#include "models/record_impl.h"

KV_RECORD(MenuMenuItemPrice, KV_FIELD(menuId), KV_FIELD(menuCategoryId), KV_FIELD(menuItemId), KV_FIELD(variantId),
          KV_FIELD(price), KV_FIELD(menuItem), KV_FIELD(isDefault), KV_FIELD(isActived), KV_FIELD(enabled))
