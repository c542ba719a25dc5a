/*
 * Lists the fields of the order type record.
 */
#include "models/general/order_type.h"

#include "models/record_impl.h"

KV_RECORD(OrderType, KV_FIELD(id), KV_FIELD(name), KV_FIELD(color))
