/*
 * Keeps the demo's orders in one in-memory list and derives from it, at each call, what the floor
 * and the order lists show. Orders enter through keep, which replaces the entry of the same id,
 * and the readers build copies, so a list taken earlier does not follow a later keep and has to be
 * asked for again. Closed orders stay in the list; the views of open orders leave them out through
 * one shared test, so they agree on what open means. The free functions translate a single order
 * into a row, a party or a live table, and the book's methods choose which orders go through them.
 */
#include "services/orvo/demo_order_book.h"

#include "constants/order_status.h"

#include <algorithm>

#include <QSet>

namespace demoorder {

namespace {

bool closed(const Order& order)
{
    // Any one of the three is enough, so a voided order counts as closed even when nothing was
    // paid.
    return orderPaid(order) || orderStatusOf(order) == OrderStatus::Void ||
           orderStatusOf(order) == OrderStatus::Combined;
}

}  // namespace

QString tableStatusOf(const Order& order)
{
    // Keeps an order without lines from reading as sent: the loop would find nothing unsent in it,
    // yet nothing went to the kitchen. A line with no send status counts as unsent, so "sent" plus
    // unset gives seated.
    bool any = false;
    for (const OrderDetail& line : order.getDetails()) {
        any = true;
        if (line.sendStatus.value_or(QString()) != QLatin1String("sent")) return QStringLiteral("seated");
    }
    return any ? QStringLiteral("sent") : QStringLiteral("seated");
}

Party partyOf(const Order& o, const QString& tableName, const QString& status)
{
    Party party;
    // The party has no identity of its own. It holds exactly one order and borrows its id, which
    // the row repeats as partyID, so the two match.
    party.id = o.id;
    party.partySize = int(o.numOfGuest);
    party.amountDue = o.balanceAmount;
    party.seatTime = o.created;
    party.tables = {tableName};
    party.tableType = o.orderType == QLatin1String("bar") ? QStringLiteral("bar") : QStringLiteral("dinein");
    party.createdBy = o.serverName;
    PartyOrder row;
    row.orderID = o.id;
    row.orderNum = o.orderNumber;
    row.staffName = o.serverName;
    row.partySize = int(o.numOfGuest);
    row.amountDue = o.balanceAmount;
    row.orderStatus = status;
    row.seatTime = o.created;
    row.partyID = o.id;
    party.orders = {row};
    return party;
}

FloorSectionTable tableWith(const FloorSectionTable& table, const Order& o, const QString& status)
{
    // Starts from a copy, so the name and the other configured fields not set below survive.
    FloorSectionTable live = table;
    live.tableStatus = status;
    live.guests = int(o.numOfGuest);
    live.server = o.serverName;
    live.orderTotal = o.totalAmount;
    live.orderNumber = o.orderNumber;
    live.seatTime = o.created;
    return live;
}

Book& Book::instance()
{
    static Book book;
    return book;
}

void Book::keep(const Order& order)
{
    // The id is the key of the book: two orders with an empty id would replace one another.
    if (order.id.isEmpty()) return;
    // Replacing in place leaves an order at its first position however often it is kept. tablesOf
    // depends on that, as the earliest open order at a table is the one it shows.
    const auto it = std::find_if(m_orders.begin(), m_orders.end(), [&](const Order& o) { return o.id == order.id; });
    if (it != m_orders.end())
        *it = order;
    else
        m_orders.append(order);
}

std::optional<Order> Book::find(const QString& id) const
{
    for (const Order& o : m_orders)
        if (o.id == id) return o;
    return std::nullopt;
}

QList<Order> Book::open() const
{
    QList<Order> out;
    for (const Order& o : m_orders)
        if (!closed(o)) out.append(o);
    return out;
}

SimpleOrder simpleOf(const Order& order)
{
    SimpleOrder row;
    row.id = order.id;
    row.orderGroupID = order.orderGroupID;
    row.orderGroupParent = order.orderGroupParent;
    row.orderStatus = order.orderStatus;
    row.orderType = order.orderType;
    row.sequenceNumber = int(order.sequenceNumber.value_or(0));
    row.orderGroupSequenceNumber = int(order.orderGroupSequenceNumber.value_or(0));
    row.orderNumber = order.orderNumber;
    // Without a creation time both fields keep their defaults.
    if (order.created) {
        row.created = *order.created;
        row.createdTimeForDisplay = *order.created;
    }
    row.serverName = order.serverName;
    row.customerName = order.customerName.value_or(QString());
    row.customerPhone = order.customerPhone.value_or(QString());
    row.customerAddress = order.customerAddress.value_or(QString());
    row.numOfGuest = int(order.numOfGuest);
    row.totalAmount = order.totalAmount;
    row.paidAmount = order.paidAmount;
    row.tipsAmount = order.tipsAmount;
    row.gratutityAmount = order.gratutityAmount;
    row.tableName = order.tableName;
    // A line counts for at least one item: quantities 2, 0 and 1 add 2 + 1 + 1 = 4.
    for (const OrderDetail& line : order.getDetails()) row.itemCount += std::max(1, line.quantity);
    return row;
}

QList<SimpleOrder> Book::invoicesOf(const Order& order) const
{
    const QString group = order.orderGroupID.value_or(QString());
    // Has to come before the search, which would otherwise match orders whose group is set but
    // empty.
    if (group.isEmpty()) return {simpleOf(order)};
    QList<Order> checks;
    // The caller's copy takes the place of the kept one with the same id, so changes not yet kept
    // show in the invoices.
    for (const Order& o : m_orders)
        if (o.orderGroupID == group) checks.append(o.id == order.id ? order : o);
    // A check without a number sorts as 0, and equal numbers stay in book order: 2, none, 1
    // becomes none, 1, 2.
    std::stable_sort(checks.begin(), checks.end(), [](const Order& a, const Order& b) {
        return a.orderGroupSequenceNumber.value_or(0) < b.orderGroupSequenceNumber.value_or(0);
    });
    QList<SimpleOrder> rows;
    for (const Order& check : checks) rows.append(simpleOf(check));
    // The book may hold no check of the group, for instance after clear; the order then stands
    // alone.
    return rows.isEmpty() ? QList<SimpleOrder>{simpleOf(order)} : rows;
}

QList<Party> Book::partiesAt(const QString& tableName) const
{
    QList<Party> parties;
    for (const Order& o : m_orders) {
        // An unset table reads as empty text here, so an empty tableName would gather the orders
        // that have no table.
        if (closed(o) || o.tableName.value_or(QString()) != tableName || tableName.isEmpty()) continue;
        parties.append(partyOf(o, tableName, tableStatusOf(o)));
    }
    return parties;
}

QList<FloorSectionTable> Book::tablesOf(const FloorSection& section) const
{
    QList<FloorSectionTable> tables;
    for (const auto& shared : section.tableList) {
        if (!shared) continue;
        const FloorSectionTable& table = *shared;
        FloorSectionTable live = table;
        // The configured status is dropped, so a table without an open order shows none.
        live.tableStatus.reset();
        for (const Order& o : m_orders) {
            if (closed(o) || !table.name || o.tableName != table.name) continue;
            // The first open order in book order stands for the table, and the break keeps a later
            // one from replacing it. partiesAt lists them all.
            live = tableWith(table, o, tableStatusOf(o));
            break;
        }
        tables.append(live);
    }
    return tables;
}

QList<SimpleOrder> Book::standingOrders(const QList<FloorSection>& sections) const
{
    // Names from all the sections are gathered first, since a table missing in one section may
    // belong to another.
    QSet<QString> onFloor;
    for (const FloorSection& section : sections)
        for (const auto& table : section.tableList)
            if (table && table->name) onFloor.insert(*table->name);
    QList<SimpleOrder> rows;
    for (const Order& o : m_orders) {
        const QString table = o.tableName.value_or(QString());
        if (closed(o) || table.isEmpty() || onFloor.contains(table) || o.orderType == QLatin1String("bar")) continue;
        SimpleOrder row = simpleOf(o);
        row.isStandingOrder = true;
        rows.append(row);
    }
    return rows;
}

void Book::clear()
{
    m_orders.clear();
}

}  // namespace demoorder
