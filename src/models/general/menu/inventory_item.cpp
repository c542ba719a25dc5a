#include "models/general/menu/inventory_item.h"

#include "models/record_impl.h"

KV_RECORD(InventoryItemCostPrice,
          KV_FIELD(id, "id"),
          KV_FIELD(stockUnitCost, "stockUnitCost"),
          KV_FIELD(saleUnitCost, "saleUnitCost"),
          KV_FIELD(currentStockQty, "currentStockQty"),
          KV_FIELD(currentSaleQty, "currentSaleQty"),
          KV_FIELD(branchID, "branchID"),
          KV_FIELD(inventoryItemID, "inventoryItemID"),
          KV_FIELD(lowStockQty, "lowStockQty"),
          KV_FIELD(maxStockQty, "maxStockQty"),
          KV_FIELD(targetStockQty, "targetStockQty"),
          KV_FIELD(actualStockQty, "actualStockQty"),
          KV_FIELD(isAlert, "isAlert"),
          KV_FIELD(lastReportedDamaged, "lastReportedDamaged"))

KV_RECORD(InventoryItem,
          KV_FIELD(id, "id"),
          KV_FIELD(barcode, "barcode"),
          KV_FIELD(itemCode, "itemCode"),
          KV_FIELD(saleToStockUnitRatio, "saleToStockUnitRatio"),
          KV_FIELD(stockUnitType, "stockUnitType"),
          KV_FIELD(saleUnitType, "saleUnitType"),
          KV_FIELD(isDeleted, "isDeleted"),
          KV_FIELD(companyID, "companyID"),
          KV_FIELD(branchID, "branchID"),
          KV_FIELD(vendorID, "vendorID"),
          KV_FIELD(inventoryGroupID, "inventoryGroupID"),
          KV_FIELD(menuItemID, "menuItemID"),
          KV_FIELD(orderIndex, "orderIndex"),
          KV_FIELD(costPriceList, "costPriceList"))

KV_RECORD(ComponentCostUnit,
          KV_FIELD(componentId, "componentId"),
          KV_FIELD(variantId, "variantId"),
          KV_FIELD(costUnit, "costUnit"))

KV_RECORD(Component,
          KV_FIELD(id, "id"),
          KV_FIELD(compositionID, "compositionID"),
          KV_FIELD(inventoryItemID, "inventoryItemID"),
          KV_FIELD(costUnits, "costUnits"),
          KV_FIELD(inventoryItem, "inventoryItem"))

KV_RECORD(CompositionName,
          KV_FIELD(languageID, "languageID"),
          KV_FIELD(compositionID, "compositionID"),
          KV_FIELD(name, "name"))

KV_RECORD(Composition,
          KV_FIELD(id, "id"),
          KV_FIELD(companyId, "companyId"),
          KV_FIELD(compositionGroupID, "compositionGroupID"),
          KV_FIELD(orderIndex, "orderIndex"),
          KV_FIELD(description, "description"),
          KV_FIELD(menuItemID, "menuItemID"),
          KV_FIELD(menuCategoryID, "menuCategoryID"),
          KV_FIELD(isDeleted, "isDeleted"),
          KV_FIELD(nameList, "nameList"),
          KV_FIELD(componentList, "componentList"))
