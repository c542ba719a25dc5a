/*
 * Plain value records for stock articles and for the compositions built from them. A Composition
 * holds its names and its Components by value, and a Component may embed a whole InventoryItem
 * with its cost rows. Scalars are optional, so an absent value stays distinct from zero, false or
 * empty text, while a list can only be empty.
 */
#pragma once

// Inventory articles and compositions of the store configuration; carried and written back
// unchanged.

#include <optional>

#include <QList>
#include <QString>

#include "models/record.h"

struct InventoryItemCostPrice {
    std::optional<int> id;
    std::optional<double> stockUnitCost;
    std::optional<double> saleUnitCost;
    std::optional<double> currentStockQty;
    std::optional<double> currentSaleQty;
    std::optional<QString> branchID;
    std::optional<int> inventoryItemID;
    std::optional<double> lowStockQty;
    std::optional<double> maxStockQty;
    std::optional<double> targetStockQty;
    std::optional<double> actualStockQty;
    std::optional<bool> isAlert;
    std::optional<double> lastReportedDamaged;
    // Compares member by member, and doubles exactly. Two absent values are equal, but an absent
    // quantity differs from a quantity of 0.
    bool operator==(const InventoryItemCostPrice&) const = default;
    KV_RECORD_DECL(InventoryItemCostPrice)
};

struct InventoryItem {
    std::optional<int> id;
    std::optional<QString> barcode;
    std::optional<QString> itemCode;
    std::optional<double> saleToStockUnitRatio;
    std::optional<QString> stockUnitType;
    std::optional<QString> saleUnitType;
    std::optional<bool> isDeleted;
    std::optional<QString> companyID;
    std::optional<QString> branchID;
    std::optional<int> vendorID;
    std::optional<int> inventoryGroupID;
    std::optional<int> menuItemID;
    std::optional<int> orderIndex;
    QList<InventoryItemCostPrice> costPriceList;
    bool operator==(const InventoryItem&) const = default;
    KV_RECORD_DECL(InventoryItem)
};

// The cost hangs on a component and a variant together, so one component can carry several rows in
// its costUnits list.
struct ComponentCostUnit {
    std::optional<int> componentId;
    std::optional<int> variantId;
    std::optional<double> costUnit;
    bool operator==(const ComponentCostUnit&) const = default;
    KV_RECORD_DECL(ComponentCostUnit)
};

struct Component {
    std::optional<int> id;
    std::optional<int> compositionID;
    std::optional<int> inventoryItemID;
    QList<ComponentCostUnit> costUnits;
    // An embedded copy, not a link: changing it leaves the copies in other components as they are,
    // and inventoryItemID is a separate value to be kept in step. InventoryItem has to be defined
    // above, since std::optional needs the complete type.
    std::optional<InventoryItem> inventoryItem;
    bool operator==(const Component&) const = default;
    KV_RECORD_DECL(Component)
};

struct CompositionName {
    std::optional<int> languageID;
    std::optional<int> compositionID;
    std::optional<QString> name;
    bool operator==(const CompositionName&) const = default;
    KV_RECORD_DECL(CompositionName)
};

struct Composition {
    std::optional<int> id;
    std::optional<QString> companyId;
    std::optional<int> compositionGroupID;
    std::optional<int> orderIndex;
    std::optional<QString> description;
    std::optional<int> menuItemID;
    std::optional<int> menuCategoryID;
    std::optional<bool> isDeleted;
    QList<CompositionName> nameList;
    QList<Component> componentList;
    bool operator==(const Composition&) const = default;
    KV_RECORD_DECL(Composition)
};
