#pragma once

#include <optional>

#include <QList>
#include <QString>

#include <qcorotask.h>

#include "models/orvo/payment/cc_transaction_response.h"
#include "models/orvo/payment/payment_response.h"

// The order server's card-transaction records of orders and card orders. A void or refund is
// recorded here only after the terminal reported success. Failures reach the caller.
class CreditCardService {
public:
    static QCoro::Task<QList<CcTransactionResponse>> getOrderCreditCardTransactions();
    static QCoro::Task<QList<CcTransactionResponse>> getCurrentCardOrderCreditCardTransactions();
    static QCoro::Task<QList<CcTransactionResponse>> getCardOrderCreditCardTransactions(QString cardOrderId);
    // `transactionId` is the POS reference number.
    static QCoro::Task<CcTransactionResponse> voidCC(QString staff, QString transactionId);
    static QCoro::Task<CcTransactionResponse> refundCC(QString staff, PaymentResponse response);
    // The same, with none when the order server refused to record it; a failure to get an answer
    // (5xx, time-out, lost connection) throws.
    static QCoro::Task<std::optional<CcTransactionResponse>> recordVoid(QString staff, QString transactionId);
    static QCoro::Task<std::optional<CcTransactionResponse>> recordRefund(QString staff, PaymentResponse response);

    // Whether the order server already holds the card payment with this POS reference number
    // among the held order's (the held card order's) transactions: an earlier record whose answer
    // was lost may have been saved. None when the order server could not be asked.
    static QCoro::Task<std::optional<bool>> isRecordedOnOrder(QString posReferenceNumber);
    static QCoro::Task<std::optional<bool>> isRecordedOnCardOrder(QString posReferenceNumber);
};
