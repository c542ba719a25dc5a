#pragma once

#include <optional>

#include <QString>

#include "models/record.h"
#include "utils/date_time.h"

struct PaymentResponse;

// An approved card payment as the program reports it to the order server. Built from the
// terminal's payment response and completed by the caller; only ever written.
struct CreditCardTransaction {
    std::optional<QString> ID;
    std::optional<QString> id;
    std::optional<QString> companyID;
    std::optional<QString> branchID;
    std::optional<QString> paymentId;
    std::optional<QString> invoiceId;
    std::optional<QString> invoiceNumber;
    std::optional<int> orderIndex;
    std::optional<int> staffId;
    std::optional<QString> invoiceType;
    std::optional<QString> tableName;
    std::optional<int> serverID;
    std::optional<int> guestNum;
    double saleAmount = 0;
    double totalAmount = 0;
    std::optional<QString> authCode;
    std::optional<QString> cardNum;
    std::optional<QString> cardType;
    std::optional<int> cardTypeID;
    std::optional<QString> ecrRefNum;
    std::optional<QString> expDate;
    std::optional<bool> isBatchClosed;
    std::optional<QString> nameOnCard;
    std::optional<QString> refNum;
    std::optional<QString> status;
    std::optional<int> statusID;  // 5 sale, 4 return, 3 void, 2 tip adjust, 6 duplicate, 0 other
    std::optional<double> taxAmount;
    double tipAmount = 0;
    std::optional<DateTime> transactionTime;
    std::optional<QString> signature;
    std::optional<QString> additionalInfo;
    std::optional<QString> creditTerminalType;
    std::optional<QString> posName;
    std::optional<QString> terminalIP;
    std::optional<QString> terminalPort;
    std::optional<DateTime> lastModified;  // never filled
    std::optional<double> creditCardSurchargeCharge;
    std::optional<QString> transactionNumber;
    std::optional<QString> transactionType;

    // The card surcharge the caller added to the charge moves from the sale amount to the
    // surcharge charged.
    static CreditCardTransaction fromPaymentResponse(const PaymentResponse& response, double surcharge);

    bool operator==(const CreditCardTransaction&) const = default;
    KV_WRITER_DECL(CreditCardTransaction)
};

// Totals of a card terminal's open batch.
struct CreditCardSummary {
    double saleAmount = 0;
    double returnAmount = 0;
    double voidAmount = 0;
    double totalAmount = 0;
    int count = 0;
    QString terminalIP;
    QString terminalPort;

    bool operator==(const CreditCardSummary&) const = default;
    KV_RECORD_DECL(CreditCardSummary)
};

// The answer to an EBT balance inquiry.
struct EbtBalanceInquiry {
    bool isSuccess = false;
    QString message;
    QString account;
    double ebtFoodBalance = 0;
    double ebtCashBalance = 0;

    bool operator==(const EbtBalanceInquiry&) const = default;
    KV_RECORD_DECL(EbtBalanceInquiry)
};
