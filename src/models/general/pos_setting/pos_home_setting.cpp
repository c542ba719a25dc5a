#include "models/general/pos_setting/pos_home_setting.h"

#include "models/record_impl.h"

KV_RECORD(PosHomeSetting,
          KV_FIELD(id, "id"),
          KV_FIELD(branchID, "branchID"),
          KV_FIELD(typeId, "typeId"),
          KV_FIELD(x, "x"),
          KV_FIELD(y, "y"),
          KV_FIELD(color, "color"))
