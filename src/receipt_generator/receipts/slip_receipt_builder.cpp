/*
 * Draws a short slip with the order number, order type, print time and server name, and sends it
 * to a printer address or through the USB path. Both print methods hand the same drawing coroutine
 * to the shared report helpers, so the two outputs carry the same content.
 */
#include "receipt_generator/receipts/slip_receipt_builder.h"

#include <QDateTime>

#include "constants/order_constants.h"
#include "extensions/date_time_extension.h"
#include "receipt_generator/receipts/receipt_text.h"
#include "receipt_generator/receipts/report_print.h"

using namespace receipts;

QCoro::Task<> SlipReceiptBuilder::_getNumberSlipImage(tillprint::IReceiptBuilder& b, Order order)
{
    b.write1(
        fixedItem(QStringLiteral("#") + order.getOrderNumber(), 36).setFontWeight().setAlignment(Alignment::center));
    b.write1(fixedItem(OrderConstants::translateOrderType(order.orderType, order.isTableOrder()), 12)
                 .setFontWeight()
                 .setAlignment(Alignment::center));
    b.moveY(30);
    // This is the moment of drawing, not a time held in the order, so a reprint shows a new time.
    const QString now = DateTimeExtension::format(DateTime::fromQDateTime(QDateTime::currentDateTime()),
                                                  QStringLiteral("M/d/yy hh:mm a"));
    b.write2(fixedItem(now, 10),
             fixedItem(QStringLiteral("Server: ") + order.serverName, 10).setAlignment(Alignment::right));
    co_return;
}

QCoro::Task<> SlipReceiptBuilder::printNumberSlip(PosTerminalLocalPrinterSettingOption option, Order order,
                                                  bool useEscPosBuilder)
{
    // The lambda captures the order by value and the coroutine takes it by value, so drawing does
    // not depend on the caller's copy.
    auto printed = printReport(reportBuilder(option.ip, useEscPosBuilder, false), option.ip, option.beep, option.ip,
                               QStringLiteral("Slip"),
                               [order](tillprint::IReceiptBuilder& b) { return _getNumberSlipImage(b, order); });
    // The result is dropped here: callers learn that the task ended, not whether the slip was
    // queued.
    co_await printed;
}

QCoro::Task<> SlipReceiptBuilder::printNumberSlipUSB(ReceiptContext context,
                                                     PosTerminalLocalPrinterSettingOption option, Order order)
{
    auto printed = printReportUSB(context, option, QStringLiteral("Slip"),
                                  [order](tillprint::IReceiptBuilder& b) { return _getNumberSlipImage(b, order); });
    co_await printed;
}
