/*
 * Works out what a tap, a long press or a quantity step does to the chosen modifiers and combo
 * choices, and folds the outcome into the request body of the item. Nothing here keeps state: the
 * functions take the current rows, change a copy and return it, so a change takes effect when the
 * caller stores the result. On the modifier side longPress goes through tap, and tap goes through
 * setQuantity when a chosen option may repeat. On the combo side onItemClick leans on
 * isUnavailable and chosenIn. The OptionBody functions take such rows and recompute the totals
 * that depend on them.
 */
#include "ui/general/portrait_pos/widgets/options_rules.h"

#include <algorithm>

#include <QColor>

#include "models/general/menu/menu_item_links.h"
#include "utils/math_utils.h"
#include "utils/translator.h"

namespace {

// Rows are tied to a group by option id alone, so an id listed in two groups counts towards both.
bool inGroup(const ModifierGroup& group, int optionId)
{
    return std::any_of(group.modifierItems.begin(), group.modifierItems.end(),
                       [optionId](const ModifierItem& o) { return o.id == optionId; });
}

// Takes the list by value, so the caller's rows stay as they were. Every row of the option goes,
// not just the first, and an id that is not there changes nothing.
ModifierRows without(ModifierRows rows, int optionId)
{
    rows.removeIf([optionId](const OrderDetailReqBodyModifier& r) { return r.modifierId == optionId; });
    return rows;
}

// With a quantity of 1 the total is simply the unit price. An option without a price leaves the
// total unset here, while setQuantity writes 0 for it.
OrderDetailReqBodyModifier rowOf(const ModifierItem& option)
{
    OrderDetailReqBodyModifier r;
    r.modifierId = option.id;
    r.quantity = 1;
    r.total = option.price;
    return r;
}

// The cases are tried in order: 2 and 2 give "choose 2", 1 and 3 give "choose 1 - 3", 0 and 3 give
// "chooseUpTo 3". A range such as 2 and 0, or 0 and 0, gives an empty text.
QString rangeText(int minSelections, int maxSelections)
{
    const QString choose = Translator::tr(QStringLiteral("choose"));
    if (minSelections == maxSelections && maxSelections > 0)
        return choose + QLatin1Char(' ') + QString::number(maxSelections);
    if (minSelections > 0 && minSelections < maxSelections)
        return choose + QLatin1Char(' ') + QString::number(minSelections) + QStringLiteral(" - ") +
               QString::number(maxSelections);
    if (minSelections != 0 || maxSelections < 1) return QString();
    return Translator::tr(QStringLiteral("chooseUpTo")) + QLatin1Char(' ') + QString::number(maxSelections);
}

}  // namespace

// ---- modifiers ----

int ModifierRules::groupQuantity(const ModifierGroup& group, const ModifierRows& rows)
{
    // Adds up quantities, not rows: two of one option and one of another make 3.
    int sum = 0;
    for (const auto& r : rows)
        if (inGroup(group, r.modifierId)) sum += r.quantity;
    return sum;
}

bool ModifierRules::reachMax(const ModifierGroup& group, const ModifierRows& rows)
{
    // A maximum of 0 or less means no limit, so such a group is never full.
    return group.maxSelections > 0 && groupQuantity(group, rows) == group.maxSelections;
}

int ModifierRules::optionQuantity(int optionId, const ModifierRows& rows)
{
    const OrderDetailReqBodyModifier* found = nullptr;
    for (const auto& r : rows) {
        if (r.modifierId != optionId) continue;
        if (found) return 0;
        found = &r;
    }
    return found ? found->quantity : 0;
}

bool ModifierRules::isChosen(int optionId, const ModifierRows& rows)
{
    return std::any_of(rows.begin(), rows.end(), [optionId](const auto& r) { return r.modifierId == optionId; });
}

// Without a maximum a long press opens no editor, although tap and setQuantity still count a
// repeatable option upwards.
bool ModifierRules::quantityMode(const ModifierGroup& group)
{
    return group.allowSameOption == true && group.maxSelections > 0;
}

// A chosen option is counted up when the group allows repeats and removed otherwise. An option not
// yet chosen is added, unless a group with a maximum above 1 is already full.
ModifierRules::Step ModifierRules::tap(const ModifierGroup& group, const ModifierItem& option, const ModifierRows& rows)
{
    if (isChosen(option.id, rows)) {
        if (group.allowSameOption == true) {
            Step step = setQuantity(group, option, rows, true);
            // setQuantity leaves the editor open after an ordinary step, but a tap closes it in
            // each case, even when the group was full and there is nothing to store.
            step.closeEditor = true;
            return step;
        }
        return {without(rows, option.id), true, true};
    }
    ModifierRows next = rows;
    // A maximum of 1 works like a radio button: the old choice is dropped first, so the tap swaps
    // the two. Testing for a full group before this would refuse the swap.
    if (group.maxSelections == 1) {
        next.removeIf([&group](const OrderDetailReqBodyModifier& r) { return inGroup(group, r.modifierId); });
    } else if (group.maxSelections > 1 && reachMax(group, rows)) {
        return {rows, true, true};
    }
    next.append(rowOf(option));
    return {next, true, true};
}

