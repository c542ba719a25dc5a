#include "receipt_generator/receipts/card_sales_receipt_builder.h"

#include "extensions/date_time_extension.h"
#include "models/orvo/data/data.h"
#include "receipt_generator/printer_pool.h"
#include "receipt_generator/receipts/receipt_text.h"
#include "receipt_generator/receipts/sales_receipt_builder.h"
#include "services/orvo/data_service.h"
#include "services/orvo/store_snapshot_provider.h"
#include "tillprint/builder/image_receipt_builder.h"

using namespace receipts;
using tillprint::IReceiptBuilder;

namespace {

const QString kJob = QStringLiteral("Card Order Receipt Print");

bool isVoided(const CardOrder& order)
{
    return present(order.voidBy);
}

QCoro::Task<> header(IReceiptBuilder& b, const SalesReceipt& f, const CardOrder& o)
{
    b.moveY(f.headerSpace);
    const QString logo = DataService::companyLogoBase64();
    if (f.showLogo && !logo.isEmpty()) {
        RECEIPT_AWAIT(b.drawImage(logo, Alignment::center, 0.5));
        b.moveY(10);
    }
    if (f.showOrderNumber)
        RECEIPT_AWAIT(centred(b, CardSalesReceiptBuilder::title(o.cardOrderType), f.orderNumberSize, true));
    if (f.showStoreInfo)
        for (const QString& row : storeInfoRows()) RECEIPT_AWAIT(centred(b, row, f.storeInfoSize, false));
    RECEIPT_AWAIT(centred(b, f.headerText, 10, false));
    if (isVoided(o)) {
        b.moveY(10);
        RECEIPT_AWAIT(centred(b, QStringLiteral("———Void Order———"), 12, true));
        RECEIPT_AWAIT(b.write1(fixedItem(QStringLiteral("Void Reason: ") + o.voidReason.value_or(QString()), 10).setFontWeight()));
    }
    b.moveY(30);
    if (f.showCashierInfo) {
        const QString time = f.showOrderTime && o.created
                                 ? DateTimeExtension::format(*o.created, QStringLiteral("M/d/yy hh:mm a"))
                                 : QString();
        RECEIPT_AWAIT(b.write3(
            fixedItem(time, f.orderTimeSize),
            fixedItem(QStringLiteral("T: ") + o.terminal, f.cashierInfoSize).setAlignment(Alignment::center),
            fixedItem(QStringLiteral("Server: ") + o.createdBy, f.cashierInfoSize).setAlignment(Alignment::right)));
    }
    RECEIPT_AWAIT(b.drawSolidLine());
}

QCoro::Task<> orderLine(IReceiptBuilder& b, const SalesReceipt& f, const CardOrder& o, const CardOrderDetail& line)
{
    const int s = f.orderItemSize;
    RECEIPT_AWAIT(b.write3(
        fixedItem(line.quantity != 1 || f.showOneQty ? QString::number(line.quantity) : QString(), s),
        fixedItem(CardSalesReceiptBuilder::description(o.cardOrderType, line), s).setFontWeight().setOffset(0.1).setWidth(0.6),
        fixedItem(money(line.subtotalAmount), s).setAlignment(Alignment::right)));
}

QCoro::Task<> payment(IReceiptBuilder& b, const StoreSnapshot& store, const SalesReceipt& f, const CardOrder& o,
                      bool printBalance)
{
    RECEIPT_AWAIT(amountRow(b, QStringLiteral("Subtotal"), money(o.subtotalAmount), f.subtotalSize));
    RECEIPT_AWAIT(amountRow(b, QStringLiteral("Total"), money(o.totalAmount), f.totalAmtSize, true));
    RECEIPT_AWAIT(b.drawSolidLine());
    if (isVoided(o)) {
        if (f.showPaymentType) RECEIPT_AWAIT(centred(b, QStringLiteral("Void"), f.paymentTypeSize, true));
        co_return;
    }
    const qsizetype payments = o.paymentList.size();
    if (f.showPaymentStatus) {
        const int p = f.paymentStatusSize;
        for (const PaymentDetail& pay : o.paymentList)
            RECEIPT_AWAIT(amountRow(b, pay.getPaymentName(), money(pay.paidAmount), p));
        if (payments >= 2) RECEIPT_AWAIT(amountRow(b, QStringLiteral("Total Paid"), money(o.paidAmount), p, true));
        RECEIPT_AWAIT(amountRow(b, QStringLiteral("Change"), money(o.changeAmount), p, true));
    }
    b.moveY(10);
    if (f.showPaymentType) {
        QString word = statusWord(o.orderStatus);
        if (payments >= 2)
            word += QStringLiteral(" - Multi-payment");
        else if (payments == 1)
            word += QStringLiteral(" - ") + o.paymentList.first().getCapitalizedPaymentType();
        RECEIPT_AWAIT(centred(b, word, f.paymentTypeSize, true));
    }
    b.moveY(30);
    const PrinterSetting setting = requireData(store).printerSetting.value_or(PrinterSetting{});
    if (setting.reqGiftCardSignature && o.cardOrderType == QLatin1String("gift card")) {
        RECEIPT_AWAIT(centred(b, QStringLiteral("I AGREE TO PAY THE ABOVE TOTAL AMOUNT"), 9, false));
        b.moveY(40);
        RECEIPT_AWAIT(b.drawSolidLine());
        RECEIPT_AWAIT(centred(b, QStringLiteral("Signature"), 9, false));
        b.moveY(6);
    }
    if (printBalance && o.cardOrderType != QLatin1String("certificate")) {
        for (const CardOrderDetail& line : o.detailsList) {
            const auto row = CardSalesReceiptBuilder::balance(o.cardOrderType, line);
            if (row) RECEIPT_AWAIT(amountRow(b, row->first, money(row->second), f.totalAmtSize, true));
        }
    }
    RECEIPT_AWAIT(b.drawSolidLine());
}

QCoro::Task<> cardBlock(IReceiptBuilder& b, const CcTransactionResponse& cc, bool isCustomerCC)
{
    RECEIPT_AWAIT(b.drawSolidLine());
    RECEIPT_AWAIT(cardDetailRows(b, cc, 9));
    RECEIPT_AWAIT(b.drawSolidLine());
    // The label stands at the left edge like the other labels of the block.
    RECEIPT_AWAIT(cardRow(b, QStringLiteral("Amount"), money(cc.saleAmount)));
    if (isCustomerCC)
        RECEIPT_AWAIT(centred(b, QStringLiteral("(Customer Copy)"), 9, false));
    else
        RECEIPT_AWAIT(writeMerchantSignature(b, cc.signature, 40));
    b.moveY(6);
}

}  // namespace

