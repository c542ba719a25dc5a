/*
 * Finds the selected entry that the modifier panels act on and gathers what they show for it.
 * _modifierTarget picks the entry from the selection; ModifierSubject::of then copies its line or
 * combo choice out of the order and looks up the items in the store. Since these are copies, the
 * subject can still be read after the order has been replaced.
 */
#include "ui/general/landscape_pos/pages/taking_order_page/widgets/modifier_target.h"

#include "constants/order_actions.h"
#include "models/general/menu/combo_section.h"
#include "models/general/menu/menu.h"
#include "models/general/menu/menu_item.h"
#include "models/orvo/store_snapshot.h"
#include "models/temporary/menu_menu_item_price.h"
#include "services/flows/item_choices.h"
#include "services/orvo/store_snapshot_provider.h"

namespace {
MenuItemPtr itemOf(const StoreSnapshot& store, int id)
{
    // An id that the catalogue doesn't hold gives a null item, which callers have to test.
    const MenuItemPtr* found = store.menuItemMap().find(id);
    return found ? *found : nullptr;
}
}  // namespace

bool isLineOrChoice(const SelectedOrderItem& e)
{
    return e.type == QLatin1String("detail") || e.type == QLatin1String("combo_detail");
}

std::optional<SelectedOrderItem> _modifierTarget(const QList<SelectedOrderItem>& selection, bool modifierToggle,
                                                 const QString& activeOrderActions, const StoreSnapshot* store)
{
    if (selection.size() != 1 || !isLineOrChoice(selection.first())) return std::nullopt;
    const SelectedOrderItem& entry = selection.first();
    // With the action present and the toggle off, only an item that requires a choice passes. That
    // needs the catalogue, so a null store or an entry without an item id gives no target.
    if (!OrderActionsCustomization::parseAndFindAction(activeOrderActions) || modifierToggle) return entry;
    const MenuItemPtr item = store && entry.itemId ? itemOf(*store, *entry.itemId) : nullptr;
    if (item && itemchoices::asksForChoices(*item, itemchoices::kRequiredChoice)) return entry;
    return std::nullopt;
}

ModifierSubject ModifierSubject::of(const Order* order, const SelectedOrderItem& entry, const StoreSnapshot& store)
{
    // Each early return leaves found false and the other fields unset, so a caller needs no
    // separate check for a missing order or line.
    ModifierSubject s;
    if (!order) return s;
    if (entry.type == QLatin1String("detail")) {
        const OrderDetail* line = order->getDetail(entry.id);
        if (!line) return s;
        s.line = *line;
        s.item = itemOf(store, line->menuItemID);
        s.variantId = line->variantID;
        for (const auto& m : line->modifierList) s.modifierIds << m.modifierItemID;
        s.found = true;
    } else if (entry.type == QLatin1String("combo_detail")) {
        // A choice is reached through its line: parentIds names the line and the entry's own id
        // names the choice.
        const OrderDetail* line = order->getDetail(entry.parentIds.value_or(QString()));
        const OrderComboDetail* choice = line ? line->getCombo(entry.id) : nullptr;
        if (!choice) return s;
        s.line = *line;
        s.choice = *choice;
        s.parentItem = itemOf(store, line->menuItemID);
        s.item = itemOf(store, choice->menuItemID);
        s.variantId = choice->variantID;
        for (const auto& m : choice->modifierList) s.modifierIds << m.modifierItemID;
        s.found = true;
    }
    return s;
}

QList<int> ModifierSubject::offeredVariants(const StoreSnapshot& store, bool orEnabled) const
{
    QList<int> ids;
    if (!found || !line) return ids;
    if (!choice) {
        const MenuMenuItemPtr row = store.getMenuBookItem(line->menuID.value_or(0), line->menuItemID);
        if (!row) return ids;
        // With variant 1 active, 2 only enabled and 3 neither, the result is 1, or 1 and 2 when
        // orEnabled is set.
        for (const auto& p : row->prices)
            if (p && p->variantId && (p->isActived == true || (orEnabled && p->enabled == true))) ids << *p->variantId;
        return ids;
    }
    // A choice takes its variants from the section definition in the parent item, where orEnabled
    // plays no part. Any missing link in that chain gives an empty list.
    const ComboSectionPtr section =
        parentItem ? parentItem->getComboSection(choice->comboSectionID.value_or(QString())) : nullptr;
    const ComboItemPtr definition = section ? section->getComboItem(choice->menuItemID) : nullptr;
    if (!definition) return ids;
    for (const auto& p : definition->getEnabledPrices())
        if (p.variantId) ids << *p.variantId;
    return ids;
}

bool ModifierSubject::hasOptionGroups() const
{
    return item && itemchoices::asksForChoices(*item, itemchoices::kModifierPanels);
}
