/*
 * Works out the held order on the terminal itself when there is no order server. Line edits copy
 * the held order's lines, change the copy, have the whole order recalculated and put it in place
 * through _tryUpdateState, while payments, sends and splits get a finished order from the
 * demoorder functions. Called without a ticket, _tryUpdateState takes these results whatever order
 * was held before. The last methods use hasOrderServer() to tell the screens what is offered, and
 * reopen a table's earlier order from the demo's book.
 */
#include "providers/taking_order.h"

#include <algorithm>

#include "constants/order_status.h"
#include "extensions/cents.h"
#include "models/general/menu/combo_section.h"
#include "providers/selected_order_items.h"
#include "providers/taking_order_parts.h"
#include "services/orvo/demo_order.h"
#include "services/orvo/demo_order_book.h"
#include "services/orvo/order_server_mode.h"

// ---- demo mode ----

Order TakingOrder::_calculateDemoOrder(const QList<OrderDetail>& lines) const
{
    // With nothing held the calculation starts from an empty order. The balance is settled in
    // place on the recalculated result, so that call has to come second.
    Order order = demoorder::recalculated(state() ? *state() : Order{}, lines);
    demoorder::settleBalance(order);
    return order;
}

QCoro::Task<> TakingOrder::createDemoOrder()
{
    // The counter is read before it goes up: the first order gets 1, the next 2.
    _tryUpdateState(demoorder::newOrder(m_demoCounter++));
    co_return;
}

QCoro::Task<> TakingOrder::addDemoItem(MenuMenuItem row)
{
    const OrderPtr held = state();
    if (!held) co_return;
    QList<OrderDetail> lines = held->detailList();
    lines.append(demoorder::newLine(row, *held, Clock::current().now()));
    _tryUpdateState(_calculateDemoOrder(lines));
}

QCoro::Task<> TakingOrder::deleteDemoItem()
{
    const OrderPtr held = state();
    if (!held) co_return;
    QList<OrderDetail> lines = held->detailList();
    const auto selectionState = ref().container().notifier(selectedOrderItemsProvider);
    // An entry that does not resolve to an order line removes nothing. The removal works on a
    // copy, so the held order stays intact until the recalculated one replaces it.
    for (const auto& entry : selectionState->state())
        if (selectionState->reference<OrderDetail>(entry.id))
            lines.removeIf([&](const OrderDetail& line) { return line.id == entry.id; });
    _tryUpdateState(_calculateDemoOrder(lines));
}

QCoro::Task<> TakingOrder::setDemoItemQuantity(QList<std::pair<SelectedOrderItem, int>> quantities)
{
    const OrderPtr held = state();
    if (!held) co_return;
    QList<OrderDetail> lines;
    for (const auto& line : held->detailList()) {
        // Lines not named in the request are kept as they are, and if a line is named twice the
        // first quantity counts. With lines A x1, B x2 and C x1, the request A=3, B=0 leaves A x3
        // and C x1.
        const auto it =
            std::find_if(quantities.cbegin(), quantities.cend(), [&](const auto& q) { return line.id == q.first.id; });
        if (it == quantities.cend()) {
            lines.append(line);
            continue;
        }
        // Zero drops the line, which deleteItems relies on to delete in demo mode.
        if (it->second == 0) continue;
        lines.append(demoorder::withQuantity(line, it->second, false));
    }
    _tryUpdateState(_calculateDemoOrder(lines));
}

QCoro::Task<bool> TakingOrder::demoPay(QString tender, double amount, double tip)
{
    const OrderPtr held = state();
    if (!held) co_return true;
    _tryUpdateState(demoorder::withPayment(*held, tender, Cents::fromAmount(amount), Cents::fromAmount(tip),
                                           Clock::current().now()));
    co_return true;
}

QCoro::Task<> TakingOrder::demoSendAll()
{
    const OrderPtr held = state();
    if (!held) co_return;
    _tryUpdateState(demoorder::allSent(*held, Clock::current().now()));
}

bool TakingOrder::demoSplitByItem(const QList<QList<SplitItemRequest>>& checks)
{
    const OrderPtr held = state();
    // At least one check must hold a share: two empty lists are refused, one filled and one empty
    // list go on. The null test below comes first in the chain, so the held order is dereferenced
    // only when there is one.
    const bool placed = std::any_of(checks.begin(), checks.end(), [](const auto& check) { return !check.isEmpty(); });
    return held && placed && holdSplit(demoorder::splitByItem(*held, checks));
}

bool TakingOrder::demoSplitEvenly(int count)
{
    const OrderPtr held = state();
    return held && count >= 2 && holdSplit(demoorder::splitEvenly(*held, count));
}

bool TakingOrder::holdSplit(const QList<Order>& checks)
{
    // The first check becomes the held order and the others go into the book, where they can be
    // found again. The selection is reset last because its entries may name lines that now sit on
    // another check.
    if (checks.isEmpty()) return false;
    for (const Order& check : checks.mid(1)) demoorder::Book::instance().keep(check);
    _tryUpdateState(checks.first());
    resetSelectionAndSeat();
    return true;
}

// ---- menu panel, demo mode ----

