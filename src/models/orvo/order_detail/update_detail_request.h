/*
 * Declares the bodies of requests that edit, delete, split, transfer or void parts of an order.
 * UpdateDetailRequest is one wide type shared by many edits: its static builders take a selected
 * item and set only the fields their edit needs. The remaining types are small, fixed shapes that
 * callers fill in directly. All of them have a writer declaration only, with no equality operator.
 */
#pragma once

#include <optional>

#include <QList>
#include <QString>

#include "models/record.h"

// A forward declaration is enough, since the builders take the item by reference; the source file
// includes the full type.
struct SelectedOrderItem;

// One entry of the list-shaped line edit requests.
struct UpdateDetailRequest {
    // Text even for a modifier, where the builders put the option's number here in decimal form.
    std::optional<QString> itemID;
    std::optional<QString> itemType;
    // Comma-separated ids. The special request builder appends the target's own id as the last
    // element; the other builders copy the selection's parents unchanged.
    std::optional<QString> detailParentID;
    std::optional<QString> note;
    std::optional<double> price;
    std::optional<int> quantity;
    std::optional<double> ptn;
    std::optional<int> seat;
    std::optional<QString> deletedBy;
    std::optional<QString> deleteReason;
    std::optional<QString> discountType;
    std::optional<double> value;
    std::optional<QString> name;
    std::optional<QString> surchargeName;
    std::optional<QString> surchargeType;
    std::optional<QString> staff;
    std::optional<QString> prefix;
    // Set together with prefix and requestType by the special request builder only.
    std::optional<int> requestID;
    std::optional<QString> requestType;

    // Sends a break line as an ordinary "detail"; other types keep their name.
    static UpdateDetailRequest createDeleteRequest(const SelectedOrderItem& item, const QString& deletedBy,
                                                   const QString& deleteReason);
    static UpdateDetailRequest createSetQuantityRequest(const SelectedOrderItem& item, int quantity);
    // Records the staff name next to the new price.
    static UpdateDetailRequest createPriceOverrideRequest(const SelectedOrderItem& item, double price,
                                                          const QString& staff);
    // Has no requestType (and is to be dropped) for a selection that cannot take a special request.
    static UpdateDetailRequest createSetSpecialRequestRequest(const SelectedOrderItem& item, const QString& prefix,
                                                              int requestId, std::optional<double> price);

    KV_WRITER_DECL(UpdateDetailRequest)
};

// Removes several lines at once, with one deletedBy and one reason shared by the whole list.
struct DeleteItemRequest {
    std::optional<QList<QString>> detailIDs;
    std::optional<QString> deletedBy;
    std::optional<QString> deleteReason;
    KV_WRITER_DECL(DeleteItemRequest)
};

struct SplitItemRequest {
    std::optional<QString> id;
    std::optional<int> splits;
    KV_WRITER_DECL(SplitItemRequest)
};

struct BreakLineRequest {
    std::optional<QString> detailId;
    // Not optional, so a request left untouched carries seat 0 rather than no seat.
    int seat = 0;
    KV_WRITER_DECL(BreakLineRequest)
};

struct ModifierRequest {
    std::optional<QString> detailId;
    std::optional<int> modifierId;
    // Optional, so that an unset flag stays distinct from an explicit false.
    std::optional<bool> isCombo;
    std::optional<double> price;
    KV_WRITER_DECL(ModifierRequest)
};

struct ModifierQuantityRequest {
    std::optional<QString> detailId;
    std::optional<int> modifierId;
    std::optional<bool> isCombo;
    std::optional<int> quantity;
    KV_WRITER_DECL(ModifierQuantityRequest)
};

// Its five fields have the same names and types as the ones createDeleteRequest fills in on
// UpdateDetailRequest.
struct DeleteComboModifierItemRequest {
    std::optional<QString> deletedBy;
    std::optional<QString> deleteReason;
    std::optional<QString> itemID;
    std::optional<QString> itemType;
    std::optional<QString> detailParentID;
    KV_WRITER_DECL(DeleteComboModifierItemRequest)
};

struct AddComboItemRequest {
    std::optional<QString> detailId;
    std::optional<QString> comboSectionId;
    std::optional<int> menuItemId;
    std::optional<double> price;
    KV_WRITER_DECL(AddComboItemRequest)
};

struct OrderSurchargeRequest {
    std::optional<QString> staff;
    std::optional<QString> surchargeName;
    std::optional<QString> surchargeType;
    // Not optional: an untouched request carries 0, whereas the texts beside it can be absent.
    double value = 0;
    KV_WRITER_DECL(OrderSurchargeRequest)
};

// Moves lines between the held order and another order.
struct OrderTransferDetailRequest {
    std::optional<QString> transferOrderID;
    // Both lists are plain, so a transfer in one direction leaves the other list empty rather than
    // absent.
    QList<QString> transferedItems;
    QList<QString> receivedItems;
    KV_WRITER_DECL(OrderTransferDetailRequest)
};

// Keeps the person who voids the order apart from the one who authorises it; either may be absent.
struct DeleteOrderRequest {
    std::optional<QString> orderId;
    std::optional<QString> voidBy;
    std::optional<QString> authorizedBy;
    std::optional<QString> voidReason;
    KV_WRITER_DECL(DeleteOrderRequest)
};
