/*
 * Holds the modifiers and special requests of an order line or combo item. A modifier owns a list
 * of its own requests, while requests made on a line or combo item use a separate type with nearly
 * the same fields. In each type getDetailString extends the text of getName with an amount and a
 * quantity. Names come from the ids through the store tables, not from the stored name fields.
 */
#pragma once

#include <optional>

#include <QList>
#include <QString>

#include "models/record.h"

// A forward declaration is enough, since the methods here take it only by reference.
struct StoreLookups;

// A special request attached to a modifier.
struct OrderModifierSpecialRequest {
    std::optional<int> modifierID;
    std::optional<QString> id;
    std::optional<QString> name;
    // Starts at 1, unlike a modifier's quantity, which starts at 0.
    int quantity = 1;
    std::optional<double> totalAmt;
    // The amount getDetailString shows; totalAmt is not used for the text.
    double price = 0;
    // Looked up in the store tables and put before the request's name.
    QString prefix;
    int requestID = 0;
    std::optional<QString> displayName;

    // Without a language the device's current language is used.
    QString getName(const StoreLookups& store, std::optional<int> language = std::nullopt) const;
    QString getDetailString(const StoreLookups& store, std::optional<int> language = std::nullopt) const;

    bool operator==(const OrderModifierSpecialRequest&) const = default;
    KV_RECORD_DECL(OrderModifierSpecialRequest)
};

// A special request on a line or a combo line.
struct OrderSpecialRequest {
    std::optional<QString> orderDetailsID;
    std::optional<QString> id;
    std::optional<QString> name;
    int quantity = 1;
    // Summed by OrderDetail::specialRequestTotal, where an absent value counts as 0.
    std::optional<double> totalAmount;
    double price = 0;
    QString prefix;
    // The request's name is looked up as a modifier name under this id.
    int requestID = 0;
    std::optional<QString> displayName;

    QString getName(const StoreLookups& store, std::optional<int> language = std::nullopt) const;
    QString getDetailString(const StoreLookups& store, std::optional<int> language = std::nullopt) const;

    bool operator==(const OrderSpecialRequest&) const = default;
    KV_RECORD_DECL(OrderSpecialRequest)
};

// A modifier chosen on a line or a combo line.
struct OrderModifierDetail {
    std::optional<QString> id;
    std::optional<QString> name;
    std::optional<QString> detailsID;
    int modifierItemID = 0;
    int modifierGroupID = 0;
    std::optional<int> menuItemQty;
    int quantity = 0;
    std::optional<QString> note;
    // The amount shown in the detail text, whereas OrderDetail::modifiersTotal sums totalAmount.
    double subtotalAmount = 0;
    double notePrice = 0;
    double totalAmount = 0;
    std::optional<int> orderIndex;
    QList<OrderModifierSpecialRequest> specialRequestList;
    std::optional<QString> displayName;

    QString getName(const StoreLookups& store, std::optional<int> language = std::nullopt) const;
    QString getDetailString(const StoreLookups& store, std::optional<int> language = std::nullopt) const;
    QString getNoteString() const;

    // Relies on the operator== of OrderModifierSpecialRequest to compare specialRequestList.
    bool operator==(const OrderModifierDetail&) const = default;
    KV_RECORD_DECL(OrderModifierDetail)
};