void TakingOrder::changeDemoLine(const QString& lineId, const std::function<void(OrderDetail&)>& change)
{
    const OrderPtr held = state();
    if (!held) return;
    QList<OrderDetail> lines = held->detailList();
    // The change runs before the repricing so that the line's price includes it. An id that
    // matches no line changes no line, yet the order is still recalculated and put in place.
    for (auto& line : lines)
        if (line.id == lineId) {
            change(line);
            line = demoorder::repriced(line);
        }
    _tryUpdateState(_calculateDemoOrder(lines));
}

QCoro::Task<> TakingOrder::addDemoLine(MenuMenuItem row, std::optional<double> price)
{
    const OrderPtr held = state();
    if (!held) co_return;
    QList<OrderDetail> lines = held->detailList();
    OrderDetail line = demoorder::newLine(row, *held, Clock::current().now());
    // An entered price replaces the row's price and is also recorded as the override, and the line
    // is repriced from it: 6.50 entered for a row at 8.00 sets both fields to 6.50.
    if (price) {
        line.price = *price;
        line.priceOverride = *price;
        line = demoorder::repriced(line);
    }
    lines.append(line);
    _tryUpdateState(_calculateDemoOrder(lines));
    // The line can only be found and selected once the updated order is in place.
    selectNewestLine(seatNumber());
}

QCoro::Task<> TakingOrder::setDemoVariant(SelectedOrderItem entry, int variantId)
{
    if (!state()) co_return;
    // A combo choice is reached through its line: parentIds names the line to change, the entry's
    // own id the choice inside it. Entries of other kinds change nothing.
    if (entry.type == kDetail)
        changeDemoLine(entry.id, [&](OrderDetail& line) { demoorder::setVariant(line, variantId); });
    else if (entry.type == QLatin1String("combo_detail"))
        changeDemoLine(entry.parentIds.value_or(QString()),
                       [&](OrderDetail& line) { demoorder::setPartVariant(line, entry.id, variantId); });
}

QCoro::Task<> TakingOrder::toggleDemoModifier(SelectedOrderItem entry, int modifierItemId)
{
    if (entry.type == kDetail)
        changeDemoLine(entry.id, [&](OrderDetail& line) { demoorder::toggleModifier(line, modifierItemId); });
    else if (entry.type == QLatin1String("combo_detail"))
        changeDemoLine(entry.parentIds.value_or(QString()),
                       [&](OrderDetail& line) { demoorder::togglePartModifier(line, entry.id, modifierItemId); });
    co_return;
}

QCoro::Task<> TakingOrder::addDemoComboItem(ComboItem item, std::optional<double> amount)
{
    const std::optional<QString> parent = comboParentOf(selection());
    if (!parent || !state()) co_return;
    // Built once outside the change, so the choice stored on the line and the one selected below
    // are the same, with the same id.
    const OrderComboDetail part = demoorder::newComboPart(item, amount, *parent, Clock::current().now());
    changeDemoLine(*parent, [&](OrderDetail& line) { line.comboDetailsList.append(part); });
    // Read again because changeDemoLine has replaced the order. If the line is not on it, the
    // selection stays as it was.
    const OrderPtr held = state();
    if (const OrderDetail* line = held ? held->getDetail(*parent) : nullptr)
        ref()
            .container()
            .notifier(selectedOrderItemsProvider)
            ->replaceSelectionWithOne(SelectedOrderItem::fromOrderComboDetail(*parent, line->menuItemID, part));
}

// ---- what the counter's screens are offered ----

bool TakingOrder::offersOrderActions() const
{
    return hasOrderServer();
}

std::optional<QString> TakingOrder::uncheckedSendNumber() const
{
    if (hasOrderServer()) return std::nullopt;
    return QStringLiteral("Demo #1");
}

bool TakingOrder::floorFollowsHeldOrder() const
{
    return !hasOrderServer();
}

QCoro::Task<TakingOrder::TableOpening> TakingOrder::openTable(QString tableName)
{
    const auto alive = keepAlive();
    if (hasOrderServer()) co_return TableOpening::Listed;
    // One order held at a time: back to it when it is this table's.
    const OrderPtr held = state();
    // An order of this table that is no longer open does not count as held; the search goes on in
    // the book.
    if (held && held->tableName == tableName && orderStatusOf(*held) == OrderStatus::Open) co_return TableOpening::Held;
    // A table left earlier keeps its order in the demo's book.
    const QList<Party> seated = demoorder::Book::instance().partiesAt(tableName);
    // Both lists are tested before first() is called, which needs a non-empty list. Only the first
    // party's first order is reopened.
    if (seated.isEmpty() || seated.first().orders.isEmpty()) co_return TableOpening::NewOrder;
    auto reopening = subscribeToOrder(seated.first().orders.first().orderID.value_or(QString()));
    co_await reopening;
    co_return TableOpening::Held;
}

QCoro::Task<bool> TakingOrder::openTemporaryTable(QString orderId)
{
    const auto alive = keepAlive();
    if (hasOrderServer()) co_return false;
    auto reopening = subscribeToOrder(std::move(orderId));
    co_await reopening;
    co_return true;
}
