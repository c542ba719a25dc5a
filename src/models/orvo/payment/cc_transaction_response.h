#pragma once

#include <map>
#include <memory>
#include <optional>

#include <QList>
#include <QString>

#include "models/record.h"
#include "utils/date_time.h"

struct PaymentResponse;

// One card transaction as the order server records it. Shared by pointer, never compared.
struct CcTransactionResponse {
    QString posReferenceNumber;
    std::optional<QString> orderID;
    std::optional<QString> invoiceID;
    std::optional<QString> posName;
    QString invoiceNumber;
    std::optional<int> numOfGuest;
    std::optional<QString> cashierName;
    std::optional<QString> serverName;
    std::optional<QString> tableName;
    std::optional<QString> orderType;
    double ebtFoodBalance = 0;
    double ebtCashBalance = 0;
    double saleAmount = 0;
    double tipAmount = 0;
    double gratuityAmount = 0;
    std::optional<double> taxAmount;
    std::optional<double> creditCardSurchargeCharge;
    double totalAmount = 0;
    QString authCode;
    QString nameOnCard;
    QString cardNum;
    QString cardType;
    std::optional<QString> expDate;
    std::optional<QString> signature;
    std::optional<QString> additionalInfo;
    std::optional<QString> ebtType;
    std::optional<QString> transactionType;
    QString status;  // "Approved", "Void", "Refund", "Return", "Pending Adjust", "Captured", ...
    bool isBatchClosed = false;
    std::optional<bool> isReturned;
    std::optional<DateTime> transactionTime;
    std::optional<QString> terminalIP;
    std::optional<QString> terminalPort;
    std::optional<QString> creditTerminalType;
    std::optional<DateTime> lastModified;
    std::optional<QString> ecrRefNum;
    std::optional<QString> refNum;
    std::optional<QString> message;
    std::map<QString, QString> transactionInfo;

    // The record of a payment taken on a terminal, before the order server has seen it. The
    // terminal's own status is kept; "Approved" only when it gave none.
    static CcTransactionResponse fromPaymentResponse(const PaymentResponse& response);

    KV_RECORD_DECL(CcTransactionResponse)
};

// A card transaction in the shorter form of the unbatched list.
struct TransactionResponse {
    std::optional<QString> posReferenceNumber;
    std::optional<QString> orderId;
    std::optional<QString> invoiceId;
    std::optional<QString> posName;
    std::optional<QString> invoiceNumber;
    std::optional<int> numOfGuest;
    std::optional<QString> serverName;
    std::optional<QString> tableName;
    std::optional<double> ebtFoodBalance;
    std::optional<double> ebtCashBalance;
    std::optional<double> saleAmount;
    std::optional<double> tipAmount;
    std::optional<double> gratuityAmount;
    std::optional<double> taxAmount;
    std::optional<double> creditCardSurchargeCharge;
    std::optional<double> totalAmount;
    std::optional<QString> authCode;
    std::optional<QString> refNum;
    std::optional<QString> nameOnCard;
    std::optional<QString> cardNum;
    std::optional<QString> cardType;
    std::optional<QString> expDate;
    std::optional<QString> signature;
    std::optional<QString> status;
    std::optional<bool> isBatchClosed;
    std::optional<bool> isPendingCapture;
    std::optional<bool> isReturned;
    std::optional<DateTime> transactionTime;
    std::optional<QString> terminalIp;
    std::optional<QString> creditTerminalType;

    bool operator==(const TransactionResponse&) const = default;
    KV_RECORD_DECL(TransactionResponse)
};

// Batch totals of one card type.
struct BatchSummaryDetail {
    QString name;
    int count = 0;
    double saleAmount = 0;
    double tipAmount = 0;
    double feeAmount = 0;
    double returnAmount = 0;
    QList<std::shared_ptr<const CcTransactionResponse>> transactions;  // all but the voided rows

    BatchSummaryDetail() = default;
    explicit BatchSummaryDetail(const QList<std::shared_ptr<const CcTransactionResponse>>& rows);
};

struct BatchSummary {
    QList<BatchSummaryDetail> details;  // one per card type, in order of first occurrence
    std::optional<DateTime> from;
    std::optional<DateTime> to;
    bool isBatch = false;

    // One detail per card type, in the order the types first occur.
    static QList<BatchSummaryDetail> detailsByCardType(const QList<std::shared_ptr<const CcTransactionResponse>>& rows);
};

// The batch close on one terminal.
struct BatchCloseResponse {
    QString terminalIP;
    bool isSuccessful = false;
    QString message;

    KV_WRITER_DECL(BatchCloseResponse)
};
