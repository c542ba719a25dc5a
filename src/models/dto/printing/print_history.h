#pragma once

#include <optional>

#include <QList>
#include <QString>

#include "models/general/order/order_detail.h"
#include "models/orvo/order_detail/order_history.h"
#include "utils/ordered_map.h"

// The lines one kitchen printer must print for a send, with the kitchen's last copy of each.
class PrintHistory {
public:
    // A line without id is not added, nor its history; a second record of an id replaces the first.
    void addRecord(const OrderDetail& line, const std::optional<OrderDetailHistory>& history = std::nullopt);
    QList<OrderDetail> getDetails() const;
    QList<OrderDetailHistory> getHistories() const;

    OrderedMap<QString, OrderDetail> details;
    OrderedMap<QString, OrderDetailHistory> detailHistories;
};
