#include "models/orvo/payment/payment_response.h"

#include "models/record_impl.h"

// Card number, holder, expiry and signature never reach a log line.
KV_RECORD(PaymentResponse,
          KV_FIELD(message, "message"),
          KV_FIELD(transactionTime, "transactionTime"),
          KV_FIELD(transactionType, "transactionType"),
          KV_FIELD(authCode, "authCode"),
          KV_FIELD(ecrRefNum, "ecrRefNum"),
          KV_FIELD(transactionNumber, "transactionNumber"),
          KV_FIELD(statusID, "statusID"),
          KV_FIELD(status, "status"),
          KV_FIELD(totalAmount, "totalAmount"),
          KV_FIELD(tipAmount, "tipAmount"),
          KV_FIELD(taxAmount, "taxAmount"),
          KV_FIELD(saleAmount, "saleAmount"),
          KV_FIELD(feeAmount, "feeAmount"),
          KV_FIELD(signature, "signature").hidden(),
          KV_FIELD(additionalInfo, "additionalInfo"),
          KV_FIELD(cardNum, "cardNum").last4(),
          KV_FIELD(cardType, "cardType"),
          KV_FIELD(nameOnCard, "nameOnCard").hidden(),
          KV_FIELD(expDate, "expDate").hidden(),
          KV_FIELD(ebtFoodBalance, "ebtFoodBalance"),
          KV_FIELD(ebtCashBalance, "ebtCashBalance"),
          KV_FIELD(terminalIP, "terminalIP"),
          KV_FIELD(terminalPort, "terminalPort"),
          KV_FIELD(creditTerminalType, "creditTerminalType"),
          KV_FIELD(resultTxt, "resultTxt"),
          KV_FIELD(resultCode, "resultCode"),
          KV_FIELD(isSuccess, "isSuccess"),
          KV_FIELD(account, "account").last4(),
          KV_FIELD(count, "count"),
          KV_FIELD(returnAmount, "returnAmount"),
          KV_FIELD(voidAmount, "voidAmount"))

void PaymentResponse::setTransactionStatus(const std::optional<QString>& type)
{
    int id = 0;
    if (type) {
        const QString& t = *type;
        if (t == QLatin1String("Purchase") || t == QLatin1String("Sale")) id = 5;
        else if (t == QLatin1String("Return")) id = 4;
        else if (t == QLatin1String("TipAdjust")) id = 2;
        else if (t == QLatin1String("Void")) id = 3;
        else if (t == QLatin1String("Duplicate")) id = 6;
    }
    statusID = id;
}

KV_WRITER(PaymentProcessResult,
          KV_FIELD(isSuccess, "isSuccess"),
          KV_FIELD(message, "message"),
          KV_FIELD(data, "data"))

bool PaymentTerminalRequest::hasValidEbtType() const
{
    if (!ebtType) return false;
    const QString t = ebtType->toLower();
    return t == QLatin1String("food") || t == QLatin1String("cash");
}

KV_WRITER(PaymentTerminalRequest,
          KV_FIELD(hsn, "hsn"),
          KV_FIELD(tip, "tip"),
          KV_FIELD(amount, "amount"),
          KV_FIELD(terminalIP, "terminalIP"),
          KV_FIELD(terminalPort, "terminalPort"),
          KV_FIELD(ecrRefNum, "ecrRefNum"),
          KV_FIELD(transactionNum, "transactionNum"),
          KV_FIELD(ebtType, "ebtType"),
          KV_FIELD(requestTip, "requestTip"),
          KV_FIELD(requestSignature, "requestSignature"),
          KV_FIELD(invoiceNumber, "invoiceNumber"))

KV_WRITER(CardconnectRequest,
          KV_FIELD(amount, "amount"),
          KV_FIELD(dateTime, "dateTime"),
          KV_FIELD(hsn, "hsn"),
          KV_FIELD(merchantID, "merchantID"),
          KV_FIELD(transactionID, "transactionID"))
