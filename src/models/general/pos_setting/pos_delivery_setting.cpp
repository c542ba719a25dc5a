/*
 * Lists the record fields of a branch's delivery and pickup defaults.
 */
#include "models/general/pos_setting/pos_delivery_setting.h"

#include "models/record_impl.h"

KV_RECORD(PosDeliverySetting, KV_FIELD(branchID), KV_FIELD(defaultPickupPrepTime), KV_FIELD(defaultDeliveryPrepTime),
          KV_FIELD(defaultDeliveryFee))
