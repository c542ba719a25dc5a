#include "models/general/pos_setting/pos_delivery_setting.h"

#include "models/record_impl.h"

KV_RECORD(PosDeliverySetting,
          KV_FIELD(branchID, "branchID"),
          KV_FIELD(defaultPickupPrepTime, "defaultPickupPrepTime"),
          KV_FIELD(defaultDeliveryPrepTime, "defaultDeliveryPrepTime"),
          KV_FIELD(defaultDeliveryFee, "defaultDeliveryFee"))
