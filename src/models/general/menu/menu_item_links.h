#pragma once

// The rows that attach a menu item to its names, prices, taxes, kitchen printers, promotions,
// modifier groups and variant groups.

#include <optional>

#include <QList>
#include <QString>

#include "models/general/menu/catalogue_fwd.h"
#include "models/general/menu/modifier_group.h"
#include "models/general/menu/promotion.h"
#include "models/general/menu/record_refs.h"
#include "models/general/menu/tax.h"
#include "models/record.h"

struct Printer;

struct MenuItemName {
    std::optional<int> id;
    std::optional<int> menuItemID;
    int languageID = 0;
    QString localName;
    OptionalText onlineName;
    OptionalText shortName;
    std::optional<int> parentId;
    std::optional<int> orderIndex;
    bool operator==(const MenuItemName&) const = default;
    KV_RECORD_DECL(MenuItemName)
};

struct MenuItemPrice {
    std::optional<int> menuItemID;
    std::optional<int> orderTypeID;
    OptionalText variantIds;
    std::optional<double> designFee;
    std::optional<double> price;
    std::optional<int> parentMenuItemId;
    std::optional<int> parentOrderTypeId;
    OptionalText parentVariantIds;
    std::optional<bool> isDefault;

    // The variant named by "variantIds" when it holds one integer; none otherwise ("12,13").
    std::optional<int> variantId() const;

    bool operator==(const MenuItemPrice&) const = default;
    KV_RECORD_DECL(MenuItemPrice)
};

struct MenuItemTax {
    std::optional<int> menuItemId;
    std::optional<int> taxId;
    std::optional<int> parentMenuItemId;
    std::optional<int> parentTaxId;
    ValueBox<Tax> tax;  // rarely sent: boxed, so that a link without one stays small
    bool operator==(const MenuItemTax&) const = default;
    KV_RECORD_DECL(MenuItemTax)
};

// A kitchen printer of the item. Shared: compared by identity.
struct MenuItemPrinter {
    std::optional<int> menuItemID;
    OptionalText printerID;
    std::optional<int> parentMenuItemId;
    std::optional<int> parentPrinterId;
    ValueBox<Printer> printerMulti;
    KV_RECORD_DECL(MenuItemPrinter)
};

// A promotion of the item: the same record as a promotion's item link.
using MenuItemPromotion = PromotionMenuItem;

// A modifier group offered with the item. Shared: compared by identity.
struct MenuItemModifierGroup {
    std::optional<int> menuItemID;
    std::optional<int> modifierGroupID;
    std::optional<int> orderIndex;
    std::optional<int> parentMenuItemId;
    std::optional<int> parentModifierGroupId;
    MenuItemPtr menuItem;
    ValueBox<ModifierGroup> modifierGroup;  // filled by linking: the links to one group share it
    KV_RECORD_DECL(MenuItemModifierGroup)
};

// A variant group of the item. Shared: compared by identity.
struct MenuItemVariantGroup {
    std::optional<int> menuItemID;
    int variantGroupID = 0;
    std::optional<int> orderIndex;
    std::optional<int> parentMenuItemId;
    std::optional<int> parentVariantGroupId;
    MenuItemPtr menuItem;
    VariantGroupPtr variantGroup;
    KV_RECORD_DECL(MenuItemVariantGroup)
};
