#pragma once

// A paid card order's cloud steps (new gift cards, top-ups, membership reloads, house-account
// pay-offs), each posted once through MoneyPosting and kept in the card journal while the card
// order's steps run, so a retry or a restart runs only what is not done. A lost answer is
// settled by the cards themselves (a new card exists; a top-up is in the card's history), or by
// staff for the steps nothing can answer.

#include <memory>

#include <QString>

#include <qcorotask.h>

#include "models/general/order/card_order.h"
#include "models/orvo/store_snapshot.h"
#include "services/flows/money_posting.h"

class UiFeedback;

namespace CardOrderSteps {

enum Step { NewCards, TopUps, Rewards, HouseAccounts, StepCount };

struct Result {
    MoneyPosting::Outcome outcome = MoneyPosting::Outcome::Done;
    Step stoppedAt = StepCount;    // the step that did not end done
    MoneyPosting::Result posting;  // that step's posting
    bool done() const { return outcome == MoneyPosting::Outcome::Done; }
};

QCoro::Task<Result> run(CardOrder order, StoreLookups store, int staff, std::shared_ptr<UiFeedback> ui);

// The step's name for logs and staff.
const char* stepName(Step step);

}  // namespace CardOrderSteps
