/*
 * Defines the written fields of the line and order edit requests and builds the
 * UpdateDetailRequest variants from a selected item. The delete, quantity and price builders start
 * from a shared helper that fills in the target's identifier, type and parent path, then add their
 * own values. The special request builder starts from an empty request instead, because it
 * addresses its target through the parent path alone.
 */
#include "models/orvo/order_detail/update_detail_request.h"

#include "models/record_impl.h"
#include "models/selected_detail_item/selected_order_item.h"

KV_WRITER(UpdateDetailRequest, KV_FIELD(itemID), KV_FIELD(itemType), KV_FIELD(detailParentID), KV_FIELD(note),
          KV_FIELD(price), KV_FIELD(quantity), KV_FIELD(ptn), KV_FIELD(seat), KV_FIELD(deletedBy),
          KV_FIELD(deleteReason), KV_FIELD(discountType), KV_FIELD(value), KV_FIELD(name), KV_FIELD(surchargeName),
          KV_FIELD(surchargeType), KV_FIELD(staff), KV_FIELD(prefix), KV_FIELD(requestID), KV_FIELD(requestType))

KV_WRITER(DeleteItemRequest, KV_FIELD(detailIDs), KV_FIELD(deletedBy), KV_FIELD(deleteReason))

KV_WRITER(SplitItemRequest, KV_FIELD(id), KV_FIELD(splits))

KV_WRITER(BreakLineRequest, KV_FIELD(detailId), KV_FIELD(seat))

KV_WRITER(ModifierRequest, KV_FIELD(detailId), KV_FIELD(modifierId), KV_FIELD(isCombo), KV_FIELD(price))

KV_WRITER(ModifierQuantityRequest, KV_FIELD(detailId), KV_FIELD(modifierId), KV_FIELD(isCombo), KV_FIELD(quantity))

KV_WRITER(DeleteComboModifierItemRequest, KV_FIELD(deletedBy), KV_FIELD(deleteReason), KV_FIELD(itemID),
          KV_FIELD(itemType), KV_FIELD(detailParentID))

KV_WRITER(AddComboItemRequest, KV_FIELD(detailId), KV_FIELD(comboSectionId), KV_FIELD(menuItemId), KV_FIELD(price))

KV_WRITER(OrderSurchargeRequest, KV_FIELD(staff), KV_FIELD(surchargeName), KV_FIELD(surchargeType), KV_FIELD(value))

KV_WRITER(OrderTransferDetailRequest, KV_FIELD(transferOrderID), KV_FIELD(transferedItems), KV_FIELD(receivedItems))

KV_WRITER(DeleteOrderRequest, KV_FIELD(orderId), KV_FIELD(voidBy), KV_FIELD(authorizedBy), KV_FIELD(voidReason))

namespace {

// True for modifiers of a line and of a combo item alike. The match is exact, so "Modifier" would
// count as an ordinary item.
bool isModifierKind(const QString& type)
{
    return type == QLatin1String("modifier") || type == QLatin1String("combo_modifier");
}

// A modifier is edited through its option's identifier; everything else through its own.
QString editedId(const SelectedOrderItem& item)
{
    // A modifier whose itemId is 42 yields "42", whatever its own id is; one without an itemId
    // yields "0".
    if (isModifierKind(item.type)) return QString::number(item.itemId.value_or(0));
    return item.id;
}

// Fills in only what identifies the target. The other fields stay unset, so each builder adds just
// the values its edit concerns.
UpdateDetailRequest editOf(const SelectedOrderItem& item)
{
    UpdateDetailRequest r;
    r.itemID = editedId(item);
    r.itemType = item.type;
    r.detailParentID = item.parentIds;
    return r;
}

}  // namespace

UpdateDetailRequest UpdateDetailRequest::createDeleteRequest(const SelectedOrderItem& item, const QString& deletedBy,
                                                             const QString& deleteReason)
{
    UpdateDetailRequest r = editOf(item);
    // A break line is deleted under the type "detail". This has to follow editOf, which copies the
    // selection's own type; the identifier remains the item's own id, since a break line is no
    // modifier kind.
    if (item.type == QLatin1String("breakline")) r.itemType = QStringLiteral("detail");
    r.deletedBy = deletedBy;
    r.deleteReason = deleteReason;
    return r;
}

UpdateDetailRequest UpdateDetailRequest::createSetQuantityRequest(const SelectedOrderItem& item, int quantity)
{
    UpdateDetailRequest r = editOf(item);
    // The quantity is passed on as given; zero and negative numbers are not filtered here.
    r.quantity = quantity;
    return r;
}

UpdateDetailRequest UpdateDetailRequest::createPriceOverrideRequest(const SelectedOrderItem& item, double price,
                                                                    const QString& staff)
{
    UpdateDetailRequest r = editOf(item);
    r.price = price;
    r.staff = staff;
    return r;
}

UpdateDetailRequest UpdateDetailRequest::createSetSpecialRequestRequest(const SelectedOrderItem& item,
                                                                        const QString& prefix, int requestId,
                                                                        std::optional<double> price)
{
    // itemID and itemType stay unset here, unlike in the other builders.
    UpdateDetailRequest r;
    // Each of the four kinds has its own request type. Any other type, such as "breakline",
    // matches no branch and leaves requestType unset, which is how the caller recognises a
    // selection to drop.
    if (item.type == QLatin1String("detail"))
        r.requestType = QStringLiteral("special_request");
    else if (item.type == QLatin1String("combo_detail"))
        r.requestType = QStringLiteral("combo_special_request");
    else if (item.type == QLatin1String("modifier"))
        r.requestType = QStringLiteral("modifier_special_request");
    else if (item.type == QLatin1String("combo_modifier"))
        r.requestType = QStringLiteral("combo_modifier_special_request");
    // The path ends with the target's own id, for modifiers too, not the option's identifier.
    // Parents "12,34" and id "56" give "12,34,56"; with absent or empty parents the result is just
    // "56", so no leading comma appears.
    r.detailParentID =
        item.parentIds && !item.parentIds->isEmpty() ? *item.parentIds + QLatin1Char(',') + item.id : item.id;
    r.prefix = prefix;
    r.requestID = requestId;
    // May be empty, in which case the request carries no price.
    r.price = price;
    return r;
}
