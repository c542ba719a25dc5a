#pragma once

#include <optional>

#include <QList>
#include <QString>

#include "models/record.h"

// Bodies of the SPIn cloud's payment calls. Amounts are texts of digits (cents, at least three).
struct SPinBaseRequest {
    QString tpn;

    KV_WRITER_DECL(SPinBaseRequest)
};

struct SPinFollowUpRequest {
    QString tpn;
    QString paymentType;
    QString referenceNumber;
    QString amount;
    bool requestSignature = false;

    KV_WRITER_DECL(SPinFollowUpRequest)
};

struct SPinSaleRequest {
    QString tpn;
    QString paymentType;
    QString referenceNumber;
    QString amount;
    bool requestSignature = false;
    QString tip;

    KV_WRITER_DECL(SPinSaleRequest)
};

// The SPIn cloud's answers. Members marked required fail the reading when missing.
struct SPinGeneralResponse {
    QString hostResponseMessage;
    QString resultCode;
    QString statusCode;
    QString message;
    QString detailedMessage;

    bool operator==(const SPinGeneralResponse&) const = default;
    KV_RECORD_DECL(SPinGeneralResponse)
};

struct SPinAmounts {
    double totalAmount = 0;
    double amount = 0;
    double tipAmount = 0;
    double feeAmount = 0;
    double taxAmount = 0;

    bool operator==(const SPinAmounts&) const = default;
    KV_RECORD_DECL(SPinAmounts)
};

struct SPinCardData {
    QString cardType;
    QString entryType;
    QString last4;
    QString first4;
    QString bin;
    QString expirationDate;
    QString name;

    bool operator==(const SPinCardData&) const = default;
    KV_RECORD_DECL(SPinCardData)
};

struct SPinSettleDetails {
    QString application;
    QString detailedMessage;
    QString hostStatus;
    QString receipt;
    QString transactionsReports;

    bool operator==(const SPinSettleDetails&) const = default;
    KV_RECORD_DECL(SPinSettleDetails)
};

struct SPinResponse {
    std::optional<SPinAmounts> amounts;
    SPinGeneralResponse generalResponse;
    std::optional<SPinCardData> cardData;
    QList<SPinSettleDetails> settleDetails;
    QString paymentType;
    QString transactionType;
    QString referenceId;
    QString serialNumber;
    bool voided = false;
    std::optional<QString> signature;
    QString authCode;
    QString transactionNumber;

    bool operator==(const SPinResponse&) const = default;
    KV_RECORD_DECL(SPinResponse)
};
