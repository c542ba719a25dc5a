#pragma once

#include <optional>

#include <QString>

#include "models/record.h"
#include "utils/date_time.h"

// The order server's answer to the validity check of the held order.
struct OrderInvalidResponse {
    std::optional<QString> detailID;
    std::optional<QString> reason;

    static OrderInvalidResponse fromJson(const Json& json);
    bool hasInvalidReason() const { return reason && !reason->isEmpty(); }
};

// The order server's answer about a scheduled send.
struct ScheduledOrderResponse {
    DateTime sendTime;

    // Needs an order id ("orderId", else "orderID") and a send time.
    static ScheduledOrderResponse fromJson(const Json& json);
};
