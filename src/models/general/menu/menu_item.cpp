#include "models/general/menu/menu_item.h"

#include "models/general/menu/catalogue_codecs.h"
#include "models/general/menu/combo_section.h"
#include "models/general/menu/menu.h"
#include "models/general/menu/variant_group.h"
#include "models/temporary/menu_menu_item_price.h"

#if __has_include("models/general/printer/printer_language.h")
#include "models/general/printer/printer_language.h"
#define KORVESSA_HAS_PRINTER_LANGUAGE 1
#endif

// Combo choices may lead back to the item that holds them, so writing is guarded.
KV_RECORD_GUARDED(MenuItem,
          KV_FIELD(id, "id"),
          KV_FIELD(companyID, "companyID"),
          KV_FIELD(branchID, "branchID"),
          KV_FIELD(isParent, "isParent"),
          KV_FIELD(parentId, "parentId"),
          KV_FIELD(notes, "notes"),
          KV_FIELD(description, "description"),
          KV_FIELD(onlineVisible, "onlineVisible"),
          KV_FIELD(localVisible, "localVisible"),
          KV_FIELD(isOpenItem, "isOpenItem"),
          KV_FIELD(isOpenPrice, "isOpenPrice"),
          KV_FIELD(orderIndex, "orderIndex"),
          KV_FIELD(menuCategoryID, "menuCategoryID"),
          KV_FIELD(salesCategoryID, "salesCategoryID"),
          KV_FIELD(imageID, "imageID"),
          KV_FIELD(colorCode, "colorCode"),
          KV_FIELD(defaultPrice, "defaultPrice"),
          KV_FIELD(isUsingNote, "isUsingNote"),
          KV_FIELD(isUsingPickUpDate, "isUsingPickUpDate"),
          KV_FIELD(isMultiPrice, "isMultiPrice"),
          KV_FIELD(isUsingDesignFee, "isUsingDesignFee"),
          KV_FIELD(barcode, "barcode"),
          KV_FIELD(sku, "sku"),
          KV_FIELD(active, "active"),
          KV_FIELD(isDeleted, "isDeleted"),
          KV_FIELD(inventoryType, "inventoryType"),
          KV_FIELD(isLinkedToCompostion, "isLinkedToCompostion"),
          KV_FIELD(isForSelfOrder, "isForSelfOrder"),
          KV_FIELD(useScale, "useScale"),
          KV_FIELD(unitType, "unitType"),
          KV_FIELD(isFullScreenModifiers, "isFullScreenModifiers"),
          KV_FIELD(isSoldOut, "isSoldOut"),
          KV_FIELD(nameList, "nameList"),
          KV_FIELD(modifierGroups, "modifierGroups"),
          KV_FIELD(printers, "printers"),
          KV_FIELD(image, "image"),
          KV_FIELD(variantGroups, "variantGroups"),
          KV_FIELD(promotionList, "promotionList").orElse(QList<MenuItemPromotion>{}),
          KV_FIELD(priceList, "priceList"),
          KV_FIELD(taxes, "taxes").orElse(QList<MenuItemTax>{}),
          KV_FIELD(comboSections, "comboSections"),
          KV_FIELD(type, "type"),
          KV_FIELD(isFoodStampItem, "isFoodStampItem"),
          KV_FIELD(askForQuantity, "askForQuantity").orElse(false),
          KV_FIELD(menuBookItemPrices, "menuBookItemPrices"),
          KV_FIELD(menuBookItem, "menuBookItem"))

#ifdef KORVESSA_HAS_PRINTER_LANGUAGE
QString MenuItem::getName(const PrinterLanguage& language, bool isShort) const
{
    return getName(language.languageID, isShort);
}
#endif

QString MenuItem::getName(int languageId, bool isShort) const
{
    for (const auto& row : nameList) {
        if (row.languageID != languageId) continue;
        if (isShort && row.shortName) return *row.shortName;
        return row.localName;
    }
    return QStringLiteral("Misc Item");
}

bool MenuItem::hasMatchingEnglishName(const QString& text) const
{
    for (const auto& row : nameList)
        if (row.languageID == 1) return row.localName == text;
    return false;
}

bool MenuItem::hasPrinter(const QString& printerId) const
{
    for (const auto& link : printers)
        if (link && link->printerID == printerId) return true;
    return false;
}

bool MenuItem::hasVariantsOrRequiredModifiers() const
{
    if (!variantGroups.isEmpty()) return true;
    for (const auto& link : modifierGroups)
        if (link && link->modifierGroup && link->modifierGroup->minSelections > 0) return true;
    return false;
}

QList<MenuItemModifierGroupPtr> MenuItem::modifierGroupForSelfOrder() const
{
    QList<MenuItemModifierGroupPtr> out;
    for (const auto& link : modifierGroups) {
        if (!link || !link->modifierGroup) continue;
        const ModifierGroup& group = *link->modifierGroup;
        bool passes = false;
        if (group.isSelfOrder) {
            passes = *group.isSelfOrder;
        } else {
            for (const auto& option : group.modifierItems)
                if (option.isSelfOrder) passes = true;
        }
        if (passes) out.push_back(link);
    }
    return out;
}

QList<VariantItemPtr> MenuItem::getVariantItems(const QList<int>& variantIds) const
{
    if (variantGroups.isEmpty() || !variantGroups.first() || !variantGroups.first()->variantGroup) return {};
    QList<VariantItemPtr> out;
    for (const auto& variant : variantGroups.first()->variantGroup->variantList)
        if (variant && variantIds.contains(variant->id)) out.push_back(variant);
    return out;
}

ComboSectionPtr MenuItem::getComboSection(const QString& sectionId) const
{
    for (const auto& section : comboSections)
        if (section && section->id == sectionId) return section;
    return nullptr;
}

bool MenuItem::hasDefaultOptionHiddenFromSelfOrder() const
{
    for (const auto& link : modifierGroups) {
        if (!link || !link->modifierGroup) continue;
        for (const auto& option : link->modifierGroup->modifierItems)
            if (option.isDefault == true && !option.isSelfOrder) return true;
    }
    return false;
}
