/*
 * Lists the fields through which the record macros map an order history row and the kitchen's
 * history of a line. OrderHistory marks no field as required, while OrderDetailHistory requires
 * everything except variantId, prefix and orderType. Its variantId and objectInMenuId also name a
 * second key that ends in a capital ID.
 */
#include "models/orvo/order_detail/order_history.h"

#include "models/record_impl.h"

KV_RECORD(OrderHistory, KV_FIELD(id), KV_FIELD(orderGroupID), KV_FIELD(orderGroupParent),
          KV_FIELD(orderGroupSequenceNumber), KV_FIELD(orderStatus), KV_FIELD(orderType), KV_FIELD(sequenceNumber),
          KV_FIELD(orderNumber), KV_FIELD(created), KV_FIELD(createdTimeForDisplay), KV_FIELD(serverName),
          KV_FIELD(customerID), KV_FIELD(customerName), KV_FIELD(customerPhone), KV_FIELD(customerAddress),
          KV_FIELD(totalAmount), KV_FIELD(paidAmount), KV_FIELD(origin), KV_FIELD(originPlatform), KV_FIELD(tableName),
          KV_FIELD(timeDue))

KV_RECORD(OrderDetailHistory, KV_FIELD(id).required(), KV_FIELD(modelType).required(),
          KV_FIELD(variantId).orKey("variantID"), KV_FIELD(prefix),
          KV_FIELD(objectInMenuId).orKey("objectInMenuID").required(), KV_FIELD(quantity).required(),
          KV_FIELD(orderType), KV_FIELD(children).required())
