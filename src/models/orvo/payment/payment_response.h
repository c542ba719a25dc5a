#pragma once

#include <memory>
#include <optional>

#include <QString>

#include "models/record.h"
#include "utils/date_time.h"

// The result of one card-terminal operation (sale, void, refund, tip adjustment, batch report,
// EBT inquiry). Drivers fill it in after construction; it is shared by pointer, never compared.
struct PaymentResponse {
    std::optional<QString> message;
    std::optional<QString> transactionTime;  // kept as the driver gives it, not parsed
    std::optional<QString> transactionType;
    std::optional<QString> authCode;
    std::optional<QString> ecrRefNum;
    std::optional<QString> transactionNumber;
    std::optional<int> statusID;
    std::optional<QString> status;
    double totalAmount = 0;
    double tipAmount = 0;
    double taxAmount = 0;
    double saleAmount = 0;
    double feeAmount = 0;
    std::optional<QString> signature;
    std::optional<QString> additionalInfo;
    std::optional<QString> cardNum;
    std::optional<QString> cardType;
    std::optional<QString> nameOnCard;
    std::optional<QString> expDate;
    double ebtFoodBalance = 0;
    double ebtCashBalance = 0;
    std::optional<QString> terminalIP;
    std::optional<QString> terminalPort;
    std::optional<QString> creditTerminalType;
    std::optional<QString> resultTxt;
    std::optional<QString> resultCode;
    std::optional<bool> isSuccess;
    std::optional<QString> account;
    std::optional<int> count;
    double returnAmount = 0;
    double voidAmount = 0;

    // Sets statusID from a terminal's transaction-type text (exact match), 0 when unknown.
    void setTransactionStatus(const std::optional<QString>& type);

    KV_RECORD_DECL(PaymentResponse)
};

// What a card payment flow hands to the payment screens.
struct PaymentProcessResult {
    bool isSuccess = false;
    std::optional<QString> message;
    std::shared_ptr<PaymentResponse> data;  // compared by identity

    bool operator==(const PaymentProcessResult&) const = default;
    KV_WRITER_DECL(PaymentProcessResult)
};

// One operation handed to a terminal driver. Only ever written to the log.
struct PaymentTerminalRequest {
    std::optional<QString> hsn;
    std::optional<double> tip = 0.0;
    double amount = 0;
    std::optional<QString> terminalIP;
    std::optional<QString> terminalPort;
    std::optional<QString> ecrRefNum;
    std::optional<QString> transactionNum;
    std::optional<QString> ebtType;
    bool requestTip = false;
    bool requestSignature = false;
    std::optional<QString> invoiceNumber;

    explicit PaymentTerminalRequest(double amount_) : amount(amount_) {}

    // An EBT balance inquiry needs "food" or "cash" (any letter case).
    bool hasValidEbtType() const;

    KV_WRITER_DECL(PaymentTerminalRequest)
};

// Body of the CardConnect capture and void calls.
struct CardconnectRequest {
    std::optional<double> amount;
    std::optional<DateTime> dateTime;  // never set
    std::optional<QString> hsn;
    std::optional<QString> merchantID;
    QString transactionID;

    bool operator==(const CardconnectRequest&) const = default;
    KV_WRITER_DECL(CardconnectRequest)
};