QString CardSalesReceiptBuilder::title(const QString& type)
{
    if (type == QLatin1String("gift card")) return QStringLiteral("Gift Card");
    if (type == QLatin1String("certificate")) return QStringLiteral("Certificate");
    if (type == QLatin1String("membership")) return QStringLiteral("Membership");
    if (type == QLatin1String("house account")) return QStringLiteral("House Account");
    return QStringLiteral("Rez'i Ruzuvuzid");
}

QString CardSalesReceiptBuilder::description(const QString& type, const CardOrderDetail& line)
{
    if (type == QLatin1String("gift card") || type == QLatin1String("certificate")) return line.displayedCardNumber;
    if (type == QLatin1String("membership")) return QStringLiteral("Membership Reload");
    if (type == QLatin1String("house account")) return QStringLiteral("House Account Pay-off");
    return QStringLiteral("Protection Fee");
}

std::optional<std::pair<QString, double>> CardSalesReceiptBuilder::balance(const QString& type,
                                                                          const CardOrderDetail& line)
{
    if (type == QLatin1String("gift card"))
        return std::pair{line.displayedCardNumber + QStringLiteral(" Balance"), line.cardBalance + line.subtotalAmount};
    if (type == QLatin1String("membership"))
        return std::pair{QStringLiteral("Member Balance"), line.accountBalance + line.subtotalAmount};
    if (type == QLatin1String("house account")) {
        const double left = line.accountBalance - line.subtotalAmount;
        return std::pair{QStringLiteral("House Account Balance"), left < 0 ? 0.0 : left};
    }
    return std::nullopt;
}

