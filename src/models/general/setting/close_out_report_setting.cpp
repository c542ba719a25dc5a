/*
 * Binds the CloseOutReportSetting members to their record form, each under its own name.
 */
#include "models/general/setting/close_out_report_setting.h"

#include "models/record_impl.h"

// The list follows the struct member for member and in the same order. A new switch has to be
// added in both places: the defaulted comparison in the struct picks it up by itself, but this
// list does not, and the switch would then be left out of the record.
KV_RECORD(CloseOutReportSetting, KV_FIELD(id), KV_FIELD(companyID), KV_FIELD(showHeader), KV_FIELD(showTimeOfActions),
          KV_FIELD(branchAddress), KV_FIELD(branchPhone), KV_FIELD(closeOutSummary), KV_FIELD(salesBreakdown),
          KV_FIELD(sales), KV_FIELD(paymentSummary), KV_FIELD(cashPayment), KV_FIELD(creditCardPayment),
          KV_FIELD(creditCardSale), KV_FIELD(creditCardBank), KV_FIELD(loyalty), KV_FIELD(otherPayments),
          KV_FIELD(prepaid), KV_FIELD(giftCardSales), KV_FIELD(certificateSales), KV_FIELD(loyaltyReloads),
          KV_FIELD(salesSummary), KV_FIELD(foodSales), KV_FIELD(salesCategory), KV_FIELD(surcharge),
          KV_FIELD(orderSummary), KV_FIELD(bar), KV_FIELD(barBreakdown), KV_FIELD(pickUp), KV_FIELD(pickUpBreakdown),
          KV_FIELD(delivery), KV_FIELD(deliveryBreakdown), KV_FIELD(togo), KV_FIELD(togoBreakdown), KV_FIELD(dineIn),
          KV_FIELD(dineInBreakdown), KV_FIELD(otherDetails), KV_FIELD(deletedDishBreakdown), KV_FIELD(discount),
          KV_FIELD(unpaidOrder), KV_FIELD(voidOrderBreakdown), KV_FIELD(payout), KV_FIELD(tipSummary),
          KV_FIELD(creditCardTips), KV_FIELD(celebrationCakes), KV_FIELD(taxSummary), KV_FIELD(taxInfo),
          KV_FIELD(averageSales), KV_FIELD(review))
