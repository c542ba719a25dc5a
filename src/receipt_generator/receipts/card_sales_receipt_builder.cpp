/*
 * Prints the receipt of a card order on a network or a system printer. Both entry points look up
 * the printer's receipt format, stop if there is none, and then queue a callback that runs
 * _getSalesReceiptImage. That method draws in a fixed order: header, customer, order lines,
 * payment, card block, footer, with the format's switches deciding on many of the parts. The order
 * type is a plain string that title, description, balance and payment compare with literals, so a
 * new kind has to be considered in all four.
 */
#include "receipt_generator/receipts/card_sales_receipt_builder.h"

#include "extensions/date_time_extension.h"
#include "models/orvo/data/data.h"
#include "receipt_generator/printer_pool.h"
#include "receipt_generator/receipts/receipt_text.h"
#include "receipt_generator/receipts/sales_receipt_builder.h"
#include "tillprint/builder/image_receipt_builder.h"

using namespace receipts;
using tillprint::IReceiptBuilder;

namespace {

const QString kJob = QStringLiteral("Card Order Receipt Print");

bool isVoided(const CardOrder& order)
{
    // voidBy alone marks an order as void; the void reason is printed but never tested.
    return present(order.voidBy);
}

QCoro::Task<> header(IReceiptBuilder& b, const ReceiptContext& context, const SalesReceipt& f, const CardOrder& o)
{
    // Reference parameters are not copied into a coroutine's frame, so the caller must keep them
    // alive until this task ends; _getSalesReceiptImage does so by awaiting it.
    b.moveY(f.headerSpace);
    if (f.showLogo && !context.logo.isEmpty()) {
        auto logoDrawn = b.drawImage(context.logo, Alignment::center, 0.5);
        co_await logoDrawn;
        b.moveY(10);
    }
    // showOrderNumber and orderNumberSize govern the title of the order kind here; no order number
    // is printed.
    if (f.showOrderNumber) centred(b, CardSalesReceiptBuilder::title(o.cardOrderType), f.orderNumberSize, true);
    if (f.showStoreInfo)
        for (const QString& row : context.storeInfoRows()) centred(b, row, f.storeInfoSize, false);
    centred(b, f.headerText, 10, false);
    if (isVoided(o)) {
        b.moveY(10);
        centred(b, QStringLiteral("———Void Order———"), 12, true);
        b.write1(fixedItem(QStringLiteral("Void Reason: ") + o.voidReason.value_or(QString()), 10).setFontWeight());
    }
    b.moveY(30);
    if (f.showCashierInfo) {
        // A time that is switched off or missing becomes an empty cell, so the terminal stays
        // centred and the server stays at the right. Without showCashierInfo the time does not
        // print either.
        const QString time = f.showOrderTime && o.created
                                 ? DateTimeExtension::format(*o.created, QStringLiteral("M/d/yy hh:mm a"))
                                 : QString();
        b.write3(fixedItem(time, f.orderTimeSize),
                 fixedItem(QStringLiteral("T: ") + o.terminal, f.cashierInfoSize).setAlignment(Alignment::center),
                 fixedItem(QStringLiteral("Server: ") + o.createdBy, f.cashierInfoSize).setAlignment(Alignment::right));
    }
    b.drawSolidLine();
}

void orderLine(IReceiptBuilder& b, const SalesReceipt& f, const CardOrder& o, const CardOrderDetail& line)
{
    const int s = f.orderItemSize;
    // A quantity of 1 leaves the first cell blank unless showOneQty is set, while 2 prints as "2".
    // The description starts at 10% of the line and may run to 70%, which leaves the rest for the
    // amount.
    b.write3(fixedItem(line.quantity != 1 || f.showOneQty ? QString::number(line.quantity) : QString(), s),
             fixedItem(CardSalesReceiptBuilder::description(o.cardOrderType, line), s)
                 .setFontWeight()
                 .setOffset(0.1)
                 .setWidth(0.6),
             fixedItem(money(line.subtotalAmount), s).setAlignment(Alignment::right));
}

void payment(IReceiptBuilder& b, const StoreSnapshot& store, const SalesReceipt& f, const CardOrder& o,
             bool printBalance)
{
    amountRow(b, QStringLiteral("Subtotal"), money(o.subtotalAmount), f.subtotalSize);
    amountRow(b, QStringLiteral("Total"), money(o.totalAmount), f.totalAmtSize, true);
    b.drawSolidLine();
    // A void order ends here: subtotal and total stay visible, but payments, change, signature and
    // balance rows are left out.
    if (isVoided(o)) {
        if (f.showPaymentType) centred(b, QStringLiteral("Void"), f.paymentTypeSize, true);
        return;
    }
    const qsizetype payments = o.paymentList.size();
    if (f.showPaymentStatus) {
        const int p = f.paymentStatusSize;
        for (const PaymentDetail& pay : o.paymentList) amountRow(b, pay.getPaymentName(), money(pay.paidAmount), p);
        // The sum row appears from two payments on; with one it would repeat the row above. Change
        // prints even when it is 0.
        if (payments >= 2) amountRow(b, QStringLiteral("Total Paid"), money(o.paidAmount), p, true);
        amountRow(b, QStringLiteral("Change"), money(o.changeAmount), p, true);
    }
    b.moveY(10);
    if (f.showPaymentType) {
        QString word = statusWord(o.orderStatus.status());
        // Two or more payments add "Multi-payment" to the status, one adds its own type, and with
        // none the status stands alone. first() is reached only when the list has an entry.
        if (payments >= 2)
            word += QStringLiteral(" - Multi-payment");
        else if (payments == 1)
            word += QStringLiteral(" - ") + o.paymentList.first().getCapitalizedPaymentType();
        centred(b, word, f.paymentTypeSize, true);
    }
    b.moveY(30);
    const PrinterSetting setting = requireData(store).printerSetting.value_or(PrinterSetting{});
    if (setting.reqGiftCardSignature && o.cardOrderType == QLatin1String("gift card")) {
        centred(b, QStringLiteral("I AGREE TO PAY THE ABOVE TOTAL AMOUNT"), 9, false);
        b.moveY(40);
        b.drawSolidLine();
        centred(b, QStringLiteral("Signature"), 9, false);
        b.moveY(6);
    }
    // balance() returns nothing for a certificate or an unknown kind, so neither can get a row
    // here.
    if (printBalance && o.cardOrderType != QLatin1String("certificate")) {
        for (const CardOrderDetail& line : o.detailsList) {
            const auto row = CardSalesReceiptBuilder::balance(o.cardOrderType, line);
            if (row) amountRow(b, row->first, money(row->second), f.totalAmtSize, true);
        }
    }
    b.drawSolidLine();
}

QCoro::Task<> cardBlock(IReceiptBuilder& b, const CcTransactionResponse& cc, bool isCustomerCC)
{
    b.drawSolidLine();
    cardDetailRows(b, cc, 9);
    b.drawSolidLine();
    // The label stands at the left edge like the other labels of the block.
    cardRow(b, QStringLiteral("Amount"), money(cc.saleAmount));
    // A block is one copy or the other: the customer's gets a caption, the merchant's the
    // signature part. Printing both copies takes two calls.
    if (isCustomerCC) {
        centred(b, QStringLiteral("(Customer Copy)"), 9, false);
    } else {
        auto signed_ = writeMerchantSignature(b, cc.signature, 40);
        co_await signed_;
    }
    b.moveY(6);
}

}  // namespace

