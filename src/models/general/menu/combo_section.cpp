/*
 * Binds the combo records to their keys and answers questions about a combo's choices: which
 * prices are enabled, what self-ordering may show and which choice belongs to a menu item.
 * Self-order questions are passed on to the linked menu item, which may be missing.
 */
#include "models/general/menu/combo_section.h"

#include "models/general/menu/catalogue_codecs.h"
#include "models/general/menu/menu_item.h"
#include "models/general/menu/menu_item_links.h"
#include "models/general/menu/modifier_group.h"

KV_RECORD(ComboItemPrice, KV_FIELD(menuItemId), KV_FIELD(sectionId), KV_FIELD(variantName), KV_FIELD(variantId),
          KV_FIELD(price), KV_FIELD(orderIndex), KV_FIELD(enabled))

KV_RECORD(ComboItem, KV_FIELD(sectionId), KV_FIELD(menuItemId), KV_FIELD(price), KV_FIELD(prices), KV_FIELD(orderIndex),
          KV_FIELD(menuItem), KV_FIELD(isDefault), KV_FIELD(isOpenItem), KV_FIELD(isOpenPrice), KV_FIELD(useScale))

KV_RECORD(ComboSection, KV_FIELD(id), KV_FIELD(dollarId, "$id"), KV_FIELD(menuItemId), KV_FIELD(sectionName),
          KV_FIELD(sectionDescription), KV_FIELD(minSelections), KV_FIELD(maxSelections), KV_FIELD(allowSameOption),
          KV_FIELD(orderIndex), KV_FIELD(items))

QList<ComboItemPrice> ComboItem::getEnabledPrices() const
{
    // Collects copies in their stored order, so changing the result leaves prices as they were.
    QList<ComboItemPrice> out;
    for (const auto& p : prices)
        if (p.enabled == true) out.push_back(p);
    return out;
}

bool ComboItem::isAvailableInSelfOrder() const
{
    // The local shared pointer keeps the item alive for the whole call.
    const MenuItemPtr item = menuItem.get();
    // A choice with no linked item counts as available, and modifierGroupForSelfOrder then gives
    // it an empty list.
    if (!item) return true;
    return !item->hasDefaultOptionHiddenFromSelfOrder();
}

QList<MenuItemModifierGroupPtr> ComboItem::modifierGroupForSelfOrder() const
{
    const MenuItemPtr item = menuItem.get();
    return item ? item->modifierGroupForSelfOrder() : QList<MenuItemModifierGroupPtr>{};
}

QString ComboSection::getRequirementsString() const
{
    return selectionRequirementsText(minSelections, maxSelections);
}

ComboItemPtr ComboSection::getComboItem(int wanted) const
{
    // Null entries are skipped and the first match wins: with menu item ids 4, 7, 7 a search for 7
    // returns the second entry. The result is the stored object, so edits to it show in the
    // section.
    for (const auto& choice : items)
        if (choice && choice->menuItemId == wanted) return choice;
    // Callers must check for null before using the result.
    return nullptr;
}
