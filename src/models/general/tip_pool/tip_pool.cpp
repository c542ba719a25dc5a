#include "models/general/tip_pool/tip_pool.h"

#include "models/record_impl.h"

KV_RECORD(TipPoolTransaction,
          KV_FIELD(amount, "amount"),
          KV_FIELD(staff, "staff"),
          KV_FIELD(created, "created").required())

KV_RECORD(TipPool,
          KV_FIELD(id, "id"),
          KV_FIELD(name, "name"),
          KV_FIELD(description, "description"),
          KV_FIELD(created, "created").required(),
          KV_FIELD(enabled, "enabled"),
          KV_FIELD(contributions, "contributions"))

KV_RECORD(TipPoolDistribution,
          KV_FIELD(staffId, "staffId"),
          KV_FIELD(poolName, "poolName"),
          KV_FIELD(contributions, "contributions"),
          KV_FIELD(distributions, "distributions"))

double TipPool::getBalance() const
{
    double sum = 0;
    for (const auto& c : contributions) sum += c.amount;
    return sum;
}
