#include "models/general/setting/printer_setting.h"

#include "models/record_impl.h"

KV_RECORD(PrinterSetting,
          KV_FIELD(branchID, "branchID"),
          KV_FIELD(printerNumSlip, "printerNumSlip"),
          KV_FIELD(reqGiftCardSignature, "reqGiftCardSignature"),
          KV_FIELD(autoSalesReceipt, "autoSalesReceipt"),
          KV_FIELD(ccInSalesReceipt, "ccInSalesReceipt"),
          KV_FIELD(ccInCustomerSalesReceipt, "ccInCustomerSalesReceipt"),
          KV_FIELD(ccInMerchantSalesReceipt, "ccInMerchantSalesReceipt"),
          KV_FIELD(signatureBeforeTipSuggestion, "signatureBeforeTipSuggestion"),
          KV_FIELD(ccReceiptPrintAction, "ccReceiptPrintAction"),
          KV_FIELD(followSalesReceiptTipSuggestion, "followSalesReceiptTipSuggestion"))
