#include "receipt_generator/receipts/closeout_receipt_builder.h"

#include <algorithm>
#include <memory>

#include "extensions/date_time_extension.h"
#include "extensions/double_extension.h"
#include "models/general/closeout/closeout_sections.h"
#include "models/orvo/data/data.h"
#include "receipt_generator/printer_pool.h"
#include "receipt_generator/receipts/receipt_text.h"
#include "services/orvo/store_snapshot_provider.h"
#include "tillprint/builder/esc_receipt_builder.h"
#include "tillprint/builder/image_receipt_builder.h"
#include "utils/log_service.h"

using namespace receipts;
using tillprint::IReceiptBuilder;
using S = CloseOutSection;

namespace {

const QString kKind = QStringLiteral("Close Out");

// An item of the report: a size and nothing else set.
ReceiptLine cell(const QString& text, int size = 8)
{
    ReceiptLine line(text);
    line.setFontSize(size);
    return line;
}
ReceiptLine right(const QString& text, int size = 8)
{
    return cell(text, size).setAlignment(Alignment::right);
}
ReceiptLine placed(const QString& text, double offset, double width, Alignment alignment = Alignment::left)
{
    ReceiptLine line = cell(text).setOffset(offset).setWidth(width);
    if (alignment != Alignment::left) line.setAlignment(alignment);
    return line;
}

// Plain money has neither currency symbol nor sign, as the report has always printed it.
QString plain(double value)
{
    return DoubleExtension::toMoneyNoCurrency(value);
}
QString bracketed(double value)
{
    return inBrackets(money(value));
}
QString counted(const QString& label, int count)
{
    return label + QStringLiteral(" (") + QString::number(count) + QStringLiteral(")");
}
QString totalOf(int count)
{
    return counted(QStringLiteral("Total"), count);
}

// The one-call row forms hand back the builder's own step (their items are made before it
// starts), so a report of many rows costs no coroutine of its own per row.
QCoro::Task<int> title(IReceiptBuilder& b, const QString& text)
{
    b.moveY(32);
    return b.write1(cell(text, 14).setAlignment(Alignment::center).setFontWeight());
}
QCoro::Task<int> row(IReceiptBuilder& b, const QString& label, const QString& value)
{
    return b.write2(cell(label), right(value));
}
// Report rows of the amounts above zero, in order.
QCoro::Task<> positiveRows(IReceiptBuilder& b, QList<std::pair<const char*, double>> amounts)
{
    for (const auto& amount : amounts)
        if (amount.second > 0) RECEIPT_AWAIT(row(b, QString::fromLatin1(amount.first), money(amount.second)));
}
QCoro::Task<int> boldRow(IReceiptBuilder& b, const QString& label, const QString& value)
{
    return b.write2(cell(label, 10).setFontWeight(), right(value, 10).setFontWeight());
}
QCoro::Task<int> boldLine(IReceiptBuilder& b, const QString& text, int size = 8)
{
    return b.write1(cell(text, size).setFontWeight());
}
QCoro::Task<int> heading(IReceiptBuilder& b, const QString& name, int count)
{
    return boldLine(b, counted(name, count));
}
QCoro::Task<> rule(IReceiptBuilder& b)
{
    return b.drawSolidLine(4, 2);
}
QCoro::Task<int> five(IReceiptBuilder& b, const QString& a, const QString& c2, const QString& c3, const QString& c4,
                      const QString& c5)
{
    return CloseoutReceiptBuilder::_fiveColumns(b, {a, c2, c3, c4, c5});
}

QString dateText(const DateTime& t)
{
    return DateTimeExtension::format(t, QStringLiteral("MM/dd/yyyy hh:mm a"));
}

// An order-summary block: heads, the entries and a rule when broken down, then the block's
// total row. `fourth` picks the fourth column of a row (delivery fee or service charge).
template <class Fourth>
QCoro::Task<> orderBlock(IReceiptBuilder& b, const OrderSummary& e, QString fourthHead, bool brokenDown,
                         Fourth fourth)
{
    RECEIPT_AWAIT(title(b, closeOutOrderSummaryHeading(e)));
    RECEIPT_AWAIT(five(b, QStringLiteral("Sub"), QStringLiteral("Tax"), QStringLiteral("Tips"), fourthHead,
                       QStringLiteral("Total")));
    RECEIPT_AWAIT(rule(b));
    if (brokenDown) {
        for (const OrderSummaryDetail& d : e.details) {
            RECEIPT_AWAIT(heading(b, d.name, d.count));
            RECEIPT_AWAIT(five(b, plain(d.subtotal), plain(d.tax), plain(d.tips), plain(fourth(d)), money(d.total)));
        }
        RECEIPT_AWAIT(rule(b));
    }
    RECEIPT_AWAIT(boldLine(b, totalOf(e.count)));
    RECEIPT_AWAIT(five(b, plain(e.subtotal), plain(e.tax), plain(e.tips), plain(fourth(e)), money(e.total)));
}

// The account and other-payments blocks.
QCoro::Task<> paymentBlock(IReceiptBuilder& b, QString name, const OrderSummary& s)
{
    RECEIPT_AWAIT(title(b, name));
    RECEIPT_AWAIT(five(b, QStringLiteral("Sub"), QStringLiteral("Tax"), QStringLiteral("Tips"), QStringLiteral("Delivery"),
                       QStringLiteral("Total")));
    RECEIPT_AWAIT(rule(b));
    for (const OrderSummaryDetail& d : s.details) {
        RECEIPT_AWAIT(heading(b, d.name, d.count));
        RECEIPT_AWAIT(five(b, plain(d.subtotal), plain(d.tax), plain(d.tips), plain(d.deliveryFee), money(d.total)));
    }
    if (!s.details.isEmpty()) RECEIPT_AWAIT(rule(b));
    RECEIPT_AWAIT(boldLine(b, totalOf(s.count)));
    RECEIPT_AWAIT(five(b, plain(s.subtotal), plain(s.tax), plain(s.tips), plain(s.deliveryFee), money(s.total)));
}

QCoro::Task<> cardDetails(IReceiptBuilder& b, const QList<CreditCardPaymentSummaryDetail>& details)
{
    for (const CreditCardPaymentSummaryDetail& d : details) {
        RECEIPT_AWAIT(heading(b, d.name, d.count));
        RECEIPT_AWAIT(five(b, plain(d.amount), plain(d.tax), plain(d.tips), plain(d.fees), money(d.total)));
    }
}

QCoro::Task<> purchaseBlock(IReceiptBuilder& b, QString name, const CardOrderSummary& s)
{
    RECEIPT_AWAIT(title(b, name));
    for (const TotalSummary& e : s.details) RECEIPT_AWAIT(row(b, counted(e.name, e.count), money(e.total)));
    RECEIPT_AWAIT(rule(b));
    RECEIPT_AWAIT(b.write2(cell(totalOf(s.count)).setFontWeight(), right(money(s.total))));
    RECEIPT_AWAIT(row(b, counted(QStringLiteral("Voided"), s.voidedCount), money(s.voidedTotal)));
}

QCoro::Task<> foodBlock(IReceiptBuilder& b, QString name, const FoodSales& s)
{
    RECEIPT_AWAIT(title(b, name));
    RECEIPT_AWAIT(row(b, QStringLiteral("Categories"), QStringLiteral("Net")));
    RECEIPT_AWAIT(rule(b));
    for (const FoodSaleDetail& d : s.details) RECEIPT_AWAIT(row(b, counted(d.name, d.count), money(d.subtotal)));
    RECEIPT_AWAIT(rule(b));
    RECEIPT_AWAIT(row(b, QString::number(s.count), money(s.subtotal)));
}

// A list of named amounts with their total: the card tips and the tax block.
QCoro::Task<> basicRows(IReceiptBuilder& b, const QList<BasicSummary>& details, int count, double total)
{
    for (const BasicSummary& d : details) RECEIPT_AWAIT(row(b, counted(d.name, d.count), money(d.amount)));
    RECEIPT_AWAIT(rule(b));
    RECEIPT_AWAIT(row(b, totalOf(count), money(total)));
}

QCoro::Task<> retiredBlock(IReceiptBuilder& b, QString name, QString firstHead,
                           const QList<RetiredSummary>& list, bool commentInLastFifth)
{
    RECEIPT_AWAIT(title(b, name));
    RECEIPT_AWAIT(b.write5(cell(firstHead), placed(QStringLiteral("Void By"), 0.2, 0.2),
                           placed(QStringLiteral("Approved"), 0.4, 0.2),
                           placed(QStringLiteral("Amount"), 0.6, 0.2, Alignment::right),
                           right(QStringLiteral("Comment"))));
    RECEIPT_AWAIT(rule(b));
    for (const RetiredSummary& r : list)
        RECEIPT_AWAIT(b.write5(cell(r.seq), placed(r.name, 0.2, 0.2), placed(r.name2, 0.4, 0.2),
                               placed(money(r.amount), 0.6, 0.2, Alignment::right),
                               commentInLastFifth ? placed(r.comment, 0.8, 0.2, Alignment::right) : right(r.comment)));
}

QCoro::Task<> cakeBlock(IReceiptBuilder& b, QString name, const CakeSummary& s)
{
    b.moveY(32);
    RECEIPT_AWAIT(boldLine(b, name));
    RECEIPT_AWAIT(b.write4(cell(QStringLiteral("Seq#")), placed(QStringLiteral("Item"), 0.2, 0.4),
                           placed(QStringLiteral("Total"), 0.6, 0.2, Alignment::right), right(QStringLiteral("Deposit"))));
    RECEIPT_AWAIT(rule(b));
    for (const CakeDetail& d : s.details)
        RECEIPT_AWAIT(b.write4(cell(QString::number(d.orderNum)), placed(d.item, 0.2, 0.4),
                               placed(money(d.amount), 0.6, 0.2, Alignment::right), right(money(d.deposit))));
}

QString printerName(const Printer& printer)
{
    return printer.name.value_or(QString());
}

}  // namespace

