#pragma once

// A payout out of the drawer created on the order server once, through MoneyPosting. A lost
// answer is settled by the day's payouts: one with this payout's time, terminal, staff and
// amount is this payout; none, it did not go.
//
// A payout's edit and void are idempotent on the order server: the same edit, or a void of a
// payout void already, leaves the payout as one would. They keep no journal entry: one whose
// answer is not known is settled by sending it again, which staff do.

#include <memory>

#include <qcorotask.h>

#include "models/orvo/payout/payout.h"
#include "services/flows/money_posting.h"

class UiFeedback;

namespace PayoutPosting {

QCoro::Task<MoneyPosting::Result> create(Payout payout, std::shared_ptr<UiFeedback> ui);
// The payout as edited, under the staff member who edited it.
QCoro::Task<MoneyPosting::Outcome> update(Payout payout, QString staff);
QCoro::Task<MoneyPosting::Outcome> voidPayout(QString payoutId, QString staff);

// Whether the day's payouts hold this one (the same time, terminal, staff and amount).
bool holds(const QList<Payout>& payouts, const Payout& payout);

}  // namespace PayoutPosting
