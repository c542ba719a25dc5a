#pragma once

#include <optional>

#include <QString>

#include "models/record.h"

struct PrinterSetting {
    std::optional<QString> branchID;
    bool printerNumSlip = false;
    bool reqGiftCardSignature = false;
    bool autoSalesReceipt = false;
    bool ccInSalesReceipt = false;
    bool ccInCustomerSalesReceipt = false;
    bool ccInMerchantSalesReceipt = false;
    bool signatureBeforeTipSuggestion = false;
    int ccReceiptPrintAction = 0;
    bool followSalesReceiptTipSuggestion = false;

    // Which copies of a card slip print by themselves: merchant for an even action, customer for 0 or 1.
    bool printsMerchantCopy() const { return ccReceiptPrintAction % 2 == 0; }
    bool printsCustomerCopy() const { return ccReceiptPrintAction == 0 || ccReceiptPrintAction == 1; }

    bool operator==(const PrinterSetting&) const = default;
    KV_RECORD_DECL(PrinterSetting)
};
