/*
 * Prints an orders summary: a head with the print time and the total lines, then a table with one
 * row per order. Address and USB printing share one drawing coroutine, which gets its own copy of
 * the request. The totals come ready-made from the request, except the credit card amount, which
 * is added up from the detail rows. If the request names a server, the rows are split into one
 * table per server.
 */
#include "receipt_generator/receipts/summary_receipt_builder.h"

#include "extensions/date_time_extension.h"
#include "extensions/double_extension.h"
#include "receipt_generator/receipts/receipt_text.h"
#include "receipt_generator/receipts/report_print.h"

using namespace receipts;

namespace {

const QString kKind = QStringLiteral("Summary");

// Amounts print without currency symbol and without sign.
QString plainMoney(std::optional<double> amount)
{
    // A missing amount prints as zero, so no column is left blank.
    return DoubleExtension::toMoneyNoCurrency(amount.value_or(0));
}

void valueRow(tillprint::IReceiptBuilder& b, const QString& label, const QString& value)
{
    // The value starts at 0.4 of the width and takes the other 0.6, so all values begin at the
    // same place whatever the label's length.
    b.write2(reportItem(label, 8), reportItem(value, 8).setOffset(0.4).setWidth(0.6));
}

}  // namespace

QCoro::Task<bool> SummaryReceiptBuilder::printSummary(QString address, PrintOrderSummaryReq request,
                                                      bool useEscPosBuilder)
{
    // The 0 stands where the number slip passes its option's beep value. The task is returned
    // unawaited, so the lambda holds its own copy of the request.
    return printReport(reportBuilder(address, useEscPosBuilder, false), address, 0, address, kKind,
                       [request](tillprint::IReceiptBuilder& b) { return _getSummaryImage(b, request); });
}

QCoro::Task<bool> SummaryReceiptBuilder::printSummaryUSB(ReceiptContext context,
                                                         PosTerminalLocalPrinterSettingOption option,
                                                         PrintOrderSummaryReq request)
{
    return printReportUSB(context, option, kKind,
                          [request](tillprint::IReceiptBuilder& b) { return _getSummaryImage(b, request); });
}

QCoro::Task<> SummaryReceiptBuilder::_getSummaryImage(tillprint::IReceiptBuilder& b, PrintOrderSummaryReq r)
{
    const QString now =
        DateTimeExtension::format(Clock::current().now().toLocal(), QStringLiteral("MM-dd-yyyy hh:mm a"));
    b.write1(reportItem(now, 8));
    b.moveY(20);
    b.write1(reportItem(QStringLiteral("Orders Summary"), 8).setFontWeight());
    // The server text has two uses: it is printed as the staff line, and being non-empty it
    // switches on the grouping below.
    const bool byServer = !r.server.isEmpty();
    if (byServer) valueRow(b, QStringLiteral("Staff:"), r.server);

    double credit = 0;
    // Needs the exact payment text; a row with any other text adds nothing, and a missing total
    // counts as 0. Rows of 20 "Credit Card", 5 "Cash" and 7 "Credit Card" give 27.
    for (const PrintOrderSummaryDetail& d : r.details)
        if (d.payment == QLatin1String("Credit Card")) credit += d.total.value_or(0);
    valueRow(b, QStringLiteral("Count:"), QString::number(r.count));
    const std::pair<const char*, double> amounts[] = {
        {"Total:", r.total},         {"Paid:", r.paid}, {"Unpaid:", r.unpaid},  {"Void:", r.printOrderSummaryReqVoid},
        {"Surcharge:", r.surcharge}, {"Tip:", r.tips},  {"Cash Paid:", r.cash}, {"Credit Card Paid:", credit}};
    for (const auto& [label, amount] : amounts) valueRow(b, QString::fromLatin1(label), plainMoney(amount));
    b.moveY(10);

    if (!byServer) {
        _drawTable(b, r.details);
        co_return;
    }
    // Servers in the order each first occurs, each with its orders in list order.
    QList<std::optional<QString>> servers;
    // The optionals are compared as they are, so rows without a server form a group of their own
    // under a blank heading. Rows of A, B, A and none give three groups: A with two rows, then B,
    // then the blank one.
    for (const PrintOrderSummaryDetail& d : r.details)
        if (!servers.contains(d.server)) servers << d.server;
    for (const std::optional<QString>& server : servers) {
        QList<PrintOrderSummaryDetail> group;
        for (const PrintOrderSummaryDetail& d : r.details)
            if (d.server == server) group << d;
        b.write1(reportItem(server.value_or(QString()), 10).setFontWeight());
        _drawTable(b, group);
        b.moveY(10);
    }
}

void SummaryReceiptBuilder::_drawTable(tillprint::IReceiptBuilder& b, QList<PrintOrderSummaryDetail> details)
{
    // Without rows, not even the column headings are drawn.
    if (details.isEmpty()) return;
    using tillprint::Alignment;
    // Five amount columns of 0.125 each fill the width from 0.125 to 0.75 (0.625 + 0.125); the
    // payment text starts there. Changing one offset means moving its neighbours too.
    const auto row = [&b](QString number, QString sub, QString tax, QString tip, QString disc, QString total,
                          QString payment) {
        const auto amount = [](const QString& text, double offset) {
            return reportItem(text, 8).setOffset(offset).setWidth(0.125).setAlignment(Alignment::right);
        };
        return b.write7(reportItem(number, 8), amount(sub, 0.125), amount(tax, 0.25), amount(tip, 0.375),
                        amount(disc, 0.5), amount(total, 0.625),
                        reportItem(payment, 8).setOffset(0.75).setAlignment(Alignment::center));
    };
    // The headings go through the same lambda as the data, so both keep the same offsets and
    // alignment.
    row(QStringLiteral("#"), QStringLiteral("Sub"), QStringLiteral("Tax"), QStringLiteral("Tip"),
        QStringLiteral("Disc"), QStringLiteral("Total"), QStringLiteral("Payment"));
    for (const PrintOrderSummaryDetail& d : details)
        row(d.orderNumber, plainMoney(d.subtotal), plainMoney(d.tax), plainMoney(d.tips), plainMoney(d.discount),
            plainMoney(d.total), d.payment);
}
