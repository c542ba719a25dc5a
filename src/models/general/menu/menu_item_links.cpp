/*
 * Lists the JSON fields of each row that ties a menu item to a name, price, tax, printer, modifier
 * group or variant group, and reads the variant id out of a price row. Fields that few rows have
 * live in a separate part, extras or parents, yet stand in the same table as the row's own fields.
 */
#include "models/general/menu/menu_item_links.h"

#include "models/general/menu/catalogue_codecs.h"
#include "models/general/menu/menu_item.h"
#include "models/general/menu/variant_group.h"

#include "models/general/printer/printer.h"

// The order here is that of the keys, not of the struct members. A third argument, as in
// "parentTaxId", gives the key where it differs from the member's name, because several kinds of
// link share the member parentId.
KV_RECORD(MenuItemName, KV_FIELD(id), KV_FIELD(menuItemID), KV_FIELD(languageID), KV_FIELD(localName),
          KV_PART_FIELD(extras, onlineName), KV_FIELD(shortName), KV_PART_FIELD(extras, parentId), KV_FIELD(orderIndex))

KV_RECORD(MenuItemPrice, KV_FIELD(menuItemID), KV_FIELD(orderTypeID), KV_FIELD(variantIds),
          KV_PART_FIELD(extras, designFee), KV_FIELD(price), KV_PART_FIELD(extras, parentMenuItemId),
          KV_PART_FIELD(extras, parentOrderTypeId), KV_PART_FIELD(extras, parentVariantIds), KV_FIELD(isDefault))

KV_RECORD(MenuItemTax, KV_FIELD(menuItemId), KV_FIELD(taxId), KV_PART_FIELD(parents, parentMenuItemId),
          KV_PART_FIELD(parents, parentId, "parentTaxId"), KV_FIELD(tax))

KV_RECORD(MenuItemPrinter, KV_FIELD(menuItemID), KV_FIELD(printerID), KV_PART_FIELD(parents, parentMenuItemId),
          KV_PART_FIELD(parents, parentId, "parentPrinterId"), KV_FIELD(printerMulti))

KV_RECORD(MenuItemModifierGroup, KV_FIELD(menuItemID), KV_FIELD(modifierGroupID), KV_FIELD(orderIndex),
          KV_PART_FIELD(extras, parentMenuItemId), KV_PART_FIELD(extras, parentId, "parentModifierGroupId"),
          KV_PART_FIELD(extras, menuItem), KV_FIELD(modifierGroup))

KV_RECORD(MenuItemVariantGroup, KV_FIELD(menuItemID), KV_FIELD(variantGroupID).required(), KV_FIELD(orderIndex),
          KV_PART_FIELD(extras, parentMenuItemId), KV_PART_FIELD(extras, parentId, "parentVariantGroupId"),
          KV_PART_FIELD(extras, menuItem), KV_FIELD(variantGroup))

std::optional<int> MenuItemPrice::variantId() const
{
    if (!variantIds) return std::nullopt;
    bool ok = false;
    // toInt takes the whole text or fails, so " 12 " gives 12 and an empty text gives none.
    // Testing ok, not the number, keeps a real id 0 apart from the 0 returned on failure.
    const int v = variantIds->trimmed().toInt(&ok);
    return ok ? std::optional<int>(v) : std::nullopt;
}
