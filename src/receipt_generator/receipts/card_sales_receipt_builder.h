#pragma once

#include <optional>

#include <QString>

#include <qcorotask.h>

#include "models/general/order/card_order.h"
#include "models/general/pos_terminal_setting/pos_terminal_local_printer_setting.h"
#include "models/general/receipt/sales_receipt.h"
#include "models/orvo/payment/cc_transaction_response.h"
#include "receipt_generator/receipt_context.h"
#include "tillprint/builder/receipt_builder.h"

class StoreSnapshot;

// The receipt of a card order (gift cards, certificates, membership reloads, house-account
// pay-offs), laid out by the printer's sales receipt format, with the card block of one card
// payment as the customer's or the merchant's copy.
class CardSalesReceiptBuilder {
public:
    // True once the job is queued; false without format or when the pool refused the job.
    static QCoro::Task<bool> printSalesReceipt(ReceiptContext context, PosTerminalLocalPrinterSettingOption option,
                                               CardOrder cardOrder, bool printBalance, bool useEscPosBuilder,
                                               std::optional<CcTransactionResponse> ccTransaction = std::nullopt,
                                               bool isCustomerCC = false);
    // The receipt as pictures for a system printer; nothing for another address or without format.
    static QCoro::Task<> printSalesReceiptUSB(ReceiptContext context, PosTerminalLocalPrinterSettingOption option,
                                              CardOrder cardOrder, bool printBalance,
                                              std::optional<CcTransactionResponse> ccTransaction = std::nullopt,
                                              bool isCustomerCC = false);

    // The kind's header title and line description; an unknown kind keeps its own title.
    static QString title(const QString& cardOrderType);
    static QString description(const QString& cardOrderType, const CardOrderDetail& line);
    // The balance row of a line, for the kinds that have one.
    static std::optional<std::pair<QString, double>> balance(const QString& cardOrderType, const CardOrderDetail& line);

    static QCoro::Task<> _getSalesReceiptImage(tillprint::IReceiptBuilder& builder, ReceiptContext context,
                                               SalesReceipt format, CardOrder cardOrder, bool printBalance,
                                               std::optional<CcTransactionResponse> ccTransaction, bool isCustomerCC);
};