// The literals are compared exactly, so "Gift Card" with capitals would count as unknown and get
// the last title.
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

// Works out the balance after this order from the one stored on the line: a gift card at 25 loaded
// with 50 shows 75. A house account is paid down instead: 80 less 30 shows 50, and paying 100
// shows 0, not -20.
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

QCoro::Task<bool> CardSalesReceiptBuilder::printSalesReceipt(
    ReceiptContext context, PosTerminalLocalPrinterSettingOption option, CardOrder cardOrder, bool printBalance,
    bool useEscPosBuilder, std::optional<CcTransactionResponse> ccTransaction, bool isCustomerCC)
{
    const auto target = SalesReceiptBuilder::salesPrinterFor(context, option.id);
    const SalesReceipt* format = target.format;
    // The callback below dereferences the format without a test, so a null one has to stop the
    // call here.
    if (!format) co_return false;
    auto queue = queueNetworkReceipt(
        option.ip, option.beep, useEscPosBuilder, target.label(option.ip), kJob, [&](IReceiptBuilder& b) {
            return _getSalesReceiptImage(b, context, *format, cardOrder, printBalance, ccTransaction, isCustomerCC);
        });
    const QString jobId = co_await queue;
    co_return !jobId.isEmpty();
}

QCoro::Task<> CardSalesReceiptBuilder::printSalesReceiptUSB(ReceiptContext context,
                                                            PosTerminalLocalPrinterSettingOption option,
                                                            CardOrder cardOrder, bool printBalance,
                                                            std::optional<CcTransactionResponse> ccTransaction,
                                                            bool isCustomerCC)
{
    if (option.ip != PrinterPool::usbKey) co_return;
    const auto target = SalesReceiptBuilder::salesPrinterFor(context, option.id);
    const SalesReceipt* format = target.format;
    if (!format) co_return;
    // The label callback ignores the name it is offered and uses the target's own label, as the
    // network path does.
    auto queue = queueSystemReceipt(
        context, option, tillprint::ImageReceiptBuilder::unboundedHeight,
        [&](const QString&) { return target.label(option.ip); }, kJob,
        [&](IReceiptBuilder& b) {
            return _getSalesReceiptImage(b, context, *format, cardOrder, printBalance, ccTransaction, isCustomerCC);
        });
    co_await queue;
}

