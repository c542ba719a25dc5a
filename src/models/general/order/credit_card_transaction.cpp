#include "models/general/order/credit_card_transaction.h"

#include "models/orvo/payment/payment_response.h"
#include "models/record_impl.h"

KV_WRITER(CreditCardTransaction,
          KV_FIELD(ID, "ID"),
          KV_FIELD(id, "id"),
          KV_FIELD(companyID, "companyID"),
          KV_FIELD(branchID, "branchID"),
          KV_FIELD(paymentId, "paymentId"),
          KV_FIELD(invoiceId, "invoiceId"),
          KV_FIELD(invoiceNumber, "invoiceNumber"),
          KV_FIELD(orderIndex, "orderIndex"),
          KV_FIELD(staffId, "staffId"),
          KV_FIELD(invoiceType, "invoiceType"),
          KV_FIELD(tableName, "tableName"),
          KV_FIELD(serverID, "serverID"),
          KV_FIELD(guestNum, "guestNum"),
          KV_FIELD(saleAmount, "saleAmount"),
          KV_FIELD(totalAmount, "totalAmount"),
          KV_FIELD(authCode, "authCode"),
          KV_FIELD(cardNum, "cardNum").last4(),
          KV_FIELD(cardType, "cardType"),
          KV_FIELD(cardTypeID, "cardTypeID"),
          KV_FIELD(ecrRefNum, "ecrRefNum"),
          KV_FIELD(expDate, "expDate").hidden(),
          KV_FIELD(isBatchClosed, "isBatchClosed"),
          KV_FIELD(nameOnCard, "nameOnCard").hidden(),
          KV_FIELD(refNum, "refNum"),
          KV_FIELD(status, "status"),
          KV_FIELD(statusID, "statusID"),
          KV_FIELD(taxAmount, "taxAmount"),
          KV_FIELD(tipAmount, "tipAmount"),
          KV_FIELD(transactionTime, "transactionTime"),
          KV_FIELD(signature, "signature").hidden(),
          KV_FIELD(additionalInfo, "additionalInfo"),
          KV_FIELD(creditTerminalType, "creditTerminalType"),
          KV_FIELD(posName, "posName"),
          KV_FIELD(terminalIP, "terminalIP"),
          KV_FIELD(terminalPort, "terminalPort"),
          KV_FIELD(lastModified, "lastModified"),
          KV_FIELD(creditCardSurchargeCharge, "creditCardSurchargeCharge"),
          KV_FIELD(transactionNumber, "transactionNumber"),
          KV_FIELD(transactionType, "transactionType"))

KV_RECORD(CreditCardSummary,
          KV_FIELD(saleAmount, "saleAmount"),
          KV_FIELD(returnAmount, "returnAmount"),
          KV_FIELD(voidAmount, "voidAmount"),
          KV_FIELD(totalAmount, "totalAmount"),
          KV_FIELD(count, "count"),
          KV_FIELD(terminalIP, "terminalIP"),
          KV_FIELD(terminalPort, "terminalPort"))

KV_RECORD(EbtBalanceInquiry,
          KV_FIELD(isSuccess, "isSuccess"),
          KV_FIELD(message, "message"),
          KV_FIELD(account, "account"),
          KV_FIELD(ebtFoodBalance, "ebtFoodBalance"),
          KV_FIELD(ebtCashBalance, "ebtCashBalance"))

CreditCardTransaction CreditCardTransaction::fromPaymentResponse(const PaymentResponse& r, double surcharge)
{
    CreditCardTransaction t;
    t.ID = r.ecrRefNum;
    t.id = r.ecrRefNum;
    t.ecrRefNum = r.ecrRefNum;
    t.saleAmount = r.saleAmount - surcharge;
    t.creditCardSurchargeCharge = r.feeAmount + surcharge;
    t.totalAmount = r.totalAmount;
    t.tipAmount = r.tipAmount;
    t.refNum = r.transactionNumber;
    t.transactionNumber = r.transactionNumber;
    t.authCode = r.authCode;
    t.cardNum = r.cardNum;
    t.cardType = r.cardType;
    t.expDate = r.expDate;
    t.nameOnCard = r.nameOnCard;
    t.status = r.status;
    t.signature = r.signature;
    t.additionalInfo = r.additionalInfo;
    t.creditTerminalType = r.creditTerminalType;
    t.terminalIP = r.terminalIP;
    t.terminalPort = r.terminalPort;
    t.transactionType = r.transactionType;
    if (!r.transactionTime) t.transactionTime = Clock::current().now();
    else t.transactionTime = DateTime::parse(*r.transactionTime);
    return t;
}
