/*
 * Decides what the option pages offer, how their headings read and when the guest may go on, as
 * functions that keep no state between calls. optionSubjects gathers and orders the item's groups
 * and sections first; steps and defaultVariant then work on those lists. The count functions add
 * up what the order line already holds, and the checks for unmet minimums compare those sums with
 * each group's or section's minimum.
 */
#include "services/kiosk/kiosk_option_rules.h"

#include <algorithm>
#include <climits>

#include "models/general/menu/menu_item.h"
#include "models/orvo/data/data.h"
#include "models/temporary/menu_menu_item_price.h"
#include "services/kiosk/kiosk_catalogue.h"

namespace kioskoptions {

namespace {

QString number(int n)
{
    return QString::number(n);
}
// A record without an orderIndex sorts behind those that have one.
int indexOf(const std::optional<int>& i)
{
    return i.value_or(INT_MAX);
}

}  // namespace

QString modifierStepHeading(const ModifierGroup& group, const QString& groupName, const HeadingTexts& texts)
{
    QString out = texts.select;
    if (group.type != QLatin1String("0")) {
        // Minimum 1 and maximum 3 add "1-" and "3 " before the name. A maximum below 1 means no
        // upper bound and adds nothing, so a minimum of 2 alone leaves "2-".
        out += group.minSelections < 1 ? texts.upTo : number(group.minSelections) + QStringLiteral("-");
        if (group.maxSelections >= 1) out += number(group.maxSelections) + QStringLiteral(" ");
    }
    return out + groupName;
}

QString comboSectionHeading(const ComboSection& section, const HeadingTexts& texts)
{
    const int m = section.minSelections;
    const int n = section.maxSelections;
    QString rule;
    // The minimum is tested first, so 0 and 0 give the "up to" text alone rather than "0".
    // Otherwise 2 and 2 give "2", 2 and 0 give "2 - ", and 1 and 3 give "1 - 3".
    if (m < 1)
        rule = n < 1 ? texts.upTo : texts.upTo + number(n);
    else if (n == m)
        rule = number(m);
    else if (n < 1)
        rule = number(m) + QStringLiteral(" - ");
    else
        rule = number(m) + QStringLiteral(" - ") + number(n);
    return section.sectionName.value_or(QString()) + QStringLiteral(" (") + texts.select + rule + QStringLiteral(")");
}

QString comboModifierHeading(const ModifierGroup& group, const QString& groupName, const HeadingTexts& texts)
{
    const int m = group.minSelections;
    const int n = group.maxSelections;
    QString rule;
    // A group of type "0" shows no range, whatever its bounds. For the others equal bounds are not
    // shortened as in a section heading: 2 and 2 give "2-2 ".
    if (group.type == QLatin1String("0"))
        rule.clear();
    else if (m < 1)
        rule = n < 1 ? texts.upTo : texts.upTo + number(n) + QStringLiteral(" ");
    else
        rule =
            n < 1 ? number(m) + QStringLiteral("-") : number(m) + QStringLiteral("-") + number(n) + QStringLiteral(" ");
    return texts.select + rule + groupName;
}

QString markerKey(int minSelections)
{
    return minSelections < 1 ? QStringLiteral("kiosk.option.optional") : QStringLiteral("kiosk.option.required");
}

OptionSubjects optionSubjects(const MenuItem& item, const KioskCatalogue& catalogue, const Data& data)
{
    OptionSubjects out;
    QList<int> groupIds;
    for (const auto& link : item.modifierGroups)
        if (link && link->modifierGroupID) groupIds << *link->modifierGroupID;
    // Walks the catalogue rather than the item's links, so a group linked twice still gets one
    // step and a link to a group the catalogue lacks gets none. Groups with equal orderIndex keep
    // the catalogue's order.
    for (const auto& group : catalogue.modifierGroups())
        if (group.isSelfOrder == true && groupIds.contains(group.id)) out.modifierGroups << group;
    std::stable_sort(
        out.modifierGroups.begin(), out.modifierGroups.end(),
        [](const ModifierGroup& a, const ModifierGroup& b) { return indexOf(a.orderIndex) < indexOf(b.orderIndex); });

    QList<int> variantIds;
    for (const auto& link : item.variantGroups)
        if (link) variantIds << link->variantGroupID;
    // Null groups are left out here, which lets the sort below, steps and defaultVariant
    // dereference the entries without a check.
    for (const auto& group : data.variantGroups)
        if (group && group->id && variantIds.contains(*group->id)) out.variantGroups << group;
    std::stable_sort(out.variantGroups.begin(), out.variantGroups.end(),
                     [](const VariantGroupPtr& a, const VariantGroupPtr& b) {
                         return indexOf(a->orderIndex) < indexOf(b->orderIndex);
                     });

    for (const auto& section : item.comboSections)
        if (section) out.comboSections << section;
    std::stable_sort(out.comboSections.begin(), out.comboSections.end(),
                     [](const ComboSectionPtr& a, const ComboSectionPtr& b) {
                         return indexOf(a->orderIndex) < indexOf(b->orderIndex);
                     });
    return out;
}

std::optional<double> activeVariantPrice(const MenuMenuItem& row, int variantId)
{
    // Searches past inactive prices, while shownVariants judges a variant by its first price
    // alone. A variant whose first price is inactive and second active therefore has a price here
    // but is not shown. An active price without an amount counts as 0, not as missing.
    for (const auto& price : row.prices)
        if (price && price->isActived == true && price->variantId == variantId) return price->price.value_or(0);
    return std::nullopt;
}

QList<VariantItemPtr> shownVariants(const MenuMenuItem& row, const VariantGroup& group)
{
    QList<VariantItemPtr> shown;
    for (const auto& variant : group.variantList) {
        if (!variant) continue;
        const auto first = std::find_if(row.prices.begin(), row.prices.end(), [&](const MenuMenuItemPricePtr& p) {
            return p && p->variantId == variant->id;
        });
        if (first != row.prices.end() && (*first)->isActived == true) shown << variant;
    }
    return shown;
}

QList<Step> steps(const MenuMenuItem& row, const OptionSubjects& subjects)
{
    QList<Step> out;
    if (!subjects.comboSections.isEmpty()) out << Step{StepKind::Combo, -1};
    // Only the first variant group is looked at, and emptiness is tested before first() is called.
    // Combo and variant steps carry -1 because they have no modifier group to point at.
    if (row.multiPrice && !subjects.variantGroups.isEmpty() &&
        !shownVariants(row, *subjects.variantGroups.first()).isEmpty())
        out << Step{StepKind::Variant, -1};
    for (int i = 0; i < subjects.modifierGroups.size(); ++i) out << Step{StepKind::Modifier, i};
    return out;
}

std::optional<int> defaultVariant(const MenuMenuItem& row, const QList<VariantGroupPtr>& groups,
                                  const OrderDetail& line)
{
    // A variant already on the line is never replaced by a preset.
    if (groups.isEmpty() || line.variantID || row.prices.isEmpty()) return std::nullopt;
    // Prices are counted, not distinct variants: two default prices for the same variant make two
    // entries, and nothing is preset.
    QList<int> defaults;
    for (const auto& price : row.prices)
        if (price && price->isDefault == true && price->variantId) defaults << *price->variantId;
    // Exactly one default price whose variant is one of the item's: otherwise nothing is preset.
    if (defaults.size() != 1) return std::nullopt;
    for (const auto& group : groups)
        for (const auto& variant : group->variantList)
            if (variant && variant->id == defaults.first()) return variant->id;
    return std::nullopt;
}

int modifierGroupCount(const OrderDetail& line, int groupId)
{
    // Sums quantities, not entries: one modifier taken twice and another taken once count as 3
    // towards the group's minimum.
    int sum = 0;
    for (const auto& m : line.modifierList)
        if (m.modifierGroupID == groupId) sum += m.quantity;
    return sum;
}

int modifierQuantity(const QList<OrderModifierDetail>& modifiers, int modifierItemId)
{
    // Takes the first matching entry's quantity and does not add up repeated entries, unlike the
    // group count above.
    for (const auto& m : modifiers)
        if (m.modifierItemID == modifierItemId) return m.quantity;
    return 0;
}

int comboSectionCount(const OrderDetail& line, const QString& sectionId)
{
    int sum = 0;
    for (const auto& c : line.comboDetailsList)
        if (c.comboSectionID == sectionId) sum += c.quantity;
    return sum;
}

int comboChoiceCount(const OrderDetail& line, const ComboItem& choice)
{
    int sum = 0;
    // The section has to match as well as the item, so the same item offered in two sections is
    // counted separately in each. A choice without a menuItemId counts as 0.
    for (const auto& c : line.comboDetailsList)
        if (c.comboSectionID == choice.sectionId && choice.menuItemId && c.menuItemID == *choice.menuItemId)
            sum += c.quantity;
    return sum;
}

QList<ComboSectionPtr> unmetComboSections(const QList<ComboSectionPtr>& sections, const OrderDetail& line)
{
    QList<ComboSectionPtr> unmet;
    // A section without an id is counted under the empty string, the same text used for the lookup
    // here.
    for (const auto& section : sections)
        if (section && comboSectionCount(line, section->id.value_or(QString())) < section->minSelections)
            unmet << section;
    return unmet;
}

bool modifierGroupShort(const ModifierGroup& group, const OrderDetail& line)
{
    // Groups of any other type never hold the guest back, even with a minimum above what was
    // chosen.
    if (group.type != QLatin1String("0") && group.type != QLatin1String("1")) return false;
    return modifierGroupCount(line, group.id) < group.minSelections;
}

QString mainButtonKey(int currentPage, int pageCount, bool isEditing)
{
    // With 3 pages, 0 and 1 say next and 2 says add or update. The test on pageCount keeps a page
    // of -1 with no pages from matching as the last one.
    if (pageCount > 0 && currentPage == pageCount - 1)
        return isEditing ? QStringLiteral("kiosk.option.updateItem") : QStringLiteral("kiosk.option.addToCart");
    return QStringLiteral("kiosk.option.next");
}

std::optional<QString> validityAlert(const std::optional<OrderInvalidResponse>& answer)
{
    // Only an answer that arrived and gives no invalid reason closes the page. A missing answer,
    // or an invalid one without a reason text, falls through to the fallback.
    if (answer && !answer->hasInvalidReason()) return std::nullopt;
    if (answer && answer->reason) return *answer->reason;
    return kValidityFallback;
}

}  // namespace kioskoptions
