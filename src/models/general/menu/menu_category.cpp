/*
 * Binds MenuCategory to the record macros through a single field list.
 */
#include "models/general/menu/menu_category.h"

#include "models/general/menu/menu_item.h"
#include "models/record_impl.h"

// Only nameList and menuItems name a fallback, an empty list. Their members stay optional all the
// same, so code using a category has to check that they are present before walking them.
KV_RECORD(MenuCategory, KV_FIELD(id), KV_FIELD(parentId), KV_FIELD(isParent), KV_FIELD(companyID), KV_FIELD(branchID),
          KV_FIELD(salesCategoryID), KV_FIELD(icon), KV_FIELD(colorCode), KV_FIELD(menuItemSorting), KV_FIELD(active),
          KV_FIELD(isUsingSchedule), KV_FIELD(onlineVisible), KV_FIELD(localVisible), KV_FIELD(isNoPrinter),
          KV_FIELD(isFeature), KV_FIELD(isInventoryCategory), KV_FIELD(isUsingNote), KV_FIELD(isUsingPickUpDate),
          KV_FIELD(unicode), KV_FIELD(isDeleted), KV_FIELD(orderIndex), KV_FIELD(isForSelfOrder),
          KV_FIELD(showOnSalesReceipt), KV_FIELD(imageUrl), KV_FIELD(nameList).orElse(QList<MenuCategoryName>{}),
          KV_FIELD(menuItems).orElse(QList<MenuItemPtr>{}), KV_FIELD(imageID))
