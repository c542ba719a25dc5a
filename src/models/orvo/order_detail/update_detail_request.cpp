#include "models/orvo/order_detail/update_detail_request.h"

#include "models/record_impl.h"

KV_WRITER(UpdateDetailRequest,
          KV_FIELD(itemID, "itemID"),
          KV_FIELD(itemType, "itemType"),
          KV_FIELD(detailParentID, "detailParentID"),
          KV_FIELD(note, "note"),
          KV_FIELD(price, "price"),
          KV_FIELD(quantity, "quantity"),
          KV_FIELD(ptn, "ptn"),
          KV_FIELD(seat, "seat"),
          KV_FIELD(deletedBy, "deletedBy"),
          KV_FIELD(deleteReason, "deleteReason"),
          KV_FIELD(discountType, "discountType"),
          KV_FIELD(value, "value"),
          KV_FIELD(name, "name"),
          KV_FIELD(surchargeName, "surchargeName"),
          KV_FIELD(surchargeType, "surchargeType"),
          KV_FIELD(staff, "staff"),
          KV_FIELD(prefix, "prefix"),
          KV_FIELD(requestID, "requestID"),
          KV_FIELD(requestType, "requestType"))

KV_WRITER(DeleteItemRequest,
          KV_FIELD(detailIDs, "detailIDs"),
          KV_FIELD(deletedBy, "deletedBy"),
          KV_FIELD(deleteReason, "deleteReason"))

KV_WRITER(SplitItemRequest, KV_FIELD(id, "id"), KV_FIELD(splits, "splits"))

KV_WRITER(BreakLineRequest, KV_FIELD(detailId, "detailId"), KV_FIELD(seat, "seat"))

KV_WRITER(ModifierRequest,
          KV_FIELD(detailId, "detailId"),
          KV_FIELD(modifierId, "modifierId"),
          KV_FIELD(isCombo, "isCombo"),
          KV_FIELD(price, "price"))

KV_WRITER(ModifierQuantityRequest,
          KV_FIELD(detailId, "detailId"),
          KV_FIELD(modifierId, "modifierId"),
          KV_FIELD(isCombo, "isCombo"),
          KV_FIELD(quantity, "quantity"))

KV_WRITER(DeleteComboModifierItemRequest,
          KV_FIELD(deletedBy, "deletedBy"),
          KV_FIELD(deleteReason, "deleteReason"),
          KV_FIELD(itemID, "itemID"),
          KV_FIELD(itemType, "itemType"),
          KV_FIELD(detailParentID, "detailParentID"))

KV_WRITER(AddComboItemRequest,
          KV_FIELD(detailId, "detailId"),
          KV_FIELD(comboSectionId, "comboSectionId"),
          KV_FIELD(menuItemId, "menuItemId"),
          KV_FIELD(price, "price"))

KV_WRITER(OrderSurchargeRequest,
          KV_FIELD(staff, "staff"),
          KV_FIELD(surchargeName, "surchargeName"),
          KV_FIELD(surchargeType, "surchargeType"),
          KV_FIELD(value, "value"))

KV_WRITER(OrderTransferDetailRequest,
          KV_FIELD(transferOrderID, "transferOrderID"),
          KV_FIELD(transferedItems, "transferedItems"),
          KV_FIELD(receivedItems, "receivedItems"))

KV_WRITER(DeleteOrderRequest,
          KV_FIELD(orderId, "orderId"),
          KV_FIELD(voidBy, "voidBy"),
          KV_FIELD(authorizedBy, "authorizedBy"),
          KV_FIELD(voidReason, "voidReason"))
