/*
 * Works out orders on the terminal itself, handling them as values: functions such as withPayment
 * and recalculated return a changed copy, while settleBalance and the line edits change their
 * argument in place. A line's money flows from its unit price, options and combo choices through
 * withQuantity, and recalculated then sums the lines into the order. An edit such as setVariant
 * therefore leaves totals stale until the line is repriced and the order recalculated. Both kinds
 * of split go through splitByItem. The state shared between calls is the current store snapshot,
 * which is only read here, and the id counter in nextId.
 */
#include "services/orvo/demo_order.h"

#include <algorithm>
#include <map>

#include "extensions/cents.h"
#include "extensions/double_extension.h"
#include "models/dto/order/split_tracker_dto.h"
#include "models/general/menu/combo_section.h"
#include "models/general/menu/item_name_util.h"
#include "models/general/menu/menu_item.h"
#include "models/general/menu/modifier_group.h"
#include "models/temporary/menu_menu_item_price.h"
#include "services/orvo/store_snapshot_provider.h"

namespace demoorder {

namespace {

// Takes and returns an amount, a real number, unlike the integer cents that Cents::fromAmount
// gives. In withPayment a parameter of the same name hides it.
double cents(double x)
{
    return DoubleExtension::roundToPrecision(x);
}
// The tax rounded once, in cents; the total is the price and that tax.
double unitTax(double price)
{
    // At 8.875 percent a price of 10.00 gives 0.8875, so a tax of 0.89.
    return Cents::shareOfAmount(price, kTaxRate);
}
double unitTotal(double price)
{
    // Both parts become integer cents before they are added, so the sum is exact: 1000 + 89 is
    // 1089, or 10.89.
    return Cents::toAmount(Cents::fromAmount(price) + Cents::fromAmount(unitTax(price)));
}

// The first seat's number, name and time with the given lines.
OrderSeat firstSeatWith(const Order& order, const QList<OrderDetail>& lines)
{
    // Only the number, name and time are carried over; the seat's other fields start at their
    // defaults, and so does the whole seat when the order has none. Lines of the old seats survive
    // only if the caller passes them in.
    OrderSeat seat;
    if (!order.seatList.isEmpty()) {
        seat.seat = order.seatList.first().seat;
        seat.name = order.seatList.first().name;
        seat.updateTime = order.seatList.first().updateTime;
    }
    seat.detailsList = lines;
    return seat;
}

}  // namespace

qint64 paidCents(const Order& order)
{
    // A payment's paidAmount includes its tip, as withPayment stores it, so this sum is to be
    // compared with a total that includes the tips as well.
    return Cents::sumOf(order.paymentList, [](const PaymentDetail& p) { return p.paidAmount; });
}

void settleBalance(Order& order)
{
    // Negative when more was paid than is owed: a total of 20.00 with 25.00 paid gives -500, which
    // becomes a balance of 0 and change of 5.00. At most one of the two figures is above zero.
    const qint64 due = Cents::fromAmount(order.totalAmount) - paidCents(order);
    order.balanceAmount = Cents::toAmount(std::max<qint64>(0, due));
    order.changeAmount = Cents::toAmount(std::max<qint64>(0, -due));
}

// Paying 1089 cents with a tip of 200 on an untipped order of 10.89 records a payment of 12.89,
// raises tips to 2.00 and the total to 12.89, and leaves nothing due, so the order becomes paid.
Order withPayment(const Order& order, const QString& tender, qint64 cents, qint64 tipCents, const DateTime& now)
{
    Order out = order;
    PaymentDetail payment;
    payment.paymentTime = now;
    payment.paymentType = tender;
    payment.paidAmount = Cents::toAmount(cents + tipCents);
    payment.tipsAmount = Cents::toAmount(tipCents);
    out.paymentList.append(payment);
    // As the order server answers a tipped sale: the order's tips are at least what its payments
    // tipped, and its total rises with them. A tip already on the order is only paid, not added.
    const qint64 tipped = Cents::sumOf(out.paymentList, [](const PaymentDetail& p) { return p.tipsAmount; });
    // The sum covers earlier payments too, whose tips are already in the order's tips, so only the
    // difference is new. With 2.00 on the order and a second payment tipping 1.00, tipped is 300
    // and raised is 100. The floor at zero keeps a larger tip already on the order from lowering
    // the total.
    const qint64 raised = std::max<qint64>(0, tipped - Cents::fromAmount(order.tipsAmount));
    out.tipsAmount = Cents::toAmount(Cents::fromAmount(order.tipsAmount) + raised);
    out.totalAmount = Cents::toAmount(Cents::fromAmount(order.totalAmount) + raised);
    // Summed from the copy, after the payment was appended and the total raised; settleBalance
    // below depends on both.
    const qint64 paid = paidCents(out);
    out.paidAmount = Cents::toAmount(paid);
    settleBalance(out);
    // A partial payment leaves the status as it was.
    if (Cents::fromAmount(out.totalAmount) - paid <= 0) out.orderStatus = QStringLiteral("paid");
    return out;
}

QString nextId()
{
    // Orders, lines, modifiers and combo parts draw from this one sequence, so ids of different
    // kinds do not collide either.
    static qint64 last = 0;
    return QString::number(++last);
}

Order newOrder(qint64 number)
{
    Order order;
    order.id = nextId();
    order.orderNumber = QString::number(number);
    order.sequenceNumber = number;
    order.orderType = QStringLiteral("to go");
    order.orderStatus = QStringLiteral("open");
    order.serverName = QStringLiteral("Manager");
    order.terminal = QStringLiteral("5");
    order.seatList = {OrderSeat{}};
    // Its sums worked out as every demo order's, so an empty order shows its zero tax too.
    return recalculated(order, {});
}

Order opened(Order order, const CreateOrderRequest& request, const DateTime& now)
{
    // An empty type keeps the one the order came with, which is "to go" from newOrder.
    if (!request.orderType.isEmpty()) order.orderType = request.orderType;
    order.numOfGuest = request.guests;
    order.tableName = request.tableName;
    order.customerID = request.customerId;
    order.customerName = request.customerName;
    order.customerPhone = request.customerPhone;
    order.customerAddress = request.customerAddress;
    // The trip through integer cents drops any fraction of a cent, so the stored fee is exactly
    // what recalculated adds to the total.
    order.deliveryFee = Cents::toAmount(Cents::fromAmount(request.deliveryFee));
    if (request.staff && !request.staff->isEmpty()) order.serverName = *request.staff;
    order.created = now;
    // Has to come after the fee is set, because the total includes it.
    return recalculated(order, order.detailList());
}

// The line copies names and price out of the menu instead of pointing at it, so it can be read
// without the store afterwards.
OrderDetail newLine(const MenuMenuItem& row, const Order& order, const DateTime& now)
{
    OrderDetail line;
    line.id = nextId();
    line.addedBy = order.serverName;
    line.addedTime = line.lastAddedTime = line.updateTime = now;
    line.menuID = row.menuId;
    line.menuItemID = row.menuItemId.value_or(0);
    if (row.menuItem && !row.menuItem->nameList.isEmpty()) line.menuItemName = row.menuItem->nameList.first().localName;
    // Without a store the line is still made, priced from the row, but its menu and category names
    // stay unset.
    if (const StoreSnapshotPtr store = currentStoreSnapshot()) {
        for (const auto& menu : store->menus())
            if (menu && menu->id == row.menuId) {
                if (!menu->nameList.isEmpty()) line.menuName = menu->nameList.first().localName;
                break;
            }
        if (row.menuCategoryId)
            if (const MenuCategory* category = store->menuCategories().find(*row.menuCategoryId);
                category && category->nameList && !category->nameList->isEmpty())
                line.menuCategory = category->nameList->first().localName;
    }
    line.orderType = order.orderType;
    // With one unit and no options yet, the unit price is also the subtotal.
    line.price = line.subtotalAmount = row.defaultPrice;
    line.quantity = 1;
    // This status is the one allSent looks for.
    line.sendStatus = QStringLiteral("new");
    line.taxAmount = unitTax(row.defaultPrice);
    line.totalAmount = unitTotal(row.defaultPrice);
    return line;
}

// Always starts from the line's unit price and never from its earlier totals, so it can be
// repeated without drift and used after any edit. The line passed in is not changed.
OrderDetail withQuantity(const OrderDetail& line, int q, bool roundSubtotal)
{
    // A unit is the item with its options and combo choices.
    // Special requests count at their own quantity, wherever on the line they sit.
    double unit = line.price;
    // Adds straight into unit through the captured reference. A request with quantity 0 or less
    // counts as one.
    const auto requestsOf = [&unit](const auto& requests) {
        for (const auto& request : requests) unit += request.price * std::max(1, request.quantity);
    };
    // A modifier's subtotal already holds its own quantity, as setModifierQuantity writes it, so
    // it must not be multiplied again here.
    for (const auto& m : line.modifierList) {
        unit += m.subtotalAmount;
        requestsOf(m.specialRequestList);
    }
    for (const auto& part : line.comboDetailsList) {
        unit += part.subtotalAmount;
        requestsOf(part.specialRequestList);
        for (const auto& m : part.modifierList) requestsOf(m.specialRequestList);
    }
    requestsOf(line.specialRequestList);
    OrderDetail out = line;
    out.quantity = q;
    // Unless rounding is asked for, fractions of a cent remain in the subtotal, while tax and
    // total are whole cents either way.
    out.subtotalAmount = roundSubtotal ? cents(unit * q) : unit * q;
    // Per-unit cents times the quantity, so that the order's sums stay whole cents.
    out.taxAmount = Cents::toAmount(Cents::fromAmount(unitTax(unit)) * q);
    // Three units of 10.00 give a total of 3 × 10.89 = 32.67 and a tax of 3 × 0.89 = 2.67. Taxing
    // the whole 30.00 at once would give 2.66.
    out.totalAmount = Cents::toAmount(Cents::fromAmount(unitTotal(unit)) * q);
    return out;
}

// Rebuilds seat, sums, tax list and balance from the given lines, while payments and delivery fee
// are read from the current order. Callers must set those first. The lines' own totals are trusted
// as they are, so a line must be repriced before it is passed in.
Order recalculated(const Order& current, const QList<OrderDetail>& lines)
{
    Order order = current;
    order.seatList = {firstSeatWith(current, lines)};
    // Plain sums, taken in cents: summed reals drift (7.57 + 9.74 is not 17.31).
    // The delivery fee is charged beside the lines, untaxed.
    const qint64 total = Cents::sumOf(lines, [](const OrderDetail& l) { return l.totalAmount.value_or(0); }) +
                         Cents::fromAmount(current.deliveryFee);
    // With a fee, the total is more than subtotal and tax together: one line of 30.00 with 2.67
    // tax and a fee of 5.00 totals 37.67.
    const qint64 subtotal = Cents::sumOf(lines, [](const OrderDetail& l) { return l.subtotalAmount; });
    const qint64 tax = Cents::sumOf(lines, [](const OrderDetail& l) { return l.taxAmount.value_or(0); });
    order.totalAmount = Cents::toAmount(total);
    order.subtotalAmount = order.preDiscountSubtotalAmount = Cents::toAmount(subtotal);
    OrderTax taxLine;
    taxLine.taxID = 0;
    taxLine.name = QStringLiteral("Tax");
    taxLine.taxRate = kTaxRate;
    taxLine.amount = Cents::toAmount(tax);
    taxLine.inclusiveTax = false;
    // Replaced, not appended to, so repeated calls leave a single tax line.
    order.taxList = {taxLine};
    order.totalTaxAmount = taxLine.amount;
    // Signed here: an overpaid order gets a negative balance, and the change is not touched.
    // splitByItem calls settleBalance afterwards to turn the excess into change.
    order.balanceAmount = Cents::toAmount(total - paidCents(current));
    return order;
}

// Lines with any other status keep their send time, so a second call marks only what was added
// since the first.
Order allSent(const Order& current, const DateTime& now)
{
    QList<OrderDetail> lines;
    for (const auto& line : current.getDetails()) {
        OrderDetail out = line;
        if (line.sendStatus == QLatin1String("new")) {
            out.sendStatus = QStringLiteral("sent");
            out.sendTime = now;
        }
        lines.append(out);
    }
    Order order = current;
    order.seatList = {firstSeatWith(current, lines)};
    return order;
}

// ---- splits ----

namespace {

// A missing, zero or negative share count means a whole unit. The result is at least 1, which
// unitsLeftOut needs because it divides by it.
int sharesOf(const SplitItemRequest& entry)
{
    return std::max(1, entry.splits.value_or(0));
}

// The lines a check may take: not a rule between lines.
QList<OrderDetail> dishesOf(const Order& order)
{
    QList<OrderDetail> lines;
    for (const OrderDetail& line : order.getDetails())
        if (!line.breakLine && !line.deletedBy) lines.append(line);
    return lines;
}

// The units of each line that no list takes, one whole unit an entry.
QList<SplitItemRequest> unitsLeftOut(const Order& order, const QList<QList<SplitItemRequest>>& checks)
{
    // Entries with share count s stand for an s-th as many units.
    std::map<QString, std::map<int, int>> entries;
    // Counts entries by line and share count, over all checks together, since the shares of one
    // unit usually lie on different checks.
    for (const QList<SplitItemRequest>& check : checks)
        for (const SplitItemRequest& entry : check) ++entries[entry.id.value_or(QString())][sharesOf(entry)];
    QList<SplitItemRequest> left;
    for (const OrderDetail& line : dishesOf(order)) {
        const QString id = line.id.value_or(QString());
        int placed = 0;
        // Rounds up, so an incomplete set of shares still uses up its unit. For a line of 3 units,
        // two entries at 2 shares make (2 + 1) / 2 = 1 and one whole entry makes 1, so one unit is
        // left.
        for (const auto& [shares, count] : entries[id]) placed += (count + shares - 1) / shares;
        const int units = int(SplitItemTrackerDto::fromDetail(line).size());
        // Adds nothing when the checks already place as many units as the line has, or more.
        for (int i = placed; i < units; ++i) left.append(SplitItemRequest{id, 1});
    }
    return left;
}

// The pointer refers into the given list, so that list must outlive it and stay unchanged. A line
// without an id matches nothing, not even an empty id.
const OrderDetail* lineWithId(const QList<OrderDetail>& lines, const QString& id)
{
    for (const OrderDetail& line : lines)
        if (line.id == id) return &line;
    return nullptr;
}

}  // namespace

// Shares each line's money out over the entries first, then builds the checks from those parts.
// With no checks given and no lines to place, the result is an empty list.
QList<Order> splitByItem(const Order& order, const QList<QList<SplitItemRequest>>& checks)
{
    QList<QList<SplitItemRequest>> all = checks;
    // Dropped first, so that an empty list cannot become the first check, which keeps the order's
    // id and payments, or take up a sequence number.
    all.removeIf([](const QList<SplitItemRequest>& check) { return check.isEmpty(); });
    // Must be added before the parts are computed, because the tables below are indexed by check
    // and entry exactly as this list is.
    if (const QList<SplitItemRequest> left = unitsLeftOut(order, all); !left.isEmpty()) all.append(left);
    const QList<OrderDetail> dishes = dishesOf(order);
    const auto subtotals =
        splitunits::entryParts(order, all, [](const OrderDetail& l) { return Cents::fromAmount(l.subtotalAmount); });
    // Not const, because the loop below may replace a share's tax by its total less its subtotal.
    // Halving 10.01 with 0.89 tax and a total of 10.90 gives subtotals 501 and 500, taxes 45 and
    // 44, totals 545 and 545; the taxes become 44 and 45 so that each half adds up.
    auto taxes = splitunits::entryParts(
        order, all, [](const OrderDetail& l) { return Cents::fromAmount(l.taxAmount.value_or(0)); });
    const auto totals = splitunits::entryParts(
        order, all, [](const OrderDetail& l) { return Cents::fromAmount(l.totalAmount.value_or(0)); });
    // Where a line's total is its subtotal and tax, each share's is too: a check's figures add up.
    for (int c = 0; c < all.size(); ++c)
        for (int e = 0; e < all[c].size(); ++e)
            if (const OrderDetail* line = lineWithId(dishes, all[c][e].id.value_or(QString()));
                line && Cents::fromAmount(line->totalAmount.value_or(0)) ==
                            Cents::fromAmount(line->subtotalAmount) + Cents::fromAmount(line->taxAmount.value_or(0)))
                taxes[c][e] = totals[c][e] - subtotals[c][e];
    QList<Order> out;
    for (int c = 0; c < all.size(); ++c) {
        // Whole units of one line on a check make one line of that quantity; a shared unit is a
        // line of its own, carrying its share count.
        QList<OrderDetail> lines;
        // Maps a line's id to its position in lines. A position stays valid when appending moves
        // the list's storage, where a pointer would not.
        std::map<QString, int> wholeLine;
        for (int e = 0; e < all[c].size(); ++e) {
            const SplitItemRequest& entry = all[c][e];
            const QString id = entry.id.value_or(QString());
            const OrderDetail* line = lineWithId(dishes, id);
            // An entry naming an unknown, deleted or break line adds nothing to the check.
            if (!line) continue;
            const bool whole = sharesOf(entry) == 1;
            const auto merged = whole ? wholeLine.find(id) : wholeLine.end();
            if (merged == wholeLine.end()) {
                // Copies the names, options and the rest of the line, then clears quantity and
                // money, which build up again entry by entry.
                OrderDetail share = *line;
                share.id = nextId();
                share.quantity = 0;
                share.subtotalAmount = 0;
                share.taxAmount = share.totalAmount = 0.0;
                if (!whole) share.splitCount = sharesOf(entry);
                if (whole) wholeLine[id] = int(lines.size());
                lines.append(share);
            }
            // Taken only after any append above, which could otherwise leave the reference
            // dangling.
            OrderDetail& share = whole ? lines[wholeLine[id]] : lines.last();
            // A shared unit also counts as quantity 1; its splitCount tells that only a part of it
            // is charged here. Three whole entries of one line end as quantity 3.
            share.quantity += 1;
            share.subtotalAmount = Cents::toAmount(Cents::fromAmount(share.subtotalAmount) + subtotals[c][e]);
            share.taxAmount = Cents::toAmount(Cents::fromAmount(share.taxAmount.value_or(0)) + taxes[c][e]);
            share.totalAmount = Cents::toAmount(Cents::fromAmount(share.totalAmount.value_or(0)) + totals[c][e]);
        }
        Order check = order;
        check.id = c == 0 ? order.id : nextId();
        check.orderGroupID = order.id;
        check.orderGroupParent = order.orderNumber;
        check.orderGroupSequenceNumber = c + 1;
        if (c > 0) {
            // The payments made and the fee charged stay on the first check.
            check.paymentList.clear();
            check.deliveryFee = 0;
        }
        check.paidAmount = Cents::toAmount(paidCents(check));
        // Reads the payments and the fee, so both must be cleared from the later checks before
        // this.
        check = recalculated(check, lines);
        settleBalance(check);
        out.append(check);
    }
    return out;
}

// Every check gets the same entries, each with count as its share count. For 3 checks and a line
// of 2 units that makes six entries at 3 shares, exactly 2 units, so nothing is left over for an
// extra check. A count below 1 gives one check with whole units.
QList<Order> splitEvenly(const Order& order, int count)
{
    QList<SplitItemRequest> everyUnit;
    for (const OrderDetail& line : dishesOf(order))
        for (int i = 0; i < int(SplitItemTrackerDto::fromDetail(line).size()); ++i)
            everyUnit.append(SplitItemRequest{line.id, count});
    return splitByItem(order, QList<QList<SplitItemRequest>>(std::max(1, count), everyUnit));
}

}  // namespace demoorder

