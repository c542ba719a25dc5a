/*
 * Composes the request body of one order line and holds it as the notifier's state. A new line
 * starts from a menu item, with its default modifiers and combo parts picked and priced; an
 * existing line is copied from its stored amounts. The second path runs its lists through
 * buildModifiers and buildComboList, which either keep one row per entry or group, sort and number
 * the rows. Both paths fill a fresh body and set it at the end, so nothing of an earlier line is
 * carried over.
 */
#include "providers/order_detail_request.h"

#include <algorithm>

#include "models/general/menu/combo_section.h"
#include "models/general/menu/menu_item.h"
#include "models/general/menu/menu_item_links.h"
#include "models/temporary/menu_menu_item_price.h"

namespace {

// Members grouped by a key, groups in the order of their first member, each group sorted by
// its order index (an absent index counting 0; equal indexes keep their order).
template <class T, class Key>
QList<QList<T>> groupedByIndex(const QList<T>& items, Key (*keyOf)(const T&))
{
    // Parallel lists: keys[i] is the key of groups[i], so the two must be appended together. The
    // lookup is linear and needs only equality, which lets an optional string serve as a key. Keys
    // 7, 3, 7 give two groups, the first with two members.
    QList<Key> keys;
    QList<QList<T>> groups;
    for (const auto& item : items) {
        const Key key = keyOf(item);
        qsizetype at = keys.indexOf(key);
        if (at < 0) {
            keys.append(key);
            groups.append(QList<T>());
            at = groups.size() - 1;
        }
        groups[at].append(item);
    }
    for (auto& group : groups)
        std::stable_sort(group.begin(), group.end(),
                         [](const T& a, const T& b) { return a.orderIndex.value_or(0) < b.orderIndex.value_or(0); });
    return groups;
}

int modifierGroupOf(const OrderModifierDetail& m)
{
    return m.modifierGroupID;
}
// Parts without a section compare equal as nullopt and so end up together in one group.
std::optional<QString> comboSectionOf(const OrderComboDetail& c)
{
    return c.comboSectionID;
}

// Copies the fields both layouts share. The one stored price fills both the base price and the
// override; the modifiers, and in the spread-out layout the order index, are left to
// buildComboList.
OrderDetailReqBodyComboDetail partOf(const OrderComboDetail& c)
{
    OrderDetailReqBodyComboDetail part;
    part.comboSectionId = c.comboSectionID;
    part.menuItemId = c.menuItemID;
    part.quantity = c.quantity;
    part.variantId = c.variantID;
    part.basePrice = c.price;
    part.priceOverride = c.price;
    part.weight = 0;
    return part;
}

}  // namespace

void OrderDetailRequest::setReqBodyWithoutOrderDetail(int menuId, const MenuItem& item,
                                                      const std::optional<QList<MenuMenuItemPricePtr>>& prices,
                                                      std::optional<double> weight)
{
    // Stays null when there are no prices or no row is marked default; the price and variant below
    // then fall back. With several default rows the first one wins.
    MenuMenuItemPricePtr defaultRow;
    if (prices)
        for (const auto& row : *prices)
            if (row && row->isDefault.value_or(false)) {
                defaultRow = row;
                break;
            }

    QList<OrderDetailReqBodyModifier> modifiers;
    for (const auto& link : item.modifierGroups) {
        if (!link || !link->modifierGroup) continue;
        // Counts the chosen options, not their positions, and restarts in each modifier group:
        // options 1 and 3 of a group being chosen gives indexes 0 and 1.
        int index = 0;
        for (const auto& option : link->modifierGroup->modifierItems) {
            // A mandatory option is chosen even when it is not marked default.
            if (!option.isDefault.value_or(false) && !option.isMandatory.value_or(false)) continue;
            OrderDetailReqBodyModifier row;
            row.modifierId = option.id;
            row.quantity = 1;
            row.total = option.price;
            row.orderIndex = index++;
            modifiers.append(row);
        }
    }

    QList<OrderDetailReqBodyComboDetail> parts;
    for (const auto& section : item.comboSections) {
        if (!section) continue;
        int index = 0;
        for (const auto& choice : section->items) {
            if (!choice || !choice->isDefault) continue;
            if (auto part = OrderDetailReqBodyComboDetail::genComboDetailByComboItem(*choice, index))
                parts.append(*part);
            // Moves on even when the choice gave no part, so the numbers within a section may have
            // gaps.
            ++index;
        }
    }

    // The default row's price goes before the item's own. If neither exists the base price stays
    // unset in the body and counts as 0 in the total. A base of 10, modifier rows totalling 1.50
    // and one part of 2 give 13.50; the weight does not enter this sum.
    std::optional<double> basePrice = defaultRow && defaultRow->price ? defaultRow->price : item.defaultPrice;
    double total = basePrice.value_or(0) + modifierRowsTotal(modifiers);
    for (const auto& part : parts) total += part.total.value_or(0);

    OrderDetailReqBody body;
    body.menuId = menuId;
    body.menuItemId = item.id;
    body.variantId = defaultRow ? defaultRow->variantId : std::nullopt;
    body.quantity = 1;
    body.basePrice = basePrice;
    body.total = total;
    body.weight = weight;
    body.modifierList = modifiers;
    body.comboDetailsList = parts;
    setState(body);
}

