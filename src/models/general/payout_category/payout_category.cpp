/*
 * Collects category names for choosing and lists the category record's fields.
 */
#include "models/general/payout_category/payout_category.h"

#include "models/record_impl.h"

KV_RECORD(PayoutCategory, KV_FIELD(branchId), KV_FIELD(companyId), KV_FIELD(id), KV_FIELD(isDeleted), KV_FIELD(name),
          KV_FIELD(isSystemRequired), KV_FIELD(isTips), KV_FIELD(isParent), KV_FIELD(parentId))

QStringList PayoutCategory::distinctNames(const QList<PayoutCategory>& categories)
{
    QStringList names;
    for (const auto& c : categories) {
        // Unnamed categories are skipped; the comparison is case-sensitive, so "Tips" and "tips"
        // both stay.
        if (c.name && !names.contains(*c.name)) names << *c.name;
    }
    return names;
}
