#pragma once

#include <QList>
#include <QString>

#include <qcorotask.h>

#include "models/general/pos_terminal_setting/pos_terminal_local_printer_setting.h"
#include "models/orvo/summary/summary_order.h"
#include "receipt_generator/receipt_context.h"
#include "tillprint/builder/receipt_builder.h"

// The orders summary as the summary page shows it for its filters: counts, totals and one row
// per order, grouped by server when the page filtered by server.
class SummaryReceiptBuilder {
public:
    // True once queued; false when the pool refused the address.
    static QCoro::Task<bool> printSummary(QString address, PrintOrderSummaryReq request, bool useEscPosBuilder);
    // True once every part is queued for the option's system printer.
    static QCoro::Task<bool> printSummaryUSB(ReceiptContext context, PosTerminalLocalPrinterSettingOption option,
                                             PrintOrderSummaryReq request);

    static QCoro::Task<> _getSummaryImage(tillprint::IReceiptBuilder& builder, PrintOrderSummaryReq request);
    static void _drawTable(tillprint::IReceiptBuilder& builder, QList<PrintOrderSummaryDetail> details);
};
