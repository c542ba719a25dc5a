/*
 * Binds the small configuration records to their keys. A key is the member's own name unless a
 * second argument replaces it, as for id2 and isDefault. The latter needs this because default is
 * a C++ keyword and cannot name a member, so renaming a member without adding such an argument
 * changes its key.
 */
#include "models/general/menu/catalogue_small_records.h"

#include "models/record_impl.h"

KV_RECORD(SalesCategory, KV_FIELD(id), KV_FIELD(branchID), KV_FIELD(companyID), KV_FIELD(name), KV_FIELD(isDeleted),
          KV_FIELD(isParent), KV_FIELD(parentId))

KV_RECORD(Suggestion, KV_FIELD(id2, "iD2"), KV_FIELD(branchID), KV_FIELD(companyID), KV_FIELD(amt1), KV_FIELD(amt2),
          KV_FIELD(amt3), KV_FIELD(amt4), KV_FIELD(amt5), KV_FIELD(perc1), KV_FIELD(perc2), KV_FIELD(perc3),
          KV_FIELD(perc4), KV_FIELD(perc5), KV_FIELD(isDiscount))

KV_RECORD(VoidReason, KV_FIELD(id), KV_FIELD(name), KV_FIELD(isDeleted), KV_FIELD(isParent), KV_FIELD(parentId),
          KV_FIELD(isDefault, "default"))

KV_RECORD(Image, KV_FIELD(id), KV_FIELD(imageUrl), KV_FIELD(imageName), KV_FIELD(oriImageName), KV_FIELD(companyID),
          KV_FIELD(type))

KV_RECORD(TimeRange, KV_FIELD(id), KV_FIELD(parentId), KV_FIELD(isParent), KV_FIELD(branchId), KV_FIELD(companyId),
          KV_FIELD(name), KV_FIELD(start), KV_FIELD(end), KV_FIELD(orderIndex))