const CloseOutReportSetting* CloseoutReceiptBuilder::formatFor(const Data& data, const Printer& printer)
{
    const VirtualReceipt* bundle = bundleOf(data, printer);
    return bundle ? formatById(data.closeOutReportSetting, bundle->closeOutReportID) : nullptr;
}

QCoro::Task<int> CloseoutReceiptBuilder::_fiveColumns(IReceiptBuilder& b, QStringList cells, int size)
{
    while (cells.size() < 5) cells << QString();
    return b.write5(right(cells[0], size).setWidth(0.2), right(cells[1], size).setWidth(0.4),
                    right(cells[2], size).setWidth(0.6), right(cells[3], size).setWidth(0.8), right(cells[4], size));
}

QCoro::Task<QString> CloseoutReceiptBuilder::printCloseout(QString address, Printer printer, Closeout closeout,
                                                           bool useEscPosBuilder)
{
    const StoreSnapshotPtr snapshot = currentStoreSnapshot();
    const CloseOutReportSetting* format = formatFor(requireData(requireStore(snapshot)), printer);
    if (!format) {
        const QString text = QStringLiteral("[CloseoutReceipt - ") + printerName(printer) + QStringLiteral("] No Report Printer");
        LogService::info(text);
        co_return text;
    }
    std::unique_ptr<IReceiptBuilder> builder;
    if (useEscPosBuilder)
        builder = std::make_unique<tillprint::EscReceiptBuilder>();
    else
        builder = std::make_unique<tillprint::ImageReceiptBuilder>();
    RECEIPT_AWAIT(_getCloseoutImage(*builder, *format, closeout));
    auto built = builder->build();
    const tillprint::ReceiptBuffer buffer = co_await built;
    PrinterPool* pool = PrinterPool::instance();
    const QString jobId = pool ? pool->addPrintJob(address, buffer, 0) : QString();
    logQueued(printerName(printer) + QStringLiteral("(") + address + QStringLiteral(")"), kKind, jobId);
    // A refused job is a failure, never a created one.
    co_return jobId.isEmpty() ? kKind + QStringLiteral(" Print job failed") : QString();
}

