#include "receipt_generator/receipts/reservation_receipt_builder.h"

#include "extensions/date_time_extension.h"
#include "receipt_generator/printer_pool.h"
#include "receipt_generator/receipts/receipt_text.h"
#include "tillprint/builder/image_receipt_builder.h"

using namespace receipts;
using tillprint::IReceiptBuilder;

namespace {

QString timeText(const DateTime& t)
{
    return DateTimeExtension::format(t, QStringLiteral("M/d/yy h:mm a"));
}

ReceiptLine item(const QString& text)
{
    return fixedItem(text, 10);
}

}  // namespace

QString ReservationReceiptBuilder::_getPaymentTypeName(const Reservation& r)
{
    const QString type = r.paymentType.value_or(QString());
    if (type == QLatin1String("cash")) return QStringLiteral("Cash");
    if (type == QLatin1String("credit")) return QStringLiteral("Credit");
    if (type == QLatin1String("third party account")) return QString();
    return QStringLiteral("Payment");
}

QString ReservationReceiptBuilder::_getDepositDetails(const Reservation& r)
{
    QString text = money(r.deposit);
    if (present(r.paymentType))
        text = (r.paymentTypeNote ? *r.paymentTypeNote : _getPaymentTypeName(r)) + QStringLiteral(" - ") + text;
    if (r.depositWithheld > 0) text += QStringLiteral(" (Withheld: ") + money(r.depositWithheld) + QStringLiteral(")");
    return text;
}

QCoro::Task<bool> ReservationReceiptBuilder::printReservationReceipt(PosTerminalLocalPrinterSettingOption option,
                                                                     Reservation reservation,
                                                                     std::optional<CcTransactionResponse> transaction,
                                                                     bool useEscPosBuilder)
{
    auto queue = queueNetworkReceipt(
        option.ip, option.beep, useEscPosBuilder, option.ip, QStringLiteral("Reservation"),
        [&](IReceiptBuilder& b) { return _getReservationReceiptImage(b, reservation, transaction); });
    const QString jobId = co_await queue;
    co_return !jobId.isEmpty();
}

QCoro::Task<> ReservationReceiptBuilder::printReservationReceiptUSB(ReceiptContext context,
                                                                    PosTerminalLocalPrinterSettingOption option,
                                                                    Reservation reservation,
                                                                    std::optional<CcTransactionResponse> transaction)
{
    if (option.ip != PrinterPool::usbKey) co_return;
    auto queue = queueSystemReceipt(
        context, option, tillprint::ImageReceiptBuilder::unboundedHeight,
        [](const QString& name) { return QStringLiteral("(") + name + QStringLiteral(")"); },
        QStringLiteral("Reservation Print"),
        [&](IReceiptBuilder& b) { return _getReservationReceiptImage(b, reservation, transaction); });
    co_await queue;
}

QCoro::Task<> ReservationReceiptBuilder::_getReservationReceiptImage(IReceiptBuilder& b, Reservation r,
                                                                     std::optional<CcTransactionResponse> cc)
{
    const auto row = [&](const QString& text) { b.write1(item(text)); };
    row(QStringLiteral("Print Time: ") + timeText(Clock::current().now()));
    b.moveY(10);
    if (r.status == std::optional<QString>(QStringLiteral("cancelled"))) {
        b.write1(item(QStringLiteral("CANCELLED")).setAlignment(Alignment::center).setFontWeight());
        b.write1(item(QStringLiteral("Reason: ") + r.cancelReason.value_or(QString())).setFontWeight());
        b.moveY(10);
    }
    row(QStringLiteral("ID: ") + ReservationDisplayX::shortId(r));
    row(QStringLiteral("Name: ") + r.name.value_or(QString()));
    row(QStringLiteral("Phone: ") + r.customerPhone.value_or(QString()));
    row(QStringLiteral("Email: ") + r.customerEmail.value_or(QString()));
    row(QStringLiteral("Reservation Time: ") + timeText(r.reservationTime));
    if (r.deposit > 0) row(QStringLiteral("Deposit: ") + _getDepositDetails(r));
    row(QStringLiteral("Remarks:"));
    if (present(r.note)) b.write1(item(*r.note).setOffset(0.05));
    b.moveY(10);
    if (cc) {
        b.drawSolidLine();
        cardDetailRows(b, *cc, 10);
        cardRow(b, QStringLiteral("Amount"), money(cc->totalAmount), 10);
    }
    b.drawSolidLine(4, 8);
    row(QStringLiteral("Received By: ") + r.staffName.value_or(QString()) + QStringLiteral(" (") +
        (r.created ? timeText(*r.created) : QString()) + QStringLiteral(")"));
    co_return;
}
