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
#include "models/record_part.h"

struct Printer;

// Rows and links are held by the tens of thousands: what few of them have is kept out of line.
struct MenuItemNameExtras {
    OptionalText onlineName;
    std::optional<int> parentId;
    bool operator==(const MenuItemNameExtras&) const = default;
};

struct MenuItemName {
    std::optional<int> id;
    std::optional<int> menuItemID;
    int languageID = 0;
    QString localName;
    OptionalText shortName;
    std::optional<int> orderIndex;
    RecordPart<MenuItemNameExtras> extras;
    bool operator==(const MenuItemName&) const = default;
    KV_RECORD_DECL(MenuItemName)
};

struct MenuItemPriceExtras {
    OptionalText parentVariantIds;
    std::optional<double> designFee;
    std::optional<int> parentMenuItemId;
    std::optional<int> parentOrderTypeId;
    bool operator==(const MenuItemPriceExtras&) const = default;
};

struct MenuItemPrice {
    std::optional<int> menuItemID;
    std::optional<int> orderTypeID;
    OptionalText variantIds;
    std::optional<double> price;
    RecordPart<MenuItemPriceExtras> extras;
    std::optional<bool> isDefault;

    // The variant named by "variantIds" when it holds one integer; none otherwise ("12,13").
    std::optional<int> variantId() const;

    bool operator==(const MenuItemPrice&) const = default;
    KV_RECORD_DECL(MenuItemPrice)
};

// The origin ids of a link copied from a parent store's catalogue.
struct ParentLinkIds {
    std::optional<int> parentMenuItemId;
    std::optional<int> parentId;  // the linked record's: written under the link's own key
    bool operator==(const ParentLinkIds&) const = default;
};

struct MenuItemTax {
    std::optional<int> menuItemId;
    std::optional<int> taxId;
    RecordPart<ParentLinkIds> parents;
    ValueBox<Tax> tax;  // rarely sent: boxed, so that a link without one stays small
    bool operator==(const MenuItemTax&) const = default;
    KV_RECORD_DECL(MenuItemTax)
};

// A kitchen printer of the item. Shared: compared by identity.
struct MenuItemPrinter {
    std::optional<int> menuItemID;
    OptionalText printerID;
    RecordPart<ParentLinkIds> parents;
    ValueBox<Printer> printerMulti;
    KV_RECORD_DECL(MenuItemPrinter)
};

// A promotion of the item: the same record as a promotion's item link.
using MenuItemPromotion = PromotionMenuItem;

// A modifier group offered with the item. Shared: compared by identity.
// A link's nested item, rarely sent, and its origin ids.
struct GroupLinkExtras {
    std::optional<int> parentMenuItemId;
    std::optional<int> parentId;  // the group's: written under the link's own key
    MenuItemPtr menuItem;
};

struct MenuItemModifierGroup {
    std::optional<int> menuItemID;
    std::optional<int> modifierGroupID;
    std::optional<int> orderIndex;
    RecordPart<GroupLinkExtras> extras;
    ValueBox<ModifierGroup> modifierGroup;  // filled by linking: the links to one group share it
    KV_RECORD_DECL(MenuItemModifierGroup)
};

// A variant group of the item. Shared: compared by identity.
struct MenuItemVariantGroup {
    std::optional<int> menuItemID;
    std::optional<int> orderIndex;
    int variantGroupID = 0;
    RecordPart<GroupLinkExtras> extras;
    VariantGroupPtr variantGroup;
    KV_RECORD_DECL(MenuItemVariantGroup)
};
