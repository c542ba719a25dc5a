/*
 * Models the data of delivery dispatch. DispatchAcceptQuote nests coordinates, address and payment
 * by value, so they are there even when nobody fills them in. DispatchStatus2 and its courier hold
 * optionals instead, which keep an absent value apart from an empty or zero one.
 */
#pragma once

#include <optional>

#include <QList>
#include <QString>

#include "models/record.h"
#include "utils/date_time.h"

struct Coordinates {
    double longitude = 0;
    double latitude = 0;
    KV_WRITER_DECL(Coordinates)
};

struct DispatchAddress {
    QString address1;
    QString address2;
    QString city;
    QString state;
    QString zipcode;
    KV_WRITER_DECL(DispatchAddress)
};

struct DispatchPayment {
    QString type;
    double prepaidAmount = 0;
    KV_WRITER_DECL(DispatchPayment)
};

struct DispatchItem {
    int id = 0;
    QString name;
    double basePrice = 0;
    double price = 0;
    double total = 0;
    int quantity = 0;
    KV_WRITER_DECL(DispatchItem)
};

// Accepts (and, sent again, cancels) the dispatch quote of a paid delivery order.
struct DispatchAcceptQuote {
    QString id;
    QString branchId;
    QString companyId;
    QString validationId;
    QString orderType;
    double taxes = 0;
    double subtotal = 0;
    double total = 0;
    // Absent until set, unlike the text and amounts above, which start as empty text and 0.
    std::optional<DateTime> createDate;
    std::optional<DateTime> pickUpDate;
    Coordinates coordinates;
    DispatchAddress deliveryAddress;
    DispatchPayment payment;
    QList<DispatchItem> orderItems;
    KV_WRITER_DECL(DispatchAcceptQuote)
};

struct DispatchCourier {
    std::optional<int> status;
    std::optional<DateTime> pickupTime;
    std::optional<DateTime> deliveryTime;
    std::optional<QString> courierName;
    std::optional<QString> dispatchPartner;
    std::optional<QString> reason;

    // Compares every field, so a new status or pickup time alone makes two couriers unequal.
    bool operator==(const DispatchCourier&) const = default;
    KV_RECORD_DECL(DispatchCourier)
};

struct DispatchStatus2 {
    std::optional<QString> channelOrderId;
    std::optional<QString> orderId;
    std::optional<QString> location;
    std::optional<QString> reason;
    std::optional<DispatchCourier> courier;

    // Includes the courier: two absent ones are equal, but an absent one differs from a present
    // one with no field set.
    bool operator==(const DispatchStatus2&) const = default;
    KV_RECORD_DECL(DispatchStatus2)
};
