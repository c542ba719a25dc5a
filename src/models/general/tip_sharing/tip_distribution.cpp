/*
 * Registers the tip share record and starts a blank share from a pool or a staff member, leaving
 * the amount at 0 for the caller to fill.
 */
#include "models/general/tip_sharing/tip_distribution.h"

#include "models/general/staff/staff.h"
#include "models/general/tip_pool/tip_pool.h"
#include "models/record_impl.h"

KV_RECORD(TipDistribution, KV_FIELD(name), KV_FIELD(isPool), KV_FIELD(tipPoolId), KV_FIELD(staffId), KV_FIELD(role),
          KV_FIELD(title), KV_FIELD(amount))

TipDistribution TipDistribution::forPool(const TipPool& pool)
{
    TipDistribution d;
    d.name = pool.name;
    d.isPool = true;
    d.tipPoolId = pool.id;
    return d;
}

TipDistribution TipDistribution::forStaff(const Staff& staff)
{
    TipDistribution d;
    d.name = staff.nickName;
    // A member without an id gets 0, the same value a pool's share carries.
    d.staffId = staff.id.value_or(0);
    return d;
}
