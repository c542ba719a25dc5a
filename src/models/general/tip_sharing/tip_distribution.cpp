#include "models/general/tip_sharing/tip_distribution.h"

#include "models/general/staff/staff.h"
#include "models/general/tip_pool/tip_pool.h"
#include "models/record_impl.h"

KV_RECORD(TipDistribution,
          KV_FIELD(name, "name"),
          KV_FIELD(isPool, "isPool"),
          KV_FIELD(tipPoolId, "tipPoolId"),
          KV_FIELD(staffId, "staffId"),
          KV_FIELD(role, "role"),
          KV_FIELD(title, "title"),
          KV_FIELD(amount, "amount"))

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
    d.staffId = staff.id.value_or(0);
    return d;
}
