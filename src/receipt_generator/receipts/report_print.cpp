#include "receipt_generator/receipts/report_print.h"

#include "extensions/date_time_extension.h"
#include "receipt_generator/printer_pool.h"
#include "receipt_generator/receipts/receipt_text.h"
#include "tillprint/builder/esc_receipt_builder.h"
#include "tillprint/builder/image_receipt_builder.h"

namespace receipts {

std::unique_ptr<tillprint::IReceiptBuilder> reportBuilder(const QString& address, bool useEscPosBuilder,
                                                          bool pictureForUsb)
{
    if (useEscPosBuilder && !(pictureForUsb && address == PrinterPool::usbKey))
        return std::make_unique<tillprint::EscReceiptBuilder>();
    return std::make_unique<tillprint::ImageReceiptBuilder>();
}

QCoro::Task<bool> printReport(std::unique_ptr<tillprint::IReceiptBuilder> builder, QString address, int beepCount,
                              QString logName, QString kind, ReportLayout layout)
{
    auto queued = queueBuiltReceipt(std::move(builder), std::move(address), beepCount, std::move(logName),
                                    kind + QStringLiteral(" Print"), std::move(layout));
    const QString jobId = co_await queued;
    co_return !jobId.isEmpty();
}

QCoro::Task<bool> printReportAt(QString address, bool useEscPosBuilder, QString kind, ReportLayout layout)
{
    return printReport(reportBuilder(address, useEscPosBuilder, true), address, 0,
                       QStringLiteral("(") + address + QStringLiteral(")"), std::move(kind), std::move(layout));
}

QCoro::Task<bool> printReportUSB(ReceiptContext context, PosTerminalLocalPrinterSettingOption option, QString kind,
                                 ReportLayout layout)
{
    if (option.ip != PrinterPool::usbKey) co_return false;
    auto queued = queueSystemReceipt(
        std::move(context), std::move(option), tillprint::ImageReceiptBuilder::unboundedHeight,
        [](const QString& name) { return QStringLiteral("(") + name + QStringLiteral(")"); },
        kind + QStringLiteral(" Print"), std::move(layout));
    co_return co_await queued;
}

tillprint::ReceiptLine reportItem(const QString& text, std::optional<int> size)
{
    tillprint::ReceiptLine line(text);
    line.fontSize = size;
    return line;
}

void writeLabelValue(tillprint::IReceiptBuilder& b, const QString& label, const QString& value)
{
    b.write2(reportItem(label, 8), reportItem(value, 8).setAlignment(tillprint::Alignment::right));
}

void writePrintTime(tillprint::IReceiptBuilder& b)
{
    const QString now =
        DateTimeExtension::format(Clock::current().now().toLocal(), QStringLiteral("MM/dd/yyyy hh:mm a"));
    b.write1(reportItem(QStringLiteral("Print Time: ") + now, 8));
}

std::optional<Staff> storeStaff(const ReceiptContext& context, int staffId)
{
    return context.snapshot ? context.snapshot->getStaff(staffId) : std::nullopt;
}

}  // namespace receipts
