/*
 * Builds the popup's pages and works out the line request after each tap, without changing what it
 * is given: the functions take a request or row list and return an altered copy with its totals
 * recomputed. Combo records are found by item, section and selection, modifier rows by option and
 * selection. A tap on a combo choice may open that choice's own pages, and its record must then
 * stay last in the list until the choice is finished or cancelled. PopupModel tracks only page
 * positions and completeness; the caller reports completeness to it and applies the request
 * changes itself.
 */
#include "services/tablet_order/emenu_option_rules.h"

#include <algorithm>
#include <climits>

#include <QSet>

#include "models/general/menu/combo_section.h"
#include "models/general/menu/menu.h"
#include "models/general/menu/menu_item.h"
#include "models/general/menu/menu_item_links.h"
#include "models/general/menu/variant_group.h"
#include "models/temporary/menu_menu_item_price.h"
#include "services/tablet_order/tablet_option_rules.h"
#include "utils/math_utils.h"
#include "utils/translator.h"

namespace emenuoptions {

namespace {

// Ascending by orderIndex; those without one keep their stored order after the others.
template <class Ptr>
QList<Ptr> byOrderIndex(QList<Ptr> list)
{
    // Null entries are tolerated and sort with those lacking an orderIndex. The list is taken by
    // value, so the catalogue's own order is untouched.
    std::stable_sort(list.begin(), list.end(), [](const Ptr& a, const Ptr& b) {
        const int ia = a && a->orderIndex ? *a->orderIndex : INT_MAX;
        const int ib = b && b->orderIndex ? *b->orderIndex : INT_MAX;
        return ia < ib;
    });
    return list;
}

// A variant that is missing from the group, listed twice or without an orderIndex gets INT_MAX and
// so sorts last.
int variantOrder(const VariantGroup& group, std::optional<int> variantId)
{
    const VariantItem* found = nullptr;
    int matches = 0;
    for (const auto& v : group.variantList)
        if (v && variantId && v->id == *variantId) {
            found = v.get();
            ++matches;
        }
    return matches == 1 && found->orderIndex ? *found->orderIndex : INT_MAX;
}

bool inGroup(const ModifierGroup& group, int modifierId)
{
    return std::any_of(group.modifierItems.begin(), group.modifierItems.end(),
                       [&](const ModifierItem& o) { return o.id == modifierId; });
}

// The single row of that variant, none when there is none or more than one.
template <class Row>
const Row* singleRow(const QList<Row>& rows, int variantId)
{
    // Points into `rows`, so the caller must keep that list alive while using the result;
    // variantPriceText holds its list in a local for this reason.
    const Row* found = nullptr;
    int matches = 0;
    for (const auto& r : rows)
        if (r.variantId == variantId) {
            found = &r;
            ++matches;
        }
    return matches == 1 ? found : nullptr;
}

QList<MenuMenuItemPrice> linkPrices(const MenuMenuItem* link)
{
    QList<MenuMenuItemPrice> out;
    if (!link) return out;
    for (const auto& p : link->prices)
        if (p) out << *p;
    return out;
}

// The rows' variant ids, by their variants' order in the group.
template <class Row>
QList<int> idsInGroupOrder(QList<Row> rows, const VariantGroup& group)
{
    // Rows without a variant id sort last and are then dropped. Repeated ids are kept.
    std::stable_sort(rows.begin(), rows.end(), [&](const Row& a, const Row& b) {
        return variantOrder(group, a.variantId) < variantOrder(group, b.variantId);
    });
    QList<int> out;
    for (const auto& r : rows)
        if (r.variantId) out << *r.variantId;
    return out;
}

QString tr(const char* key)
{
    return Translator::tr(QLatin1String(key));
}

// The record of that key when exactly one matches, else -1.
int singleRecord(const Combos& combos, const ChoiceKey& key)
{
    // Stricter than findRecord, which takes the first match: here a repeated key counts as not
    // found, so chooseComboVariant changes nothing.
    int at = -1;
    int matches = 0;
    for (int i = 0; i < combos.size(); ++i) {
        const auto& r = combos[i];
        if (r.menuItemId == key.menuItemId && r.comboSectionId.value_or(QString()) == key.sectionId &&
            r.orderIndex == key.selection) {
            at = i;
            ++matches;
        }
    }
    return matches == 1 ? at : -1;
}

}  // namespace

// ---- pages ----

VariantGroupPtr variantGroupOf(const MenuItem& item)
{
    // value(0) yields a null pointer for an empty list, so an item without links needs no separate
    // check.
    const auto& first = item.variantGroups.value(0);
    return first ? first->variantGroup : nullptr;
}

// Takes each kind's pages off the number in turn. With a variant group, two groups and one
// section, page 0 is the variant, page 2 is group 1, and page 3 becomes 2, then 0, which is
// section 0. Page 4 is None.
Pages::At Pages::at(int page) const
{
    if (page < 0) return {};
    if (variantGroup) {
        if (page == 0) return {Kind::Variant, 0};
        --page;
    }
    if (page < groups.size()) return {Kind::Group, page};
    page -= int(groups.size());
    if (page < sections.size()) return {Kind::Section, page};
    return {};
}

Pages itemPages(const MenuItem& item)
{
    Pages p;
    p.variantGroup = variantGroupOf(item);
    p.groups = byOrderIndex(item.modifierGroupForSelfOrder());
    for (const auto& s : item.comboSections)
        if (s) p.sections << s;
    p.sections = byOrderIndex(p.sections);
    return p;
}

// Sections stay empty, so an opened choice cannot lead to a further combo. The groups come from
// the choice itself and are used even when its menu item is gone.
Pages choicePages(const ComboItem& choice)
{
    Pages p;
    if (const auto item = choice.menuItem.get()) p.variantGroup = variantGroupOf(*item);
    p.groups = byOrderIndex(choice.modifierGroupForSelfOrder());
    return p;
}

// ---- texts ----

int selectionCount(int maxSelections)
{
    // A maximum of zero or less still gives one selection.
    return std::max(1, maxSelections);
}

// (2, 2) gives "choose 2", (1, 3) gives "choose 1 - 3" and (0, 3) gives "chooseUpTo 3", each with
// its key translated. (1, 1) gives no hint.
QString groupHint(int min, int max)
{
    if (min == max && max > 1) return tr("choose") + QLatin1Char(' ') + QString::number(max);
    if (0 < min && min < max)
        return tr("choose") + QLatin1Char(' ') + QString::number(min) + QStringLiteral(" - ") + QString::number(max);
    if (min != 0 || max < 1) return {};
    return tr("chooseUpTo") + QLatin1Char(' ') + QString::number(max);
}

// Differs from groupHint in two cases: (0, 0) reads as optional, and (1, 1) gives "choose 1"
// instead of nothing.
QString comboRequirement(int min, int max)
{
    if (min == 0 && max == 0) return tr("optional");
    if (min == max && max > 0) return tr("choose") + QLatin1Char(' ') + QString::number(max);
    return groupHint(min, max);
}

QString extraPriceText(double amount)
{
    // Rounded before the sign is tested, so an amount that rounds to zero shows no text. A
    // negative amount is formatted as its positive value because the minus sign is already written
    // in front.
    const double rounded = MathUtils::roundToPrecision(amount);
    if (rounded > 0) return QStringLiteral(" +") + MathUtils::currencyFormat(rounded);
    if (rounded < 0) return QStringLiteral(" \u2212") + MathUtils::currencyFormat(-rounded);
    return {};
}

// ---- variants ----

QList<int> enabledVariantIds(const MenuMenuItem* link, const VariantGroup& group)
{
    QList<MenuMenuItemPrice> rows;
    // Either flag is enough to offer the variant.
    for (const auto& p : linkPrices(link))
        if (p.isActived == true || p.enabled == true) rows << p;
    return idsInGroupOrder(rows, group);
}

QList<int> enabledComboVariantIds(const ComboItem& choice, const VariantGroup& group)
{
    return idsInGroupOrder(choice.getEnabledPrices(), group);
}

QString variantPriceText(const MenuMenuItem* link, int variantId)
{
    const QList<MenuMenuItemPrice> rows = linkPrices(link);
    const auto* row = singleRow(rows, variantId);
    // A variant priced at zero after rounding, or listed in more than one row, shows no price.
    if (!row || !row->price || MathUtils::roundToPrecision(*row->price) == 0) return {};
    // The full price of the item in that variant: no sign in front.
    return QLatin1Char(' ') + MathUtils::currencyFormat(*row->price);
}

QString comboVariantPriceText(const ComboItem& choice, int variantId)
{
    const auto* row = singleRow(choice.prices, variantId);
    return row && row->price ? extraPriceText(*row->price) : QString();
}

OrderDetailReqBody chooseVariant(const OrderDetailReqBody& body, const MenuMenuItem* link, int variantId)
{
    // The first row of the variant decides, even if it has no price; the price then goes on empty,
    // as it does when no row matches.
    std::optional<double> price;
    for (const auto& p : linkPrices(link))
        if (p.variantId == variantId) {
            price = p.price;
            break;
        }
    return tabletoptions::withVariant(body, variantId, price);
}

ChoiceKey ChoiceKey::of(const ComboItem& choice, int selection)
{
    // Missing ids become 0 and an empty section. The record lookups treat a record's missing
    // section the same way, so the two still match.
    return {choice.menuItemId.value_or(0), choice.sectionId.value_or(QString()), selection};
}

int findRecord(const Combos& combos, const ChoiceKey& key)
{
    for (int i = 0; i < combos.size(); ++i) {
        const auto& r = combos[i];
        if (r.menuItemId == key.menuItemId && r.comboSectionId.value_or(QString()) == key.sectionId &&
            r.orderIndex == key.selection)
            return i;
    }
    return -1;
}

std::optional<OrderDetailReqBody> chooseComboVariant(const OrderDetailReqBody& body, const ComboItem& choice,
                                                     int selection, int variantId)
{
    Combos combos = body.comboDetailsList;
    const int at = singleRecord(combos, ChoiceKey::of(choice, selection));
    if (at < 0) return std::nullopt;
    auto& record = combos[at];
    std::optional<double> price;
    for (const auto& p : choice.prices)
        if (p.variantId == variantId) {
            price = p.price;
            break;
        }
    const double oldBase = record.basePrice.value_or(0);
    // Without a price for the variant the old base price stays, and only the variant id changes.
    const double newBase = price ? *price : oldBase;
    // Only the difference is added, so modifier charges already in the total survive: base 2.00,
    // total 3.50 and a new base of 3.00 give 4.50.
    record.total = record.total.value_or(0) + (newBase - oldBase);
    record.basePrice = price ? price : record.basePrice;
    record.variantId = variantId;
    OrderDetailReqBody next = body;
    next.comboDetailsList = combos;
    next.total = body.calculateTotal(std::nullopt, std::nullopt, combos);
    return next;
}

// ---- modifier groups ----

bool isSelected(const Rows& rows, int optionId, int selection)
{
    return std::any_of(rows.begin(), rows.end(),
                       [&](const auto& r) { return r.modifierId == optionId && r.orderIndex == selection; });
}

// The first row holding the option decides. In its own selection the option stays available, so
// that it can be tapped off again.
bool isUnavailable(const ModifierGroup& group, const Rows& rows, int optionId, int selection)
{
    if (group.allowSameOption == true) return false;
    for (const auto& r : rows)
        if (r.modifierId == optionId) return r.orderIndex != selection;
    return false;
}

Rows tapOption(const ModifierGroup& group, const Rows& rows, const ModifierItem& option, int selection)
{
    Rows out = rows;
    // A tap on a chosen option only removes it; nothing takes its place.
    if (isSelected(rows, option.id, selection)) {
        out.removeIf([&](const auto& r) { return r.modifierId == option.id && r.orderIndex == selection; });
        return out;
    }
    int at = -1;
    int matches = 0;
    for (int i = 0; i < out.size(); ++i)
        if (inGroup(group, out[i].modifierId) && out[i].orderIndex == selection) {
            at = i;
            ++matches;
        }
    if (matches == 1) out.removeAt(at);
    OrderDetailReqBodyModifier row;
    row.modifierId = option.id;
    row.quantity = 1;
    row.total = option.price;
    row.orderIndex = selection;
    out << row;
    return out;
}

bool groupComplete(const ModifierGroup& group, const Rows& rows)
{
    // An optional group is complete before anything is chosen.
    if (group.minSelections == 0) return true;
    int chosen = 0;
    for (const auto& r : rows)
        if (inGroup(group, r.modifierId)) chosen += r.quantity;
    return chosen >= group.minSelections;
}

// The modifier total and the line total both depend on the rows, so they are replaced together.
OrderDetailReqBody withRows(const OrderDetailReqBody& body, const Rows& rows)
{
    OrderDetailReqBody next = body;
    next.modifierList = rows;
    next.modifierTotal = OrderDetailReqBody::calculateModifierTotal(rows);
    next.total = body.calculateTotal(std::nullopt, rows);
    return next;
}

OrderDetailReqBody withChoiceRows(const OrderDetailReqBody& body, const ChoiceKey& key, const Rows& rows)
{
    Combos combos = body.comboDetailsList;
    const int at = findRecord(combos, key);
    if (at < 0) return body;
    auto& record = combos[at];
    record.modifierList = rows;
    // Rebuilt from the base price rather than adjusted, so repeated calls do not add up: base
    // 2.00, modifiers 1.50 and quantity 2 give 7.00.
    record.total =
        (record.basePrice.value_or(0) + OrderDetailReqBodyComboDetail::calculateModifierTotal(rows)) * record.quantity;
    OrderDetailReqBody next = body;
    next.comboDetailsList = combos;
    next.total = body.calculateTotal(std::nullopt, std::nullopt, combos);
    return next;
}

// ---- combo sections ----

bool comboUnavailable(const ComboSection& section, const Combos& combos, const ComboItem& choice, int selection)
{
    if (section.allowSameOption == true) return false;
    const ChoiceKey key = ChoiceKey::of(choice, selection);
    for (const auto& r : combos)
        if (r.menuItemId == key.menuItemId && r.comboSectionId.value_or(QString()) == key.sectionId)
            return r.orderIndex != selection;
    return false;
}

QString comboChoicePriceText(const ComboItem& choice, const Combos& combos, int selection)
{
    const int at = findRecord(combos, ChoiceKey::of(choice, selection));
    if (at >= 0) return extraPriceText(combos[at].basePrice.value_or(0));
    // For a choice not yet taken, the item's default variant is looked up among the choice's own
    // prices. Without a default variant, or without a price for it, the choice's plain price is
    // used.
    std::optional<int> variant;
    if (const auto item = choice.menuItem.get())
        for (const auto& p : item->priceList)
            if (p.isDefault == true) {
                variant = p.variantId();
                break;
            }
    std::optional<double> amount;
    if (variant)
        for (const auto& p : choice.prices)
            if (p.variantId == variant) {
                amount = p.price;
                break;
            }
    return extraPriceText(amount ? *amount : choice.price.value_or(0));
}

bool sectionComplete(const ComboSection& section, const Combos& combos)
{
    int chosen = 0;
    for (const auto& r : combos)
        if (section.id && r.comboSectionId == section.id) chosen += r.quantity;
    return chosen >= section.minSelections;
}

double calculateCombo(const Combos& combos)
{
    double sum = 0;
    for (const auto& r : combos) sum += r.total.value_or(0);
    return sum;
}

// Tapping a filled choice removes its record and opens nothing. Otherwise the new record replaces
// whatever filled that selection, and `opens` tells the caller to show the choice's pages.
ComboTap tapCombo(const OrderDetailReqBody& body, const ComboSection& section, const ComboItem& choice, int selection)
{
    Combos combos = body.comboDetailsList;
    const int at = findRecord(combos, ChoiceKey::of(choice, selection));
    bool opens = false;
    if (at < 0) {
        const auto record = OrderDetailReqBodyComboDetail::genComboDetailByComboItem(choice, selection);
        // Checked before anything is removed, so a choice that yields no record leaves the earlier
        // one in place.
        if (!record) return {body, false};
        // Records are matched by the section ids its choices carry, the same ids ChoiceKey uses,
        // not by the section's own id.
        QSet<QString> sectionIds;
        for (const auto& c : section.items)
            if (c && c->sectionId) sectionIds << *c->sectionId;
        combos.removeIf([&](const auto& r) {
            return r.comboSectionId && sectionIds.contains(*r.comboSectionId) && r.orderIndex == selection;
        });
        // Must be appended: withoutOpenedChoice cancels by removing the last record.
        // chooseComboVariant and withChoiceRows edit in place and keep that order.
        combos << *record;
        opens = choicePages(choice).count() > 0;
    } else {
        combos.removeAt(at);
    }
    OrderDetailReqBody next = body;
    next.comboDetailsList = combos;
    next.total = body.calculateTotal(std::nullopt, std::nullopt, combos);
    return {next, opens};
}

// Call it only while the opened choice's record is still last, as after previous() returns
// ChoiceCancelled; at another time it would drop a different choice.
OrderDetailReqBody withoutOpenedChoice(const OrderDetailReqBody& body)
{
    OrderDetailReqBody next = body;
    if (!next.comboDetailsList.isEmpty()) next.comboDetailsList.removeLast();
    // The line's own rows count as they stand: a request made from the defaults or from a cart
    // line carries no modifier total of its own.
    next.total = body.basePrice.value_or(0) + OrderDetailReqBody::calculateModifierTotal(body.modifierList) +
                 calculateCombo(next.comboDetailsList);
    return next;
}

// ---- the footer's page state ----

PopupModel::PopupModel(int pageCount, bool edit)
    : m_pageCount(pageCount), m_edit(edit), m_pageStatus(QList<bool>(std::max(0, pageCount), false))
{
}

void PopupModel::setPageStatus(int index, bool complete)
{
    // An index outside the pages is ignored, so a late report from a page that is gone does no
    // harm.
    if (index >= 0 && index < m_pageStatus.size()) m_pageStatus[index] = complete;
}

void PopupModel::setChoicePageStatus(int index, bool complete)
{
    if (index >= 0 && index < m_choicePageStatus.size()) m_choicePageStatus[index] = complete;
}

// Starts the choice at its first page with nothing complete and leaves the outer page where it is.
// It needs at least one page, as tapCombo's `opens` ensures: with none, next() could never finish
// the choice.
void PopupModel::openChoiceWith(ComboItemPtr choice, int selection, int choicePageCount)
{
    m_openChoice = std::move(choice);
    m_openSelection = selection;
    m_choicePageIndex = 0;
    m_choicePageStatus = QList<bool>(std::max(0, choicePageCount), false);
}

QString PopupModel::buttonKey() const
{
    static const QString next = QStringLiteral("tabletOrder.menuPage.next");
    // An open choice decides the label first, so its last page says add even when the line is
    // being edited.
    if (m_openChoice)
        return m_choicePageIndex + 1 < m_choicePageStatus.size() ? next : QStringLiteral("tabletOrder.menuPage.add");
    if (m_pageCount > 0 && m_pageIndex + 1 < m_pageCount) return next;
    return m_edit ? QStringLiteral("tabletOrder.menuPage.update") : QStringLiteral("tabletOrder.menuPage.add");
}

bool PopupModel::buttonDisabled() const
{
    if (m_pageCount == 0) return false;
    // value() falls back to false, so a page without a status keeps the button disabled.
    if (m_openChoice) return !m_choicePageStatus.value(m_choicePageIndex, false);
    return !m_pageStatus.value(m_pageIndex, false);
}

bool PopupModel::showsPrevious() const
{
    return m_pageIndex > 0 || (m_openChoice && m_choicePageIndex > 0);
}

bool PopupModel::addsNow() const
{
    // Looks only at the position; whether the page is complete is buttonDisabled's answer.
    return !m_openChoice && (m_pageCount == 0 || m_pageIndex + 1 >= m_pageCount);
}

bool PopupModel::next()
{
    if (m_openChoice) {
        // An open choice finishes its own pages first.
        if (!m_choicePageStatus.value(m_choicePageIndex, false)) return false;
        // Finishing the last choice page closes the choice and stays on the same outer page, so
        // further choices can be made there.
        if (m_choicePageIndex + 1 >= m_choicePageStatus.size())
            m_openChoice.reset();
        else
            ++m_choicePageIndex;
        return true;
    }
    // Also false on the last page, even a complete one: adding the line is the caller's step,
    // announced by addsNow.
    if (!m_pageStatus.value(m_pageIndex, false) || m_pageIndex + 1 >= m_pageCount) return false;
    ++m_pageIndex;
    return true;
}

PopupModel::Back PopupModel::previous()
{
    if (!m_openChoice) {
        if (m_pageIndex == 0) return Back::None;
        --m_pageIndex;
        return Back::Page;
    }
    if (m_choicePageIndex >= 1) {
        --m_choicePageIndex;
        return Back::ChoicePage;
    }
    // Back from the choice's first page closes it without moving the outer page.
    m_openChoice.reset();
    return Back::ChoiceCancelled;
}

}  // namespace emenuoptions