QCoro::Task<> CloseoutReceiptBuilder::printCloseoutUSB(PosTerminalLocalPrinterSettingOption option, Closeout closeout)
{
    if (option.ip != PrinterPool::usbKey) co_return;
    const StoreSnapshotPtr snapshot = currentStoreSnapshot();
    const StoreSnapshot& store = requireStore(snapshot);
    const Printer* printer = store.printers().find(option.id);
    if (!printer) co_return;
    const CloseOutReportSetting* format = formatFor(requireData(store), *printer);
    if (!format) co_return;
    tillprint::ImageReceiptBuilder builder(tillprint::ImageReceiptBuilder::unboundedHeight);
    RECEIPT_AWAIT(_getCloseoutImage(builder, *format, closeout));
    auto partsTask = builder.getRawReceiptParts();
    const QList<QByteArray> parts = co_await partsTask;
    for (const QByteArray& part : parts) {
        const QString name = storePrinterName(option.id);
        if (name.isEmpty()) continue;
        PrinterPool* pool = PrinterPool::instance();
        logQueued(QStringLiteral("(") + name + QStringLiteral(")"), kKind, pool ? pool->addUSBPrintJob(name, part) : QString());
    }
}

QCoro::Task<QList<QByteArray>> CloseoutReceiptBuilder::getCloseoutImage(Closeout closeout)
{
    const StoreSnapshotPtr snapshot = currentStoreSnapshot();
    const Data& data = requireData(requireStore(snapshot));
    if (data.closeOutReportSetting.isEmpty()) co_return QList<QByteArray>{};
    tillprint::ImageReceiptBuilder builder;
    RECEIPT_AWAIT(_getCloseoutImage(builder, data.closeOutReportSetting.first(), closeout));
    auto partsTask = builder.getRawReceiptParts();
    co_return co_await partsTask;
}