// Writes the new count and the matching total into the option's row. With a price of 1.50 and a
// quantity of 2, adding gives quantity 3 and total 4.50.
ModifierRules::Step ModifierRules::setQuantity(const ModifierGroup& group, const ModifierItem& option,
                                               const ModifierRows& rows, bool add)
{
    // A full group stops adding only. Taking away has to get past this test, or a full group could
    // not be reduced.
    if (add && reachMax(group, rows)) return {rows, false, false};
    if (group.allowSameOption != true) return {rows, false, false};
    const int q = optionQuantity(option.id, rows);
    const int next = add ? q + 1 : q - 1;
    // From 1 down to 0 the row itself goes, and the editor closes because there is no quantity
    // left to edit.
    if (next <= 0) return {without(rows, option.id), true, true};
    ModifierRows out = rows;
    // A quantity of 0 gets this far only when adding, since taking away has returned above; the
    // option then gets its first row.
    if (q != 0) {
        for (auto& r : out)
            if (r.modifierId == option.id) {
                r.quantity = next;
                r.total = option.price.value_or(0) * next;
                break;
            }
    } else {
        out.append(rowOf(option));
    }
    return {out, true, false};
}

// An option that is already chosen keeps its rows and just has its editor opened. One not yet
// chosen is added through tap first, so the editor starts at 1; in a full group nothing happens.
std::pair<ModifierRules::Step, bool> ModifierRules::longPress(const ModifierGroup& group, const ModifierItem& option,
                                                              const ModifierRows& rows)
{
    if (!quantityMode(group)) return {{rows, false, false}, false};
    if (isChosen(option.id, rows)) return {{rows, false, false}, true};
    if (reachMax(group, rows)) return {{rows, false, false}, false};
    Step step = tap(group, option, rows);
    // tap asks for the editor to close, which would undo the opening this long press is about to
    // cause.
    step.closeEditor = false;
    return {step, true};
}

QString ModifierRules::hint(int minSelections, int maxSelections)
{
    return rangeText(minSelections, maxSelections);
}

// Reads the digits as one number and splits it into bytes: "#3366CC" becomes 0xff3366CC, so red
// 51, green 102 and blue 204.
std::optional<QColor> ModifierRules::groupColour(const std::optional<QString>& text)
{
    if (!text || text->isEmpty()) return std::nullopt;
    QString digits = *text;
    digits.remove(digits.indexOf(QLatin1Char('#')), digits.contains(QLatin1Char('#')) ? 1 : 0);
    bool ok = false;
    // With the two digits in front, more than six hex digits no longer fit into 32 bits, so a
    // longer text fails to parse.
    const quint32 value = (QStringLiteral("ff") + digits).toUInt(&ok, 16);
    // The empty case needs its own test: a lone "#" would parse as 0xff and come out blue.
    if (!ok || digits.isEmpty()) return std::nullopt;
    QColor colour;
    colour.setRgb(int((value >> 16) & 0xFF), int((value >> 8) & 0xFF), int(value & 0xFF));
    return colour;
}

// Sorts a copy. A null link or one without an index counts as 0, and the stable sort keeps links
// of equal index in their given order.
MenuItem ModifierRules::sortedGroups(const MenuItem& item)
{
    MenuItem sorted = item;
    std::stable_sort(sorted.modifierGroups.begin(), sorted.modifierGroups.end(),
                     [](const MenuItemModifierGroupPtr& a, const MenuItemModifierGroupPtr& b) {
                         return (a ? a->orderIndex.value_or(0) : 0) < (b ? b->orderIndex.value_or(0) : 0);
                     });
    return sorted;
}

// ---- combo sections ----

QString ComboRules::requirement(int minSelections, int maxSelections)
{
    // Has to come first, because rangeText gives an empty text for 0 and 0.
    if (minSelections == 0 && maxSelections == 0) return Translator::tr(QStringLiteral("optional"));
    return rangeText(minSelections, maxSelections);
}

QList<ComboSectionPtr> ComboRules::sortedSections(const MenuItem& item)
{
    // Null sections are dropped here, which lets the comparison below dereference both sides
    // without a test.
    QList<ComboSectionPtr> out;
    for (const auto& s : item.comboSections)
        if (s) out << s;
    std::stable_sort(out.begin(), out.end(), [](const ComboSectionPtr& a, const ComboSectionPtr& b) {
        return a->orderIndex.value_or(0) < b->orderIndex.value_or(0);
    });
    return out;
}

namespace {

bool sameChoice(const OrderDetailReqBodyComboDetail& r, const ComboItem& choice)
{
    return r.menuItemId == choice.menuItemId.value_or(0) && r.comboSectionId == choice.sectionId;
}

}  // namespace

// A row without an orderIndex counts as slot 0. The result is a copy, so changing it does not
// touch the rows.
std::optional<OrderDetailReqBodyComboDetail> ComboRules::chosenIn(const ComboItem& choice, int slot,
                                                                  const ComboRows& rows)
{
    for (const auto& r : rows)
        if (sameChoice(r, choice) && r.orderIndex.value_or(0) == slot) return r;
    return std::nullopt;
}

