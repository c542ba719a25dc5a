#include "models/orvo/order_detail/order_history.h"

#include "models/record_impl.h"

KV_RECORD(OrderHistory,
          KV_FIELD(id, "id"),
          KV_FIELD(orderGroupID, "orderGroupID"),
          KV_FIELD(orderGroupParent, "orderGroupParent"),
          KV_FIELD(orderGroupSequenceNumber, "orderGroupSequenceNumber"),
          KV_FIELD(orderStatus, "orderStatus"),
          KV_FIELD(orderType, "orderType"),
          KV_FIELD(sequenceNumber, "sequenceNumber"),
          KV_FIELD(orderNumber, "orderNumber"),
          KV_FIELD(created, "created"),
          KV_FIELD(createdTimeForDisplay, "createdTimeForDisplay"),
          KV_FIELD(serverName, "serverName"),
          KV_FIELD(customerID, "customerID"),
          KV_FIELD(customerName, "customerName"),
          KV_FIELD(customerPhone, "customerPhone"),
          KV_FIELD(customerAddress, "customerAddress"),
          KV_FIELD(totalAmount, "totalAmount"),
          KV_FIELD(paidAmount, "paidAmount"),
          KV_FIELD(origin, "origin"),
          KV_FIELD(originPlatform, "originPlatform"),
          KV_FIELD(tableName, "tableName"),
          KV_FIELD(timeDue, "timeDue"))

KV_RECORD(OrderDetailHistory,
          KV_FIELD(id, "id").required(),
          KV_FIELD(modelType, "modelType").required(),
          KV_FIELD(variantId, "variantId").orKey("variantID"),
          KV_FIELD(prefix, "prefix"),
          KV_FIELD(objectInMenuId, "objectInMenuId").orKey("objectInMenuID").required(),
          KV_FIELD(quantity, "quantity").required(),
          KV_FIELD(orderType, "orderType"),
          KV_FIELD(children, "children").required())
