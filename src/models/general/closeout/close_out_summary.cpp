/*
 * Lists the members of the sales, payment and card summaries for the record macros. The lists are
 * written by hand, so a member added to a struct in the header needs its own KV_FIELD here. The
 * nested types BasicSummary, TotalSummary and OrderSummary have their lists in order_summary.cpp.
 */
#include "models/general/closeout/close_out_summary.h"

#include "models/record_impl.h"

// KV_FIELD takes the member's exact identifier, which is why Return keeps its capital here: return
// is a C++ keyword and can't name a member. The nested orderTypeSales is the one entry in these
// lists marked required; the plain figures are not.
KV_RECORD(CloseOutSummary, KV_FIELD(grossSales), KV_FIELD(netSales), KV_FIELD(totalSales), KV_FIELD(paid),
          KV_FIELD(unpaid), KV_FIELD(tax), KV_FIELD(tips), KV_FIELD(serviceCharge), KV_FIELD(creditCardFees),
          KV_FIELD(payout), KV_FIELD(discount), KV_FIELD(comp), KV_FIELD(refund), KV_FIELD(Return), KV_FIELD(itemSales),
          KV_FIELD(giftCardSales), KV_FIELD(certificateSales), KV_FIELD(membershipSales), KV_FIELD(deliveryFee),
          KV_FIELD(total), KV_FIELD(salesAtBottom), KV_FIELD(orderTypeSales).required())

KV_RECORD(CashPaymentSummary, KV_FIELD(count), KV_FIELD(cashIn), KV_FIELD(tips), KV_FIELD(deliveryFee), KV_FIELD(sale),
          KV_FIELD(payout), KV_FIELD(giftCardCash), KV_FIELD(certificateCash), KV_FIELD(memberCash),
          KV_FIELD(cashRemain), KV_FIELD(tax), KV_FIELD(serviceCharge))

KV_RECORD(CreditCardPaymentSummaryDetail, KV_FIELD(name), KV_FIELD(count), KV_FIELD(amount), KV_FIELD(tips),
          KV_FIELD(tax), KV_FIELD(fees), KV_FIELD(deliveryFee), KV_FIELD(total))

KV_RECORD(CreditCardPaymentSummary, KV_FIELD(count), KV_FIELD(onlineCount), KV_FIELD(amount), KV_FIELD(totalAmt),
          KV_FIELD(tips), KV_FIELD(tax), KV_FIELD(creditCardFees), KV_FIELD(deliveryFee), KV_FIELD(creditCardSale),
          KV_FIELD(giftCardCC), KV_FIELD(certificateCC), KV_FIELD(totalCC), KV_FIELD(totalRefund), KV_FIELD(details),
          KV_FIELD(onlineDetails))

KV_RECORD(CreditCardTipSummary, KV_FIELD(count), KV_FIELD(processingFeePercentage), KV_FIELD(processingFee),
          KV_FIELD(total), KV_FIELD(tips), KV_FIELD(details))

KV_RECORD(PaymentSummary, KV_FIELD(name), KV_FIELD(count), KV_FIELD(total), KV_FIELD(voidedCount),
          KV_FIELD(voidedTotal), KV_FIELD(details))

KV_RECORD(CardOrderSummary, KV_FIELD(name), KV_FIELD(count), KV_FIELD(total), KV_FIELD(voidedCount),
          KV_FIELD(voidedTotal), KV_FIELD(details))
