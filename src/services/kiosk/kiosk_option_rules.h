#pragma once

// The rules of the kiosk's item options: which steps an item gets, how the headings of steps,
// combo sections and combo modifier groups read, what the guest has chosen so far, which minimums
// are unmet and what the main button says. Everything here reads records only; the pages draw.

#include <optional>

#include <QList>
#include <QString>

#include "models/dto/order/order_server_answers.h"
#include "models/general/menu/combo_section.h"
#include "models/general/menu/menu.h"
#include "models/general/menu/modifier_group.h"
#include "models/general/menu/variant_group.h"
#include "models/general/order/order.h"

class KioskCatalogue;
struct Data;

namespace kioskoptions {

// The translated pieces the headings are made of.
struct HeadingTexts {
    QString select;  // "kiosk.option.select"
    QString upTo;    // "kiosk.option.upTo"
};

// Option step heading: select, the range (none for a request group), the group's name.
QString modifierStepHeading(const ModifierGroup& group, const QString& groupName, const HeadingTexts& texts);
// Combo section heading: the name, " ", "(", select, the rule, ")".
QString comboSectionHeading(const ComboSection& section, const HeadingTexts& texts);
// The heading of a modifier group on the combo-item options page: select, the rule, the name.
QString comboModifierHeading(const ModifierGroup& group, const QString& groupName, const HeadingTexts& texts);
// "kiosk.option.optional" below a minimum of 1, else "kiosk.option.required".
QString markerKey(int minSelections);

enum class StepKind { Combo, Variant, Modifier };
struct Step {
    StepKind kind = StepKind::Modifier;
    int modifierGroup = -1;  // index into the modifier groups for a modifier step
    bool operator==(const Step&) const = default;
};

// What the options page works on, worked out once when it opens.
struct OptionSubjects {
    QList<ModifierGroup> modifierGroups;   // the item's self-order groups, ascending orderIndex
    QList<VariantGroupPtr> variantGroups;  // the item's variant groups, ascending orderIndex
    QList<ComboSectionPtr> comboSections;  // the item's combo sections, ascending orderIndex
};
OptionSubjects optionSubjects(const MenuItem& item, const KioskCatalogue& catalogue, const Data& data);

// The variants of the group shown on its step: its variants whose row price (the row's first
// price of that variant) is active.
QList<VariantItemPtr> shownVariants(const MenuMenuItem& row, const VariantGroup& group);
// The row price of a variant among the active ones; none when there is none.
std::optional<double> activeVariantPrice(const MenuMenuItem& row, int variantId);
// Combo, then the variant of the first group (multi-priced rows with a shown variant), then one
// step per modifier group.
QList<Step> steps(const MenuMenuItem& row, const OptionSubjects& subjects);

// The variant to preset on a line without one: the row's default price's variant when it
// belongs to the item's variant groups.
std::optional<int> defaultVariant(const MenuMenuItem& row, const QList<VariantGroupPtr>& groups,
                                  const OrderDetail& line);

// Chosen counts, sums of quantities.
int modifierGroupCount(const OrderDetail& line, int groupId);
int modifierQuantity(const QList<OrderModifierDetail>& modifiers, int modifierItemId);
int comboSectionCount(const OrderDetail& line, const QString& sectionId);
int comboChoiceCount(const OrderDetail& line, const ComboItem& choice);
// The sections whose chosen count is below their minimum, in order.
QList<ComboSectionPtr> unmetComboSections(const QList<ComboSectionPtr>& sections, const OrderDetail& line);
// Whether a modifier step of this group holds the guest back (request and option groups only).
bool modifierGroupShort(const ModifierGroup& group, const OrderDetail& line);

// "kiosk.option.next" before the last step (and with no steps), else the add or update text.
QString mainButtonKey(int currentPage, int pageCount, bool isEditing);

// The validity answer: none to close the page, else the alert's text.
std::optional<QString> validityAlert(const std::optional<OrderInvalidResponse>& answer);
inline const QString kValidityFallback =
    QStringLiteral("An error occurred during the operation. Please return to the start and place your order again.");

}  // namespace kioskoptions
