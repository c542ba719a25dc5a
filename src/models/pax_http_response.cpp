/*
 * Gives each part of a terminal answer its field table, from which the record kit produces both
 * the JSON and the text form. The four section tables serve again when the outer answer is
 * written, since it holds the sections as fields. Fields come out in the order listed here.
 */
#include "models/pax_http_response.h"

#include "models/record_impl.h"

// The hidden and last4 marks shape the text form alone; writeRecord does not consult them, so JSON
// carries the full value.
KV_WRITER(PaxHostInformation, KV_FIELD(hostResponseCode), KV_FIELD(hostResponseMessage), KV_FIELD(authCode).hidden(),
          KV_FIELD(hostReferenceNumber), KV_FIELD(traceNumber), KV_FIELD(batchNumber))

KV_WRITER(PaxAmountInformation, KV_FIELD(approveAmount), KV_FIELD(amountDue), KV_FIELD(tipAmount),
          KV_FIELD(cashBackAmount), KV_FIELD(merchantFee_surchargeFee), KV_FIELD(taxAmount), KV_FIELD(balance1),
          KV_FIELD(balance2))

// Card number, holder and expiry never reach a log line.
KV_WRITER(PaxAccountInformation, KV_FIELD(account).last4(), KV_FIELD(entryMode), KV_FIELD(expireDate).hidden(),
          KV_FIELD(ebtType), KV_FIELD(voucherNumber), KV_FIELD(newAccountNo).last4(), KV_FIELD(cardType),
          KV_FIELD(cardHolder).hidden(), KV_FIELD(cvdApprovalCode), KV_FIELD(cvdMessage),
          KV_FIELD(cardPresentIndicator))

KV_WRITER(PaxTraceInformation, KV_FIELD(transactionNumber), KV_FIELD(referenceNumber), KV_FIELD(timeStamp))

KV_WRITER(PaxHttpResponse, KV_FIELD(status), KV_FIELD(command), KV_FIELD(version), KV_FIELD(responseCode),
          KV_FIELD(responseMessage), KV_FIELD(transactionType), KV_FIELD(hostInformation), KV_FIELD(amountInformation),
          KV_FIELD(accountInformation), KV_FIELD(traceInformation), KV_FIELD(additionalInformation).hidden())
