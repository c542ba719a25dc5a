/*
 * Registers the tip pool records and computes a pool's balance.
 */
#include "models/general/tip_pool/tip_pool.h"

#include "models/record_impl.h"

KV_RECORD(TipPoolTransaction, KV_FIELD(amount), KV_FIELD(staff), KV_FIELD(created).required())

KV_RECORD(TipPool, KV_FIELD(id), KV_FIELD(name), KV_FIELD(description), KV_FIELD(created).required(), KV_FIELD(enabled),
          KV_FIELD(contributions))

KV_RECORD(TipPoolDistribution, KV_FIELD(staffId), KV_FIELD(poolName), KV_FIELD(contributions), KV_FIELD(distributions))

double TipPool::getBalance() const
{
    // The balance is recomputed from the contributions on each call and is 0 without any; enabled
    // does not affect it.
    double sum = 0;
    for (const auto& c : contributions) sum += c.amount;
    return sum;
}
