/*
 * Names the ten PrinterSetting members of the record; the two copy rules derive from
 * ccReceiptPrintAction and are not stored.
 */
#include "models/general/setting/printer_setting.h"

#include "models/record_impl.h"

KV_RECORD(PrinterSetting, KV_FIELD(branchID), KV_FIELD(printerNumSlip), KV_FIELD(reqGiftCardSignature),
          KV_FIELD(autoSalesReceipt), KV_FIELD(ccInSalesReceipt), KV_FIELD(ccInCustomerSalesReceipt),
          KV_FIELD(ccInMerchantSalesReceipt), KV_FIELD(signatureBeforeTipSuggestion), KV_FIELD(ccReceiptPrintAction),
          KV_FIELD(followSalesReceiptTipSuggestion))