QCoro::Task<> CloseoutReceiptBuilder::_getCloseoutImage(IReceiptBuilder& b, CloseOutReportSetting s, Closeout c)
{
    if (s.showHeader) {
        if (s.showTimeOfActions) {
            RECEIPT_AWAIT(b.write1(cell(QStringLiteral("From: ") + dateText(c.from) + QStringLiteral(" to ") +
                                        dateText(c.to) + QStringLiteral(" "))));
            RECEIPT_AWAIT(b.write1(cell(QStringLiteral("Print Time: ") + dateText(Clock::current().now()))));
        }
        RECEIPT_AWAIT(b.write1(cell(QStringLiteral("Branch: ") + c.branchName)));
        if (s.branchAddress) RECEIPT_AWAIT(b.write1(cell(QStringLiteral("Address: ") + c.branchAddress)));
        if (s.branchPhone) RECEIPT_AWAIT(b.write1(cell(QStringLiteral("Phone: ") + c.branchPhone)));
        RECEIPT_AWAIT(b.write1(cell(QStringLiteral("Terminal: ") + closeOutTerminalText(c))));
        if (!c.staff.isEmpty()) RECEIPT_AWAIT(b.write1(cell(QStringLiteral("Staff: ") + c.staff)));
        RECEIPT_AWAIT(b.write1(cell(QStringLiteral("Printed By: ") + c.closeOutBy)));
    }

    RECEIPT_AWAIT(_getSummary(s, b, c));
    RECEIPT_AWAIT(_getPayment(s, b, c));
    RECEIPT_AWAIT(_getPrepaid(s, b, c));
    RECEIPT_AWAIT(_getFoodSales(s, b, c));
    RECEIPT_AWAIT(_getOrderSummary(s, b, c));
    RECEIPT_AWAIT(_getOtherSummary(s, b, c));

    if (closeOutSectionPrints(s, c, S::SignOff)) {
        b.moveY(20);
        for (const char* label : {"Card $", "Check $", "Cash $", "Over/Short $", "Manager", "Date"}) {
            RECEIPT_AWAIT(b.write1(cell(QString::fromLatin1(label))));
            RECEIPT_AWAIT(b.drawSolidLine(5, 2));
        }
    }
}

QCoro::Task<> CloseoutReceiptBuilder::_getSummary(const CloseOutReportSetting& s, IReceiptBuilder& b, const Closeout& c)
{
    if (!closeOutSectionPrints(s, c, S::Totals)) co_return;
    const CloseOutSummary& t = c.closeOutSummary;
    RECEIPT_AWAIT(title(b, closeOutTitle(c)));

    if (t.grossSales != t.netSales) {
        RECEIPT_AWAIT(boldRow(b, QStringLiteral("Gross Sales"), money(t.grossSales)));
        if (t.discount > 0) RECEIPT_AWAIT(row(b, QStringLiteral("Discount"), bracketed(t.discount)));
        if (t.Return > 0) RECEIPT_AWAIT(row(b, QStringLiteral("Returns"), bracketed(t.Return)));
        RECEIPT_AWAIT(b.drawDashedLine());
    }
    if (t.netSales > 0) RECEIPT_AWAIT(boldRow(b, QStringLiteral("Net Sales"), money(t.netSales)));
    RECEIPT_AWAIT(positiveRows(b, {{"Tax", t.tax},
                                   {"Service Charge", t.serviceCharge},
                                   {"Tips", t.tips},
                                   {"Delivery Fee", t.deliveryFee},
                                   {"Credit Card Fees", t.creditCardFees}}));
    if (t.totalSales > 0) {
        RECEIPT_AWAIT(b.drawDashedLine());
        RECEIPT_AWAIT(boldRow(b, QStringLiteral("Total"), money(t.totalSales)));
    }
    RECEIPT_AWAIT(positiveRows(b, {{"Gift card sale", t.giftCardSales},
                                   {"Certificate sale", t.certificateSales},
                                   {"Membership reload", t.membershipSales}}));
    if (t.refund > 0) RECEIPT_AWAIT(row(b, QStringLiteral("Refund"), bracketed(t.refund)));
    if (t.payout > 0) RECEIPT_AWAIT(row(b, QStringLiteral("Payout"), bracketed(t.payout)));
    if (t.total != t.totalSales) {
        RECEIPT_AWAIT(b.drawDashedLine());
        RECEIPT_AWAIT(boldRow(b, QStringLiteral("Grand Total"), money(t.total)));
    }

    if (!closeOutSectionPrints(s, c, S::OrderTypeSales)) co_return;
    const OrderSummary& o = t.orderTypeSales;
    RECEIPT_AWAIT(title(b, QStringLiteral("Total ") + money(t.totalSales)));
    RECEIPT_AWAIT(five(b, QStringLiteral("Sub"), QStringLiteral("Tax"), QStringLiteral("Tip"), QStringLiteral("Service"),
                       QStringLiteral("Total")));
    RECEIPT_AWAIT(rule(b));
    for (const OrderSummaryDetail& d : o.details) {
        RECEIPT_AWAIT(heading(b, d.name, d.count));
        RECEIPT_AWAIT(five(b, plain(d.subtotal), plain(d.tax), plain(d.tips), plain(d.serviceCharge), money(d.total)));
    }
    RECEIPT_AWAIT(rule(b));
    RECEIPT_AWAIT(b.write4(right(plain(o.subtotal)).setWidth(0.2), right(plain(o.tax)).setWidth(0.4),
                           right(plain(o.tips)).setWidth(0.6), right(plain(o.serviceCharge)).setWidth(0.8)));
    // The gate is the summary's own delivery fee; the amount is the breakdown's.
    if (t.deliveryFee > 0) RECEIPT_AWAIT(row(b, QStringLiteral("Delivery Fee"), money(o.deliveryFee)));
    RECEIPT_AWAIT(boldRow(b, totalOf(o.count), money(o.total)));
    if (s.sales) {
        RECEIPT_AWAIT(b.drawDashedLine());
        RECEIPT_AWAIT(boldLine(b,
                               QStringLiteral("Sale: ") + plain(t.salesAtBottom) +
                                   QStringLiteral(" (Total - Tip - Delivery Fee - Service Charge)"),
                               10));
    }
}

