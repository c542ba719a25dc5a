#pragma once

// Whether an item has something to choose: a variant, modifiers, combo sections. Screens count
// these differently (a self-order screen counts only what self order offers, a line's edit
// counts every group, the counter's selection only groups that must be chosen from); each asker
// names its rule and every one asks here. Open items, open prices, scale items, items that ask
// for a quantity and sold-out items follow the same rule: none of those is a choice.

#include <functional>
#include <optional>

#include <QList>

#include "models/general/menu/catalogue_fwd.h"

struct ModifierGroup;

struct ItemChoiceRule {
    // What shows the item comes in variants.
    enum class Variants {
        None,
        AnyLink,            // any variant-group link
        FirstLinkGroup,     // the first variant-group link carries a group
        MultiPrice,         // the menu link prices by variant
        ActivePriceGroups,  // an active price of the menu link and a variant group given by the asker
    };
    // Which modifier groups count.
    enum class Groups {
        Any,
        Required,         // a group with a minimum above 0
        SelfOrder,        // offered in self order (the group's flag, else one of its options')
        MarkedSelfOrder,  // the group itself is marked for self order
    };
    Variants variants = Variants::None;
    Groups groups = Groups::Any;
    bool combos = true;

    bool operator==(const ItemChoiceRule&) const = default;
};

namespace itemchoices {

// The counter's selection opens the modifier panels by itself for these.
inline constexpr ItemChoiceRule kRequiredChoice{ItemChoiceRule::Variants::AnyLink, ItemChoiceRule::Groups::Required,
                                                false};
// The counter's modifier panels have something to show.
inline constexpr ItemChoiceRule kModifierPanels{ItemChoiceRule::Variants::AnyLink, ItemChoiceRule::Groups::Any, false};
// The handheld's options sheet, and the e-menu's popup when every group counts.
inline constexpr ItemChoiceRule kOptionsSheet{ItemChoiceRule::Variants::FirstLinkGroup, ItemChoiceRule::Groups::Any,
                                              true};
// The e-menu's options popup.
inline constexpr ItemChoiceRule kSelfOrderPopup{ItemChoiceRule::Variants::FirstLinkGroup,
                                                ItemChoiceRule::Groups::SelfOrder, true};
// The table side's options flow.
inline constexpr ItemChoiceRule kSelfOrderFlow{ItemChoiceRule::Variants::ActivePriceGroups,
                                               ItemChoiceRule::Groups::SelfOrder, true};
// The kiosk's menu: the line added is then edited on the options page.
inline constexpr ItemChoiceRule kKioskMenu{ItemChoiceRule::Variants::MultiPrice,
                                           ItemChoiceRule::Groups::MarkedSelfOrder, true};
// A self-order cart's edit of a line.
inline constexpr ItemChoiceRule kLineEdit{ItemChoiceRule::Variants::MultiPrice, ItemChoiceRule::Groups::Any, true};

// What an asker knows beside the item: the item's variant groups from the configuration (for
// `ActivePriceGroups`), and where a marked group is looked up when a link does not carry it.
struct Known {
    std::optional<QList<VariantGroupPtr>> variantGroups;
    std::function<const ModifierGroup*(int)> group;
};

bool asksForChoices(const MenuMenuItem& row, const ItemChoiceRule& rule, const Known& known = {});
// For an asker holding only the item: a rule on the menu link's prices counts none.
bool asksForChoices(const MenuItem& item, const ItemChoiceRule& rule, const Known& known = {});
// A combo choice opens its own options when it prices by variant or has modifier groups of
// that kind.
bool choiceAsksForChoices(const ComboItem& choice, ItemChoiceRule::Groups groups);

}  // namespace itemchoices
