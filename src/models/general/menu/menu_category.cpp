#include "models/general/menu/menu_category.h"

#include "models/general/menu/menu_item.h"
#include "models/record_impl.h"

KV_RECORD(MenuCategory,
          KV_FIELD(id, "id"),
          KV_FIELD(parentId, "parentId"),
          KV_FIELD(isParent, "isParent"),
          KV_FIELD(companyID, "companyID"),
          KV_FIELD(branchID, "branchID"),
          KV_FIELD(salesCategoryID, "salesCategoryID"),
          KV_FIELD(icon, "icon"),
          KV_FIELD(colorCode, "colorCode"),
          KV_FIELD(menuItemSorting, "menuItemSorting"),
          KV_FIELD(active, "active"),
          KV_FIELD(isUsingSchedule, "isUsingSchedule"),
          KV_FIELD(onlineVisible, "onlineVisible"),
          KV_FIELD(localVisible, "localVisible"),
          KV_FIELD(isNoPrinter, "isNoPrinter"),
          KV_FIELD(isFeature, "isFeature"),
          KV_FIELD(isInventoryCategory, "isInventoryCategory"),
          KV_FIELD(isUsingNote, "isUsingNote"),
          KV_FIELD(isUsingPickUpDate, "isUsingPickUpDate"),
          KV_FIELD(unicode, "unicode"),
          KV_FIELD(isDeleted, "isDeleted"),
          KV_FIELD(orderIndex, "orderIndex"),
          KV_FIELD(isForSelfOrder, "isForSelfOrder"),
          KV_FIELD(showOnSalesReceipt, "showOnSalesReceipt"),
          KV_FIELD(imageUrl, "imageUrl"),
          KV_FIELD(nameList, "nameList").orElse(QList<MenuCategoryName>{}),
          KV_FIELD(menuItems, "menuItems").orElse(QList<MenuItemPtr>{}),
          KV_FIELD(imageID, "imageID"))
