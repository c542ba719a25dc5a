#include "models/general/order/order_modifier_detail.h"

#include "models/record_impl.h"

KV_RECORD(OrderModifierSpecialRequest,
          KV_FIELD(modifierID, "modifierID"),
          KV_FIELD(id, "id"),
          KV_FIELD(name, "name"),
          KV_FIELD(quantity, "quantity"),
          KV_FIELD(totalAmt, "totalAmt"),
          KV_FIELD(price, "price"),
          KV_FIELD(prefix, "prefix"),
          KV_FIELD(requestID, "requestID"),
          KV_FIELD(displayName, "displayName"))

KV_RECORD(OrderSpecialRequest,
          KV_FIELD(orderDetailsID, "orderDetailsID"),
          KV_FIELD(id, "id"),
          KV_FIELD(name, "name"),
          KV_FIELD(quantity, "quantity"),
          KV_FIELD(totalAmount, "totalAmount"),
          KV_FIELD(price, "price"),
          KV_FIELD(prefix, "prefix"),
          KV_FIELD(requestID, "requestID"),
          KV_FIELD(displayName, "displayName"))

KV_RECORD(OrderModifierDetail,
          KV_FIELD(id, "id"),
          KV_FIELD(name, "name"),
          KV_FIELD(detailsID, "detailsID"),
          KV_FIELD(modifierItemID, "modifierItemID"),
          KV_FIELD(modifierGroupID, "modifierGroupID"),
          KV_FIELD(menuItemQty, "menuItemQty"),
          KV_FIELD(quantity, "quantity"),
          KV_FIELD(note, "note"),
          KV_FIELD(subtotalAmount, "subtotalAmount"),
          KV_FIELD(notePrice, "notePrice"),
          KV_FIELD(totalAmount, "totalAmount"),
          KV_FIELD(orderIndex, "orderIndex"),
          KV_FIELD(specialRequestList, "specialRequestList"),
          KV_FIELD(displayName, "displayName"))
