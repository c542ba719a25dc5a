#include "models/general/menu/variant_group.h"

#include "models/record_impl.h"

KV_RECORD(VariantItem,
          KV_FIELD(id, "id"),
          KV_FIELD(isParent, "isParent"),
          KV_FIELD(parentId, "parentId"),
          KV_FIELD(branchId, "branchId"),
          KV_FIELD(variantGroupID, "variantGroupID"),
          KV_FIELD(isEnabled, "isEnabled"),
          KV_FIELD(companyID, "companyID"),
          KV_FIELD(isDeleted, "isDeleted"),
          KV_FIELD(orderIndex, "orderIndex"),
          KV_FIELD(nameList, "nameList"))

KV_RECORD(VariantGroup,
          KV_FIELD(id, "id"),
          KV_FIELD(parentId, "parentId"),
          KV_FIELD(branchId, "branchId"),
          KV_FIELD(companyID, "companyID"),
          KV_FIELD(isDeleted, "isDeleted"),
          KV_FIELD(icon, "icon"),
          KV_FIELD(unicode, "unicode"),
          KV_FIELD(isParent, "isParent"),
          KV_FIELD(isActive, "isActive"),
          KV_FIELD(orderIndex, "orderIndex"),
          KV_FIELD(variantList, "variantList"),
          KV_FIELD(nameList, "nameList"))
