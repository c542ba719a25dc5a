#include "models/temporary/menu_menu_item_price.h"

#include "models/general/menu/menu_item.h"
#include "models/record_impl.h"

KV_RECORD(MenuMenuItemPrice,
          KV_FIELD(menuId, "menuId"),
          KV_FIELD(menuCategoryId, "menuCategoryId"),
          KV_FIELD(menuItemId, "menuItemId"),
          KV_FIELD(variantId, "variantId"),
          KV_FIELD(price, "price"),
          KV_FIELD(menuItem, "menuItem"),
          KV_FIELD(isDefault, "isDefault"),
          KV_FIELD(isActived, "isActived"),
          KV_FIELD(enabled, "enabled"))
