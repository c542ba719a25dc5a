#include "models/general/receipt/sales_receipt.h"

#include "models/record_impl.h"

#include "models/general/printer/printer.h"

KV_RECORD(SalesReceipt,
          KV_FIELD(id, "id"),
          KV_FIELD(companyID, "companyID"),
          KV_FIELD(highlightTimeDue, "highlightTimeDue"),
          KV_FIELD(reprintCountSize, "reprintCountSize"),
          KV_FIELD(showHeader, "showHeader"),
          KV_FIELD(headerSpace, "headerSpace"),
          KV_FIELD(showLogo, "showLogo"),
          KV_FIELD(showStoreInfo, "showStoreInfo"),
          KV_FIELD(showOrderType, "showOrderType"),
          KV_FIELD(storeInfoSize, "storeInfoSize"),
          KV_FIELD(showCustomerInfo, "showCustomerInfo"),
          KV_FIELD(customerInfoSize, "customerInfoSize"),
          KV_FIELD(headerText, "headerText"),
          KV_FIELD(showOrderNumber, "showOrderNumber"),
          KV_FIELD(orderNumberSize, "orderNumberSize"),
          KV_FIELD(showTable, "showTable"),
          KV_FIELD(tableSize, "tableSize"),
          KV_FIELD(showNumberOfPpl, "showNumberOfPpl"),
          KV_FIELD(showOrderTime, "showOrderTime"),
          KV_FIELD(orderTimeSize, "orderTimeSize"),
          KV_FIELD(showCashierInfo, "showCashierInfo"),
          KV_FIELD(cashierInfoSize, "cashierInfoSize"),
          KV_FIELD(showOrder, "showOrder"),
          KV_FIELD(showOneQty, "showOneQty"),
          KV_FIELD(orderItemSize, "orderItemSize"),
          KV_FIELD(showAbbreviate, "showAbbreviate"),
          KV_FIELD(separateModification, "separateModification"),
          KV_FIELD(modificationSize, "modificationSize"),
          KV_FIELD(dividedLine, "dividedLine"),
          KV_FIELD(splitSameItems, "splitSameItems"),
          KV_FIELD(showPaymentInfo, "showPaymentInfo"),
          KV_FIELD(subtotalSize, "subtotalSize"),
          KV_FIELD(totalAmtSize, "totalAmtSize"),
          KV_FIELD(showPaymentType, "showPaymentType"),
          KV_FIELD(paymentTypeSize, "paymentTypeSize"),
          KV_FIELD(showPaymentStatus, "showPaymentStatus"),
          KV_FIELD(paymentStatusSize, "paymentStatusSize"),
          KV_FIELD(showFooter, "showFooter"),
          KV_FIELD(showPONumber, "showPONumber"),
          KV_FIELD(showBarcode, "showBarcode"),
          KV_FIELD(showTips, "showTips"),
          KV_FIELD(unpaidShowTips, "unpaidShowTips"),
          KV_FIELD(orderRemark, "orderRemark"),
          KV_FIELD(orderRemarkSize, "orderRemarkSize"),
          KV_FIELD(tipsSize, "tipsSize"),
          KV_FIELD(footerTextSize, "footerTextSize"),
          KV_FIELD(unpaidFooterTextSize, "unpaidFooterTextSize"),
          KV_FIELD(footerText, "footerText"),
          KV_FIELD(unpaidFooterText, "unpaidFooterText"),
          KV_FIELD(showOffers, "showOffers"),
          KV_FIELD(footerSpace, "footerSpace"),
          KV_FIELD(unpaidFooterSpace, "unpaidFooterSpace"),
          KV_FIELD(showModGroupName, "showModGroupName"),
          KV_FIELD(showModifier, "showModifier"),
          KV_FIELD(showModifierPrice, "showModifierPrice"),
          KV_FIELD(showSpecialRequest, "showSpecialRequest"),
          KV_FIELD(showComboModifier, "showComboModifier"),
          KV_FIELD(showComboModifierPrice, "showComboModifierPrice"),
          KV_FIELD(showComboSpecialRequest, "showComboSpecialRequest"),
          KV_FIELD(unpaidShowBarcode, "unpaidShowBarcode"),
          KV_FIELD(showSurchargePaymentInfo, "showSurchargePaymentInfo"),
          KV_FIELD(dualPrices, "dualPrices"),
          KV_FIELD(paidShowSurchargePaymentInfo, "paidShowSurchargePaymentInfo"),
          KV_FIELD(paidDualPrices, "paidDualPrices"),
          KV_FIELD(barcodeOrderTypeList, "barcodeOrderTypeList"))

bool SalesReceipt::printBarcodeByOrderType(const QString& orderType) const
{
    const auto id = orderTypeIdOf(orderType);
    return id && barcodeOrderTypeList.contains(*id);
}

bool SalesReceipt::showPostPaymentAdjustments(bool paid) const
{
    return paid ? paidShowSurchargePaymentInfo : showSurchargePaymentInfo;
}

bool SalesReceipt::showPostPaymentAdjustmentBreakdown(bool paid) const
{
    return (paid ? paidDualPrices : dualPrices) == QLatin1String("detail");
}
