/*
 * Binds the inventory structs to the record macros, one field list for each struct. The lists
 * match the declarations in the header member for member, and a nested struct such as
 * ComponentCostUnit goes through a list of its own.
 */
#include "models/general/menu/inventory_item.h"

#include "models/record_impl.h"

// No field in these lists is marked required or given a fallback. A member added to a struct has
// to be added here as well, or it takes part in equality but not in the record.
KV_RECORD(InventoryItemCostPrice, KV_FIELD(id), KV_FIELD(stockUnitCost), KV_FIELD(saleUnitCost),
          KV_FIELD(currentStockQty), KV_FIELD(currentSaleQty), KV_FIELD(branchID), KV_FIELD(inventoryItemID),
          KV_FIELD(lowStockQty), KV_FIELD(maxStockQty), KV_FIELD(targetStockQty), KV_FIELD(actualStockQty),
          KV_FIELD(isAlert), KV_FIELD(lastReportedDamaged))

KV_RECORD(InventoryItem, KV_FIELD(id), KV_FIELD(barcode), KV_FIELD(itemCode), KV_FIELD(saleToStockUnitRatio),
          KV_FIELD(stockUnitType), KV_FIELD(saleUnitType), KV_FIELD(isDeleted), KV_FIELD(companyID), KV_FIELD(branchID),
          KV_FIELD(vendorID), KV_FIELD(inventoryGroupID), KV_FIELD(menuItemID), KV_FIELD(orderIndex),
          KV_FIELD(costPriceList))

KV_RECORD(ComponentCostUnit, KV_FIELD(componentId), KV_FIELD(variantId), KV_FIELD(costUnit))

KV_RECORD(Component, KV_FIELD(id), KV_FIELD(compositionID), KV_FIELD(inventoryItemID), KV_FIELD(costUnits),
          KV_FIELD(inventoryItem))

KV_RECORD(CompositionName, KV_FIELD(languageID), KV_FIELD(compositionID), KV_FIELD(name))

KV_RECORD(Composition, KV_FIELD(id), KV_FIELD(companyId), KV_FIELD(compositionGroupID), KV_FIELD(orderIndex),
          KV_FIELD(description), KV_FIELD(menuItemID), KV_FIELD(menuCategoryID), KV_FIELD(isDeleted),
          KV_FIELD(nameList), KV_FIELD(componentList))
