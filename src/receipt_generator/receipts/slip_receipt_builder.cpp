#include "receipt_generator/receipts/slip_receipt_builder.h"

#include <QDateTime>

#include "constants/order_constants.h"
#include "extensions/date_time_extension.h"
#include "receipt_generator/printer_pool.h"
#include "receipt_generator/receipts/receipt_text.h"
#include "services/orvo/store_snapshot_provider.h"
#include "tillprint/builder/esc_receipt_builder.h"
#include "tillprint/builder/image_receipt_builder.h"

using namespace receipts;

QCoro::Task<> SlipReceiptBuilder::_getNumberSlipImage(tillprint::IReceiptBuilder& b, Order order)
{
    RECEIPT_AWAIT(b.write1(fixedItem(QStringLiteral("#") + order.getOrderNumber(), 36).setFontWeight().setAlignment(Alignment::center)));
    RECEIPT_AWAIT(b.write1(fixedItem(OrderConstants::translateOrderType(order.orderType, order.isTableOrder()), 12)
                               .setFontWeight()
                               .setAlignment(Alignment::center)));
    b.moveY(30);
    const QString now =
        DateTimeExtension::format(DateTime::fromQDateTime(QDateTime::currentDateTime()), QStringLiteral("M/d/yy hh:mm a"));
    RECEIPT_AWAIT(b.write2(fixedItem(now, 10),
                           fixedItem(QStringLiteral("Server: ") + order.serverName, 10).setAlignment(Alignment::right)));
}

QCoro::Task<> SlipReceiptBuilder::printNumberSlip(PosTerminalLocalPrinterSettingOption option, Order order,
                                                  bool useEscPosBuilder)
{
    std::unique_ptr<tillprint::IReceiptBuilder> builder;
    if (useEscPosBuilder)
        builder = std::make_unique<tillprint::EscReceiptBuilder>();
    else
        builder = std::make_unique<tillprint::ImageReceiptBuilder>();
    RECEIPT_AWAIT(_getNumberSlipImage(*builder, order));
    auto built = builder->build();
    const tillprint::ReceiptBuffer buffer = co_await built;
    PrinterPool* pool = PrinterPool::instance();
    logQueued(option.ip, QStringLiteral("Slip"), pool ? pool->addPrintJob(option.ip, buffer, option.beep) : QString());
}

QCoro::Task<> SlipReceiptBuilder::printNumberSlipUSB(PosTerminalLocalPrinterSettingOption option, Order order)
{
    if (option.ip != PrinterPool::usbKey) co_return;
    tillprint::ImageReceiptBuilder builder(tillprint::ImageReceiptBuilder::unboundedHeight);
    RECEIPT_AWAIT(_getNumberSlipImage(builder, order));
    auto partsTask = builder.getRawReceiptParts();
    const QList<QByteArray> parts = co_await partsTask;
    for (const QByteArray& part : parts) {
        const StoreSnapshotPtr store = currentStoreSnapshot();
        const Printer* printer = store ? store->printers().find(option.id) : nullptr;
        const QString name = printer ? printer->name.value_or(QString()) : QString();
        if (name.isEmpty()) continue;
        PrinterPool* pool = PrinterPool::instance();
        logQueued(QStringLiteral("(") + name + QStringLiteral(")"), QStringLiteral("Slip"),
                  pool ? pool->addUSBPrintJob(name, part) : QString());
    }
}