QCoro::Task<> CloseoutReceiptBuilder::_getPayment(const CloseOutReportSetting& s, IReceiptBuilder& b, const Closeout& c)
{
    if (!closeOutSectionPrints(s, c, S::PaymentSummary)) co_return;
    RECEIPT_AWAIT(title(b, QStringLiteral("Payment Summary")));

    if (closeOutSectionPrints(s, c, S::Cash)) {
        const CashPaymentSummary& k = c.cashPaymentSummary;
        RECEIPT_AWAIT(title(b, counted(QStringLiteral("Cash"), k.count)));
        RECEIPT_AWAIT(row(b, QStringLiteral("Total Cash In"), money(k.cashIn)));
        RECEIPT_AWAIT(row(b, QStringLiteral("Cash Tip"), bracketed(k.tips)));
        if (k.deliveryFee > 0) RECEIPT_AWAIT(row(b, QStringLiteral("Delivery Fee"), bracketed(k.deliveryFee)));
        RECEIPT_AWAIT(rule(b));
        RECEIPT_AWAIT(boldRow(b, QStringLiteral("Cash Sale"), money(k.sale)));
        RECEIPT_AWAIT(row(b, QStringLiteral("Cash Pay Out"), money(k.payout)));
        RECEIPT_AWAIT(positiveRows(
            b, {{"Gift Card Cash", k.giftCardCash}, {"Certificate Cash", k.certificateCash}, {"Membership Cash", k.memberCash}}));
        RECEIPT_AWAIT(rule(b));
        RECEIPT_AWAIT(boldRow(b, QStringLiteral("Cash Remain"), money(k.cashRemain)));
        RECEIPT_AWAIT(row(b, QStringLiteral("Cash Tax"), money(k.tax)));
        RECEIPT_AWAIT(row(b, QStringLiteral("Cash Service Charge"), money(k.serviceCharge)));
    }

    if (closeOutSectionPrints(s, c, S::CreditCard)) {
        const CreditCardPaymentSummary& k = c.creditCardPaymentSummary;
        RECEIPT_AWAIT(title(b, QStringLiteral("Credit Card")));
        RECEIPT_AWAIT(five(b, QStringLiteral("Sub"), QStringLiteral("Tax"), QStringLiteral("Tips"), QStringLiteral("Fees"),
                           QStringLiteral("Total")));
        RECEIPT_AWAIT(rule(b));
        RECEIPT_AWAIT(cardDetails(b, k.details));
        if (!k.details.isEmpty()) RECEIPT_AWAIT(rule(b));
        RECEIPT_AWAIT(boldLine(b, totalOf(k.count)));
        RECEIPT_AWAIT(five(b, money(k.amount), money(k.tax), money(k.tips), money(k.creditCardFees), money(k.totalAmt)));
        RECEIPT_AWAIT(rule(b));
        if (k.deliveryFee > 0) RECEIPT_AWAIT(row(b, QStringLiteral("Delivery Fee"), bracketed(k.deliveryFee)));
        if (s.creditCardSale) {
            RECEIPT_AWAIT(boldLine(b, QStringLiteral("Sale: ") + money(k.creditCardSale) +
                                          QStringLiteral(" (Total - Tip - Credit Card Fees)")));
            RECEIPT_AWAIT(b.drawDashedLine());
        }
        RECEIPT_AWAIT(row(b, QStringLiteral("Total"), money(k.totalAmt)));
        RECEIPT_AWAIT(row(b, QStringLiteral("Gift CC"), money(k.giftCardCC)));
        RECEIPT_AWAIT(row(b, QStringLiteral("CC Return"), money(k.totalRefund)));
        if (s.creditCardBank)
            RECEIPT_AWAIT(b.write2(cell(QStringLiteral("CC in the Bank")).setFontWeight(), right(money(k.totalCC)).setFontWeight()));
        if (!k.onlineDetails.isEmpty()) {
            RECEIPT_AWAIT(b.drawDashedLine());
            RECEIPT_AWAIT(cardDetails(b, k.onlineDetails));
        }
    }

    if (closeOutSectionPrints(s, c, S::Account)) RECEIPT_AWAIT(paymentBlock(b, QStringLiteral("Account"), c.customPaymentSummary));
    if (closeOutSectionPrints(s, c, S::OtherPayments))
        RECEIPT_AWAIT(paymentBlock(b, QStringLiteral("Other Payments"), c.otherPaymentSummary));
}

