#pragma once

// A card payment's tip changed on the order server once, through MoneyPosting: the terminal
// takes the new tip from the card when the batch's tips are adjusted, so the change moves money
// and gets its journal entry before the request leaves. A lost answer is settled by the
// unbatched card transactions: the payment holding this tip is this change gone through; holding
// another, it did not go; not listed (batched meanwhile), staff say.

#include <memory>
#include <optional>

#include <QList>
#include <QString>

#include <qcorotask.h>

#include "models/orvo/payment/cc_transaction_response.h"
#include "services/flows/money_posting.h"

class UiFeedback;

namespace CardTipAdjust {

// The tip of the card payment under `reference` (its POS reference number) set to `tip`;
// `answer`, when given, gets the payment's record the order server answered with.
QCoro::Task<MoneyPosting::Result> adjust(QString reference, double tip, std::shared_ptr<UiFeedback> ui,
                                         std::shared_ptr<std::optional<CcTransactionResponse>> answer = nullptr);

// Whether the transactions show the payment with this tip: true with it, false with another,
// none when the payment is not among them.
std::optional<bool> holds(const QList<CcTransactionResponse>& transactions, const QString& reference, qint64 tipCents);

}  // namespace CardTipAdjust
