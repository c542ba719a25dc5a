/*
 * Lists the FloorPlanSetting switches for the record macros, one KV_FIELD per member.
 */
#include "models/floor_plan_setting/floor_plan_setting.h"

#include "models/record_impl.h"

KV_RECORD(FloorPlanSetting, KV_FIELD(duration), KV_FIELD(seqNum), KV_FIELD(time), KV_FIELD(waiter), KV_FIELD(amountDue))
