/*
 * Holds two read models of past orders: a flat row for a customer's order list, and a tree that
 * describes one line and its sub-items. Both compare field by field, and for the tree that
 * comparison descends through the children.
 */
#pragma once

#include <optional>

#include <QList>
#include <QString>

#include "constants/order_status.h"
#include "models/record.h"
#include "utils/date_time.h"

// One row of a customer's order history.
struct OrderHistory {
    // Each field of the row is optional, so an absent value stays distinct from an empty text or a
    // zero amount.
    std::optional<QString> id;
    std::optional<QString> orderGroupID;
    std::optional<QString> orderGroupParent;
    std::optional<int> orderGroupSequenceNumber;
    std::optional<OrderStatusText> orderStatus;
    std::optional<QString> orderType;
    std::optional<int> sequenceNumber;
    std::optional<QString> orderNumber;
    std::optional<DateTime> created;
    std::optional<DateTime> createdTimeForDisplay;
    std::optional<QString> serverName;
    std::optional<QString> customerID;
    std::optional<QString> customerName;
    std::optional<QString> customerPhone;
    std::optional<QString> customerAddress;
    std::optional<double> totalAmount;
    std::optional<double> paidAmount;
    std::optional<QString> origin;
    std::optional<QString> originPlatform;
    std::optional<QString> tableName;
    std::optional<DateTime> timeDue;

    bool operator==(const OrderHistory&) const = default;
    KV_RECORD_DECL(OrderHistory)
};

// What the kitchen has already received of one line (and, in `children`, of its sub-items).
struct OrderDetailHistory {
    QString id;
    QString modelType;
    std::optional<int> variantId;
    std::optional<QString> prefix;
    // Plain value rather than optional, because the record definition marks it required.
    int objectInMenuId = 0;
    int quantity = 0;
    std::optional<QString> orderType;
    // Nested entries of this same type, so the depth is not fixed; a line without sub-items has an
    // empty list.
    QList<OrderDetailHistory> children;

    bool operator==(const OrderDetailHistory&) const = default;
    KV_RECORD_DECL(OrderDetailHistory)
};
