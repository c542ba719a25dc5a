/*
 * Holds the field table that ties a special-request prefix and its name rows to their JSON keys.
 */
#include "models/general/menu/special_request_prefix.h"

#include "models/record_impl.h"

KV_RECORD(SpecialRequestPrefix, KV_FIELD(id), KV_FIELD(companyID), KV_FIELD(branchID), KV_FIELD(type),
          KV_FIELD(enabled), KV_FIELD(orderIndex), KV_FIELD(nameList))
