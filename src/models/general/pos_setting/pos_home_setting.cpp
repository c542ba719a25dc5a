/*
 * Lists the record fields of a home page entry.
 */
#include "models/general/pos_setting/pos_home_setting.h"

#include "models/record_impl.h"

KV_RECORD(PosHomeSetting, KV_FIELD(id), KV_FIELD(branchID), KV_FIELD(typeId), KV_FIELD(x), KV_FIELD(y), KV_FIELD(color))
