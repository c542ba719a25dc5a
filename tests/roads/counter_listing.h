#pragma once

// What the counter's orders overview would list of the stand-in's orders: the day's rows it asks
// the server for, through its default filters.

#include <algorithm>
#include <optional>

#include <QString>

#include "models/dto/order/orders_overview_dto.h"
#include "providers/all_order_provider.h"
#include "services/http/api_service/order_api/order_api.h"
#include "support/test_util.h"
#include "utils/date_time.h"

namespace road {

// The overview's row of that order; none when it would not list it (or no list came in time).
inline std::optional<SimpleOrder> listedOnTheCounter(const QString& orderId, int timeoutMs)
{
    OrderApi api;
    const DateTime now = Clock::current().now();
    const auto rows =
        testutil::runTask(api.getSimpleOrders(now.addSeconds(-3600), now.addSeconds(24 * 3600)), timeoutMs);
    if (!rows) return std::nullopt;
    const QList<SimpleOrder> listed = AllOrderProvider::filterAndSort(OrdersOverviewDTO{}, *rows, {});
    const auto row =
        std::find_if(listed.cbegin(), listed.cend(), [&](const SimpleOrder& o) { return o.id == orderId; });
    if (row == listed.cend()) return std::nullopt;
    return *row;
}

}  // namespace road
