/*
 * Holds the rules for choosing an item's options: which pages to ask, what their titles say, and
 * how a tap changes the order line. pageList and comboItemPageList build the pages. The toggle and
 * set functions take the current rows and give back a new list, or nothing when the tap is
 * refused, and the with functions put such a list into a copy of the line and work out its total
 * again. No state is kept and no argument is changed, so a caller must carry each result into its
 * next call.
 */
#include "services/tablet_order/tablet_option_rules.h"

#include <algorithm>
#include <climits>

#include <QSet>

#include "extensions/double_extension.h"
#include "models/general/menu/combo_section.h"
#include "models/general/menu/item_name_util.h"
#include "models/general/menu/menu.h"
#include "models/general/menu/menu_item.h"
#include "models/general/menu/menu_item_links.h"
#include "models/general/menu/variant_group.h"
#include "models/orvo/data/data.h"
#include "models/temporary/menu_menu_item_price.h"

namespace tabletoptions {

namespace {

int orderOf(const std::optional<int>& index)
{
    return index.value_or(INT_MAX);
}

// Collects the ids into a set, so a group linked twice still yields one page.
QSet<int> linkedGroupIds(const QList<MenuItemModifierGroupPtr>& links)
{
    QSet<int> ids;
    for (const auto& link : links)
        if (link && link->modifierGroupID) ids.insert(*link->modifierGroupID);
    return ids;
}

QList<ModifierGroup> sortedGroups(QList<ModifierGroup> groups)
{
    std::stable_sort(groups.begin(), groups.end(), [](const ModifierGroup& a, const ModifierGroup& b) {
        return orderOf(a.orderIndex) < orderOf(b.orderIndex);
    });
    return groups;
}

OptionPageData page(const MenuItem& item, const QString& type)
{
    OptionPageData p;
    p.menuItem = std::make_shared<MenuItem>(item);
    p.type = type;
    return p;
}

bool isVisible(const ModifierGroup& group, int modifierId)
{
    // An id the group does not hold counts as not visible. This lets rows of several groups share
    // one list, as each group then sees only its own.
    for (const auto& option : group.modifierItems)
        if (option.id == modifierId) return option.isSelfOrder;
    return false;
}

bool belongsTo(const ModifierGroup& group, int modifierId)
{
    return std::any_of(group.modifierItems.begin(), group.modifierItems.end(),
                       [&](const ModifierItem& option) { return option.id == modifierId; });
}

OrderDetailReqBodyModifier newRow(const ModifierItem& item)
{
    OrderDetailReqBodyModifier row;
    row.modifierId = item.id;
    row.quantity = 1;
    // A new row has quantity 1, so its total is the unit price; it stays empty when the option has
    // no price.
    row.total = item.price;
    return row;
}

bool isEntryOf(const OrderDetailReqBodyComboDetail& entry, const ComboItem& choice)
{
    // Item and section must both match, so the same item offered in two sections is counted and
    // removed separately in each. A choice without an item id matches nothing.
    return choice.menuItemId && entry.menuItemId == *choice.menuItemId && entry.comboSectionId == choice.sectionId;
}

bool isEntryOfSection(const OrderDetailReqBodyComboDetail& entry, const QList<ComboItemPtr>& shown)
{
    return std::any_of(shown.begin(), shown.end(),
                       [&](const ComboItemPtr& c) { return c && entry.comboSectionId == c->sectionId; });
}

// The quantity of the one entry that matches (0 when none or several) and the place of the first.
template <class List, class Match>
std::pair<int, qsizetype> soleQuantity(const List& list, Match match)
{
    int count = 0;
    qsizetype first = -1;
    for (qsizetype i = 0; i < list.size(); ++i)
        if (match(list[i])) {
            if (first < 0) first = i;
            ++count;
        }
    // The place is -1 when nothing matches, so callers may index with it only when the quantity is
    // not 0. One matching row of quantity 3 at place 2 gives 3 and 2; two matching rows give 0 and
    // the place of the first.
    return {count == 1 ? list[first].quantity : 0, first};
}

void addParts(QStringList& parts, std::optional<double> total, int quantity)
{
    if (!total || *total <= 0 || quantity <= 0) return;
    // The total covers the whole quantity and is split back into units: a total of 3 for quantity
    // 2 adds two parts of 1.5 each. Free options add no part.
    for (int i = 0; i < quantity; ++i) parts << DoubleExtension::toMoney(*total / quantity);
}

}  // namespace

VariantGroupPtr groupOfFirstPrice(const QList<MenuMenuItemPricePtr>& prices, const QList<VariantGroupPtr>& groups)
{
    // Only the first price is looked at; its variant stands for the whole price list.
    if (prices.isEmpty() || !prices.first() || !prices.first()->variantId) return nullptr;
    const int variantId = *prices.first()->variantId;
    VariantItemPtr found;
    int variants = 0;
    for (const auto& group : groups)
        if (group)
            for (const auto& v : group->variantList)
                if (v && v->id == variantId) {
                    found = v;
                    ++variants;
                }
    // The variant must occur exactly once across all groups. With none or several there is no
    // clear answer, and null means no variant page.
    if (variants != 1 || !found->variantGroupID) return nullptr;
    VariantGroupPtr holder;
    int holders = 0;
    // The holder is found through the variant's own group id, not through the list it was met in,
    // and that id too must belong to exactly one group.
    for (const auto& group : groups)
        if (group && group->id == found->variantGroupID) {
            holder = group;
            ++holders;
        }
    return holders == 1 ? holder : nullptr;
}

VariantGroupPtr activeGroupHolding(const Data& data, std::optional<int> variantId)
{
    if (!variantId) return nullptr;
    // The first active group in configuration order wins; a variant held only by inactive groups
    // gives null.
    for (const auto& group : data.variantGroups) {
        if (!group || !group->isActive.value_or(false)) continue;
        for (const auto& v : group->variantList)
            if (v && v->id == *variantId) return group;
    }
    return nullptr;
}

QList<OptionPageData> pageList(const MenuItem& item, const VariantGroupPtr& variantGroup,
                               const std::optional<QList<MenuMenuItemPricePtr>>& prices,
                               const QList<ModifierGroup>& groups)
{
    // Pages come in a fixed order: the variant first, then the modifier groups, then the combo
    // sections, with the last two each sorted by orderIndex.
    QList<OptionPageData> out;
    if (variantGroup) {
        OptionPageData p = page(item, QStringLiteral("variant"));
        p.variantGroup = variantGroup;
        p.priceList = prices;
        out << p;
    }
    const QSet<int> ids = linkedGroupIds(item.modifierGroupForSelfOrder());
    QList<ModifierGroup> chosen;
    for (const auto& group : groups) {
        if (!group.isSelfOrder.value_or(false) || !ids.contains(group.id)) continue;
        ModifierGroup narrowed = group;
        // Works on the copy, so the caller's group keeps its hidden options. A group left without
        // options still gets its page.
        narrowed.modifierItems.removeIf([](const ModifierItem& option) { return !option.isSelfOrder; });
        chosen << narrowed;
    }
    for (const auto& group : sortedGroups(chosen)) {
        OptionPageData p = page(item, QStringLiteral("modifier"));
        p.modifierGroup = group;
        out << p;
    }
    QList<ComboSectionPtr> sections;
    for (const auto& s : item.comboSections)
        if (s) sections << s;
    std::stable_sort(sections.begin(), sections.end(), [](const ComboSectionPtr& a, const ComboSectionPtr& b) {
        return orderOf(a->orderIndex) < orderOf(b->orderIndex);
    });
    for (const auto& s : sections) {
        auto narrowed = std::make_shared<ComboSection>(*s);
        // Drops only choices with no item or an inactive one. Whether a remaining choice is
        // offered in self order is decided later by shownChoices.
        narrowed->items.removeIf([](const ComboItemPtr& c) {
            const auto offered = c ? c->menuItem.get() : nullptr;
            return !offered || !offered->active.value_or(false);
        });
        OptionPageData p = page(item, QStringLiteral("combo"));
        p.comboSection = narrowed;
        out << p;
    }
    return out;
}

QList<OptionPageData> comboItemPageList(const MenuItem& item, const VariantGroupPtr& variantGroup,
                                        const QList<MenuMenuItemPricePtr>& prices, const QList<ModifierGroup>& groups)
{
    QList<OptionPageData> out;
    if (variantGroup) {
        OptionPageData p = page(item, QStringLiteral("variant"));
        p.variantGroup = variantGroup;
        p.priceList = prices;
        out << p;
    }
    // Unlike pageList, this takes each linked group as it is: neither the group's self-order flag
    // nor that of its options is applied, and no combo pages are added.
    const QSet<int> ids = linkedGroupIds(item.modifierGroupForSelfOrder());
    QList<ModifierGroup> chosen;
    for (const auto& group : groups)
        if (ids.contains(group.id)) chosen << group;
    for (const auto& group : sortedGroups(chosen)) {
        OptionPageData p = page(item, QStringLiteral("modifier"));
        p.modifierGroup = group;
        out << p;
    }
    return out;
}

QString requirement(int minSelections, int maxSelections)
{
    // The text by minimum and maximum: 0 and 0 give nothing, 0 and 2 give "2", 1 and 1 give "1", 1
    // and 3 give "1 - 3", 2 and 2 give "2 - 2". A maximum is left out only when it is at most 1
    // and not above the minimum.
    const QString minimum = minSelections < 1 ? QString() : QString::number(minSelections);
    QString maximum;
    if (maxSelections <= minSelections && maxSelections <= 1)
        maximum.clear();
    else if (minSelections < 1)
        maximum = QString::number(maxSelections);
    else
        maximum = QStringLiteral(" - ") + QString::number(maxSelections);
    return minimum + maximum;
}

QString numberPrefix(std::optional<int> index)
{
    // The index counts from 0 and the text from 1, so index 0 gives "1. ". Without an index the
    // title has no number.
    return index ? QString::number(*index + 1) + QStringLiteral(". ") : QString();
}

QString modifierGroupTitle(const ModifierGroup& group, int languageId, std::optional<int> index, const QString& select,
                           const QString& item)
{
    // A group of type "0" is announced as needing 1, whatever its minimum and maximum say.
    const QString need =
        group.type == QLatin1String("0") ? QStringLiteral("1") : requirement(group.minSelections, group.maxSelections);
    return numberPrefix(index) + ItemNameUtil::languageChange(group.nameList, languageId) + QLatin1Char(':') + select +
           need + item;
}

QString comboSectionTitle(const ComboSection& section, std::optional<int> index, const QString& select,
                          const QString& item)
{
    return numberPrefix(index) + section.sectionName.value_or(QString()) + QLatin1Char(':') + select +
           requirement(section.minSelections, section.maxSelections) + item;
}

QString variantTitle(const VariantGroup& group, int languageId, std::optional<int> index)
{
    return numberPrefix(index) + ItemNameUtil::languageChange(group.nameList, languageId, true);
}

StepWindow stepWindow(int currentPage, int pageCount)
{
    if (pageCount <= 0) return {};
    if (currentPage < 3) return {0, std::min(pageCount, 3)};
    // From the fourth page on, the window of three ends at the current page: page 3 starts at 1
    // and page 4 at 2. This relies on currentPage being below pageCount, which is not checked
    // here.
    return {currentPage - 2, 3};
}

QString subtotalRow(const OrderDetailReqBody& line, const QList<OptionPageData>& pages)
{
    QStringList parts;
    parts << DoubleExtension::toMoney(line.basePrice.value_or(0));
    for (const auto& p : pages) {
        // Combo pages have no modifierGroup and are passed over here; their amounts come from the
        // line's combo entries below.
        if (p.type == QLatin1String("variant") || !p.modifierGroup) continue;
        for (const auto& row : line.modifierList)
            if (belongsTo(*p.modifierGroup, row.modifierId)) addParts(parts, row.total, row.quantity);
    }
    for (const auto& combo : line.comboDetailsList) addParts(parts, combo.total, combo.quantity);
    // Parts are gathered from the base price outwards and then turned round, so combo amounts come
    // first, modifiers next and the base price last.
    std::reverse(parts.begin(), parts.end());
    return parts.join(QStringLiteral(" + "));
}

OrderDetailReqBody withVariant(const OrderDetailReqBody& line, int variantId, std::optional<double> price)
{
    // A variant without a price of its own keeps the line's present base price. The total is
    // worked out from that same value, with 0 when neither is set.
    const std::optional<double> p = price ? price : line.basePrice;
    OrderDetailReqBody next = line;
    next.variantId = variantId;
    next.basePrice = p;
    next.total = line.calculateTotal(p.value_or(0));
    return next;
}

VariantItemPtr variantOf(const VariantGroup& group, const MenuMenuItemPrice& price)
{
    for (const auto& v : group.variantList)
        if (v && price.variantId && v->id == *price.variantId) return v;
    return nullptr;
}

QList<ModifierItem> visibleItems(const ModifierGroup& group)
{
    QList<ModifierItem> out;
    for (const auto& option : group.modifierItems)
        if (option.isSelfOrder) out << option;
    return out;
}

// Counts units, not rows: two rows of quantities 2 and 1 give 3. Hidden options and rows of other
// groups do not use up this group's maximum.
int selectedModifierQty(const ModifierGroup& group, const Rows& rows)
{
    int n = 0;
    for (const auto& row : rows)
        if (isVisible(group, row.modifierId)) n += row.quantity;
    return n;
}

int quantityOf(const Rows& rows, int modifierId)
{
    for (const auto& row : rows)
        if (row.modifierId == modifierId) return row.quantity;
    return 0;
}

bool reachMax(const ModifierGroup& group, const Rows& rows)
{
    // A maximum of 0 or less means no limit.
    return group.maxSelections > 0 && selectedModifierQty(group, rows) == group.maxSelections;
}

bool keepIfSelected(const ModifierGroup& group)
{
    return group.type == QLatin1String("1") && group.allowSameOption.value_or(false);
}

bool showsQuantityButtons(const ModifierGroup& group)
{
    return group.type != QLatin1String("0") && group.allowSameOption.value_or(false) && group.maxSelections != 1;
}

std::optional<Rows> toggleModifier(const ModifierGroup& group, const ModifierItem& item, bool keep, const Rows& rows)
{
    const bool selected = std::any_of(rows.begin(), rows.end(), [&](const auto& r) { return r.modifierId == item.id; });
    // Nothing is returned when the tap must leave a selected option alone. A tap on a new option
    // in a full group instead returns the rows unchanged, so a caller cannot read a returned value
    // as proof of a change.
    if (selected && keep) return std::nullopt;
    Rows next = rows;
    if (selected) {
        next.removeIf([&](const auto& r) { return r.modifierId == item.id; });
    } else if (group.maxSelections == 1) {
        // With a maximum of 1 the new option replaces the old one, so the guest need not deselect
        // first. Only this group's visible options are cleared; choices of other groups stay.
        next.removeIf([&](const auto& r) { return isVisible(group, r.modifierId); });
        next << newRow(item);
    } else if (!reachMax(group, rows)) {
        next << newRow(item);
    }
    return next;
}

std::optional<Rows> setModifierQty(const ModifierGroup& group, const ModifierItem& item, bool add, const Rows& rows)
{
    // The maximum blocks adding only, so a full group can still be reduced.
    if (add && reachMax(group, rows)) return std::nullopt;
    if (!group.allowSameOption.value_or(false)) return std::nullopt;
    const auto [q, first] = soleQuantity(rows, [&](const auto& r) { return r.modifierId == item.id; });
    // Taking one from quantity 1 gives 0 and removes the row. Taking one from an option that is
    // not there gives -1 and changes nothing.
    const int n = add ? q + 1 : q - 1;
    Rows next = rows;
    if (n <= 0) {
        next.removeIf([&](const auto& r) { return r.modifierId == item.id; });
    } else if (q != 0) {
        next[first].quantity = n;
        // The total is rebuilt from the unit price instead of being added to: a price of 1.5 at
        // quantity 3 gives 4.5. A missing price counts as 0.
        next[first].total = item.price.value_or(0) * n;
    } else {
        next << newRow(item);
    }
    return next;
}

OrderDetailReqBody withModifiers(const OrderDetailReqBody& line, const Rows& rows)
{
    OrderDetailReqBody next = line;
    next.modifierList = rows;
    // The rows are passed explicitly because line still holds the old modifiers.
    next.total = line.calculateTotal(std::nullopt, rows);
    return next;
}

QList<ComboItemPtr> shownChoices(const ComboSection& section)
{
    QList<ComboItemPtr> out;
    for (const auto& choice : section.items) {
        if (!choice) continue;
        const auto item = choice->menuItem.get();
        // The item must be for self order and the choice itself must be available there; either
        // one failing hides it.
        if (!item || !item->isForSelfOrder.value_or(false) || !choice->isAvailableInSelfOrder()) continue;
        out << choice;
    }
    return out;
}

int chosenComboQty(const ComboSection& section, const Combos& combos)
{
    // The section is recognised by the section ids of its shown choices. With none shown there is
    // nothing to match by, and the count is 0.
    const auto shown = shownChoices(section);
    if (shown.isEmpty()) return 0;
    int n = 0;
    for (const auto& entry : combos)
        if (isEntryOfSection(entry, shown)) n += entry.quantity;
    return n;
}

int comboQuantityOf(const ComboItem& choice, const Combos& combos)
{
    for (const auto& entry : combos)
        if (isEntryOf(entry, choice)) return entry.quantity;
    return 0;
}

bool comboReachMax(const ComboSection& section, const Combos& combos)
{
    return section.maxSelections >= 1 && chosenComboQty(section, combos) == section.maxSelections;
}

bool showsComboQuantityButtons(const ComboSection& section)
{
    return section.allowSameOption.value_or(false) && section.maxSelections != 1;
}

std::optional<Combos> toggleCombo(const ComboSection& section, const ComboItem& choice, const Combos& combos)
{
    const bool chosen = std::any_of(combos.begin(), combos.end(), [&](const auto& e) { return isEntryOf(e, choice); });
    const bool same = section.allowSameOption.value_or(false);
    // Where the same choice may be taken several times, a tap on a chosen one is refused;
    // setComboQty lowers or removes it instead.
    if (chosen && same) return std::nullopt;
    Combos next = combos;
    if (chosen) {
        next.removeIf([&](const auto& e) { return isEntryOf(e, choice); });
        return next;
    }
    const auto entry = OrderDetailReqBodyComboDetail::genComboDetailByComboItem(choice);
    // With a maximum of 1, the entries of all shown choices in this section give way to the new
    // one, and entries of other sections are kept.
    if (section.maxSelections == 1) {
        const auto shown = shownChoices(section);
        next.removeIf([&](const auto& e) {
            return std::any_of(shown.begin(), shown.end(),
                               [&](const ComboItemPtr& c) { return c && isEntryOf(e, *c); });
        });
        if (entry) next << *entry;
    } else if (!comboReachMax(section, combos)) {
        if (entry) next << *entry;
    } else {
        // A full section refuses the tap with no value, where toggleModifier hands back its rows
        // unchanged.
        return std::nullopt;
    }
    return next;
}

std::optional<Combos> setComboQty(const ComboSection& section, const ComboItem& choice, bool add, const Combos& combos)
{
    if (add && comboReachMax(section, combos)) return std::nullopt;
    if (!section.allowSameOption.value_or(false)) return std::nullopt;
    const auto [q, first] = soleQuantity(combos, [&](const auto& e) { return isEntryOf(e, choice); });
    const int n = add ? q + 1 : q - 1;
    // The first unit goes through toggleCombo, which builds the complete entry; the code below
    // only adjusts an entry that already exists.
    if (n > 0 && q == 0) return toggleCombo(section, choice, combos);
    Combos next = combos;
    if (n > 0) {
        // The entry works out its own total for the new quantity, so prices of options chosen
        // inside it can be part of the sum. It is asked through the unchanged list, before the new
        // quantity is stored.
        next[first].total = combos[first].calculateTotal(std::nullopt, std::nullopt, n);
        next[first].quantity = n;
    } else {
        next.removeIf([&](const auto& e) { return isEntryOf(e, choice); });
    }
    return next;
}

OrderDetailReqBody withCombos(const OrderDetailReqBody& line, const Combos& combos)
{
    // Starts from an empty line and copies the fields one by one. A field not named here falls
    // back to its default, so a new one that must outlast a combo change has to be added.
    OrderDetailReqBody next;
    next.variantId = line.variantId;
    next.name = line.name;
    next.quantity = line.quantity;
    next.weight = line.weight;
    next.priceOverride = line.priceOverride;
    next.basePrice = line.basePrice;
    next.modifierTotal = line.modifierTotal;
    next.menuId = line.menuId;
    next.menuItemId = line.menuItemId;
    next.note = line.note;
    next.modifierList = line.modifierList;
    next.comboDetailsList = combos;
    next.total = line.calculateTotal(std::nullopt, std::nullopt, combos);
    return next;
}

QList<MenuMenuItemPricePtr> choicePrices(const ComboItem& choice)
{
    QList<MenuMenuItemPricePtr> out;
    for (const auto& p : choice.prices) {
        // Only enabled prices are taken, and they are rebuilt as menu price records, the type
        // comboItemPageList accepts for its variant page.
        if (!p.enabled.value_or(false)) continue;
        auto price = std::make_shared<MenuMenuItemPrice>();
        price->menuItemId = p.menuItemId;
        price->variantId = p.variantId;
        price->price = p.price;
        price->isActived = p.enabled;
        out << price;
    }
    return out;
}

OrderDetailReqBody withComboDetail(const OrderDetailReqBody& line, const OrderDetailReqBodyComboDetail& detail,
                                   const OrderDetailReqBodyComboDetail& changed)
{
    Combos combos = line.comboDetailsList;
    // The entry is found by equality, so detail must be the value as it now stands in the line,
    // not an earlier state of it. If it is not found the line comes back unchanged; among equal
    // entries the first is replaced.
    const auto it = std::find(combos.begin(), combos.end(), detail);
    if (it == combos.end()) return line;
    *it = changed;
    OrderDetailReqBody next = line;
    next.comboDetailsList = combos;
    next.total = line.calculateTotal(std::nullopt, std::nullopt, combos);
    return next;
}

OrderDetailReqBody withoutComboDetail(const OrderDetailReqBody& line, const OrderDetailReqBodyComboDetail& detail)
{
    Combos combos = line.comboDetailsList;
    const auto it = std::find(combos.begin(), combos.end(), detail);
    // Removes one entry at most, even when several are equal. The total is worked out again
    // whether or not one was found.
    if (it != combos.end()) combos.erase(it);
    OrderDetailReqBody next = line;
    next.comboDetailsList = combos;
    next.total = line.calculateTotal(std::nullopt, std::nullopt, combos);
    return next;
}

OrderDetailReqBody withoutLastCombo(const OrderDetailReqBody& line)
{
    Combos combos = line.comboDetailsList;
    // An empty list is allowed: nothing is removed, and the line still passes through withCombos,
    // which recomputes its total.
    if (!combos.isEmpty()) combos.removeLast();
    return withCombos(line, combos);
}

}  // namespace tabletoptions
