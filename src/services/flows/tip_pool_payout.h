#pragma once

// A tip pool paid out to its recipients, posted once through MoneyPosting. A lost answer is
// settled by the pool's balance on the order server: gone down by what was paid out, it went
// through; unchanged, it did not; anything else staff decide.

#include <memory>
#include <optional>

#include <qcorotask.h>

#include "models/general/tip_pool/tip_pool.h"
#include "models/orvo/shift/shift.h"
#include "services/flows/money_posting.h"

class TipPoolApi;
class UiFeedback;

namespace TipPoolPayout {

struct Result {
    MoneyPosting::Result posting;
    // The server's distribution, or (settled by a look-up) the one that was sent.
    std::optional<TipPoolDistribution> distribution;
};

QCoro::Task<Result> distribute(std::shared_ptr<TipPoolApi> api, TipPool pool, TipPoolDistributionRequest request,
                               std::shared_ptr<UiFeedback> ui);

}  // namespace TipPoolPayout
