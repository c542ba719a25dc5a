#pragma once

#include <optional>

#include <QString>

#include <qcorotask.h>

#include "models/orvo/payment/cc_transaction_response.h"
#include "platform/provider/provider.h"

// The order server's card-transaction records as the screens and the handheld reach them.
// The holder has no value of its own.
class TransactionService : public AsyncNotifier<std::optional<bool>> {
public:
    QCoro::Task<std::optional<bool>> build() override { co_return std::nullopt; }

    // None for no id, an unknown transaction or a failed request.
    QCoro::Task<std::optional<CcTransactionResponse>> getTransaction(std::optional<QString> transactionId);
};

extern const AsyncNotifierProvider<TransactionService> transactionServiceProvider;
