#pragma once

#include <functional>
#include <memory>
#include <optional>

#include <QString>

#include <qcorotask.h>

#include "models/general/pos_terminal_setting/pos_terminal_local_printer_setting.h"
#include "models/general/staff/staff.h"
#include "receipt_generator/receipt_context.h"
#include "receipt_generator/receipts/receipt_text.h"
#include "tillprint/builder/receipt_builder.h"

// How the receipts drawn without a store format (orders summary, pay-out, tip pools, tip shares,
// clock-out, number slip) reach a printer: drawn by one layout, queued in the printer pool and
// logged the same way for every kind.
namespace receipts {

using ReportLayout = DrawReceipt;

// The builder of a network print: ESC/POS text when asked, else a picture. Some kinds draw a
// picture for the address "USB" whatever was asked.
std::unique_ptr<tillprint::IReceiptBuilder> reportBuilder(const QString& address, bool useEscPosBuilder,
                                                          bool pictureForUsb);

// Draws the report, queues it for the address with the beep count and logs
// "[<logName>] <kind> Print job created: <id>". False when the pool refused the job.
QCoro::Task<bool> printReport(std::unique_ptr<tillprint::IReceiptBuilder> builder, QString address, int beepCount,
                              QString logName, QString kind, ReportLayout layout);

// The same for the pay-out and tip receipts: a picture for the address "USB" whatever was asked,
// no beep, and the address in parentheses in the log line.
QCoro::Task<bool> printReportAt(QString address, bool useEscPosBuilder, QString kind, ReportLayout layout);

// Draws the report as a picture of unbounded height and queues each part for the system printer
// the option names, logging "[(<name>)] <kind> Print job created: <id>" per part. Nothing is
// queued or logged for an option whose address is not exactly "USB" or whose printer has no
// name. True when every part was queued.
QCoro::Task<bool> printReportUSB(ReceiptContext context, PosTerminalLocalPrinterSettingOption option, QString kind,
                                 ReportLayout layout);

// A text item of a report at a size (none: the unset size), left aligned and of normal weight unless set otherwise.
tillprint::ReceiptLine reportItem(const QString& text, std::optional<int> size = std::nullopt);

// A label (size 8) at the left edge, its value (size 8) at the right edge.
void writeLabelValue(tillprint::IReceiptBuilder& b, const QString& label, const QString& value);

// "Print Time: " and the clock's local time as "MM/dd/yyyy hh:mm a", size 8.
void writePrintTime(tillprint::IReceiptBuilder& b);

// The staff member of an id in the context's store configuration; none without one.
std::optional<Staff> storeStaff(const ReceiptContext& context, int staffId);

}  // namespace receipts
