#pragma once

#include <optional>

#include <QString>

#include <qcorotask.h>

#include "models/general/order/order.h"
#include "models/general/pos_terminal_setting/pos_terminal_local_printer_setting.h"
#include "models/general/printer/printer.h"
#include "models/general/receipt/sales_receipt.h"
#include "models/orvo/payment/cc_transaction_response.h"
#include "receipt_generator/receipt_context.h"
#include "tillprint/builder/receipt_builder.h"

#include "models/orvo/store_snapshot.h"

// The customer's receipt of an order, on a network printer (ESC/POS text or a picture) or as a
// picture for a system printer.
class SalesReceiptBuilder {
public:
    // The empty text once queued; "No Sales Printer Format" when the printer has no format.
    static QCoro::Task<QString> printSalesReceipt(ReceiptContext context, PosTerminalLocalPrinterSettingOption option,
                                                  Order order, std::optional<CcTransactionResponse> ccTransaction,
                                                  bool isCustomerCC, bool useEscPosBuilder);
    // Base64 PNG text of the receipt, or nothing without a printer or format.
    static QCoro::Task<std::optional<QString>> getSalesReceiptImageForWinKiosk(
        ReceiptContext context, Order order, std::optional<CcTransactionResponse> ccTransaction,
        std::optional<Printer> printer);

    static QCoro::Task<> _getSalesReceiptImage(tillprint::IReceiptBuilder& builder, ReceiptContext context,
                                               Printer printer, SalesReceipt format, Order order,
                                               std::optional<CcTransactionResponse> ccTransaction, bool isCustomerCC,
                                               bool useEscPosBuilder = false);

    // The format the printer's bundle names; none without bundle or format.
    static const SalesReceipt* formatFor(const StoreSnapshot& store, const Printer& printer);

    // The context's store, the store printer of an id and its sales format (none without); throws
    // without store or printer.
    struct SalesPrinter {
        StoreSnapshotPtr snapshot;
        Printer printer;
        const SalesReceipt* format = nullptr;

        const StoreSnapshot& store() const { return *snapshot; }
        QString name() const { return printer.name.value_or(QString()); }
        // "<name>(<address>)", as log lines name a printer.
        QString label(const QString& ip) const { return name() + QStringLiteral("(") + ip + QStringLiteral(")"); }
    };
    static SalesPrinter salesPrinterFor(const ReceiptContext& context, const QString& printerId);
};
