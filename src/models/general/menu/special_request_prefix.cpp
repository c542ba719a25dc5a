#include "models/general/menu/special_request_prefix.h"

#include "models/record_impl.h"

KV_RECORD(SpecialRequestPrefix,
          KV_FIELD(id, "id"),
          KV_FIELD(companyID, "companyID"),
          KV_FIELD(branchID, "branchID"),
          KV_FIELD(type, "type"),
          KV_FIELD(enabled, "enabled"),
          KV_FIELD(orderIndex, "orderIndex"),
          KV_FIELD(nameList, "nameList"))