QCoro::Task<bool> CardSalesReceiptBuilder::printSalesReceipt(PosTerminalLocalPrinterSettingOption option,
                                                             CardOrder cardOrder, bool printBalance,
                                                             bool useEscPosBuilder,
                                                             std::optional<CcTransactionResponse> ccTransaction,
                                                             bool isCustomerCC)
{
    const auto target = SalesReceiptBuilder::salesPrinterFor(option.id);
    const StoreSnapshot& store = target.store();
    const SalesReceipt* format = target.format;
    if (!format) co_return false;
    auto queue = queueNetworkReceipt(
        option.ip, option.beep, useEscPosBuilder, target.label(option.ip), kJob,
        [&](IReceiptBuilder& b) {
            return _getSalesReceiptImage(b, store, *format, cardOrder, printBalance, ccTransaction, isCustomerCC);
        });
    const QString jobId = co_await queue;
    co_return !jobId.isEmpty();
}

QCoro::Task<> CardSalesReceiptBuilder::printSalesReceiptUSB(PosTerminalLocalPrinterSettingOption option,
                                                            CardOrder cardOrder, bool printBalance,
                                                            std::optional<CcTransactionResponse> ccTransaction,
                                                            bool isCustomerCC)
{
    if (option.ip != PrinterPool::usbKey) co_return;
    const auto target = SalesReceiptBuilder::salesPrinterFor(option.id);
    const StoreSnapshot& store = target.store();
    const SalesReceipt* format = target.format;
    if (!format) co_return;
    auto queue = queueSystemReceipt(
        option, tillprint::ImageReceiptBuilder::unboundedHeight, [&](const QString&) { return target.label(option.ip); },
        kJob,
        [&](IReceiptBuilder& b) {
            return _getSalesReceiptImage(b, store, *format, cardOrder, printBalance, ccTransaction, isCustomerCC);
        });
    co_await queue;
}

QCoro::Task<> CardSalesReceiptBuilder::_getSalesReceiptImage(IReceiptBuilder& b, const StoreSnapshot& store,
                                                             SalesReceipt f, CardOrder o, bool printBalance,
                                                             std::optional<CcTransactionResponse> cc,
                                                             bool isCustomerCC)
{
    if (f.showHeader) RECEIPT_AWAIT(header(b, f, o));

    if (present(o.customerName)) {
        RECEIPT_AWAIT(b.write1(fixedItem(QStringLiteral("Name: ") + *o.customerName, f.orderItemSize)));
        if (present(o.customerPhone))
            RECEIPT_AWAIT(b.write1(fixedItem(QStringLiteral("Phone: ") + *o.customerPhone, f.orderItemSize)));
        RECEIPT_AWAIT(b.drawSolidLine());
    }

    if (f.showOrder) {
        for (qsizetype i = 0; i < o.detailsList.size(); ++i) {
            RECEIPT_AWAIT(orderLine(b, f, o, o.detailsList[i]));
            if (f.dividedLine && i + 1 < o.detailsList.size()) RECEIPT_AWAIT(b.drawSolidLine(4, 2));
        }
        RECEIPT_AWAIT(b.drawSolidLine());
    }

    if (f.showPaymentInfo) RECEIPT_AWAIT(payment(b, store, f, o, printBalance));

    const PrinterSetting setting = requireData(store).printerSetting.value_or(PrinterSetting{});
    if (setting.ccInSalesReceipt && cc) RECEIPT_AWAIT(cardBlock(b, *cc, isCustomerCC));

    RECEIPT_AWAIT(centred(b, f.footerText, f.footerTextSize, false));
    b.moveY(f.footerSpace);
}
