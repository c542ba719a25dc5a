#pragma once

// The card batch closed on the order server: the terminals of the unbatched card transactions
// marked batched under a staff member. Marking closes what the order server lists as unbatched
// at those terminals, so a batch sent again after a lost answer closes nothing twice: it is
// settled by staff closing it again, and by the unbatched list each close reads first.

#include <QList>
#include <QString>

#include <qcorotask.h>

#include "models/orvo/payment/cc_transaction_response.h"
#include "services/flows/money_posting.h"

namespace CardBatch {

// The terminals the transactions were taken on, each once, in their order; a transaction
// without a terminal has none to batch at.
QList<QString> terminalAddresses(const QList<CcTransactionResponse>& transactions);

// The terminals' batch recorded as closed under `staff`.
QCoro::Task<MoneyPosting::Outcome> record(QList<QString> terminals, QString staff);

// Every terminal holding an unbatched transaction marked batched (without the terminals
// themselves closing): the order server's unbatched list read now, then recorded.
QCoro::Task<MoneyPosting::Outcome> markAllBatched(QString staff);

}  // namespace CardBatch
