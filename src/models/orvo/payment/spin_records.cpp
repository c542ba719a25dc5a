#include "models/orvo/payment/spin_records.h"

#include "models/record_impl.h"

KV_WRITER(SPinBaseRequest, KV_FIELD(tpn))

KV_WRITER(SPinFollowUpRequest, KV_FIELD(tpn), KV_FIELD(paymentType), KV_FIELD(referenceNumber), KV_FIELD(amount),
          KV_FIELD(requestSignature))

KV_WRITER(SPinSaleRequest, KV_FIELD(tpn), KV_FIELD(paymentType), KV_FIELD(referenceNumber), KV_FIELD(amount),
          KV_FIELD(requestSignature), KV_FIELD(tip))

KV_RECORD(SPinGeneralResponse, KV_FIELD(hostResponseMessage), KV_FIELD(resultCode), KV_FIELD(statusCode),
          KV_FIELD(message), KV_FIELD(detailedMessage))

KV_RECORD(SPinAmounts, KV_FIELD(totalAmount).required(), KV_FIELD(amount).required(), KV_FIELD(tipAmount).required(),
          KV_FIELD(feeAmount).required(), KV_FIELD(taxAmount).required())

// Card details stay out of the text form: only the last four digits are shown.
KV_RECORD(SPinCardData, KV_FIELD(cardType).required(), KV_FIELD(entryType).required(), KV_FIELD(last4).required(),
          KV_FIELD(first4).required().hidden(), KV_FIELD(bin).required().hidden(),
          KV_FIELD(expirationDate).required().hidden(), KV_FIELD(name).required().hidden())

KV_RECORD(SPinSettleDetails, KV_FIELD(application), KV_FIELD(detailedMessage), KV_FIELD(hostStatus), KV_FIELD(receipt),
          KV_FIELD(transactionsReports))

KV_RECORD(SPinResponse, KV_FIELD(amounts), KV_FIELD(generalResponse).required(), KV_FIELD(cardData),
          KV_FIELD(settleDetails), KV_FIELD(paymentType), KV_FIELD(transactionType), KV_FIELD(referenceId),
          KV_FIELD(serialNumber), KV_FIELD(voided), KV_FIELD(signature).hidden(), KV_FIELD(authCode).hidden(),
          KV_FIELD(transactionNumber))
