/*
 * Decides whether an item has anything to choose by applying the asker's rule to its combo
 * sections, modifier groups and variants, where one hit is enough. The overloads for a menu row
 * and for a bare item meet in `asks`; a combo choice goes straight to the group count. Nothing is
 * stored, so the answer depends only on the arguments.
 */
#include "services/flows/item_choices.h"

#include <QList>

#include "models/general/menu/combo_section.h"
#include "models/general/menu/menu.h"
#include "models/general/menu/menu_item.h"
#include "models/general/menu/modifier_group.h"
#include "models/temporary/menu_menu_item_price.h"

namespace itemchoices {

namespace {

bool countsGroups(const MenuItem& item, ItemChoiceRule::Groups groups, const Known& known)
{
    switch (groups) {
        case ItemChoiceRule::Groups::Any:
            return !item.modifierGroups.isEmpty();
        case ItemChoiceRule::Groups::SelfOrder:
            return !item.modifierGroupForSelfOrder().isEmpty();
        case ItemChoiceRule::Groups::Required:
        case ItemChoiceRule::Groups::MarkedSelfOrder:
            // These two need a look at each group itself, which the loop below does.
            break;
    }
    for (const auto& link : item.modifierGroups) {
        if (!link) continue;
        // The asker's own list of groups goes before the one the link carries.
        const ModifierGroup* group =
            known.group && link->modifierGroupID ? known.group(*link->modifierGroupID) : link->modifierGroup.get();
        // When the asker's lookup is used its answer is final: a group it does not find is
        // skipped, even if the link carries one.
        if (!group) continue;
        if (groups == ItemChoiceRule::Groups::Required ? group->minSelections > 0 : group->isSelfOrder == true)
            return true;
    }
    return false;
}

bool countsVariants(const MenuMenuItem* row, const MenuItem& item, ItemChoiceRule::Variants variants,
                    const Known& known)
{
    switch (variants) {
        case ItemChoiceRule::Variants::None:
            return false;
        case ItemChoiceRule::Variants::AnyLink:
            return !item.variantGroups.isEmpty();
        case ItemChoiceRule::Variants::FirstLinkGroup:
            // The emptiness test must come first, since `first()` needs a non-empty list. Only the
            // first link counts: a group on the second alone gives false.
            return !item.variantGroups.isEmpty() && item.variantGroups.first() &&
                   item.variantGroups.first()->variantGroup;
        case ItemChoiceRule::Variants::MultiPrice:
            return row && row->multiPrice;
        case ItemChoiceRule::Variants::ActivePriceGroups:
            // A missing list and an empty one count the same. Below, a price whose active flag is
            // unset counts as inactive.
            if (!row || !known.variantGroups || known.variantGroups->isEmpty()) return false;
            for (const auto& price : row->prices)
                if (price && price->isActived.value_or(false)) return true;
            return false;
    }
    return false;
}

bool asks(const MenuMenuItem* row, const MenuItem& item, const ItemChoiceRule& rule, const Known& known)
{
    if (rule.combos && !item.comboSections.isEmpty()) return true;
    return countsGroups(item, rule.groups, known) || countsVariants(row, item, rule.variants, known);
}

}  // namespace

bool asksForChoices(const MenuMenuItem& row, const ItemChoiceRule& rule, const Known& known)
{
    // A row without an item has no combos or groups to count, but rules on the row's own prices
    // can still say yes.
    if (!row.menuItem) return countsVariants(&row, MenuItem{}, rule.variants, known);
    return asks(&row, *row.menuItem, rule, known);
}

bool asksForChoices(const MenuItem& item, const ItemChoiceRule& rule, const Known& known)
{
    return asks(nullptr, item, rule, known);
}

bool choiceAsksForChoices(const ComboItem& choice, ItemChoiceRule::Groups groups)
{
    // Prices alone settle it, even when the choice carries no item. The empty `Known` below means
    // groups come from the links themselves.
    if (!choice.prices.isEmpty()) return true;
    const MenuItemPtr item = choice.menuItem.get();
    return item && countsGroups(*item, groups, {});
}

}  // namespace itemchoices
