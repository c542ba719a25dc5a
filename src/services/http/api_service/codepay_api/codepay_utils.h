#pragma once

#include <memory>
#include <stdexcept>

#include <QString>

#include "models/orvo/payment/payment_response.h"
#include "models/record.h"

typedef struct evp_pkey_st EVP_PKEY;

class CodepaySignError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Signing and answer reading of the Codepay cloud gateway.
class CodepayUtils {
public:
    using Key = std::unique_ptr<EVP_PKEY, void (*)(EVP_PKEY*)>;

    // An RSA private key from PEM text: a PKCS#8 body under a "PRIVATE KEY" or "RSA PRIVATE
    // KEY" marker, else a PKCS#1 body; blanks before a line are ignored. Throws CodepaySignError.
    static Key readPrivateKey(const QString& pem);
    // RSASSA-PKCS1-v1_5 over SHA-256 of the UTF-8 text with the installation's key, in Base64.
    static QString rsaSign(const QString& text);
    static QString rsaSign(const QString& text, const QString& privateKeyPem);

    // The string to sign of a body: its number and non-empty text entries but "sign", sorted by
    // key, as key=value joined by "&".
    static QString signingString(const Json& body);

    // The gateway's answer; any code but "0", and a "0" without readable data, is a failure.
    static PaymentResponse parsePaymentResponse(const QString& answer);

    // A JSON value as text: a text as it is, anything else in its JSON form.
    static QString valueText(const Json& value);
    // The device's local time as card results carry it.
    static QString deviceTime();
};
