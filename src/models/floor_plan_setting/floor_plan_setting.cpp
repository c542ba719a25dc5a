#include "models/floor_plan_setting/floor_plan_setting.h"

#include "models/record_impl.h"

KV_RECORD(FloorPlanSetting,
          KV_FIELD(duration, "duration"),
          KV_FIELD(seqNum, "seqNum"),
          KV_FIELD(time, "time"),
          KV_FIELD(waiter, "waiter"),
          KV_FIELD(amountDue, "amountDue"))
