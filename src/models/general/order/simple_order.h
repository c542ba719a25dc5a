#pragma once

#include <optional>

#include <QString>

#include "constants/order_status.h"
#include "models/record.h"
#include "utils/date_time.h"

struct StoreLookups;

// The short form of an order in the order server's lists.
struct SimpleOrder {
    QString id;
    std::optional<QString> orderGroupID;
    std::optional<QString> orderGroupParent;
    OrderStatusText orderStatus;
    QString orderType;
    int sequenceNumber = 0;
    int orderGroupSequenceNumber = 0;
    QString orderNumber;
    DateTime createdTimeForDisplay;
    QString serverName;
    QString customerName;
    QString customerPhone;
    QString customerAddress;
    int numOfGuest = 0;
    double totalAmount = 0;
    double paidAmount = 0;
    int itemCount = 0;
    double tipsAmount = 0;
    double gratutityAmount = 0;
    QString origin;
    QString originStatus;
    std::optional<QString> originPlatform;
    std::optional<QString> tableName;
    bool isStandingOrder = false;
    std::optional<QString> barTabAuthRef;
    DateTime created;
    std::optional<DateTime> timeDue;
    QString payments;

    // The number shown in lists: the group number of a split check, with the creation day
    // ("- 05/03") when a scheduled order is due on another day.
    QString getAdjustedOrderNumber() const;
    // Only with the store's pickup screen in use.
    bool _canMarkReady(const StoreLookups& store) const;
    bool showCar() const;

    bool operator==(const SimpleOrder&) const = default;
    KV_RECORD_DECL(SimpleOrder)
};