QCoro::Task<> CloseoutReceiptBuilder::_getPrepaid(const CloseOutReportSetting& s, IReceiptBuilder& b, const Closeout& c)
{
    if (!closeOutSectionPrints(s, c, S::Purchases)) co_return;
    if (closeOutSectionPrints(s, c, S::GiftCardSales))
        RECEIPT_AWAIT(purchaseBlock(b, QStringLiteral("Gift Card Sales"), c.giftCardPurchaseSummary));
    if (closeOutSectionPrints(s, c, S::CertificateSales))
        RECEIPT_AWAIT(purchaseBlock(b, QStringLiteral("Certificate Sales"), c.certificatePurchaseSummary));
    if (closeOutSectionPrints(s, c, S::MembershipReloads))
        RECEIPT_AWAIT(purchaseBlock(b, QStringLiteral("Membership Reloads"), c.membershipPurchaseSummary));
}

QCoro::Task<> CloseoutReceiptBuilder::_getFoodSales(const CloseOutReportSetting& s, IReceiptBuilder& b, const Closeout& c)
{
    if (!closeOutSectionPrints(s, c, S::SalesSummary)) co_return;
    if (closeOutSectionPrints(s, c, S::FoodSales)) RECEIPT_AWAIT(foodBlock(b, QStringLiteral("Food Sales"), c.foodSales));
    if (closeOutSectionPrints(s, c, S::SalesCategory))
        RECEIPT_AWAIT(foodBlock(b, QStringLiteral("Sales Category"), c.salesCategory));
    if (closeOutSectionPrints(s, c, S::Surcharge)) {
        const PaymentSummary& k = c.surchargeSummary;
        RECEIPT_AWAIT(title(b, QStringLiteral("Surcharge")));
        RECEIPT_AWAIT(row(b, QStringLiteral("Type"), QStringLiteral("Total")));
        RECEIPT_AWAIT(rule(b));
        for (const BasicSummary& d : k.details) RECEIPT_AWAIT(row(b, counted(d.name, d.count), money(d.amount)));
        RECEIPT_AWAIT(rule(b));
        RECEIPT_AWAIT(row(b, QStringLiteral("Total ") + QString::number(k.count), money(k.total)));
    }
}

QCoro::Task<> CloseoutReceiptBuilder::_getOrderSummary(const CloseOutReportSetting& s, IReceiptBuilder& b,
                                                       const Closeout& c)
{
    if (closeOutSectionPrints(s, c, S::OrderSummary)) {
        RECEIPT_AWAIT(title(b, QStringLiteral("Order Summary")));
        for (const OrderSummary& e : c.orderSummaries) {
            if (!closeOutOrderSummaryEntryPrints(s, e)) continue;
            const bool delivery = e.name == QLatin1String("delivery");
            RECEIPT_AWAIT(orderBlock(b, e, delivery ? QStringLiteral("Delivery") : QStringLiteral("Service"),
                                     closeOutOrderSummaryEntryShowsLines(s, e), [delivery](const auto& x) {
                                         return delivery ? x.deliveryFee : x.serviceCharge;
                                     }));
        }
    }
    if (closeOutSectionPrints(s, c, S::OrderChannelSummary)) {
        RECEIPT_AWAIT(title(b, QStringLiteral("Order Channel Summary")));
        for (const OrderSummary& e : c.originSummaries)
            RECEIPT_AWAIT(orderBlock(b, e, QStringLiteral("Delivery"), true,
                                     [](const auto& x) { return x.deliveryFee; }));
    }
}

