#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>

#include <qcorotask.h>

#include "models/general/closeout/closeout.h"
#include "models/general/pos_terminal_setting/pos_terminal_local_printer_setting.h"
#include "models/general/printer/printer.h"
#include "models/general/setting/close_out_report_setting.h"
#include "receipt_generator/receipt_context.h"
#include "tillprint/builder/receipt_builder.h"
#include "tillprint/builder/receipt_drawing.h"

struct Data;

// The end-of-day (or end-of-shift) report: on a network printer, as pictures for a system
// printer, or as pictures for the on-screen preview. Which blocks appear follows the report
// format's switches and the figures themselves.
class CloseoutReceiptBuilder {
public:
    // The empty text once queued; the "No Report Printer" text without a format, a failure
    // text when the pool refuses the job.
    static QCoro::Task<QString> printCloseout(ReceiptContext context, QString address, Printer printer,
                                              Closeout closeout, bool useEscPosBuilder);
    static QCoro::Task<> printCloseoutUSB(ReceiptContext context, PosTerminalLocalPrinterSettingOption option,
                                          Closeout closeout);
    // PNG parts in the first format of the configuration; none without a format.
    static QCoro::Task<QList<QByteArray>> getCloseoutImage(ReceiptContext context, Closeout closeout);
    // The same parts as pictures, for the screen: no PNG encoding on the way.
    static QCoro::Task<QList<QImage>> getCloseoutPictures(ReceiptContext context, Closeout closeout);
    // The parts kept as drawings: a screen paints only those it shows.
    static QCoro::Task<QList<tillprint::ReceiptDrawing>> getCloseoutDrawings(ReceiptContext context, Closeout closeout);

    // The whole report on a builder; building is the caller's.
    static QCoro::Task<> _getCloseoutImage(tillprint::IReceiptBuilder& builder, CloseOutReportSetting setting,
                                           Closeout closeout);
    static void _getSummary(const CloseOutReportSetting& setting, tillprint::IReceiptBuilder& builder,
                            const Closeout& closeout);
    static void _getPayment(const CloseOutReportSetting& setting, tillprint::IReceiptBuilder& builder,
                            const Closeout& closeout);
    static void _getPrepaid(const CloseOutReportSetting& setting, tillprint::IReceiptBuilder& builder,
                            const Closeout& closeout);
    static void _getFoodSales(const CloseOutReportSetting& setting, tillprint::IReceiptBuilder& builder,
                              const Closeout& closeout);
    static void _getOrderSummary(const CloseOutReportSetting& setting, tillprint::IReceiptBuilder& builder,
                                 const Closeout& closeout);
    static void _getOtherSummary(const CloseOutReportSetting& setting, tillprint::IReceiptBuilder& builder,
                                 const Closeout& closeout);

    // The report's five-column row: right-aligned cells ending at 20, 40, 60, 80 and 100 per
    // cent of the row.
    static int _fiveColumns(tillprint::IReceiptBuilder& builder, QStringList cells, int size = 8);

    // The format the printer's bundle names; none without bundle or format.
    static const CloseOutReportSetting* formatFor(const Data& data, const Printer& printer);
};
