/*
 * Lays out the close-out report of a period and either queues it for printing or returns it as
 * images. The output paths choose a CloseOutReportSetting and a builder and then run
 * _getCloseoutImage, which calls the section methods in the order in which they appear on paper.
 * Printing uses the format assigned to the printer, while the image methods take the first report
 * setting. closeOutSectionPrints decides whether a section appears, and some sections are nested
 * inside others. The figures come ready in the Closeout; apart from the shared-tips sum, no amount
 * is added up here.
 */
#include "receipt_generator/receipts/closeout_receipt_builder.h"

#include <algorithm>
#include <memory>

#include "extensions/date_time_extension.h"
#include "extensions/double_extension.h"
#include "models/general/closeout/closeout_sections.h"
#include "models/orvo/data/data.h"
#include "receipt_generator/printer_pool.h"
#include "receipt_generator/receipts/receipt_text.h"
#include "tillprint/builder/esc_receipt_builder.h"
#include "tillprint/builder/image_receipt_builder.h"
#include "utils/log_service.h"

using namespace receipts;
using tillprint::IReceiptBuilder;
using S = CloseOutSection;

namespace {

// Serves as the kind in the log and as the start of the failure text, so a refused job returns
// "Close Out Print job failed".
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
    // Offset and width are fractions of the line, and the width counts from the offset: 0.6 and
    // 0.2 cover the stretch from 60% to 80%.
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
    // The brackets, not a sign, tell the reader that an amount is taken off, as for discounts,
    // refunds and cash tips.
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

// The row forms return the height of the row written.
int title(IReceiptBuilder& b, const QString& text)
{
    // The gap belongs to the title, so sections need no spacing of their own. When one title
    // directly follows another, as "Payment Summary" and "Cash" do, both gaps are drawn.
    b.moveY(32);
    return b.write1(cell(text, 14).setAlignment(Alignment::center).setFontWeight());
}
int row(IReceiptBuilder& b, const QString& label, const QString& value)
{
    return b.write2(cell(label), right(value));
}
// Report rows of the amounts above zero, in order.
void positiveRows(IReceiptBuilder& b, QList<std::pair<const char*, double>> amounts)
{
    // Zero and negative amounts leave no row. The labels are read as Latin-1, so a literal with
    // other characters would come out wrong.
    for (const auto& amount : amounts)
        if (amount.second > 0) row(b, QString::fromLatin1(amount.first), money(amount.second));
}
int boldRow(IReceiptBuilder& b, const QString& label, const QString& value)
{
    return b.write2(cell(label, 10).setFontWeight(), right(value, 10).setFontWeight());
}
int boldLine(IReceiptBuilder& b, const QString& text, int size = 8)
{
    return b.write1(cell(text, size).setFontWeight());
}
int heading(IReceiptBuilder& b, const QString& name, int count)
{
    return boldLine(b, counted(name, count));
}
void rule(IReceiptBuilder& b)
{
    return b.drawSolidLine(4, 2);
}
int five(IReceiptBuilder& b, const QString& a, const QString& c2, const QString& c3, const QString& c4,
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
void orderBlock(IReceiptBuilder& b, const OrderSummary& e, QString fourthHead, bool brokenDown, Fourth fourth)
{
    title(b, closeOutOrderSummaryHeading(e));
    five(b, QStringLiteral("Sub"), QStringLiteral("Tax"), QStringLiteral("Tips"), fourthHead, QStringLiteral("Total"));
    rule(b);
    if (brokenDown) {
        for (const OrderSummaryDetail& d : e.details) {
            heading(b, d.name, d.count);
            // fourth is applied to a detail here and to the whole summary below, so it has to
            // accept both types; the callers pass generic lambdas for that. The last column uses
            // money, the other four go through plain.
            five(b, plain(d.subtotal), plain(d.tax), plain(d.tips), plain(fourth(d)), money(d.total));
        }
        rule(b);
    }
    boldLine(b, totalOf(e.count));
    five(b, plain(e.subtotal), plain(e.tax), plain(e.tips), plain(fourth(e)), money(e.total));
}

// The account and other-payments blocks.
void paymentBlock(IReceiptBuilder& b, QString name, const OrderSummary& s)
{
    title(b, name);
    five(b, QStringLiteral("Sub"), QStringLiteral("Tax"), QStringLiteral("Tips"), QStringLiteral("Delivery"),
         QStringLiteral("Total"));
    rule(b);
    for (const OrderSummaryDetail& d : s.details) {
        heading(b, d.name, d.count);
        five(b, plain(d.subtotal), plain(d.tax), plain(d.tips), plain(d.deliveryFee), money(d.total));
    }
    // Without details the rule under the heads already stands above the total, and a second one
    // would double it.
    if (!s.details.isEmpty()) rule(b);
    boldLine(b, totalOf(s.count));
    five(b, plain(s.subtotal), plain(s.tax), plain(s.tips), plain(s.deliveryFee), money(s.total));
}

void cardDetails(IReceiptBuilder& b, const QList<CreditCardPaymentSummaryDetail>& details)
{
    // The cells follow the heads that _getPayment writes: Sub, Tax, Tips, Fees, Total. No rule is
    // drawn here, because the two lists that use this function are closed differently.
    for (const CreditCardPaymentSummaryDetail& d : details) {
        heading(b, d.name, d.count);
        five(b, plain(d.amount), plain(d.tax), plain(d.tips), plain(d.fees), money(d.total));
    }
}

void purchaseBlock(IReceiptBuilder& b, QString name, const CardOrderSummary& s)
{
    title(b, name);
    for (const TotalSummary& e : s.details) row(b, counted(e.name, e.count), money(e.total));
    rule(b);
    // The total and the voided figures are separate values of the summary; nothing is subtracted
    // here.
    b.write2(cell(totalOf(s.count)).setFontWeight(), right(money(s.total)));
    row(b, counted(QStringLiteral("Voided"), s.voidedCount), money(s.voidedTotal));
}

void foodBlock(IReceiptBuilder& b, QString name, const FoodSales& s)
{
    title(b, name);
    row(b, QStringLiteral("Categories"), QStringLiteral("Net"));
    rule(b);
    for (const FoodSaleDetail& d : s.details) row(b, counted(d.name, d.count), money(d.subtotal));
    rule(b);
    // The closing row has the bare count in place of a "Total" label: a count of 42 prints as "42"
    // beside the net sum.
    row(b, QString::number(s.count), money(s.subtotal));
}

// A list of named amounts with their total: the card tips and the tax block.
void basicRows(IReceiptBuilder& b, const QList<BasicSummary>& details, int count, double total)
{
    // The caller writes the title, and column heads if there are any, beforehand. With an empty
    // list the rule and the total still print.
    for (const BasicSummary& d : details) row(b, counted(d.name, d.count), money(d.amount));
    rule(b);
    row(b, totalOf(count), money(total));
}

void retiredBlock(IReceiptBuilder& b, QString name, QString firstHead, const QList<RetiredSummary>& list,
                  bool commentInLastFifth)
{
    // In these lists name is the person who voided and name2 the one who approved. firstHead says
    // what seq holds, "Seq#" for orders and "Time" for card orders.
    title(b, name);
    b.write5(cell(firstHead), placed(QStringLiteral("Void By"), 0.2, 0.2), placed(QStringLiteral("Approved"), 0.4, 0.2),
             placed(QStringLiteral("Amount"), 0.6, 0.2, Alignment::right), right(QStringLiteral("Comment")));
    rule(b);
    // With commentInLastFifth the comment is confined to the last 20% of the line; otherwise it
    // gets no width and is only aligned to the right.
    for (const RetiredSummary& r : list)
        b.write5(cell(r.seq), placed(r.name, 0.2, 0.2), placed(r.name2, 0.4, 0.2),
                 placed(money(r.amount), 0.6, 0.2, Alignment::right),
                 commentInLastFifth ? placed(r.comment, 0.8, 0.2, Alignment::right) : right(r.comment));
}

void cakeBlock(IReceiptBuilder& b, QString name, const CakeSummary& s)
{
    // The heading is a bold line at the left instead of a centred title, so the gap that title
    // would add has to be made here. The block ends with its rows, without a total.
    b.moveY(32);
    boldLine(b, name);
    b.write4(cell(QStringLiteral("Seq#")), placed(QStringLiteral("Item"), 0.2, 0.4),
             placed(QStringLiteral("Total"), 0.6, 0.2, Alignment::right), right(QStringLiteral("Deposit")));
    rule(b);
    for (const CakeDetail& d : s.details)
        b.write4(cell(QString::number(d.orderNum)), placed(d.item, 0.2, 0.4),
                 placed(money(d.amount), 0.6, 0.2, Alignment::right), right(money(d.deposit)));
}

QString printerName(const Printer& printer)
{
    return printer.name.value_or(QString());
}

}  // namespace

const CloseOutReportSetting* CloseoutReceiptBuilder::formatFor(const Data& data, const Printer& printer)
{
    // Goes from the printer to its bundle and from there by id to the report format. Null means
    // that there is no bundle or that the lookup by id found nothing; both callers test for it
    // before they draw.
    const VirtualReceipt* bundle = bundleOf(data, printer);
    return bundle ? formatById(data.closeOutReportSetting, bundle->closeOutReportID) : nullptr;
}

// Short lists are padded with empty cells, and anything past the fifth is ignored. No cell has an
// offset, so each width counts from the left edge and marks where the right-aligned text ends: the
// third cell, with 0.6, ends at 60% of the line. The widths therefore overlap and must rise from
// column to column.
int CloseoutReceiptBuilder::_fiveColumns(IReceiptBuilder& b, QStringList cells, int size)
{
    while (cells.size() < 5) cells << QString();
    return b.write5(right(cells[0], size).setWidth(0.2), right(cells[1], size).setWidth(0.4),
                    right(cells[2], size).setWidth(0.6), right(cells[3], size).setWidth(0.8), right(cells[4], size));
}

// Draws on a builder of the chosen kind, builds the finished buffer and hands it to the pool. The
// result is an error text, so an empty string means success and must not be read as a missing job.
QCoro::Task<QString> CloseoutReceiptBuilder::printCloseout(ReceiptContext context, QString address, Printer printer,
                                                           Closeout closeout, bool useEscPosBuilder)
{
    const CloseOutReportSetting* format = formatFor(context.data(), printer);
    if (!format) {
        const QString text =
            QStringLiteral("[CloseoutReceipt - ") + printerName(printer) + QStringLiteral("] No Report Printer");
        LogService::info(text);
        co_return text;
    }
    std::unique_ptr<IReceiptBuilder> builder;
    if (useEscPosBuilder)
        builder = std::make_unique<tillprint::EscReceiptBuilder>();
    else
        builder = std::make_unique<tillprint::ImageReceiptBuilder>();
    // Drawing has to be finished before build() is called, as the buffer is made from what has
    // been drawn. The builder is owned by this frame and so outlives the drawing task that refers
    // to it.
    auto drawn = _getCloseoutImage(*builder, *format, closeout);
    co_await drawn;
    auto built = builder->build();
    const tillprint::ReceiptBuffer buffer = co_await built;
    PrinterPool* pool = PrinterPool::instance();
    // Without a pool the job id stays empty, so this case takes the same path as a refused job:
    // logQueued gets the empty id and the caller gets the failure text.
    const QString jobId = pool ? pool->addPrintJob(address, buffer, 0) : QString();
    logQueued(printerName(printer) + QStringLiteral("(") + address + QStringLiteral(")"), kKind, jobId);
    // A refused job is a failure, never a created one.
    co_return jobId.isEmpty() ? kKind + QStringLiteral(" Print job failed") : QString();
}

// The task carries no result: a wrong address, an unknown printer id and a missing format all end
// the call quietly, and a caller cannot tell them from a queued report.
QCoro::Task<> CloseoutReceiptBuilder::printCloseoutUSB(ReceiptContext context,
                                                       PosTerminalLocalPrinterSettingOption option, Closeout closeout)
{
    if (option.ip != PrinterPool::usbKey) co_return;
    const StoreSnapshot& store = context.store();
    const Printer* printer = store.printers().find(option.id);
    if (!printer) co_return;
    const CloseOutReportSetting* format = formatFor(requireData(store), *printer);
    if (!format) co_return;
    tillprint::ImageReceiptBuilder builder(tillprint::ImageReceiptBuilder::unboundedHeight);
    auto drawn = _getCloseoutImage(builder, *format, closeout);
    co_await drawn;
    auto partsTask = builder.getRawReceiptParts();
    const QList<QByteArray> parts = co_await partsTask;
    // Each part becomes a job of its own, queued in the order of the list. An empty printer name
    // skips the part without a log entry, while a missing pool still logs, with an empty job id.
    for (const QByteArray& part : parts) {
        const QString name = context.printerName(option.id);
        if (name.isEmpty()) continue;
        PrinterPool* pool = PrinterPool::instance();
        logQueued(QStringLiteral("(") + name + QStringLiteral(")"), kKind,
                  pool ? pool->addUSBPrintJob(name, part) : QString());
    }
}

QCoro::Task<QList<QByteArray>> CloseoutReceiptBuilder::getCloseoutImage(ReceiptContext context, Closeout closeout)
{
    const Data& data = context.data();
    // No printer is involved, so the first report setting serves as the format. The test is needed
    // because first() must not be called on an empty list; the caller gets an empty result
    // instead.
    if (data.closeOutReportSetting.isEmpty()) co_return QList<QByteArray>{};
    tillprint::ImageReceiptBuilder builder;
    auto drawn = _getCloseoutImage(builder, data.closeOutReportSetting.first(), closeout);
    co_await drawn;
    auto partsTask = builder.getRawReceiptParts();
    co_return co_await partsTask;
}

QCoro::Task<QList<QImage>> CloseoutReceiptBuilder::getCloseoutPictures(ReceiptContext context, Closeout closeout)
{
    // Both parameters are moved on because they are not needed again here. With no report setting
    // the drawings are empty, and so is the list of pictures.
    auto drawing = getCloseoutDrawings(std::move(context), std::move(closeout));
    const QList<tillprint::ReceiptDrawing> parts = co_await drawing;
    QList<QImage> out;
    for (const tillprint::ReceiptDrawing& part : parts) out.append(part.picture());
    co_return out;
}

// Chooses the format and draws as getCloseoutImage does, but returns the parts as drawings instead
// of raw bytes, so that getCloseoutPictures can turn them into images.
QCoro::Task<QList<tillprint::ReceiptDrawing>> CloseoutReceiptBuilder::getCloseoutDrawings(ReceiptContext context,
                                                                                          Closeout closeout)
{
    const Data& data = context.data();
    if (data.closeOutReportSetting.isEmpty()) co_return QList<tillprint::ReceiptDrawing>{};
    tillprint::ImageReceiptBuilder builder;
    auto drawn = _getCloseoutImage(builder, data.closeOutReportSetting.first(), closeout);
    co_await drawn;
    co_return builder.drawings();
}

// Settings and closeout are by-value parameters, so they last as long as the coroutine. The
// sections write straight to the builder, which makes the order of the calls the order on paper;
// moving a call moves its section.
QCoro::Task<> CloseoutReceiptBuilder::_getCloseoutImage(IReceiptBuilder& b, CloseOutReportSetting s, Closeout c)
{
    if (s.showHeader) {
        // This switch governs both the period and the print time. The latter is read from Clock
        // while drawing, so printing the same closeout again shows a new time.
        if (s.showTimeOfActions) {
            b.write1(cell(QStringLiteral("From: ") + dateText(c.from) + QStringLiteral(" to ") + dateText(c.to) +
                          QStringLiteral(" ")));
            b.write1(cell(QStringLiteral("Print Time: ") + dateText(Clock::current().now())));
        }
        b.write1(cell(QStringLiteral("Branch: ") + c.branchName));
        if (s.branchAddress) b.write1(cell(QStringLiteral("Address: ") + c.branchAddress));
        if (s.branchPhone) b.write1(cell(QStringLiteral("Phone: ") + c.branchPhone));
        b.write1(cell(QStringLiteral("Terminal: ") + closeOutTerminalText(c)));
        if (!c.staff.isEmpty()) b.write1(cell(QStringLiteral("Staff: ") + c.staff));
        b.write1(cell(QStringLiteral("Printed By: ") + c.closeOutBy));
    }

    _getSummary(s, b, c);
    _getPayment(s, b, c);
    _getPrepaid(s, b, c);
    _getFoodSales(s, b, c);
    _getOrderSummary(s, b, c);
    _getOtherSummary(s, b, c);

    // The sign-off part prints labels with a line under each and no amounts, which leaves them to
    // be filled in by hand.
    if (closeOutSectionPrints(s, c, S::SignOff)) {
        b.moveY(20);
        for (const char* label : {"Card $", "Check $", "Cash $", "Over/Short $", "Manager", "Date"}) {
            b.write1(cell(QString::fromLatin1(label)));
            b.drawSolidLine(5, 2);
        }
    }
    co_return;
}

void CloseoutReceiptBuilder::_getSummary(const CloseOutReportSetting& s, IReceiptBuilder& b, const Closeout& c)
{
    // Returning here also drops the sales by order type further down, whose own test is reached
    // only when the totals print.
    if (!closeOutSectionPrints(s, c, S::Totals)) return;
    const CloseOutSummary& t = c.closeOutSummary;
    title(b, closeOutTitle(c));

    // These rows explain how gross becomes net, so they are left out when the two are equal. Gross
    // 500 with a discount of 30 and returns of 20 prints all three above a net of 450. The doubles
    // are compared exactly, so even a tiny difference brings the rows back.
    if (t.grossSales != t.netSales) {
        boldRow(b, QStringLiteral("Gross Sales"), money(t.grossSales));
        if (t.discount > 0) row(b, QStringLiteral("Discount"), bracketed(t.discount));
        if (t.Return > 0) row(b, QStringLiteral("Returns"), bracketed(t.Return));
        b.drawDashedLine();
    }
    if (t.netSales > 0) boldRow(b, QStringLiteral("Net Sales"), money(t.netSales));
    positiveRows(b, {{"Tax", t.tax},
                     {"Service Charge", t.serviceCharge},
                     {"Tips", t.tips},
                     {"Delivery Fee", t.deliveryFee},
                     {"Credit Card Fees", t.creditCardFees}});
    if (t.totalSales > 0) {
        b.drawDashedLine();
        boldRow(b, QStringLiteral("Total"), money(t.totalSales));
    }
    positiveRows(b, {{"Gift card sale", t.giftCardSales},
                     {"Certificate sale", t.certificateSales},
                     {"Membership reload", t.membershipSales}});
    if (t.refund > 0) row(b, QStringLiteral("Refund"), bracketed(t.refund));
    if (t.payout > 0) row(b, QStringLiteral("Payout"), bracketed(t.payout));
    // The grand total prints only when it differs from the sales total: with total 600 and
    // totalSales 540 both rows appear, with 540 in both this one is dropped.
    if (t.total != t.totalSales) {
        b.drawDashedLine();
        boldRow(b, QStringLiteral("Grand Total"), money(t.total));
    }

    if (!closeOutSectionPrints(s, c, S::OrderTypeSales)) return;
    const OrderSummary& o = t.orderTypeSales;
    title(b, QStringLiteral("Total ") + money(t.totalSales));
    five(b, QStringLiteral("Sub"), QStringLiteral("Tax"), QStringLiteral("Tip"), QStringLiteral("Service"),
         QStringLiteral("Total"));
    rule(b);
    for (const OrderSummaryDetail& d : o.details) {
        heading(b, d.name, d.count);
        five(b, plain(d.subtotal), plain(d.tax), plain(d.tips), plain(d.serviceCharge), money(d.total));
    }
    rule(b);
    // These sums end at the same places as the first four columns of _fiveColumns, 20% to 80%.
    // There is no fifth cell because the total gets a bold row of its own below.
    b.write4(right(plain(o.subtotal)).setWidth(0.2), right(plain(o.tax)).setWidth(0.4),
             right(plain(o.tips)).setWidth(0.6), right(plain(o.serviceCharge)).setWidth(0.8));
    // The gate is the summary's own delivery fee; the amount is the breakdown's.
    if (t.deliveryFee > 0) row(b, QStringLiteral("Delivery Fee"), money(o.deliveryFee));
    boldRow(b, totalOf(o.count), money(o.total));
    // salesAtBottom comes ready and the formula in brackets is only text, so a change in how the
    // figure is worked out also has to be made in that text.
    if (s.sales) {
        b.drawDashedLine();
        boldLine(b,
                 QStringLiteral("Sale: ") + plain(t.salesAtBottom) +
                     QStringLiteral(" (Total - Tip - Delivery Fee - Service Charge)"),
                 10);
    }
}

void CloseoutReceiptBuilder::_getPayment(const CloseOutReportSetting& s, IReceiptBuilder& b, const Closeout& c)
{
    // This test covers all four payment blocks, so none of them prints without the summary,
    // whatever its own test would say.
    if (!closeOutSectionPrints(s, c, S::PaymentSummary)) return;
    title(b, QStringLiteral("Payment Summary"));

    if (closeOutSectionPrints(s, c, S::Cash)) {
        const CashPaymentSummary& k = c.cashPaymentSummary;
        title(b, counted(QStringLiteral("Cash"), k.count));
        // The bracketed rows are the deductions between Total Cash In and Cash Sale. The tip row
        // prints even at 0, while the delivery fee needs an amount above 0.
        row(b, QStringLiteral("Total Cash In"), money(k.cashIn));
        row(b, QStringLiteral("Cash Tip"), bracketed(k.tips));
        if (k.deliveryFee > 0) row(b, QStringLiteral("Delivery Fee"), bracketed(k.deliveryFee));
        rule(b);
        boldRow(b, QStringLiteral("Cash Sale"), money(k.sale));
        row(b, QStringLiteral("Cash Pay Out"), money(k.payout));
        positiveRows(b, {{"Gift Card Cash", k.giftCardCash},
                         {"Certificate Cash", k.certificateCash},
                         {"Membership Cash", k.memberCash}});
        rule(b);
        boldRow(b, QStringLiteral("Cash Remain"), money(k.cashRemain));
        row(b, QStringLiteral("Cash Tax"), money(k.tax));
        row(b, QStringLiteral("Cash Service Charge"), money(k.serviceCharge));
    }

    if (closeOutSectionPrints(s, c, S::CreditCard)) {
        const CreditCardPaymentSummary& k = c.creditCardPaymentSummary;
        title(b, QStringLiteral("Credit Card"));
        five(b, QStringLiteral("Sub"), QStringLiteral("Tax"), QStringLiteral("Tips"), QStringLiteral("Fees"),
             QStringLiteral("Total"));
        rule(b);
        cardDetails(b, k.details);
        // Closes the list only if there was one; otherwise the rule under the heads serves. The
        // totals row uses money in all five cells, where the detail rows use plain in the first
        // four.
        if (!k.details.isEmpty()) rule(b);
        boldLine(b, totalOf(k.count));
        five(b, money(k.amount), money(k.tax), money(k.tips), money(k.creditCardFees), money(k.totalAmt));
        rule(b);
        if (k.deliveryFee > 0) row(b, QStringLiteral("Delivery Fee"), bracketed(k.deliveryFee));
        if (s.creditCardSale) {
            boldLine(b, QStringLiteral("Sale: ") + money(k.creditCardSale) +
                            QStringLiteral(" (Total - Tip - Credit Card Fees)"));
            b.drawDashedLine();
        }
        row(b, QStringLiteral("Total"), money(k.totalAmt));
        row(b, QStringLiteral("Gift CC"), money(k.giftCardCC));
        row(b, QStringLiteral("CC Return"), money(k.totalRefund));
        // write2 is called directly because boldRow would also enlarge the text from 8 to 10.
        if (s.creditCardBank)
            b.write2(cell(QStringLiteral("CC in the Bank")).setFontWeight(), right(money(k.totalCC)).setFontWeight());
        // The online details follow a dashed line without heads or a total of their own; their
        // columns are those named at the start of the block.
        if (!k.onlineDetails.isEmpty()) {
            b.drawDashedLine();
            cardDetails(b, k.onlineDetails);
        }
    }

    if (closeOutSectionPrints(s, c, S::Account)) paymentBlock(b, QStringLiteral("Account"), c.customPaymentSummary);
    if (closeOutSectionPrints(s, c, S::OtherPayments))
        paymentBlock(b, QStringLiteral("Other Payments"), c.otherPaymentSummary);
}

void CloseoutReceiptBuilder::_getPrepaid(const CloseOutReportSetting& s, IReceiptBuilder& b, const Closeout& c)
{
    // Purchases is an outer switch that prints no title itself; each kind below then has its own
    // test.
    if (!closeOutSectionPrints(s, c, S::Purchases)) return;
    if (closeOutSectionPrints(s, c, S::GiftCardSales))
        purchaseBlock(b, QStringLiteral("Gift Card Sales"), c.giftCardPurchaseSummary);
    if (closeOutSectionPrints(s, c, S::CertificateSales))
        purchaseBlock(b, QStringLiteral("Certificate Sales"), c.certificatePurchaseSummary);
    if (closeOutSectionPrints(s, c, S::MembershipReloads))
        purchaseBlock(b, QStringLiteral("Membership Reloads"), c.membershipPurchaseSummary);
}

void CloseoutReceiptBuilder::_getFoodSales(const CloseOutReportSetting& s, IReceiptBuilder& b, const Closeout& c)
{
    // Another outer switch without a title. Food sales and sales categories share one form, while
    // the surcharge block is written out here.
    if (!closeOutSectionPrints(s, c, S::SalesSummary)) return;
    if (closeOutSectionPrints(s, c, S::FoodSales)) foodBlock(b, QStringLiteral("Food Sales"), c.foodSales);
    if (closeOutSectionPrints(s, c, S::SalesCategory)) foodBlock(b, QStringLiteral("Sales Category"), c.salesCategory);
    if (closeOutSectionPrints(s, c, S::Surcharge)) {
        const PaymentSummary& k = c.surchargeSummary;
        title(b, QStringLiteral("Surcharge"));
        row(b, QStringLiteral("Type"), QStringLiteral("Total"));
        rule(b);
        for (const BasicSummary& d : k.details) row(b, counted(d.name, d.count), money(d.amount));
        rule(b);
        // The count follows the word without brackets, as in "Total 4", where basicRows would
        // print "Total (4)".
        row(b, QStringLiteral("Total ") + QString::number(k.count), money(k.total));
    }
}

void CloseoutReceiptBuilder::_getOrderSummary(const CloseOutReportSetting& s, IReceiptBuilder& b, const Closeout& c)
{
    if (closeOutSectionPrints(s, c, S::OrderSummary)) {
        // The title is written before the entries are filtered, so it stands alone if none of them
        // prints.
        title(b, QStringLiteral("Order Summary"));
        for (const OrderSummary& e : c.orderSummaries) {
            if (!closeOutOrderSummaryEntryPrints(s, e)) continue;
            // One flag picks both the head and the amount of the fourth column, which keeps the
            // two in step. A delivery entry shows its delivery fee, any other its service charge;
            // the name must match exactly.
            const bool delivery = e.name == QLatin1String("delivery");
            orderBlock(b, e, delivery ? QStringLiteral("Delivery") : QStringLiteral("Service"),
                       closeOutOrderSummaryEntryShowsLines(s, e),
                       [delivery](const auto& x) { return delivery ? x.deliveryFee : x.serviceCharge; });
        }
    }
    if (closeOutSectionPrints(s, c, S::OrderChannelSummary)) {
        title(b, QStringLiteral("Order Channel Summary"));
        // Channel entries are neither filtered nor shortened: each prints with its details and
        // with the delivery fee as the fourth column.
        for (const OrderSummary& e : c.originSummaries)
            orderBlock(b, e, QStringLiteral("Delivery"), true, [](const auto& x) { return x.deliveryFee; });
    }
}

void CloseoutReceiptBuilder::_getOtherSummary(const CloseOutReportSetting& s, IReceiptBuilder& b, const Closeout& c)
{
    // Binds settings and closeout, so the blocks below ask with the section alone. They do not
    // depend on one another, and their order here is the order on paper.
    const auto prints = [&](CloseOutSection section) { return closeOutSectionPrints(s, c, section); };

    if (prints(S::DeletedDish)) {
        title(b, QStringLiteral("Deleted Dish"));
        b.write4(cell(QStringLiteral("Seq#")), placed(QStringLiteral("Deleted By"), 0.2, 0.2),
                 placed(QStringLiteral("Dish"), 0.4, 0.3), right(QStringLiteral("Comment")));
        rule(b);
        // Here name holds who deleted the dish and name2 the dish itself; the comment gets the
        // last 30% of the line.
        for (const RetiredSummary& r : c.deletedDishes)
            b.write4(cell(r.seq), placed(r.name, 0.2, 0.2), placed(r.name2, 0.4, 0.3),
                     placed(r.comment, 0.7, 0.3, Alignment::right));
    }

    if (prints(S::Discount)) {
        title(b, QStringLiteral("Discount"));
        b.write4(cell(QStringLiteral("Seq#")), placed(QStringLiteral("Type"), 0.2, 0.3),
                 placed(QStringLiteral("Subtotal"), 0.5, 0.25), right(QStringLiteral("Discount")));
        rule(b);
        for (const DiscountDetail& d : c.discountSummary)
            b.write4(cell(d.orderNum), placed(d.type, 0.2, 0.4), placed(money(d.subtotal), 0.5, 0.25),
                     right(money(d.discount)));
    }

    if (prints(S::UnpaidOrder)) {
        const UnpaidSummary& u = c.unpaidOrder;
        title(b, QStringLiteral("Unpaid Order"));
        b.write4(cell(QStringLiteral("Seq#")), placed(QStringLiteral("Server"), 0.2, 0.3),
                 placed(QStringLiteral("Total"), 0.5, 0.25, Alignment::right), right(QStringLiteral("Unpaid")));
        rule(b);
        for (const UnpaidSummaryDetail& d : u.details)
            b.write4(cell(d.seq), placed(d.name, 0.2, 0.3), placed(money(d.total), 0.5, 0.25, Alignment::right),
                     right(money(d.unpaid)));
        rule(b);
        // There is no label cell; the offset of 0.5 alone keeps the total under its column,
        // although it is the first item written.
        b.write2(placed(money(u.total), 0.5, 0.25, Alignment::right), right(money(u.unpaid)));
    }

    if (prints(S::VoidOrder)) retiredBlock(b, QStringLiteral("Void Order"), QStringLiteral("Seq#"), c.voidOrders, true);
    if (prints(S::VoidCardOrder))
        retiredBlock(b, QStringLiteral("Void Card Order"), QStringLiteral("Time"), c.voidCardOrders, false);

    if (prints(S::CombinedOrder)) {
        title(b, QStringLiteral("Combined Order"));
        b.write4(cell(QStringLiteral("Seq#")), placed(QStringLiteral("Combined By"), 0.2, 0.3),
                 placed(QStringLiteral("Authorized"), 0.5, 0.5), right(QStringLiteral("Amount")));
        rule(b);
        for (const RetiredSummary& r : c.combinedOrders)
            b.write4(cell(r.seq), placed(r.name, 0.2, 0.3), placed(r.name2, 0.5, 0.5), right(money(r.amount)));
    }

    if (prints(S::PayOut)) {
        title(b, QStringLiteral("Pay Out"));
        b.write4(cell(QStringLiteral("Server")), placed(QStringLiteral("Type"), 0.25, 0.25),
                 placed(QStringLiteral("Amount"), 0.5, 0.25, Alignment::right),
                 placed(QStringLiteral("Description"), 0.75, 0.25));
        rule(b);
        // The right-aligned amount ends at 75% of the line, just where the left-aligned
        // description begins.
        for (const PayoutSummaryDetail& p : c.payoutSummary)
            b.write4(cell(p.staff), placed(p.name, 0.25, 0.25), placed(money(p.amount), 0.5, 0.25, Alignment::right),
                     placed(p.description, 0.75, 0.25));
    }
    if (prints(S::VoidPayOut)) {
        title(b, QStringLiteral("Void Pay Out"));
        b.write4(cell(QStringLiteral("Server")), placed(QStringLiteral("Type"), 0.25, 0.25),
                 placed(QStringLiteral("Void By"), 0.5, 0.25), right(QStringLiteral("Amount")));
        rule(b);
        for (const VoidPayoutSummaryDetail& p : c.voidPayoutSummary)
            b.write4(cell(p.staff), placed(p.category, 0.25, 0.25), placed(p.deletedBy, 0.5, 0.25),
                     right(money(p.Amount)));
    }

    if (prints(S::TipsAndCharges)) {
        const TipsSummary& t = c.tipsSummary;
        title(b, QStringLiteral("Tips & Charges"));
        // _fiveColumns would align the name to the right within the first 20%. Here it starts at
        // the left edge and shares the first 40% of the line with the sales amount, which ends
        // there.
        const auto tipsRow = [&b](const QString& name, const QString& sales, const QString& tips,
                                  const QString& service, const QString& delivery) {
            return b.write5(cell(name), right(sales).setWidth(0.4), right(tips).setWidth(0.6),
                            right(service).setWidth(0.8), right(delivery));
        };
        tipsRow(QStringLiteral("Name"), QStringLiteral("Sales"), QStringLiteral("Tips"), QStringLiteral("Service"),
                QStringLiteral("Delivery"));
        rule(b);
        for (const TipsSummaryDetail& d : t.details)
            tipsRow(d.name, money(d.total), plain(d.tips), plain(d.serviceCharge), plain(d.deliveryFee));
        rule(b);
        tipsRow(QStringLiteral("Total"), money(t.total), plain(t.tips), plain(t.serviceCharge), plain(t.deliveryFee));
    }

    if (prints(S::SharedTips)) {
        title(b, QStringLiteral("Shared Tips"));
        b.write2(cell(QStringLiteral("Staff")), right(QStringLiteral("Tips")));
        rule(b);
        // The closeout is const, so a copy is sorted. The sort is stable and keeps entries with
        // the same staff name in their given order; names compare by character code, so "Zoe"
        // comes before "adam".
        QList<TipsSharingSummary> sorted = c.tipSharingSummaries;
        std::stable_sort(sorted.begin(), sorted.end(),
                         [](const TipsSharingSummary& x, const TipsSharingSummary& y) { return x.staff < y.staff; });
        double adjusted = 0;
        for (const TipsSharingSummary& t : sorted) {
            b.write2(cell(t.staff).setFontWeight(), right(money(t.originalTips)));
            // Adjustments are indented by 10% under the person they belong to. They are not added
            // up here, because adjustedTips comes ready with the entry.
            for (const TipsSharingAdjustments& a : t.adjustments)
                b.write2(cell(a.staff).setOffset(0.1), right(money(a.tips)));
            b.write2(cell(QStringLiteral("Adjusted Tips")).setFontWeight(),
                     right(money(t.adjustedTips)).setFontWeight());
            // The closing row sums the adjusted tips, not the original ones: adjusted tips of 40
            // and 60 give 100.
            adjusted += t.adjustedTips;
        }
        rule(b);
        b.write2(cell(QStringLiteral("Total")).setFontWeight(), right(money(adjusted)).setFontWeight());
    }

    if (prints(S::CreditCardTips)) {
        const CreditCardTipSummary& t = c.creditCardTips;
        title(b, QStringLiteral("Credit Card Tips"));
        b.write2(cell(QStringLiteral("Card Type")), right(QStringLiteral("Tips")));
        basicRows(b, t.details, t.count, t.total);
        // Without a fee percentage the total is the last row. With one, the fee and the net tips
        // follow, both read from the summary and not worked out here.
        if (t.processingFeePercentage > 0) {
            row(b,
                QStringLiteral("CC Processing Fee (") + decimalText(t.processingFeePercentage) + QStringLiteral("%)"),
                money(t.processingFee));
            rule(b);
            row(b, QStringLiteral("Net Tips"), money(t.tips));
        }
    }

    if (prints(S::CelebrationCakesDeposit)) cakeBlock(b, QStringLiteral("Celebration Cakes Deposit"), c.cakeSummary);
    if (prints(S::CelebrationCakesPaid)) cakeBlock(b, QStringLiteral("Celebration Cakes Paid"), c.pickUpCakeSummary);

    if (prints(S::Tax)) {
        title(b, QStringLiteral("Tax"));
        basicRows(b, c.taxSummary.details, c.taxSummary.count, c.taxSummary.total);
    }
    if (prints(S::TaxInfo)) {
        const TaxInfo& t = c.taxInfo;
        title(b, QStringLiteral("Tax Info"));
        row(b, counted(QStringLiteral("Taxable Items"), t.taxableCount), money(t.taxableAmount));
        row(b, counted(QStringLiteral("Non-taxable Items"), t.nonTaxableCount), money(t.nonTaxableAmount));
    }
    if (prints(S::AverageSales)) {
        const AverageSales& a = c.averageSales;
        title(b, QStringLiteral("Average Sales"));
        // The averages come ready, so no division by a count takes place; a count of 0 simply
        // prints as "(0)".
        row(b, counted(QStringLiteral("Per Order"), a.orderCount), money(a.perOrder));
        row(b, counted(QStringLiteral("Per Dine-in Guest"), a.dineinCount), money(a.perDinein));
    }
}
