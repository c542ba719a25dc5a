#include "models/general/menu/menu_item_links.h"

#include "models/general/menu/catalogue_codecs.h"
#include "models/general/menu/menu_item.h"
#include "models/general/menu/variant_group.h"

#include "models/general/printer/printer.h"

KV_RECORD(MenuItemName,
          KV_FIELD(id, "id"),
          KV_FIELD(menuItemID, "menuItemID"),
          KV_FIELD(languageID, "languageID"),
          KV_FIELD(localName, "localName"),
          KV_FIELD(onlineName, "onlineName"),
          KV_FIELD(shortName, "shortName"),
          KV_FIELD(parentId, "parentId"),
          KV_FIELD(orderIndex, "orderIndex"))

KV_RECORD(MenuItemPrice,
          KV_FIELD(menuItemID, "menuItemID"),
          KV_FIELD(orderTypeID, "orderTypeID"),
          KV_FIELD(variantIds, "variantIds"),
          KV_FIELD(designFee, "designFee"),
          KV_FIELD(price, "price"),
          KV_FIELD(parentMenuItemId, "parentMenuItemId"),
          KV_FIELD(parentOrderTypeId, "parentOrderTypeId"),
          KV_FIELD(parentVariantIds, "parentVariantIds"),
          KV_FIELD(isDefault, "isDefault"))

KV_RECORD(MenuItemTax,
          KV_FIELD(menuItemId, "menuItemId"),
          KV_FIELD(taxId, "taxId"),
          KV_FIELD(parentMenuItemId, "parentMenuItemId"),
          KV_FIELD(parentTaxId, "parentTaxId"),
          KV_FIELD(tax, "tax"))

KV_RECORD(MenuItemPrinter,
          KV_FIELD(menuItemID, "menuItemID"),
          KV_FIELD(printerID, "printerID"),
          KV_FIELD(parentMenuItemId, "parentMenuItemId"),
          KV_FIELD(parentPrinterId, "parentPrinterId"),
          KV_FIELD(printerMulti, "printerMulti"))

KV_RECORD(MenuItemModifierGroup,
          KV_FIELD(menuItemID, "menuItemID"),
          KV_FIELD(modifierGroupID, "modifierGroupID"),
          KV_FIELD(orderIndex, "orderIndex"),
          KV_FIELD(parentMenuItemId, "parentMenuItemId"),
          KV_FIELD(parentModifierGroupId, "parentModifierGroupId"),
          KV_FIELD(menuItem, "menuItem"),
          KV_FIELD(modifierGroup, "modifierGroup"))

KV_RECORD(MenuItemVariantGroup,
          KV_FIELD(menuItemID, "menuItemID"),
          KV_FIELD(variantGroupID, "variantGroupID").required(),
          KV_FIELD(orderIndex, "orderIndex"),
          KV_FIELD(parentMenuItemId, "parentMenuItemId"),
          KV_FIELD(parentVariantGroupId, "parentVariantGroupId"),
          KV_FIELD(menuItem, "menuItem"),
          KV_FIELD(variantGroup, "variantGroup"))

std::optional<int> MenuItemPrice::variantId() const
{
    if (!variantIds) return std::nullopt;
    bool ok = false;
    const int v = variantIds->trimmed().toInt(&ok);
    return ok ? std::optional<int>(v) : std::nullopt;
}
