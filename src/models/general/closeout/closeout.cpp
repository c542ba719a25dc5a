/*
 * Lists the Closeout members for the record macros, joining the separately defined summary records
 * into one report.
 */
#include "models/general/closeout/closeout.h"

#include "models/record_impl.h"

KV_RECORD(Closeout, KV_FIELD(from).required(), KV_FIELD(to).required(), KV_FIELD(branchName), KV_FIELD(branchPhone),
          KV_FIELD(branchAddress), KV_FIELD(staff), KV_FIELD(terminal), KV_FIELD(closeOutBy),
          KV_FIELD(closeOutSummary).required(), KV_FIELD(cashPaymentSummary).required(),
          KV_FIELD(creditCardPaymentSummary).required(), KV_FIELD(otherPaymentSummary).required(),
          KV_FIELD(customPaymentSummary).required(), KV_FIELD(giftCardPurchaseSummary).required(),
          KV_FIELD(certificatePurchaseSummary).required(), KV_FIELD(membershipPurchaseSummary).required(),
          KV_FIELD(averageSales).required(), KV_FIELD(foodSales).required(), KV_FIELD(surchargeSummary).required(),
          KV_FIELD(salesCategory).required(), KV_FIELD(taxSummary).required(), KV_FIELD(orderSummaries),
          KV_FIELD(originSummaries), KV_FIELD(payoutSummary), KV_FIELD(voidPayoutSummary),
          KV_FIELD(tipSharingSummaries), KV_FIELD(tipsSummary).required(), KV_FIELD(voidOrders),
          KV_FIELD(voidCardOrders), KV_FIELD(combinedOrders), KV_FIELD(deletedDishes), KV_FIELD(unpaidOrder).required(),
          KV_FIELD(cakeSummary).required(), KV_FIELD(pickUpCakeSummary).required(), KV_FIELD(discountSummary),
          KV_FIELD(taxInfo).required(), KV_FIELD(creditCardTips).required())
