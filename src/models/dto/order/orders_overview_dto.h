#pragma once

#include <optional>

#include <QList>
#include <QString>
#include <QStringList>

#include "models/general/order/simple_order.h"
#include "utils/date_time.h"

// The state of the orders overview: what was loaded, how it is filtered and sorted.
struct OrdersOverviewDTO {
    QString orderType = QStringLiteral("all");    // "all", "online" or an order type
    QString orderStatus = QStringLiteral("all");  // "all" or an order status
    QString search;
    QString dateRange = QStringLiteral("now");  // "now", "today", "yesterday", "last7", "custom"
    std::optional<QString> nameFilter;
    bool isDescending = true;
    QList<SimpleOrder> orders;
    QList<SimpleOrder> filteredOrders;
    QStringList paymentTypes;
    std::optional<DateTime> startDate;
    std::optional<DateTime> endDate;

    // Both look at the loaded orders, not the filtered ones.
    bool hasOnlineOrder() const;
    bool hasOrderOfType(const QString& orderType) const;
};
