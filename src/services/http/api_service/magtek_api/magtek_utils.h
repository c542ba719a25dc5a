#pragma once

#include <QString>

#include "models/orvo/payment/payment_response.h"

class MagtekUtils {
public:
    // The gateway's answer (JSON text) as a response: an approval fills the transaction, anything
    // else only `message`, so that the caller reports it as a failure. Throws on an answer that
    // is not a JSON object, or an approval without its amount.
    static PaymentResponse parsePaymentResponse(const QString& json);
    // The brand as the card type: first letter in upper case, "Unknown" when there is none.
    static QString cardTypeName(const QString& brand);
};
