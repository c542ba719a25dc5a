#pragma once

#include <QList>
#include <QString>

#include <qcorotask.h>

#include "models/general/pos_terminal_setting/pos_terminal_local_printer_setting.h"
#include "models/general/receipt/sales_receipt.h"
#include "models/general/setting/printer_setting.h"
#include "models/orvo/payment/cc_transaction_response.h"
#include "receipt_generator/receipt_context.h"
#include "tillprint/builder/receipt_builder.h"

class StoreSnapshot;

// The slip of one card transaction: the merchant copy (agreement and signature) and the
// customer copy, each its own job, the merchant copy first.
class CreditReceiptBuilder {
public:
    // "true" once the copies are queued, "false" when the pool refused one;
    // "[CreditReceipt - <printer>] No Sales Printer" when the printer has no sales format.
    static QCoro::Task<QString> printTransaction(ReceiptContext context, PosTerminalLocalPrinterSettingOption option,
                                                 CcTransactionResponse transaction, bool forcePrintMerchant,
                                                 bool forcePrintCustomer, bool useEscPosBuilder, double subtotal,
                                                 double tax);
    // The copies as pictures for a system printer; nothing for another address or without format.
    static QCoro::Task<> printTransactionUSB(ReceiptContext context, PosTerminalLocalPrinterSettingOption option,
                                             CcTransactionResponse transaction, bool forcePrintMerchant,
                                             bool forcePrintCustomer, double subtotal, double tax);

    // The copies that print, in order: true for the merchant copy, false for the customer's.
    static QList<bool> copies(const PrinterSetting& setting, bool forcePrintMerchant, bool forcePrintCustomer);

    static QCoro::Task<> _getTransactionImage(tillprint::IReceiptBuilder& builder, ReceiptContext context,
                                              SalesReceipt format, CcTransactionResponse transaction, double subtotal,
                                              double tax, bool isMerchantCopy);
    static void _createTipSuggestion(tillprint::IReceiptBuilder& builder, const StoreSnapshot& store,
                                     bool withCheckboxes, QString orderType, double subtotal, double tax,
                                     double amountBeforeTip);
};
