/*
 * Lists the fields of the three modifier and request records; their texts are built in
 * order_names.cpp.
 */
#include "models/general/order/order_modifier_detail.h"

#include "models/record_impl.h"

// KV_FIELD takes the member's own name: the total is totalAmt here but totalAmount in the next
// record, so the two lists are not interchangeable.
KV_RECORD(OrderModifierSpecialRequest, KV_FIELD(modifierID), KV_FIELD(id), KV_FIELD(name), KV_FIELD(quantity),
          KV_FIELD(totalAmt), KV_FIELD(price), KV_FIELD(prefix), KV_FIELD(requestID), KV_FIELD(displayName))

KV_RECORD(OrderSpecialRequest, KV_FIELD(orderDetailsID), KV_FIELD(id), KV_FIELD(name), KV_FIELD(quantity),
          KV_FIELD(totalAmount), KV_FIELD(price), KV_FIELD(prefix), KV_FIELD(requestID), KV_FIELD(displayName))

KV_RECORD(OrderModifierDetail, KV_FIELD(id), KV_FIELD(name), KV_FIELD(detailsID), KV_FIELD(modifierItemID),
          KV_FIELD(modifierGroupID), KV_FIELD(menuItemQty), KV_FIELD(quantity), KV_FIELD(note),
          KV_FIELD(subtotalAmount), KV_FIELD(notePrice), KV_FIELD(totalAmount), KV_FIELD(orderIndex),
          KV_FIELD(specialRequestList), KV_FIELD(displayName))
