/*
 * Prints two tip reports: a pool with its contributions and balance, and a distribution with what
 * came in and what was paid out. Each report has one drawing coroutine, which the shared helpers
 * run for printing at an address or through USB. Both are built from the same table and total row,
 * so their columns match. The pool's balance is asked of the pool, while the distribution's totals
 * are summed here from the listed rows.
 */
#include "receipt_generator/receipts/tip_pool_receipt_builder.h"

#include "extensions/date_time_extension.h"
#include "receipt_generator/receipts/receipt_text.h"
#include "receipt_generator/receipts/report_print.h"
#include "utils/math_utils.h"

using namespace receipts;
using tillprint::Alignment;

namespace {

const QString kPoolKind = QStringLiteral("TipPool");
const QString kDistributionKind = QStringLiteral("Tip Pool Distribution");

void separator(tillprint::IReceiptBuilder& b)
{
    b.drawSolidLine(4, 8);
}

// Header, separator, one row per transaction (its time as held, in the pattern given), separator.
void transactionTable(tillprint::IReceiptBuilder& b, const QList<TipPoolTransaction>& transactions,
                      const QString& timePattern)
{
    const auto row = [&b](const QString& date, const QString& staff, const QString& amount) {
        return b.write3(reportItem(date, 8), reportItem(staff, 8).setOffset(0.3),
                        reportItem(amount, 8).setAlignment(Alignment::right));
    };
    // The headings use the row lambda too, so they line up with the data. An empty list still
    // prints the headings between the two lines.
    row(QStringLiteral("Date"), QStringLiteral("Employee"), QStringLiteral("Amount"));
    separator(b);
    for (const TipPoolTransaction& t : transactions)
        row(DateTimeExtension::format(t.created, timePattern), t.staff, MathUtils::currencyFormat(t.amount));
    separator(b);
}

void totalRow(tillprint::IReceiptBuilder& b, const QString& label, double amount)
{
    // Both parts are bold, which sets the total apart from the table rows above it.
    b.write2(reportItem(label, 8).setFontWeight(),
             reportItem(MathUtils::currencyFormat(amount), 8).setFontWeight().setAlignment(Alignment::right));
}

void sectionTitle(tillprint::IReceiptBuilder& b, const QString& title)
{
    b.moveY(10);
    b.write1(reportItem(title, 14).setFontWeight().setAlignment(Alignment::center));
    b.moveY(10);
}

double sum(const QList<TipPoolTransaction>& transactions)
{
    // Amounts are added with their sign and an empty list gives 0: 10, 5.5 and -2 make 13.5.
    double total = 0;
    for (const TipPoolTransaction& t : transactions) total += t.amount;
    return total;
}

}  // namespace

QCoro::Task<bool> TipPoolReceiptBuilder::printTipPool(QString address, TipPool pool, bool useEscPosBuilder)
{
    // The lambda keeps its own copy of the pool, and the drawing coroutine takes another by value,
    // so later changes by the caller do not reach the receipt.
    return printReportAt(address, useEscPosBuilder, kPoolKind,
                         [pool](tillprint::IReceiptBuilder& b) { return _getTipPoolImage(b, pool); });
}

QCoro::Task<bool> TipPoolReceiptBuilder::printTipPoolUSB(ReceiptContext context,
                                                         PosTerminalLocalPrinterSettingOption option, TipPool pool)
{
    return printReportUSB(context, option, kPoolKind,
                          [pool](tillprint::IReceiptBuilder& b) { return _getTipPoolImage(b, pool); });
}

QCoro::Task<> TipPoolReceiptBuilder::_getTipPoolImage(tillprint::IReceiptBuilder& b, TipPool pool)
{
    b.write1(reportItem(pool.name));
    writePrintTime(b);
    b.moveY(10);
    transactionTable(b, pool.contributions, QStringLiteral("MM-dd h:mm a"));
    // The balance comes from the pool's own method and is not added up from the rows just printed.
    totalRow(b, QStringLiteral("Balance"), pool.getBalance());
    co_return;
}

QCoro::Task<bool> TipPoolDistributionReceiptBuilder::printTipPoolDistribution(ReceiptContext context, QString address,
                                                                              TipPoolDistribution distribution,
                                                                              bool useEscPosBuilder)
{
    // The context travels with the distribution because the drawing step looks up the distributing
    // staff member in it.
    return printReportAt(address, useEscPosBuilder, kDistributionKind,
                         [context, distribution](tillprint::IReceiptBuilder& b) {
                             return _getTipPoolDistributionImage(b, context, distribution);
                         });
}

QCoro::Task<bool> TipPoolDistributionReceiptBuilder::printTipPoolDistributionUSB(
    ReceiptContext context, PosTerminalLocalPrinterSettingOption option, TipPoolDistribution distribution)
{
    return printReportUSB(context, option, kDistributionKind, [context, distribution](tillprint::IReceiptBuilder& b) {
        return _getTipPoolDistributionImage(b, context, distribution);
    });
}

QCoro::Task<> TipPoolDistributionReceiptBuilder::_getTipPoolDistributionImage(tillprint::IReceiptBuilder& b,
                                                                              ReceiptContext context,
                                                                              TipPoolDistribution d)
{
    // The distribution carries only a staff id, so the name is looked up in the store. The lookup
    // may find nobody, and a staff member may have an empty nickname; both cases print "N/A". The
    // check for a result must stay first, as it guards the access to the nickname.
    const std::optional<Staff> by = storeStaff(context, d.staffId);
    const QString byName = by && !by->nickName.isEmpty() ? by->nickName : QStringLiteral("N/A");
    // One pattern serves both tables. It differs from the pool report's: a slash in the date and
    // no space before the am/pm mark, so 7 March at 14:05 starts with "03/07 2:05".
    const QString pattern = QStringLiteral("MM/dd h:mma");
    b.write1(reportItem(d.poolName));
    b.write1(reportItem(QStringLiteral("Distribution By: ") + byName, 8));
    writePrintTime(b);
    sectionTitle(b, QStringLiteral("Contributions"));
    transactionTable(b, d.contributions, pattern);
    // Covers just the rows of the table above, so it agrees with what the reader can add up.
    totalRow(b, QStringLiteral("Pool Total"), sum(d.contributions));
    sectionTitle(b, QStringLiteral("Distributions"));
    transactionTable(b, d.distributions, pattern);
    // Summed separately from the paid-out rows and not derived from the pool total: with 30
    // contributed and 28 paid out, the receipt shows both numbers.
    totalRow(b, QStringLiteral("Total Distributed"), sum(d.distributions));
    co_return;
}
