/*
 * Binds MenuItem to the record macros and answers questions about one item: its name in a
 * language, its printers, and its variants, modifier groups and combo sections. The methods walk
 * the item's own lists in stored order and change nothing. The self-order answers also serve
 * MenuMenuItem, which adds the item's own flag and the default combo choices.
 */
#include "models/general/menu/menu_item.h"

#include "models/general/menu/catalogue_codecs.h"
#include "models/general/menu/combo_section.h"
#include "models/general/menu/menu.h"
#include "models/general/menu/variant_group.h"
#include "models/temporary/menu_menu_item_price.h"

#include "models/general/printer/printer.h"

// Combo choices may lead back to the item that holds them, so writing is guarded.
KV_RECORD(MenuItem, KV_GUARDED, KV_FIELD(id), KV_FIELD(companyID), KV_FIELD(branchID), KV_FIELD(isParent),
          KV_PART_FIELD(extras, parentId), KV_FIELD(notes), KV_FIELD(description), KV_PART_FIELD(extras, onlineVisible),
          KV_FIELD(localVisible), KV_FIELD(isOpenItem), KV_FIELD(isOpenPrice), KV_FIELD(orderIndex),
          KV_FIELD(menuCategoryID), KV_PART_FIELD(extras, salesCategoryID), KV_FIELD(imageID), KV_FIELD(colorCode),
          KV_FIELD(defaultPrice), KV_PART_FIELD(extras, isUsingNote), KV_PART_FIELD(extras, isUsingPickUpDate),
          KV_PART_FIELD(extras, isMultiPrice), KV_PART_FIELD(extras, isUsingDesignFee), KV_PART_FIELD(extras, barcode),
          KV_PART_FIELD(extras, sku), KV_FIELD(active), KV_FIELD(isDeleted), KV_PART_FIELD(extras, inventoryType),
          KV_PART_FIELD(extras, isLinkedToCompostion), KV_FIELD(isForSelfOrder), KV_FIELD(useScale), KV_FIELD(unitType),
          KV_FIELD(isFullScreenModifiers), KV_FIELD(isSoldOut), KV_FIELD(nameList), KV_FIELD(modifierGroups),
          KV_FIELD(printers), KV_FIELD(image), KV_FIELD(variantGroups),
          KV_FIELD(promotionList).orElse(QList<MenuItemPromotion>{}), KV_FIELD(priceList),
          KV_FIELD(taxes).orElse(QList<MenuItemTax>{}), KV_FIELD(comboSections), KV_FIELD(type),
          KV_FIELD(isFoodStampItem), KV_FIELD(askForQuantity).orElse(false), KV_PART_FIELD(extras, menuBookItemPrices),
          KV_PART_FIELD(extras, menuBookItem))

QString MenuItem::getName(const PrinterLanguage& language, bool isShort) const
{
    return getName(language.languageID, isShort);
}

QString MenuItem::getName(int languageId, bool isShort) const
{
    for (const auto& row : nameList) {
        if (row.languageID != languageId) continue;
        // A short name that is present but empty is still returned; only an absent one falls back
        // to the local name.
        if (isShort && row.shortName) return *row.shortName;
        return row.localName;
    }
    // Reached only when no row has the language; names in other languages are not used instead.
    return QStringLiteral("Misc Item");
}

bool MenuItem::hasMatchingEnglishName(const QString& text) const
{
    // The first English row decides, and the comparison is exact, including upper and lower case.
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
    // A variant group counts just by being there, whereas a modifier group counts only if it
    // demands at least one selection.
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
        // The group's own flag wins when present: false hides the group even if its options are
        // offered. Without the flag, one option whose isSelfOrder tests true is enough, and a
        // group with no options is left out.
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
    // Only the first variant group is searched; ids from further groups are not found.
    if (variantGroups.isEmpty() || !variantGroups.first() || !variantGroups.first()->variantGroup) return {};
    QList<VariantItemPtr> out;
    // The result follows the order of the variant list, not of variantIds. Unknown ids are dropped
    // without notice, and an id given twice does not repeat its variant.
    for (const auto& variant : variantGroups.first()->variantGroup->variantList)
        if (variant && variantIds.contains(variant->id)) out.push_back(variant);
    return out;
}

ComboSectionPtr MenuItem::getComboSection(const QString& sectionId) const
{
    // A section without an id does not match, not even for an empty sectionId, because an absent
    // optional differs from a present empty text.
    for (const auto& section : comboSections)
        if (section && section->id == sectionId) return section;
    return nullptr;
}

bool MenuItem::hasDefaultOptionHiddenFromSelfOrder() const
{
    // One preselected option that self order cannot offer is enough for true. The group's own
    // isSelfOrder flag is not consulted, so a group that modifierGroupForSelfOrder leaves out can
    // still block the item.
    for (const auto& link : modifierGroups) {
        if (!link || !link->modifierGroup) continue;
        for (const auto& option : link->modifierGroup->modifierItems)
            if (option.isDefault == true && !option.isSelfOrder) return true;
    }
    return false;
}