// Takes price and subtotal over as stored instead of computing them again. The menu, item and
// weight fields are not filled from the line.
void OrderDetailRequest::setReqBodyWithOrderDetail(const OrderDetail& line, bool isGrouping)
{
    OrderDetailReqBody body;
    body.quantity = line.quantity;
    body.variantId = line.variantID;
    body.note = line.note;
    body.basePrice = line.price;
    body.total = line.subtotalAmount;
    body.modifierList = buildModifiers(line.modifierList, isGrouping);
    body.comboDetailsList = buildComboList(line.comboDetailsList, isGrouping);
    setState(body);
}

QList<OrderDetailReqBodyModifier> OrderDetailRequest::buildModifiers(const QList<OrderModifierDetail>& modifiers,
                                                                     bool isGrouping)
{
    QList<OrderDetailReqBodyModifier> rows;
    if (isGrouping) {
        // Keeps the incoming order and sets no order index; quantity and total stay those of the
        // whole entry.
        for (const auto& m : modifiers) {
            OrderDetailReqBodyModifier row;
            row.modifierId = m.modifierItemID;
            row.quantity = m.quantity;
            row.total = m.totalAmount;
            rows.append(row);
        }
        return rows;
    }
    for (const auto& group : groupedByIndex(modifiers, &modifierGroupOf)) {
        int index = 0;
        for (const auto& m : group) {
            // A quantity below 1 counts as one unit, so the modifier still gets a row and the
            // division below never has a zero divisor.
            const int units = m.quantity < 1 ? 1 : m.quantity;
            for (int i = 0; i < units; ++i) {
                OrderDetailReqBodyModifier row;
                row.modifierId = m.modifierItemID;
                row.quantity = 1;
                // The total is shared evenly among the unit rows: quantity 3 with a total of 4.50
                // gives three rows of 1.50, indexed 0, 1 and 2, and the group's next modifier goes
                // on at 3.
                row.total = m.totalAmount / units;
                row.orderIndex = index++;
                rows.append(row);
            }
        }
    }
    return rows;
}

QList<OrderDetailReqBodyComboDetail> OrderDetailRequest::buildComboList(const QList<OrderComboDetail>& parts,
                                                                        bool isGrouping)
{
    QList<OrderDetailReqBodyComboDetail> out;
    if (isGrouping) {
        // The modifiers are copied here and not through buildModifiers, which would take their
        // total amount instead of the subtotal.
        for (const auto& c : parts) {
            OrderDetailReqBodyComboDetail part = partOf(c);
            for (const auto& m : c.modifierList) {
                OrderDetailReqBodyModifier row;
                row.modifierId = m.modifierItemID;
                row.quantity = m.quantity;
                row.total = m.subtotalAmount;  // the part's own modifiers carry their subtotals
                part.modifierList.append(row);
            }
            out.append(part);
        }
        return out;
    }
    for (const auto& group : groupedByIndex(parts, &comboSectionOf)) {
        int index = 0;
        for (const auto& c : group) {
            // Unlike modifiers, a part is not split by unit: quantity 2 stays one row with
            // quantity 2. Its modifiers are spread out, and its index restarts at 0 in each
            // section.
            OrderDetailReqBodyComboDetail part = partOf(c);
            part.modifierList = buildModifiers(c.modifierList, false);
            part.orderIndex = index++;
            out.append(part);
        }
    }
    return out;
}

const NotifierProvider<OrderDetailRequest> orderDetailRequestProvider(QStringLiteral("orderDetailRequestProvider"));
