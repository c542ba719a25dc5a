/*
 * Turns a list of card transactions into a printed report and queues it, for a network printer in
 * printBatch or a system printer in printBatchUSB. Both hand a queue helper a callback that runs
 * _getBatchImage, which draws from top to bottom on the builder it is given. The grand totals and
 * the row per card type both come from totalsOf, so they follow the same status rules in isSale
 * and isRefund. groupsOf splits the list once, and the type table and the detail blocks both walk
 * its result, so they show the card types in the same order.
 */
#include "receipt_generator/receipts/batch_receipt_builder.h"

#include "extensions/date_time_extension.h"
#include "receipt_generator/printer_pool.h"
#include "receipt_generator/receipts/receipt_text.h"
#include "tillprint/builder/image_receipt_builder.h"

using namespace receipts;
using tillprint::IReceiptBuilder;

namespace {

// One card type with its transactions. A group is created together with its first row, so rows is
// never empty.
struct Group {
    QString cardType;
    QList<CcTransactionResponse> rows;  // in list order
};

// The card types in the order each first occurs; the report never sorts.
QList<Group> groupsOf(const QList<CcTransactionResponse>& transactions)
{
    QList<Group> groups;
    for (const CcTransactionResponse& t : transactions) {
        // A linear search finds the group and a new one goes to the end: types A, B, A give A with
        // two rows, then B with one.
        auto it = std::find_if(groups.begin(), groups.end(), [&](const Group& g) { return g.cardType == t.cardType; });
        if (it == groups.end()) {
            groups << Group{t.cardType, {}};
            // Appending may move the list's storage, so the old iterator must not be used again
            // and is taken afresh before the row is added.
            it = groups.end() - 1;
        }
        it->rows << t;
    }
    return groups;
}

double fee(const CcTransactionResponse& t)
{
    return t.creditCardSurchargeCharge.value_or(0);
}

// Refunds are summed apart and subtracted only in total(): sales 100, tips 10, fees 2 and refunds
// 20 give 92.
struct Totals {
    double sales = 0, tips = 0, fees = 0, refunds = 0;
    double total() const { return sales + tips + fees - refunds; }
};

// A sale adds its sale amount, tip and fee to three sums; a refund adds its whole totalAmount to
// refunds and nothing to the others. A row with another status adds nothing, and an empty list
// gives zeros.
Totals totalsOf(const QList<CcTransactionResponse>& rows)
{
    Totals t;
    for (const CcTransactionResponse& r : rows) {
        if (BatchReceiptBuilder::isSale(r)) {
            t.sales += r.saleAmount;
            t.tips += r.tipAmount;
            t.fees += fee(r);
        } else if (BatchReceiptBuilder::isRefund(r)) {
            t.refunds += r.totalAmount;
        }
    }
    return t;
}

ReceiptLine cell(const QString& text, int size, double width = 0)
{
    // A width of 0 leaves the item as fixedItem made it. No offset is set, so a width is also the
    // place where the right-aligned text ends: 0.48 means 48% of the line.
    ReceiptLine line = fixedItem(text, size);
    if (width > 0) line.setAlignment(Alignment::right).setWidth(width);
    return line;
}

// Five columns: a text at the left, then four amounts right-aligned at the given ends.
void columns(IReceiptBuilder& b, const QStringList& texts, int size, const double (&ends)[3], bool bold = false)
{
    // The texts are read by index without a check, so five must be passed. The last amount gets no
    // width and aligns to the right edge.
    QList<ReceiptLine> items{cell(texts[0], size), cell(texts[1], size, ends[0]), cell(texts[2], size, ends[1]),
                             cell(texts[3], size, ends[2]), cell(texts[4], size).setAlignment(Alignment::right)};
    if (bold)
        for (ReceiptLine& item : items) item.setFontWeight();
    b.write5(items[0], items[1], items[2], items[3], items[4]);
}

// Heads and rows of one table must use the same set of ends, or they would not line up.
constexpr double kTypeColumns[3] = {0.48, 0.66, 0.82};
constexpr double kDetailColumns[3] = {0.4, 0.6, 0.75};

}  // namespace

// The comparison is exact and case-sensitive, and no status satisfies both this and isRefund.
bool BatchReceiptBuilder::isSale(const CcTransactionResponse& t)
{
    return t.status == QLatin1String("Approved") || t.status == QLatin1String("Tip Adjust") ||
           t.status == QLatin1String("Pending Adjust");
}

bool BatchReceiptBuilder::isRefund(const CcTransactionResponse& t)
{
    return t.status == QLatin1String("Refund") || t.status == QLatin1String("Return");
}

QCoro::Task<bool> BatchReceiptBuilder::printBatch(QString address, QList<CcTransactionResponse> transactions,
                                                  QString staffName, bool isBatch, DateTime from, DateTime to,
                                                  bool useEscPosBuilder)
{
    // The callback holds the parameters by reference. They live in this coroutine's frame, which
    // stays until the queue task has been awaited.
    auto queue = queueNetworkReceipt(address, 0, useEscPosBuilder, QStringLiteral("(") + address + QStringLiteral(")"),
                                     QStringLiteral("Credit Card Batch Print"), [&](IReceiptBuilder& b) {
                                         return _getBatchImage(b, transactions, staffName, isBatch, from, to);
                                     });
    const QString jobId = co_await queue;
    co_return !jobId.isEmpty();
}

