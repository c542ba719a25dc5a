#include "models/orvo/payout/payout.h"

#include "models/record_impl.h"

KV_RECORD(Payout, KV_FIELD(id), KV_FIELD(payoutBy), KV_FIELD(payoutTime), KV_FIELD(paymentType),
          KV_FIELD(payoutCategory), KV_FIELD(description), KV_FIELD(payoutTo), KV_FIELD(amount), KV_FIELD(modifiedBy),
          KV_FIELD(terminal), KV_FIELD(isDeleted), KV_FIELD(lastModified))
