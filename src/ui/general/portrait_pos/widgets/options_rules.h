#pragma once

// The rules of the handheld options sheet, apart from its drawing: how a tap, a long press or a
// quantity step changes the chosen modifiers of a group, the hint and requirement texts, which
// combo choice a slot offers, and how each change is written into the item being composed.

#include <optional>

#include <QList>
#include <QString>

#include "models/general/menu/combo_section.h"
#include "models/general/menu/menu_item.h"
#include "models/general/menu/modifier_group.h"
#include "models/orvo/order_detail/order_detail_req_body.h"

using ModifierRows = QList<OrderDetailReqBodyModifier>;
using ComboRows = QList<OrderDetailReqBodyComboDetail>;

struct ModifierRules {
    static int groupQuantity(const ModifierGroup& group, const ModifierRows& rows);
    // Full only at exactly its maximum (a group over it still takes more).
    static bool reachMax(const ModifierGroup& group, const ModifierRows& rows);
    // The quantity of the one row of that option; 0 without one (or with several).
    static int optionQuantity(int optionId, const ModifierRows& rows);
    static bool isChosen(int optionId, const ModifierRows& rows);
    // Same option several times, up to a maximum: long press and the quantity editor.
    static bool quantityMode(const ModifierGroup& group);

    struct Step {
        ModifierRows rows;
        bool store = false;        // the rows go into the body
        bool closeEditor = false;  // the quantity editor closes
    };
    // A tap on the option.
    static Step tap(const ModifierGroup& group, const ModifierItem& option, const ModifierRows& rows);
    // One more ("add") or one fewer ("minus").
    static Step setQuantity(const ModifierGroup& group, const ModifierItem& option, const ModifierRows& rows, bool add);
    // A long press: the rows after it and whether the option's quantity editor opens.
    static std::pair<Step, bool> longPress(const ModifierGroup& group, const ModifierItem& option,
                                           const ModifierRows& rows);

    // "choose 2", "choose 1 - 3", "chooseUpTo 3" in the current language, or nothing.
    static QString hint(int minSelections, int maxSelections);
    // The group colour of its "#RRGGBB" text, opaque; none for no or a bad text.
    static std::optional<QColor> groupColour(const std::optional<QString>& text);
    // The item with its modifier groups by the links' `orderIndex`: the one order the panel, the
    // flags and the done check share.
    static MenuItem sortedGroups(const MenuItem& item);
};

struct ComboRules {
    // "optional", "choose 2", "choose 1 - 3", "chooseUpTo 3", or nothing.
    static QString requirement(int minSelections, int maxSelections);
    static QList<ComboSectionPtr> sortedSections(const MenuItem& item);
    // The first row of that choice in that slot; none when the choice is not chosen there.
    static std::optional<OrderDetailReqBodyComboDetail> chosenIn(const ComboItem& choice, int slot,
                                                                 const ComboRows& rows);
    // Chosen in another slot of its section (never when the section takes the same option twice).
    static bool isUnavailable(const ComboItem& choice, int slot, const ComboRows& rows, bool sameOption);
    // The rows after a tap on the choice in that slot (unchanged when it is unavailable there).
    static ComboRows onItemClick(const ComboSection& section, const ComboItem& choice, int slot, const ComboRows& rows,
                                 bool sameOption);
    // The choice's price in that slot, "" when it is not above 0.
    static QString priceText(const ComboItem& choice, int slot, const ComboRows& rows);
    // The modifiers of the one row of that item in that slot; empty unless there is exactly one.
    static ModifierRows modifierList(int menuItemId, int slot, const ComboRows& rows);
};

struct OptionBody {
    // base + modifiers + the combo rows' totals.
    static double comboTotal(const OrderDetailReqBody& body, const ComboRows& rows);
    static OrderDetailReqBody withModifiers(const OrderDetailReqBody& body, const ModifierRows& rows);
    // The modifiers of the combo row of that item, section and slot replaced.
    static OrderDetailReqBody withComboModifiers(const OrderDetailReqBody& body, int menuItemId,
                                                 const QString& sectionId, int slot, const ModifierRows& rows);
    static OrderDetailReqBody withCombo(const OrderDetailReqBody& body, const ComboRows& rows);
};
