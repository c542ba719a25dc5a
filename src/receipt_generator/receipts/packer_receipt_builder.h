#pragma once

#include <QList>
#include <QString>

#include <qcorotask.h>

#include "models/general/order/order.h"
#include "models/general/pos_terminal_setting/pos_terminal_local_printer_setting.h"
#include "models/general/printer/printer.h"
#include "models/general/receipt/packer_receipt.h"
#include "models/orvo/order_detail/order_history.h"
#include "receipt_generator/model/packer_changes.h"
#include "receipt_generator/receipt_context.h"
#include "tillprint/builder/receipt_builder.h"

class StoreSnapshot;

// The packer ticket, from which an order is bagged: the lines the kitchen knows, then what this
// send added under a heading.
class PackerReceiptBuilder {
public:
    // "Packer Receipt created", "Nothing to print" or "No Packer Printer Format".
    static QCoro::Task<QString> printPackerReceipt(ReceiptContext context, PosTerminalLocalPrinterSettingOption option,
                                                   Order order, QList<OrderDetail> details,
                                                   QList<OrderDetailHistory> histories, bool ignoreChangeCheck,
                                                   bool useEscPosBuilder);
    static QCoro::Task<> printPackerReceiptUSB(ReceiptContext context, PosTerminalLocalPrinterSettingOption option,
                                               Order order, QList<OrderDetail> details,
                                               QList<OrderDetailHistory> histories, bool ignoreChangeCheck);

    // Which lines of the order the kitchen knows and which this send adds, for one packer printer.
    // `details` are the lines of the send, `histories` what the kitchen last received.
    static PackerChanges _getChanges(const Printer& printer, const Order& order, const QList<OrderDetail>& details,
                                     const QList<OrderDetailHistory>& histories);

    static QCoro::Task<> _getPackerReceiptImage(tillprint::IReceiptBuilder& builder, ReceiptContext context,
                                                Printer printer, PackerReceipt format, Order order,
                                                PackerChanges changes, QList<OrderDetailHistory> histories,
                                                bool useEscPosBuilder = false);
    static const PackerReceipt* formatFor(const StoreSnapshot& store, const Printer& printer);
};
