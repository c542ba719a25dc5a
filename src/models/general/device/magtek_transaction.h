#pragma once

#include <optional>

#include <QString>

#include "models/record.h"

// One event of the MagTek reader's device code ("eventType" "0": the connection state in "data").
struct MagtekEvent {
    QString eventType;
    QString data;

    bool operator==(const MagtekEvent&) const = default;
    KV_RECORD_DECL(MagtekEvent)
};

// The card-reader bridge's answer to a payment: on success `message` holds the reader's
// encrypted card data, otherwise the reason.
struct MagtekTransactionResponse {
    bool isSuccess = false;
    QString message;

    bool operator==(const MagtekTransactionResponse&) const = default;
    KV_RECORD_DECL(MagtekTransactionResponse)
};

struct MagtekTransactionInput {
    QString transactionType;
    double amount = 0;

    bool operator==(const MagtekTransactionInput&) const = default;
    KV_WRITER_DECL(MagtekTransactionInput)
};

struct MagtekEncryptedData {
    QString dataType;
    QString data;

    bool operator==(const MagtekEncryptedData&) const = default;
    KV_WRITER_DECL(MagtekEncryptedData)
};

struct MagtekDataInput {
    QString paymentMode;
    QString paymentType;
    MagtekEncryptedData encryptedData;

    bool operator==(const MagtekDataInput&) const = default;
    KV_WRITER_DECL(MagtekDataInput)
};

// A sale at the gateway.
struct MagtekTransactionRequest {
    QString customerTransactionID;
    MagtekTransactionInput transactionInput;
    MagtekDataInput dataInput;

    bool operator==(const MagtekTransactionRequest&) const = default;
    KV_WRITER_DECL(MagtekTransactionRequest)
};

// A follow-up on an earlier gateway transaction; every key is written, null when not set.
struct MagtekReferenceTransactionRequest {
    QString referenceMagTranID;
    std::optional<double> tipAmount;
    std::optional<double> amount;
    std::optional<double> totalAmount;

    bool operator==(const MagtekReferenceTransactionRequest&) const = default;
    KV_WRITER_DECL(MagtekReferenceTransactionRequest)
};
