/*
 * Turns a terminal's payment response into the transaction that is written out, and lists the
 * fields of that transaction and of two smaller records. fromPaymentResponse fills what the
 * response supplies and leaves the rest, such as companyID, paymentId and staffId, unset for the
 * caller. The transaction is declared with the writer macro, while the batch summary and the
 * balance inquiry use the full record macro.
 */
#include "models/general/order/credit_card_transaction.h"

#include "extensions/string_extension.h"
#include "models/orvo/payment/payment_response.h"
#include "models/record_impl.h"

KV_WRITER(CreditCardTransaction, KV_FIELD(ID), KV_FIELD(id), KV_FIELD(companyID), KV_FIELD(branchID),
          KV_FIELD(paymentId), KV_FIELD(invoiceId), KV_FIELD(invoiceNumber), KV_FIELD(orderIndex), KV_FIELD(staffId),
          KV_FIELD(invoiceType), KV_FIELD(tableName), KV_FIELD(serverID), KV_FIELD(guestNum), KV_FIELD(saleAmount),
          KV_FIELD(totalAmount), KV_FIELD(authCode), KV_FIELD(cardNum).last4(), KV_FIELD(cardType),
          KV_FIELD(cardTypeID), KV_FIELD(ecrRefNum), KV_FIELD(expDate).hidden(), KV_FIELD(isBatchClosed),
          KV_FIELD(nameOnCard).hidden(), KV_FIELD(refNum), KV_FIELD(status), KV_FIELD(statusID), KV_FIELD(taxAmount),
          KV_FIELD(tipAmount), KV_FIELD(transactionTime), KV_FIELD(signature).hidden(), KV_FIELD(additionalInfo),
          KV_FIELD(creditTerminalType), KV_FIELD(posName), KV_FIELD(terminalIP), KV_FIELD(terminalPort),
          KV_FIELD(lastModified), KV_FIELD(creditCardSurchargeCharge), KV_FIELD(transactionNumber),
          KV_FIELD(transactionType))

KV_RECORD(CreditCardSummary, KV_FIELD(saleAmount), KV_FIELD(returnAmount), KV_FIELD(voidAmount), KV_FIELD(totalAmount),
          KV_FIELD(count), KV_FIELD(terminalIP), KV_FIELD(terminalPort))

KV_RECORD(EbtBalanceInquiry, KV_FIELD(isSuccess), KV_FIELD(message), KV_FIELD(account), KV_FIELD(ebtFoodBalance),
          KV_FIELD(ebtCashBalance))

CreditCardTransaction CreditCardTransaction::fromPaymentResponse(const PaymentResponse& r, double surcharge)
{
    CreditCardTransaction t;
    // The one terminal reference fills both identifiers as well as ecrRefNum, so the three agree
    // until a caller changes them.
    t.ID = r.ecrRefNum;
    t.id = r.ecrRefNum;
    t.ecrRefNum = r.ecrRefNum;
    // Moves the surcharge without changing the sum of the two fields: a sale of 103.00 with no fee
    // and a surcharge of 3.00 becomes 100.00 and 3.00. totalAmount is therefore copied unchanged.
    t.saleAmount = r.saleAmount - surcharge;
    t.creditCardSurchargeCharge = r.feeAmount + surcharge;
    t.totalAmount = r.totalAmount;
    t.tipAmount = r.tipAmount;
    t.refNum = r.transactionNumber;
    t.transactionNumber = r.transactionNumber;
    t.authCode = r.authCode;
    // The masked card number: a terminal that reports the whole number never sends it on.
    if (r.cardNum) t.cardNum = StringExtension::cardLastFour(*r.cardNum);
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
    // A response without a time gets the clock's current reading; the test also guards the
    // dereference in the other branch.
    if (!r.transactionTime)
        t.transactionTime = Clock::current().now();
    else
        t.transactionTime = DateTime::parse(*r.transactionTime);
    return t;
}
