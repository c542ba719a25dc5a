/*
 * Holds one terminal answer as plain values: an outer record with the head fields and four section
 * records inside it. The sections are members by value, so one that was not filled is a set of
 * empty texts rather than a missing object. The types can be written out and compared but declare
 * no JSON reader, so their fields are filled directly.
 */
#pragma once

#include <QString>

#include "models/record.h"

// One answer of a PAX terminal, cut into its head fields and sections (every field is text).
struct PaxHostInformation {
    QString hostResponseCode, hostResponseMessage, authCode, hostReferenceNumber, traceNumber, batchNumber;
    bool operator==(const PaxHostInformation&) const = default;
    KV_WRITER_DECL(PaxHostInformation)
};

struct PaxAmountInformation {
    QString approveAmount, amountDue, tipAmount, cashBackAmount, merchantFee_surchargeFee, taxAmount, balance1,
        balance2;
    bool operator==(const PaxAmountInformation&) const = default;
    KV_WRITER_DECL(PaxAmountInformation)
};

struct PaxAccountInformation {
    QString account, entryMode, expireDate, ebtType, voucherNumber, newAccountNo, cardType, cardHolder, cvdApprovalCode,
        cvdMessage, cardPresentIndicator;
    bool operator==(const PaxAccountInformation&) const = default;
    KV_WRITER_DECL(PaxAccountInformation)
};

struct PaxTraceInformation {
    QString transactionNumber, referenceNumber, timeStamp;
    bool operator==(const PaxTraceInformation&) const = default;
    KV_WRITER_DECL(PaxTraceInformation)
};

struct PaxHttpResponse {
    QString status;
    QString command;
    QString version;
    QString responseCode;
    QString responseMessage;
    QString transactionType;
    PaxHostInformation hostInformation;
    PaxAmountInformation amountInformation;
    PaxAccountInformation accountInformation;
    PaxTraceInformation traceInformation;
    QString additionalInformation;

    // Compares the head fields, the four sections through their own operators, and
    // additionalInformation.
    bool operator==(const PaxHttpResponse&) const = default;
    KV_WRITER_DECL(PaxHttpResponse)
};