QCoro::Task<> BatchReceiptBuilder::printBatchUSB(ReceiptContext context, PosTerminalLocalPrinterSettingOption option,
                                                 QList<CcTransactionResponse> transactions, QString staffName,
                                                 bool isBatch, DateTime from, DateTime to)
{
    if (option.ip != PrinterPool::usbKey) co_return;
    auto queue = queueSystemReceipt(
        context, option, tillprint::ImageReceiptBuilder::unboundedHeight,
        [](const QString& name) { return QStringLiteral("(") + name + QStringLiteral(")"); },
        QStringLiteral("Summary Print"),
        [&](IReceiptBuilder& b) { return _getBatchImage(b, transactions, staffName, isBatch, from, to); });
    co_await queue;
}

QCoro::Task<> BatchReceiptBuilder::_getBatchImage(IReceiptBuilder& b, QList<CcTransactionResponse> transactions,
                                                  QString staffName, bool isBatch, DateTime from, DateTime to)
{
    using DateTimeExtension::format;
    const QString word = isBatch ? QStringLiteral("Batch") : QStringLiteral("Print");
    // The end repeats the date only when it differs from the start: 9 am to 5 pm on one day ends
    // in the time alone, while a range past midnight also gets month and day.
    const QString until = DateTimeExtension::isSameDay(from, to) ? format(to, QStringLiteral("h:mm a"))
                                                                 : format(to, QStringLiteral("MM-dd h:mm a"));
    b.write1(fixedItem(
        QStringLiteral("From ") + format(from, QStringLiteral("MM-dd-yyyy hh:mm a")) + QStringLiteral(" to ") + until,
        10));
    b.write1(fixedItem(
        word + QStringLiteral(" Time: ") + format(Clock::current().now(), QStringLiteral("MM-dd-yyyy hh:mm a")), 10));
    b.write1(fixedItem(word + QStringLiteral(" By: ") + staffName, 10));
    b.moveY(30);
    centred(b, isBatch ? QStringLiteral("Batch Summary") : QStringLiteral("Credit Summary"), 14, true);
    b.moveY(30);

    const Totals all = totalsOf(transactions);
    cardRow(b, QStringLiteral("Total Transactions"), QString::number(transactions.size()), 12);
    cardRow(b, QStringLiteral("Total Sales"), money(all.sales), 12);
    cardRow(b, QStringLiteral("Total Tips"), money(all.tips), 12);
    cardRow(b, QStringLiteral("Total Refunds"), money(all.refunds), 12);
    cardRow(b, QStringLiteral("Total Fees"), money(all.fees), 12);
    cardRow(b, QStringLiteral("Total"), money(all.total()), 14);
    b.moveY(40);

    const QList<Group> groups = groupsOf(transactions);
    columns(b,
            {QStringLiteral("Card Type"), QStringLiteral("Sale"), QStringLiteral("Tips"), QStringLiteral("Fees"),
             QStringLiteral("Total")},
            8, kTypeColumns);
    b.drawSolidLine(4, 2);
    for (const Group& g : groups) {
        const Totals t = totalsOf(g.rows);
        // Refunds come off the Sale cell, so the cells add up to the Total cell: sales 100,
        // refunds 20, tips 10 and fees 2 print as 80, 10, 2 and 92.
        columns(b, {g.cardType.toUpper(), money(t.sales - t.refunds), money(t.tips), money(t.fees), money(t.total())},
                8, kTypeColumns);
    }
    b.drawSolidLine();
    b.moveY(30);

    centred(b, QStringLiteral("Transaction Details"), 14, true);
    b.moveY(30);
    for (const Group& g : groups) {
        b.write1(
            fixedItem(g.cardType.toUpper() + QStringLiteral("(") + QString::number(g.rows.size()) + QStringLiteral(")"),
                      14)
                .setFontWeight());
        b.moveY(30);
        columns(b,
                {QStringLiteral("Account"), QStringLiteral("Sale"), QStringLiteral("Tips"), QStringLiteral("Fees"),
                 QStringLiteral("Total")},
                8, kDetailColumns);
        b.drawSolidLine(4, 2);
        double sales = 0, tips = 0, fees = 0;
        for (const CcTransactionResponse& r : g.rows) {
            // A refund's sale amount is negated and so lowers the column sum, while its total
            // keeps its value and gets a minus put in front as text.
            const bool refund = isRefund(r);
            const double sale = refund ? r.saleAmount * -1 : r.saleAmount;
            sales += sale;
            tips += r.tipAmount;
            fees += fee(r);
            // The account shows only the card number's last four characters, whatever the server sent.
            columns(b,
                    {r.cardNum.right(4), money(sale), money(r.tipAmount), money(fee(r)),
                     (refund ? QStringLiteral("-") : QString()) + QStringLiteral(" ") + money(r.totalAmount)},
                    8, kDetailColumns);
        }
        b.drawSolidLine(4, 2);
        columns(b, {QStringLiteral("Total"), money(sales), money(tips), money(fees), money(sales + tips + fees)}, 10,
                kDetailColumns, true);
        b.drawDashedLine();
    }
    co_return;
}
