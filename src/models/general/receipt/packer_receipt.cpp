/*
 * Registers the packer receipt's settings as a record and decides by order type whether its
 * barcode may print. The decision turns the text into an id with orderTypeIdOf, the helper that
 * printers use too, and looks that id up in barcodeOrderTypeList.
 */
#include "models/general/receipt/packer_receipt.h"

#include "models/record_impl.h"

#include "models/general/printer/printer.h"

// This list is kept by hand beside the struct: a member added only there takes part in operator==
// but is not registered here.
KV_RECORD(PackerReceipt, KV_FIELD(id), KV_FIELD(companyID), KV_FIELD(highlightTimeDue), KV_FIELD(reprintCountSize),
          KV_FIELD(showHeader), KV_FIELD(headerSpace), KV_FIELD(showLogo), KV_FIELD(showStoreInfo),
          KV_FIELD(storeInfoSize), KV_FIELD(showCustomerInfo), KV_FIELD(customerInfoSize), KV_FIELD(headerText),
          KV_FIELD(showOrderNumber), KV_FIELD(orderNumberSize), KV_FIELD(showTable), KV_FIELD(tableSize),
          KV_FIELD(showNumberOfPpl), KV_FIELD(showOrderTime), KV_FIELD(orderTimeSize), KV_FIELD(showCashierInfo),
          KV_FIELD(cashierInfoSize), KV_FIELD(showOrder), KV_FIELD(orderRemark), KV_FIELD(orderRemarkSize),
          KV_FIELD(showOneQty), KV_FIELD(orderItemSize), KV_FIELD(showAbbreviate), KV_FIELD(showItemPrice),
          KV_FIELD(showSidesPrice), KV_FIELD(showModGroupName), KV_FIELD(separateModification),
          KV_FIELD(modificationSize), KV_FIELD(dividedLine), KV_FIELD(splitSameItems), KV_FIELD(showPaymentInfo),
          KV_FIELD(showPaymentType), KV_FIELD(paymentTypeSize), KV_FIELD(subtotalSize), KV_FIELD(totalAmtSize),
          KV_FIELD(showPaymentStatus), KV_FIELD(paymentStatusSize), KV_FIELD(showFooter), KV_FIELD(showPONumber),
          KV_FIELD(footerTextSize), KV_FIELD(footerText), KV_FIELD(showOffers), KV_FIELD(footerSpace),
          KV_FIELD(showTips), KV_FIELD(tipsSize), KV_FIELD(showComboModifier), KV_FIELD(showComboModifierPrice),
          KV_FIELD(showComboSpecialRequest), KV_FIELD(showBarcode), KV_FIELD(printQRCodeUnpaidOrder),
          KV_FIELD(showSurchargePaymentInfo), KV_FIELD(dualPrices), KV_FIELD(barcodeOrderTypeList))

bool PackerReceipt::printBarcodeByOrderType(const QString& orderType) const
{
    // Unknown text gives an empty id and so false, without the log entry that
    // Printer::hasOrderType writes. The id is tested before it is dereferenced, and an empty list
    // refuses every order type.
    const auto id = orderTypeIdOf(orderType);
    return id && barcodeOrderTypeList.contains(*id);
}
