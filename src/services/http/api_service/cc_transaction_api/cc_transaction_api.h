#pragma once

#include <optional>

#include <QList>
#include <QString>

#include <qcorotask.h>

#include "models/orvo/payment/cc_transaction_response.h"
#include "models/orvo/payment/payment_response.h"
#include "services/http/api_service/api_family.h"
#include "utils/date_time.h"

// The counter POS's card transactions on the order server. Transactions are named by their POS
// reference number.
class CcTransactionApi : public ApiFamily {
public:
    CcTransactionApi();

    QCoro::Task<QList<CcTransactionResponse>> getOrderCreditCardTransactions();
    QCoro::Task<QList<CcTransactionResponse>> getCurrentCardOrderCreditCardTransactions();
    QCoro::Task<QList<CcTransactionResponse>> getCardOrderCreditCardTransactions(QString cardOrderId);
    // The business day of `day`: 06:00 local to 06:00 local of the next calendar day.
    QCoro::Task<QList<CcTransactionResponse>> getTransactions(DateTime day);
    QCoro::Task<QList<CcTransactionResponse>> getUnbatched();

    QCoro::Task<CcTransactionResponse> tipAdjust(QString transactionId, double tip);
    // The same request, its answer whatever its status (a refusal is a 4xx with its reason).
    QCoro::Task<HttpResponse> sendTipAdjust(QString transactionId, double tip);
    QCoro::Task<bool> markTipAdjusted(QString transactionId);
    // True when the server stored the signature (status 200); false otherwise, failures included.
    QCoro::Task<bool> signature(QString transactionId, QString signature);
    QCoro::Task<CcTransactionResponse> refund(QString staff, PaymentResponse response);
    QCoro::Task<CcTransactionResponse> remove(QString staff, QString transactionId);  // the void record
    // The same, with none unless the server answered 200 with the record (a refusal's error
    // body is no record).
    QCoro::Task<std::optional<CcTransactionResponse>> refundRecord(QString staff, PaymentResponse response);
    QCoro::Task<std::optional<CcTransactionResponse>> voidRecord(QString staff, QString transactionId);
    QCoro::Task<std::optional<CcTransactionResponse>> incrementalAuth(QString transactionId, QString staff,
                                                                      double amount);
    QCoro::Task<bool> batchClose(QList<QString> terminalAddresses, QString staff);
    // The same request, its answer whatever its status.
    QCoro::Task<HttpResponse> sendBatchClose(QList<QString> terminalAddresses, QString staff);
    QCoro::Task<bool> markBatched(QString transactionId);

    static std::pair<DateTime, DateTime> businessDay(const DateTime& day);

private:
    static HttpRequest refundRequest(const QString& staff, const PaymentResponse& response);
    static HttpRequest voidRequest(const QString& staff, const QString& transactionId);
};
