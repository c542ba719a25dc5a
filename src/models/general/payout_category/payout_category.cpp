#include "models/general/payout_category/payout_category.h"

#include "models/record_impl.h"

KV_RECORD(PayoutCategory,
          KV_FIELD(branchId, "branchId"),
          KV_FIELD(companyId, "companyId"),
          KV_FIELD(id, "id"),
          KV_FIELD(isDeleted, "isDeleted"),
          KV_FIELD(name, "name"),
          KV_FIELD(isSystemRequired, "isSystemRequired"),
          KV_FIELD(isTips, "isTips"),
          KV_FIELD(isParent, "isParent"),
          KV_FIELD(parentId, "parentId"))

QStringList PayoutCategory::distinctNames(const QList<PayoutCategory>& categories)
{
    QStringList names;
    for (const auto& c : categories) {
        if (c.name && !names.contains(*c.name)) names << *c.name;
    }
    return names;
}
