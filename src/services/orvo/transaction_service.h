#pragma once

#include <optional>

#include <QList>
#include <QString>

#include <qcorotask.h>

#include "models/orvo/payment/cc_transaction_response.h"
#include "platform/provider/provider.h"

// The order server's card-transaction records as the screens and the handheld reach them. The
// handheld's built-in reader captures its own transactions at the "settle" command. The holder
// has no value of its own.
class TransactionService : public AsyncNotifier<std::optional<bool>> {
public:
    QCoro::Task<std::optional<bool>> build() override { co_return std::nullopt; }

    // None for no id, an unknown transaction or a failed request.
    QCoro::Task<std::optional<CcTransactionResponse>> getTransaction(std::optional<QString> transactionId);
    // This device's unbatched transactions; empty on any failure.
    QCoro::Task<QList<TransactionResponse>> getUnbatchedTransactions();
    // Started, not waited for.
    QCoro::Task<> batchTransaction(QString posReferenceNumber);
    QCoro::Task<> voidTransaction(QString posReferenceNumber);
    // The same requests, awaited: true when the order server answered 200; a failed request
    // throws.
    QCoro::Task<bool> recordBatch(QString posReferenceNumber);
    QCoro::Task<bool> recordVoid(QString posReferenceNumber);
    // Captures the pending transactions on the reader one after another and marks them batched.
    QCoro::Task<> batchTransactions(QList<TransactionResponse> transactions);

    // The reader takes the tip in whole cents, rounded (2.30 is 230, not 229).
    static qint64 tipCents(std::optional<double> tip);
};

extern const AsyncNotifierProvider<TransactionService> transactionServiceProvider;
