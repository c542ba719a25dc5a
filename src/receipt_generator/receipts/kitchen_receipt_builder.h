#pragma once

#include <optional>

#include <QList>
#include <QString>

#include <qcorotask.h>

#include "models/dto/printing/print_history.h"
#include "models/general/order/order.h"
#include "models/general/pos_terminal_setting/pos_terminal_local_printer_setting.h"
#include "models/general/printer/printer.h"
#include "models/general/receipt/kitchen_receipt.h"
#include "receipt_generator/receipt_context.h"
#include "tillprint/builder/receipt_builder.h"

class StoreSnapshot;

// The kitchen runner ticket: what one kitchen station still has to prepare. Network printers only.
class KitchenReceiptBuilder {
public:
    // "true" once every ticket is queued, else why nothing printed.
    static QCoro::Task<QString> printRunnerReceipt(ReceiptContext context, PosTerminalLocalPrinterSettingOption option,
                                                   Order order, PrintHistory printSet, bool useEscPosBuilder);

    static QCoro::Task<> _getRunnerReceiptImage(tillprint::IReceiptBuilder& builder, const StoreSnapshot& store,
                                                Printer printer, KitchenReceipt format, Order order,
                                                QList<OrderDetail> lines, QList<OrderDetailHistory> histories);
};