// ---- menu panel edits ----

namespace demoorder {

// A quantity below 1 is raised to 1, and the subtotal is rounded to the cent.
OrderDetail repriced(const OrderDetail& line)
{
    return withQuantity(line, std::max(1, line.quantity), true);
}

QList<OrderModifierDetail> toggled(const QList<OrderModifierDetail>& modifiers, const ModifierItem& modifier,
                                   const QString& ownerId)
{
    QList<OrderModifierDetail> out = modifiers;
    const auto before = out.size();
    // Removes every entry of this modifier; the size comparison below then tells whether it was
    // present.
    out.removeIf([&](const OrderModifierDetail& m) { return m.modifierItemID == modifier.id; });
    if (out.size() != before) return out;
    OrderModifierDetail added;
    added.id = nextId();
    added.detailsID = ownerId;
    added.modifierItemID = modifier.id;
    added.modifierGroupID = modifier.modifierGroupID.value_or(0);
    if (!modifier.nameList.isEmpty()) added.name = modifier.nameList.first().localName;
    added.quantity = 1;
    // A modifier without a price is added at no charge.
    added.subtotalAmount = added.totalAmount = modifier.price.value_or(0);
    added.orderIndex = int(out.size());
    out.append(added);
    return out;
}

OrderComboDetail newComboPart(const ComboItem& choice, std::optional<double> amount, const QString& lineId,
                              const DateTime& now)
{
    OrderComboDetail part;
    part.id = nextId();
    part.menuItemID = choice.menuItemId.value_or(0);
    part.orderDetailsID = lineId;
    part.comboSectionID = choice.sectionId;
    part.addedTime = now;
    part.quantity = 1;
    // An amount of 0 counts as given and makes the part free; only a missing amount falls back to
    // the choice's price.
    part.price = part.subtotalAmount = amount.value_or(choice.price.value_or(0));
    part.totalAmount = part.price;
    part.sendStatus = QStringLiteral("new");
    if (const auto item = choice.menuItem.get(); item && !item->nameList.isEmpty())
        part.menuItemName = item->nameList.first().localName;
    return part;
}

namespace {

std::optional<ModifierItem> modifierOfItem(const MenuItem& item, int modifierItemId)
{
    for (const auto& link : item.modifierGroups) {
        if (!link || !link->modifierGroup) continue;
        for (const auto& m : link->modifierGroup->modifierItems)
            if (m.id == modifierItemId) return m;
    }
    return std::nullopt;
}

MenuItemPtr storeItem(const StoreSnapshot& store, int itemId)
{
    const MenuItemPtr* found = store.menuItemMap().find(itemId);
    return found ? *found : nullptr;
}

// Returns a copy, so the result stays usable after this function lets go of its snapshot. Empty
// without a store, the item or the modifier.
std::optional<ModifierItem> modifierOf(int menuItemId, int modifierItemId)
{
    const StoreSnapshotPtr store = currentStoreSnapshot();
    const MenuItemPtr item = store ? storeItem(*store, menuItemId) : nullptr;
    return item ? modifierOfItem(*item, modifierItemId) : std::nullopt;
}

}  // namespace

// Changes the unit price only, not the totals. When the row has no price for the variant, its id
// and name are still set and the old price stays; without a store nothing changes.
void setVariant(OrderDetail& line, int variantId)
{
    const StoreSnapshotPtr store = currentStoreSnapshot();
    if (!store) return;
    line.variantID = variantId;
    line.variantName = ItemNameUtil::getVariantName(*store, variantId, 1);
    if (const auto row = store->getMenuBookItem(line.menuID.value_or(0), line.menuItemID))
        for (const auto& p : row->prices)
            if (p && p->variantId == variantId) line.price = p->price.value_or(line.price);
}

void setPartVariant(OrderDetail& line, const QString& partId, int variantId)
{
    const StoreSnapshotPtr store = currentStoreSnapshot();
    if (!store) return;
    const MenuItemPtr parent = storeItem(*store, line.menuItemID);
    for (auto& part : line.comboDetailsList) {
        if (part.id != partId) continue;
        part.variantID = variantId;
        part.variantName = ItemNameUtil::getVariantName(*store, variantId, 1);
        // The prices come from the choice within the parent combo's section, not from the part's
        // own menu row, as a combo may price an item differently.
        const ComboSectionPtr section =
            parent ? parent->getComboSection(part.comboSectionID.value_or(QString())) : nullptr;
        if (const ComboItemPtr choice = section ? section->getComboItem(part.menuItemID) : nullptr)
            for (const auto& p : choice->prices)
                if (p.variantId == variantId) part.price = part.subtotalAmount = p.price.value_or(part.price);
    }
}

void toggleModifier(OrderDetail& line, int modifierItemId)
{
    if (const auto modifier = modifierOf(line.menuItemID, modifierItemId))
        line.modifierList = toggled(line.modifierList, *modifier, line.id.value_or(QString()));
}

void togglePartModifier(OrderDetail& line, const QString& partId, int modifierItemId)
{
    for (auto& part : line.comboDetailsList) {
        if (part.id != partId) continue;
        // Looked up on the part's own item, not on the combo that holds it.
        if (const auto modifier = modifierOf(part.menuItemID, modifierItemId))
            part.modifierList = toggled(part.modifierList, *modifier, partId);
    }
}

void setModifierQuantity(OrderDetail& line, int modifierItemId, int quantity)
{
    const auto modifier = modifierOf(line.menuItemID, modifierItemId);
    if (!modifier) return;
    const auto it = std::find_if(line.modifierList.begin(), line.modifierList.end(),
                                 [&](const OrderModifierDetail& m) { return m.modifierItemID == modifierItemId; });
    if (quantity <= 0) {
        if (it != line.modifierList.end()) line.modifierList.erase(it);
        return;
    }
    if (it == line.modifierList.end()) {
        // The modifier is known to be absent, so toggling adds it. The assignment invalidates the
        // iterator, so the call below searches again; it finds the new entry and goes no deeper.
        line.modifierList = toggled(line.modifierList, *modifier, line.id.value_or(QString()));
        setModifierQuantity(line, modifierItemId, quantity);
        return;
    }
    it->quantity = quantity;
    // The subtotal covers the full quantity: 3 at 0.75 make 2.25, which withQuantity adds once per
    // unit of the line.
    it->subtotalAmount = it->totalAmount = cents(modifier->price.value_or(0) * quantity);
}

void removePart(OrderDetail& line, const QString& partId)
{
    line.comboDetailsList.removeIf([&](const OrderComboDetail& part) { return part.id == partId; });
}

std::optional<OrderDetail> lineOfBody(const OrderDetailReqBody& body, const Order& order, const DateTime& now,
                                      const QString& lineId)
{
    const StoreSnapshotPtr store = currentStoreSnapshot();
    const MenuMenuItemPtr row =
        store ? store->getMenuBookItem(body.menuId.value_or(0), body.menuItemId.value_or(0)) : nullptr;
    // Also the outcome when there is no store, so the snapshot can be used freely below.
    if (!row) return std::nullopt;
    OrderDetail line = newLine(*row, order, now);
    // Set before modifiers and combo parts are added, since they record the line's id as their
    // owner.
    if (!lineId.isEmpty()) line.id = lineId;
    if (body.variantId) setVariant(line, *body.variantId);
    // Comes after the variant, whose price would otherwise overwrite the override.
    if (body.priceOverride) {
        line.price = *body.priceOverride;
        line.priceOverride = body.priceOverride;
    }
    line.note = body.note;
    // A modifier chosen twice may come as two rows of one.
    for (const OrderDetailReqBodyModifier& m : FullDetailRequest::mergeModifiers(body.modifierList))
        setModifierQuantity(line, m.modifierId, m.quantity);
    const MenuItemPtr item = storeItem(*store, line.menuItemID);
    for (const OrderDetailReqBodyComboDetail& chosen : body.comboDetailsList) {
        const ComboSectionPtr section =
            item ? item->getComboSection(chosen.comboSectionId.value_or(QString())) : nullptr;
        const ComboItemPtr choice = section ? section->getComboItem(chosen.menuItemId) : nullptr;
        // A choice the section does not offer is left out, and the rest of the line is still
        // built.
        if (!choice) continue;
        OrderComboDetail part = newComboPart(*choice, chosen.priceOverride, line.id.value_or(QString()), now);
        part.comboSectionID = chosen.comboSectionId;
        // Appended before its variant and modifiers are applied, because those edits find the part
        // by its id within the line.
        line.comboDetailsList.append(part);
        const QString partId = part.id.value_or(QString());
        if (chosen.variantId) setPartVariant(line, partId, *chosen.variantId);
        // Rows are merged first because a second toggle of the same modifier would take it off
        // again.
        for (const OrderDetailReqBodyModifier& m : FullDetailRequest::mergeModifiers(chosen.modifierList))
            if (m.quantity > 0) togglePartModifier(line, partId, m.modifierId);
    }
    // The totals are computed here, once, after all edits to the unit.
    return withQuantity(line, std::max(1, body.quantity), true);
}

std::optional<Composed> withComposedLine(const Order& order, const OrderDetailReqBody& body, const DateTime& now,
                                         const QString& lineId)
{
    QList<OrderDetail> lines = order.detailList();
    if (lineId.isEmpty()) {
        std::optional<OrderDetail> added = lineOfBody(body, order, now);
        if (!added) return std::nullopt;
        lines.append(*added);
        return Composed{recalculated(order, lines), added->id.value_or(QString())};
    }
    // If no line has this id, the lines stay as they were and the order is still returned,
    // recalculated.
    for (OrderDetail& line : lines) {
        if (line.id != lineId) continue;
        // A body composed from the line itself names no menu row: the line's.
        OrderDetailReqBody composed = body;
        if (!composed.menuId) composed.menuId = line.menuID;
        if (!composed.menuItemId) composed.menuItemId = line.menuItemID;
        std::optional<OrderDetail> changed = lineOfBody(composed, order, now, lineId);
        if (!changed) return std::nullopt;
        // The same line, as it was sent and added; only what the page composed changes.
        changed->sendStatus = line.sendStatus;
        // Read from the old line, so these must be copied before the assignment below replaces it.
        changed->addedTime = line.addedTime;
        changed->addedBy = line.addedBy;
        line = *changed;
    }
    return Composed{recalculated(order, lines), lineId};
}

}  // namespace demoorder
