#include "models/general/menu/catalogue_small_records.h"

#include "models/record_impl.h"

KV_RECORD(SalesCategory,
          KV_FIELD(id, "id"),
          KV_FIELD(branchID, "branchID"),
          KV_FIELD(companyID, "companyID"),
          KV_FIELD(name, "name"),
          KV_FIELD(isDeleted, "isDeleted"),
          KV_FIELD(isParent, "isParent"),
          KV_FIELD(parentId, "parentId"))

KV_RECORD(Suggestion,
          KV_FIELD(id2, "iD2"),
          KV_FIELD(branchID, "branchID"),
          KV_FIELD(companyID, "companyID"),
          KV_FIELD(amt1, "amt1"),
          KV_FIELD(amt2, "amt2"),
          KV_FIELD(amt3, "amt3"),
          KV_FIELD(amt4, "amt4"),
          KV_FIELD(amt5, "amt5"),
          KV_FIELD(perc1, "perc1"),
          KV_FIELD(perc2, "perc2"),
          KV_FIELD(perc3, "perc3"),
          KV_FIELD(perc4, "perc4"),
          KV_FIELD(perc5, "perc5"),
          KV_FIELD(isDiscount, "isDiscount"))

KV_RECORD(VoidReason,
          KV_FIELD(id, "id"),
          KV_FIELD(name, "name"),
          KV_FIELD(isDeleted, "isDeleted"),
          KV_FIELD(isParent, "isParent"),
          KV_FIELD(parentId, "parentId"),
          KV_FIELD(isDefault, "default"))

KV_RECORD(Image,
          KV_FIELD(id, "id"),
          KV_FIELD(imageUrl, "imageUrl"),
          KV_FIELD(imageName, "imageName"),
          KV_FIELD(oriImageName, "oriImageName"),
          KV_FIELD(companyID, "companyID"),
          KV_FIELD(type, "type"))

KV_RECORD(TimeRange,
          KV_FIELD(id, "id"),
          KV_FIELD(parentId, "parentId"),
          KV_FIELD(isParent, "isParent"),
          KV_FIELD(branchId, "branchId"),
          KV_FIELD(companyId, "companyId"),
          KV_FIELD(name, "name"),
          KV_FIELD(start, "start"),
          KV_FIELD(end, "end"),
          KV_FIELD(orderIndex, "orderIndex"))
