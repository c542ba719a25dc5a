/*
 * Holds the field tables of variant groups and the variants nested in them under variantList.
 */
#include "models/general/menu/variant_group.h"

#include "models/record_impl.h"

// A variant has isEnabled where a group has isActive, so check the name when copying an entry
// between the tables.
KV_RECORD(VariantItem, KV_FIELD(id), KV_FIELD(isParent), KV_FIELD(parentId), KV_FIELD(branchId),
          KV_FIELD(variantGroupID), KV_FIELD(isEnabled), KV_FIELD(companyID), KV_FIELD(isDeleted), KV_FIELD(orderIndex),
          KV_FIELD(nameList))

KV_RECORD(VariantGroup, KV_FIELD(id), KV_FIELD(parentId), KV_FIELD(branchId), KV_FIELD(companyID), KV_FIELD(isDeleted),
          KV_FIELD(icon), KV_FIELD(unicode), KV_FIELD(isParent), KV_FIELD(isActive), KV_FIELD(orderIndex),
          KV_FIELD(variantList), KV_FIELD(nameList))
