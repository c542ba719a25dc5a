/*
 * Defines the record and writer fields of the card-terminal types, with the sensitive card data
 * masked, and adds two small text checks. One turns a terminal's transaction type into a numeric
 * status, the other tells whether a request names a usable EBT type.
 */
#include "models/orvo/payment/payment_response.h"

#include "models/record_impl.h"

// Card number, holder, expiry and signature never reach a log line.
KV_RECORD(PaymentResponse, KV_FIELD(message), KV_FIELD(transactionTime), KV_FIELD(transactionType), KV_FIELD(authCode),
          KV_FIELD(ecrRefNum), KV_FIELD(transactionNumber), KV_FIELD(statusID), KV_FIELD(status), KV_FIELD(totalAmount),
          KV_FIELD(tipAmount), KV_FIELD(taxAmount), KV_FIELD(saleAmount), KV_FIELD(feeAmount),
          KV_FIELD(signature).hidden(), KV_FIELD(additionalInfo), KV_FIELD(cardNum).last4(), KV_FIELD(cardType),
          KV_FIELD(nameOnCard).hidden(), KV_FIELD(expDate).hidden(), KV_FIELD(ebtFoodBalance), KV_FIELD(ebtCashBalance),
          KV_FIELD(terminalIP), KV_FIELD(terminalPort), KV_FIELD(creditTerminalType), KV_FIELD(resultTxt),
          KV_FIELD(resultCode), KV_FIELD(isSuccess), KV_FIELD(account).last4(), KV_FIELD(count), KV_FIELD(returnAmount),
          KV_FIELD(voidAmount))

void PaymentResponse::setTransactionStatus(const std::optional<QString>& type)
{
    // Stays 0 for an absent type and for text that matches nothing. Matching is case-sensitive:
    // "Sale" and "Purchase" both give 5, but "sale" gives 0.
    int id = 0;
    if (type) {
        const QString& t = *type;
        if (t == QLatin1String("Purchase") || t == QLatin1String("Sale"))
            id = 5;
        else if (t == QLatin1String("Return"))
            id = 4;
        else if (t == QLatin1String("TipAdjust"))
            id = 2;
        else if (t == QLatin1String("Void"))
            id = 3;
        else if (t == QLatin1String("Duplicate"))
            id = 6;
    }
    // Assigned in every case, so a call replaces any earlier status and never leaves statusID
    // empty.
    statusID = id;
}

KV_WRITER(PaymentProcessResult, KV_FIELD(isSuccess), KV_FIELD(message), KV_FIELD(data))

bool PaymentTerminalRequest::hasValidEbtType() const
{
    if (!ebtType) return false;
    // Lower-cases a copy, so "Food" passes while ebtType itself keeps the caller's spelling.
    // Surrounding spaces are not trimmed, so "food " fails.
    const QString t = ebtType->toLower();
    return t == QLatin1String("food") || t == QLatin1String("cash");
}

KV_WRITER(PaymentTerminalRequest, KV_FIELD(hsn), KV_FIELD(tip), KV_FIELD(amount), KV_FIELD(terminalIP),
          KV_FIELD(terminalPort), KV_FIELD(ecrRefNum), KV_FIELD(transactionNum), KV_FIELD(ebtType),
          KV_FIELD(requestTip), KV_FIELD(requestSignature), KV_FIELD(invoiceNumber))

KV_WRITER(CardconnectRequest, KV_FIELD(amount), KV_FIELD(dateTime), KV_FIELD(hsn), KV_FIELD(merchantID),
          KV_FIELD(transactionID))
