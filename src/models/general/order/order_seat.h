#pragma once

#include <optional>

#include <QList>
#include <QString>

#include "models/general/order/order_detail.h"
#include "models/record.h"
#include "utils/date_time.h"

// One seat of an order with its lines; seat 0 is the shared seat. Compared by identity only.
struct OrderSeat {
    int seat = 0;
    std::optional<QString> name;
    std::optional<DateTime> updateTime;
    QList<OrderDetail> detailsList;

    // The seat's display label: "Shared", "Seat 3" or "Seat 3 - Anna".
    KV_RECORD_DECL(OrderSeat)
};
