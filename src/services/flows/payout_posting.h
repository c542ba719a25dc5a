#pragma once

// A payout out of the drawer created on the order server once, through MoneyPosting. A lost
// answer is settled by the day's payouts: one with this payout's time, terminal, staff and
// amount is this payout; none, it did not go.

#include <memory>

#include <qcorotask.h>

#include "models/orvo/payout/payout.h"
#include "services/flows/money_posting.h"

class UiFeedback;

namespace PayoutPosting {

QCoro::Task<MoneyPosting::Result> create(Payout payout, std::shared_ptr<UiFeedback> ui);

// Whether the day's payouts hold this one (the same time, terminal, staff and amount).
bool holds(const QList<Payout>& payouts, const Payout& payout);

}  // namespace PayoutPosting