QCoro::Task<> CloseoutReceiptBuilder::_getOtherSummary(const CloseOutReportSetting& s, IReceiptBuilder& b,
                                                       const Closeout& c)
{
    const auto prints = [&](CloseOutSection section) { return closeOutSectionPrints(s, c, section); };

    if (prints(S::DeletedDish)) {
        RECEIPT_AWAIT(title(b, QStringLiteral("Deleted Dish")));
        RECEIPT_AWAIT(b.write4(cell(QStringLiteral("Seq#")), placed(QStringLiteral("Deleted By"), 0.2, 0.2),
                               placed(QStringLiteral("Dish"), 0.4, 0.3), right(QStringLiteral("Comment"))));
        RECEIPT_AWAIT(rule(b));
        for (const RetiredSummary& r : c.deletedDishes)
            RECEIPT_AWAIT(b.write4(cell(r.seq), placed(r.name, 0.2, 0.2), placed(r.name2, 0.4, 0.3),
                                   placed(r.comment, 0.7, 0.3, Alignment::right)));
    }

    if (prints(S::Discount)) {
        RECEIPT_AWAIT(title(b, QStringLiteral("Discount")));
        RECEIPT_AWAIT(b.write4(cell(QStringLiteral("Seq#")), placed(QStringLiteral("Type"), 0.2, 0.3),
                               placed(QStringLiteral("Subtotal"), 0.5, 0.25), right(QStringLiteral("Discount"))));
        RECEIPT_AWAIT(rule(b));
        for (const DiscountDetail& d : c.discountSummary)
            RECEIPT_AWAIT(b.write4(cell(d.orderNum), placed(d.type, 0.2, 0.4), placed(money(d.subtotal), 0.5, 0.25),
                                   right(money(d.discount))));
    }

    if (prints(S::UnpaidOrder)) {
        const UnpaidSummary& u = c.unpaidOrder;
        RECEIPT_AWAIT(title(b, QStringLiteral("Unpaid Order")));
        RECEIPT_AWAIT(b.write4(cell(QStringLiteral("Seq#")), placed(QStringLiteral("Server"), 0.2, 0.3),
                               placed(QStringLiteral("Total"), 0.5, 0.25, Alignment::right), right(QStringLiteral("Unpaid"))));
        RECEIPT_AWAIT(rule(b));
        for (const UnpaidSummaryDetail& d : u.details)
            RECEIPT_AWAIT(b.write4(cell(d.seq), placed(d.name, 0.2, 0.3), placed(money(d.total), 0.5, 0.25, Alignment::right),
                                   right(money(d.unpaid))));
        RECEIPT_AWAIT(rule(b));
        RECEIPT_AWAIT(b.write2(placed(money(u.total), 0.5, 0.25, Alignment::right), right(money(u.unpaid))));
    }

    if (prints(S::VoidOrder)) RECEIPT_AWAIT(retiredBlock(b, QStringLiteral("Void Order"), QStringLiteral("Seq#"), c.voidOrders, true));
    if (prints(S::VoidCardOrder))
        RECEIPT_AWAIT(retiredBlock(b, QStringLiteral("Void Card Order"), QStringLiteral("Time"), c.voidCardOrders, false));

    if (prints(S::CombinedOrder)) {
        RECEIPT_AWAIT(title(b, QStringLiteral("Combined Order")));
        RECEIPT_AWAIT(b.write4(cell(QStringLiteral("Seq#")), placed(QStringLiteral("Combined By"), 0.2, 0.3),
                               placed(QStringLiteral("Authorized"), 0.5, 0.5), right(QStringLiteral("Amount"))));
        RECEIPT_AWAIT(rule(b));
        for (const RetiredSummary& r : c.combinedOrders)
            RECEIPT_AWAIT(b.write4(cell(r.seq), placed(r.name, 0.2, 0.3), placed(r.name2, 0.5, 0.5), right(money(r.amount))));
    }

    if (prints(S::PayOut)) {
        RECEIPT_AWAIT(title(b, QStringLiteral("Pay Out")));
        RECEIPT_AWAIT(b.write4(cell(QStringLiteral("Server")), placed(QStringLiteral("Type"), 0.25, 0.25),
                               placed(QStringLiteral("Amount"), 0.5, 0.25, Alignment::right),
                               placed(QStringLiteral("Description"), 0.75, 0.25)));
        RECEIPT_AWAIT(rule(b));
        for (const PayoutSummaryDetail& p : c.payoutSummary)
            RECEIPT_AWAIT(b.write4(cell(p.staff), placed(p.name, 0.25, 0.25), placed(money(p.amount), 0.5, 0.25, Alignment::right),
                                   placed(p.description, 0.75, 0.25)));
    }
    if (prints(S::VoidPayOut)) {
        RECEIPT_AWAIT(title(b, QStringLiteral("Void Pay Out")));
        RECEIPT_AWAIT(b.write4(cell(QStringLiteral("Server")), placed(QStringLiteral("Type"), 0.25, 0.25),
                               placed(QStringLiteral("Void By"), 0.5, 0.25), right(QStringLiteral("Amount"))));
        RECEIPT_AWAIT(rule(b));
        for (const VoidPayoutSummaryDetail& p : c.voidPayoutSummary)
            RECEIPT_AWAIT(b.write4(cell(p.staff), placed(p.category, 0.25, 0.25), placed(p.deletedBy, 0.5, 0.25),
                                   right(money(p.Amount))));
    }

    if (prints(S::TipsAndCharges)) {
        const TipsSummary& t = c.tipsSummary;
        RECEIPT_AWAIT(title(b, QStringLiteral("Tips & Charges")));
        const auto tipsRow = [&b](const QString& name, const QString& sales, const QString& tips, const QString& service,
                                  const QString& delivery) {
            return b.write5(cell(name), right(sales).setWidth(0.4), right(tips).setWidth(0.6),
                            right(service).setWidth(0.8), right(delivery));
        };
        RECEIPT_AWAIT(tipsRow(QStringLiteral("Name"), QStringLiteral("Sales"), QStringLiteral("Tips"), QStringLiteral("Service"),
                              QStringLiteral("Delivery")));
        RECEIPT_AWAIT(rule(b));
        for (const TipsSummaryDetail& d : t.details)
            RECEIPT_AWAIT(tipsRow(d.name, money(d.total), plain(d.tips), plain(d.serviceCharge), plain(d.deliveryFee)));
        RECEIPT_AWAIT(rule(b));
        RECEIPT_AWAIT(tipsRow(QStringLiteral("Total"), money(t.total), plain(t.tips), plain(t.serviceCharge), plain(t.deliveryFee)));
    }

    if (prints(S::SharedTips)) {
        RECEIPT_AWAIT(title(b, QStringLiteral("Shared Tips")));
        RECEIPT_AWAIT(b.write2(cell(QStringLiteral("Staff")), right(QStringLiteral("Tips"))));
        RECEIPT_AWAIT(rule(b));
        QList<TipsSharingSummary> sorted = c.tipSharingSummaries;
        std::stable_sort(sorted.begin(), sorted.end(),
                         [](const TipsSharingSummary& x, const TipsSharingSummary& y) { return x.staff < y.staff; });
        double adjusted = 0;
        for (const TipsSharingSummary& t : sorted) {
            RECEIPT_AWAIT(b.write2(cell(t.staff).setFontWeight(), right(money(t.originalTips))));
            for (const TipsSharingAdjustments& a : t.adjustments)
                RECEIPT_AWAIT(b.write2(cell(a.staff).setOffset(0.1), right(money(a.tips))));
            RECEIPT_AWAIT(b.write2(cell(QStringLiteral("Adjusted Tips")).setFontWeight(),
                                   right(money(t.adjustedTips)).setFontWeight()));
            adjusted += t.adjustedTips;
        }
        RECEIPT_AWAIT(rule(b));
        RECEIPT_AWAIT(b.write2(cell(QStringLiteral("Total")).setFontWeight(), right(money(adjusted)).setFontWeight()));
    }

    if (prints(S::CreditCardTips)) {
        const CreditCardTipSummary& t = c.creditCardTips;
        RECEIPT_AWAIT(title(b, QStringLiteral("Credit Card Tips")));
        RECEIPT_AWAIT(b.write2(cell(QStringLiteral("Card Type")), right(QStringLiteral("Tips"))));
        RECEIPT_AWAIT(basicRows(b, t.details, t.count, t.total));
        if (t.processingFeePercentage > 0) {
            RECEIPT_AWAIT(row(b, QStringLiteral("CC Processing Fee (") + decimalText(t.processingFeePercentage) +
                                     QStringLiteral("%)"),
                              money(t.processingFee)));
            RECEIPT_AWAIT(rule(b));
            RECEIPT_AWAIT(row(b, QStringLiteral("Net Tips"), money(t.tips)));
        }
    }

    if (prints(S::CelebrationCakesDeposit))
        RECEIPT_AWAIT(cakeBlock(b, QStringLiteral("Celebration Cakes Deposit"), c.cakeSummary));
    if (prints(S::CelebrationCakesPaid)) RECEIPT_AWAIT(cakeBlock(b, QStringLiteral("Celebration Cakes Paid"), c.pickUpCakeSummary));

    if (prints(S::Tax)) {
        RECEIPT_AWAIT(title(b, QStringLiteral("Tax")));
        RECEIPT_AWAIT(basicRows(b, c.taxSummary.details, c.taxSummary.count, c.taxSummary.total));
    }
    if (prints(S::TaxInfo)) {
        const TaxInfo& t = c.taxInfo;
        RECEIPT_AWAIT(title(b, QStringLiteral("Tax Info")));
        RECEIPT_AWAIT(row(b, counted(QStringLiteral("Taxable Items"), t.taxableCount), money(t.taxableAmount)));
        RECEIPT_AWAIT(row(b, counted(QStringLiteral("Non-taxable Items"), t.nonTaxableCount), money(t.nonTaxableAmount)));
    }
    if (prints(S::AverageSales)) {
        const AverageSales& a = c.averageSales;
        RECEIPT_AWAIT(title(b, QStringLiteral("Average Sales")));
        RECEIPT_AWAIT(row(b, counted(QStringLiteral("Per Order"), a.orderCount), money(a.perOrder)));
        RECEIPT_AWAIT(row(b, counted(QStringLiteral("Per Dine-in Guest"), a.dineinCount), money(a.perDinein)));
    }
}
