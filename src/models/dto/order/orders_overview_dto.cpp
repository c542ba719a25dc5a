/*
 * Scans the loaded orders for a kind, and copies or compares picked rows through the index
 * operator, so lists with and without picked positions work alike.
 */
#include "models/dto/order/orders_overview_dto.h"

#include <algorithm>

bool OrdersOverviewDTO::hasOnlineOrder() const
{
    for (const auto& o : orders)
        if (o.origin == QLatin1String("Online Order")) return true;
    return false;
}

bool OrdersOverviewDTO::hasOrderOfType(const QString& type) const
{
    for (const auto& o : orders)
        if (o.orderType == type) return true;
    return false;
}

QList<SimpleOrder> PickedOrders::mid(qsizetype position, qsizetype length) const
{
    // With 10 rows, position 8 and length 5, the end is min(10, 13) = 10, so two rows are copied.
    const qsizetype end = length < 0 ? size() : std::min(size(), position + length);
    QList<SimpleOrder> out;
    if (position >= end) return out;
    out.reserve(end - position);
    for (qsizetype i = position; i < end; ++i) out.append((*this)[i]);
    return out;
}

bool PickedOrders::operator==(const PickedOrders& other) const
{
    if (size() != other.size()) return false;
    for (qsizetype i = 0; i < size(); ++i)
        if (!((*this)[i] == other[i])) return false;
    return true;
}
