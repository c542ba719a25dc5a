/*
 * Registers the sales receipt's settings as a record and answers three questions for printing. The
 * barcode question depends on the order type, while the two dual-price questions depend on whether
 * the order has a paid amount, which selects one of two separate sets of settings.
 */
#include "models/general/receipt/sales_receipt.h"

#include "models/record_impl.h"

#include "models/general/printer/printer.h"

KV_RECORD(SalesReceipt, KV_FIELD(id), KV_FIELD(companyID), KV_FIELD(highlightTimeDue), KV_FIELD(reprintCountSize),
          KV_FIELD(showHeader), KV_FIELD(headerSpace), KV_FIELD(showLogo), KV_FIELD(showStoreInfo),
          KV_FIELD(showOrderType), KV_FIELD(storeInfoSize), KV_FIELD(showCustomerInfo), KV_FIELD(customerInfoSize),
          KV_FIELD(headerText), KV_FIELD(showOrderNumber), KV_FIELD(orderNumberSize), KV_FIELD(showTable),
          KV_FIELD(tableSize), KV_FIELD(showNumberOfPpl), KV_FIELD(showOrderTime), KV_FIELD(orderTimeSize),
          KV_FIELD(showCashierInfo), KV_FIELD(cashierInfoSize), KV_FIELD(showOrder), KV_FIELD(showOneQty),
          KV_FIELD(orderItemSize), KV_FIELD(showAbbreviate), KV_FIELD(separateModification), KV_FIELD(modificationSize),
          KV_FIELD(dividedLine), KV_FIELD(splitSameItems), KV_FIELD(showPaymentInfo), KV_FIELD(subtotalSize),
          KV_FIELD(totalAmtSize), KV_FIELD(showPaymentType), KV_FIELD(paymentTypeSize), KV_FIELD(showPaymentStatus),
          KV_FIELD(paymentStatusSize), KV_FIELD(showFooter), KV_FIELD(showPONumber), KV_FIELD(showBarcode),
          KV_FIELD(showTips), KV_FIELD(unpaidShowTips), KV_FIELD(orderRemark), KV_FIELD(orderRemarkSize),
          KV_FIELD(tipsSize), KV_FIELD(footerTextSize), KV_FIELD(unpaidFooterTextSize), KV_FIELD(footerText),
          KV_FIELD(unpaidFooterText), KV_FIELD(showOffers), KV_FIELD(footerSpace), KV_FIELD(unpaidFooterSpace),
          KV_FIELD(showModGroupName), KV_FIELD(showModifier), KV_FIELD(showModifierPrice), KV_FIELD(showSpecialRequest),
          KV_FIELD(showComboModifier), KV_FIELD(showComboModifierPrice), KV_FIELD(showComboSpecialRequest),
          KV_FIELD(unpaidShowBarcode), KV_FIELD(showSurchargePaymentInfo), KV_FIELD(dualPrices),
          KV_FIELD(paidShowSurchargePaymentInfo), KV_FIELD(paidDualPrices), KV_FIELD(barcodeOrderTypeList))

bool SalesReceipt::printBarcodeByOrderType(const QString& orderType) const
{
    // An empty or unknown text yields no id and ends in false. With a list of {1, 3}, a text whose
    // id is 3 gives true and one whose id is 2 gives false.
    const auto id = orderTypeIdOf(orderType);
    return id && barcodeOrderTypeList.contains(*id);
}

bool SalesReceipt::showPostPaymentAdjustments(bool paid) const
{
    // The two settings do not fall back on each other: turning on one leaves the other state
    // unchanged.
    return paid ? paidShowSurchargePaymentInfo : showSurchargePaymentInfo;
}

bool SalesReceipt::showPostPaymentAdjustmentBreakdown(bool paid) const
{
    // The match is exact and case-sensitive, so "simple", "Detail" and an empty text all give
    // false. The show flag is not consulted: "detail" gives true even when
    // showPostPaymentAdjustments is false for the same state, so a caller needs both answers.
    return (paid ? paidDualPrices : dualPrices) == QLatin1String("detail");
}
