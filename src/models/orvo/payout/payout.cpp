#include "models/orvo/payout/payout.h"

#include "models/record_impl.h"

KV_RECORD(Payout,
          KV_FIELD(id, "id"),
          KV_FIELD(payoutBy, "payoutBy"),
          KV_FIELD(payoutTime, "payoutTime"),
          KV_FIELD(paymentType, "paymentType"),
          KV_FIELD(payoutCategory, "payoutCategory"),
          KV_FIELD(description, "description"),
          KV_FIELD(payoutTo, "payoutTo"),
          KV_FIELD(amount, "amount"),
          KV_FIELD(modifiedBy, "modifiedBy"),
          KV_FIELD(terminal, "terminal"),
          KV_FIELD(isDeleted, "isDeleted"),
          KV_FIELD(lastModified, "lastModified"))
