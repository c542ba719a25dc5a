#pragma once

#include <optional>

#include <QList>
#include <QString>

#include "constants/order_status.h"
#include "models/record.h"
#include "utils/date_time.h"

// One row of the online-order lists.
struct OnlineOrder {
    QString id;
    QString platform;
    QString orderNumber;
    QString orderType;
    OrderStatusText orderStatus;
    QString originStatus;  // "new", "inprogress", "ready", "scheduled", "catering", ...
    QString serverName;
    QString customerName;
    QString customerPhone;
    bool restaurantDelivery = false;
    int itemCount = 0;
    double totalAmount = 0;
    std::optional<DateTime> created;
    std::optional<DateTime> timeDue;

    // "ASAP" without a due time; the local due day "MM-dd-yyyy" with omitTime.
    QString getFormattedDuetime(bool omitTime = false) const;
    QString getOrderTypeAndItemsString() const;
    // The three tests of the list filter; an empty argument passes.
    bool hasPlatform(const QString& platform) const;
    bool hasOrderType(const QString& orderType) const;
    bool hasKeyword(const QString& keyword) const;

    bool operator==(const OnlineOrder&) const = default;
    KV_RECORD_DECL(OnlineOrder)
};

// The online orders of interest, sorted by the server into their stages.
struct OnlineOrders {
    QList<OnlineOrder> newOrders;
    QList<OnlineOrder> inprogressOrders;
    QList<OnlineOrder> readyOrders;
    QList<OnlineOrder> scheduledOrders;
    QList<OnlineOrder> cateringOrders;
    QList<OnlineOrder> completedOrders;
    QList<OnlineOrder> rejectedOrders;
    QList<OnlineOrder> missedOrders;
    QList<OnlineOrder> voidOrders;

    // "allactive" (new, in progress and ready), one stage by its exact name, or nothing.
    QList<OnlineOrder> getOrders(const QString& status) const;

    bool operator==(const OnlineOrders&) const = default;
    KV_RECORD_DECL(OnlineOrders)
};