QCoro::Task<> CardSalesReceiptBuilder::_getSalesReceiptImage(IReceiptBuilder& b, ReceiptContext context, SalesReceipt f,
                                                             CardOrder o, bool printBalance,
                                                             std::optional<CcTransactionResponse> cc, bool isCustomerCC)
{
    // Context, format and order are by-value parameters, so they stay in this frame across the
    // awaits below, where header and cardBlock read them by reference.
    const StoreSnapshot& store = context.store();
    if (f.showHeader) {
        auto heading = header(b, context, f, o);
        co_await heading;
    }

    // The phone prints only under a name; an order with a phone but no name gets neither row nor
    // rule.
    if (present(o.customerName)) {
        b.write1(fixedItem(QStringLiteral("Name: ") + *o.customerName, f.orderItemSize));
        if (present(o.customerPhone))
            b.write1(fixedItem(QStringLiteral("Phone: ") + *o.customerPhone, f.orderItemSize));
        b.drawSolidLine();
    }

    if (f.showOrder) {
        for (qsizetype i = 0; i < o.detailsList.size(); ++i) {
            orderLine(b, f, o, o.detailsList[i]);
            // Dividers go between lines only: three lines get two, since the rule after the loop
            // closes the last one.
            if (f.dividedLine && i + 1 < o.detailsList.size()) b.drawSolidLine(4, 2);
        }
        b.drawSolidLine();
    }

    // This switch also covers the signature and balance rows, because payment draws them, but not
    // the card block below.
    if (f.showPaymentInfo) payment(b, store, f, o, printBalance);

    const PrinterSetting setting = requireData(store).printerSetting.value_or(PrinterSetting{});
    // The block needs both the store setting and a transaction; whether the order is void plays no
    // part.
    if (setting.ccInSalesReceipt && cc) {
        auto cards = cardBlock(b, *cc, isCustomerCC);
        co_await cards;
    }

    centred(b, f.footerText, f.footerTextSize, false);
    b.moveY(f.footerSpace);
}
