#pragma once

#include <optional>

#include <QList>
#include <QString>

#include "models/general/floor_section/floor_section.h"
#include "models/general/order/order.h"
#include "models/general/order/party.h"
#include "models/general/order/simple_order.h"

// The open demo orders of this run, so a table tapped again shows its order again when no order
// server keeps them. A paid, voided or combined order is still found by its id, but no table
// shows it.
namespace demoorder {

class Book {
public:
    static Book& instance();

    // Keeps the order's newest state.
    void keep(const Order& order);
    std::optional<Order> find(const QString& id) const;
    // The orders not yet paid, voided or combined.
    QList<Order> open() const;
    // Every order of the run, closed ones too, in the order they were opened.
    const QList<Order>& all() const { return m_orders; }

    // The invoices of the order: the checks of its split group in their place, or the order
    // alone when it was never split.
    QList<SimpleOrder> invoicesOf(const Order& order) const;

    // A party per open order at the table: the shape the floor's order server answers with.
    QList<Party> partiesAt(const QString& tableName) const;
    // The section's tables with their demo status ("seated", "sent" or "check").
    QList<FloorSectionTable> tablesOf(const FloorSection& section) const;
    // The open dine-in orders at a table none of the sections has: the demo's temporary tables.
    QList<SimpleOrder> standingOrders(const QList<FloorSection>& sections) const;

    void clear();

private:
    QList<Order> m_orders;  // in the order they were opened
};

// The order's row in an order list.
SimpleOrder simpleOf(const Order& order);

// The status a table shows for an open order at it: sent once every line went to the kitchen,
// else seated.
QString tableStatusOf(const Order& order);
// The order's party at its table, in the shape the floor's order server answers with, and the
// table as it shows with the order seated at it, each under the table status given.
Party partyOf(const Order& order, const QString& tableName, const QString& status);
FloorSectionTable tableWith(const FloorSectionTable& table, const Order& order, const QString& status);

}  // namespace demoorder
