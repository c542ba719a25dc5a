#pragma once

#include <algorithm>

#include <QList>
#include <QString>

#include "models/general/order/order.h"
#include "support/standin_order_server.h"

// The checks of an order's split group that the stand-in keeps, in their places.
inline QList<Order> checksOf(const StandinOrderServer& standin, const QString& group)
{
    QList<Order> out;
    for (const Order& o : standin.orders())
        if (o.orderGroupID.value_or(QString()) == group) out << o;
    std::sort(out.begin(), out.end(),
              [](const Order& a, const Order& b) { return a.orderGroupSequenceNumber < b.orderGroupSequenceNumber; });
    return out;
}