// The first row of the choice decides: chosen in slot 0, it is unavailable in slot 1 and available
// in slot 0, where a tap must still be able to remove it.
bool ComboRules::isUnavailable(const ComboItem& choice, int slot, const ComboRows& rows, bool sameOption)
{
    if (sameOption) return false;
    for (const auto& r : rows)
        if (sameChoice(r, choice)) return r.orderIndex.value_or(0) != slot;
    return false;
}

// Acts as a toggle for the slot: a choice already there is removed, any other takes the place of
// what its section had in that slot.
ComboRows ComboRules::onItemClick(const ComboSection& section, const ComboItem& choice, int slot, const ComboRows& rows,
                                  bool sameOption)
{
    if (isUnavailable(choice, slot, rows, sameOption)) return rows;
    ComboRows next = rows;
    if (!chosenIn(choice, slot, rows)) {
        // The ids come from the section's choices, and the removal below matches rows against
        // them. Rows of other sections or other slots stay.
        QList<QString> sectionIds;
        for (const auto& c : section.items)
            if (c && c->sectionId) sectionIds << *c->sectionId;
        next.removeIf([&](const OrderDetailReqBodyComboDetail& r) {
            return r.comboSectionId && sectionIds.contains(*r.comboSectionId) && r.orderIndex.value_or(0) == slot;
        });
        if (auto made = OrderDetailReqBodyComboDetail::genComboDetailByComboItem(choice, slot)) next.append(*made);
    } else {
        for (qsizetype i = 0; i < next.size(); ++i)
            if (sameChoice(next[i], choice) && next[i].orderIndex.value_or(0) == slot) {
                next.removeAt(i);
                break;
            }
    }
    return next;
}

QString ComboRules::priceText(const ComboItem& choice, int slot, const ComboRows& rows)
{
    double amount = 0;
    if (const auto chosen = chosenIn(choice, slot, rows)) {
        amount = chosen->basePrice.value_or(0);
    } else {
        // The default variant is the first default price whose ids read as one whole number. If
        // that text is anything else there is no variant, and the choice's own price is used.
        std::optional<int> variant;
        if (const MenuItemPtr item = choice.menuItem.get())
            for (const MenuItemPrice& p : item->priceList)
                if (p.isDefault == true) {
                    bool ok = false;
                    const int v = p.variantIds.value_or(QString()).toInt(&ok);
                    if (ok) variant = v;
                    break;
                }
        std::optional<double> price;
        for (const ComboItemPrice& p : choice.prices)
            if (variant && p.variantId == variant) {
                price = p.price;
                break;
            }
        amount = price.value_or(choice.price.value_or(0));
    }
    return amount > 0 ? MathUtils::currencyFormat(amount) : QString();
}

// The section is not part of the match, so the same item chosen in two sections at one slot number
// is ambiguous and gives an empty list.
ModifierRows ComboRules::modifierList(int menuItemId, int slot, const ComboRows& rows)
{
    const OrderDetailReqBodyComboDetail* found = nullptr;
    for (const auto& r : rows) {
        if (r.menuItemId != menuItemId || r.orderIndex.value_or(0) != slot) continue;
        if (found) return {};
        found = &r;
    }
    return found ? found->modifierList : ModifierRows{};
}

// ---- the body ----

double OptionBody::comboTotal(const OrderDetailReqBody& body, const ComboRows& rows)
{
    // A missing amount counts as 0: base 10, modifiers 1.50 and rows of 2 and 3 make 16.50.
    double sum = body.basePrice.value_or(0) + body.modifierTotal;
    for (const auto& r : rows) sum += r.total.value_or(0);
    return sum;
}

OrderDetailReqBody OptionBody::withModifiers(const OrderDetailReqBody& body, const ModifierRows& rows)
{
    OrderDetailReqBody next = body;
    next.modifierList = rows;
    next.modifierTotal = OrderDetailReqBody::calculateModifierTotal(rows);
    next.total = body.calculateTotal(std::nullopt, rows);
    return next;
}

OrderDetailReqBody OptionBody::withComboModifiers(const OrderDetailReqBody& body, int menuItemId,
                                                  const QString& sectionId, int slot, const ModifierRows& rows)
{
    ComboRows combo = body.comboDetailsList;
    // Only the first matching row changes. Without a match the rows stay as they are and the
    // body's total is still recomputed from them.
    for (auto& r : combo)
        if (r.menuItemId == menuItemId && r.comboSectionId == sectionId && r.orderIndex.value_or(0) == slot) {
            r.total = r.calculateTotal(std::nullopt, rows);
            r.modifierList = rows;
            break;
        }
    OrderDetailReqBody next = body;
    next.comboDetailsList = combo;
    next.total = body.calculateTotal(std::nullopt, std::nullopt, combo);
    return next;
}

OrderDetailReqBody OptionBody::withCombo(const OrderDetailReqBody& body, const ComboRows& rows)
{
    OrderDetailReqBody next = body;
    next.comboDetailsList = rows;
    next.total = comboTotal(body, rows);
    return next;
}
