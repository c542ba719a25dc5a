#pragma once

#include <optional>

#include <QString>

#include <qcorotask.h>

#include "models/orvo/payment/cc_transaction_response.h"
#include "services/http/api_service/api_family.h"

// Card transactions of devices with their own card reader. Runs without the failure alert: its
// failures reach only its callers.
class CreditCardApi : public ApiFamily {
public:
    CreditCardApi();

    QCoro::Task<std::optional<CcTransactionResponse>> getTransaction(QString transactionId);
    // The HTTP answers themselves.
    QCoro::Task<HttpResponse> batchTransaction(QString transactionId);
    QCoro::Task<HttpResponse> voidTransaction(QString transactionId);
    QCoro::Task<HttpResponse> getUnbatchedTransactions();
};
