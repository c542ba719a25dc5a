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

QCoro::Task<> separator(tillprint::IReceiptBuilder& b)
{
    RECEIPT_AWAIT(b.drawSolidLine(4, 8));
}

// Header, separator, one row per transaction (its time as held, in the pattern given), separator.
QCoro::Task<> transactionTable(tillprint::IReceiptBuilder& b, const QList<TipPoolTransaction>& transactions,
                               const QString& timePattern)
{
    const auto row = [&b](const QString& date, const QString& staff, const QString& amount) {
        return b.write3(reportItem(date, 8), reportItem(staff, 8).setOffset(0.3),
                        reportItem(amount, 8).setAlignment(Alignment::right));
    };
    RECEIPT_AWAIT(row(QStringLiteral("Date"), QStringLiteral("Employee"), QStringLiteral("Amount")));
    RECEIPT_AWAIT(separator(b));
    for (const TipPoolTransaction& t : transactions)
        RECEIPT_AWAIT(row(DateTimeExtension::format(t.created, timePattern), t.staff, MathUtils::currencyFormat(t.amount)));
    RECEIPT_AWAIT(separator(b));
}

QCoro::Task<> totalRow(tillprint::IReceiptBuilder& b, const QString& label, double amount)
{
    RECEIPT_AWAIT(b.write2(reportItem(label, 8).setFontWeight(),
                           reportItem(MathUtils::currencyFormat(amount), 8).setFontWeight().setAlignment(Alignment::right)));
}

QCoro::Task<> sectionTitle(tillprint::IReceiptBuilder& b, const QString& title)
{
    b.moveY(10);
    RECEIPT_AWAIT(b.write1(reportItem(title, 14).setFontWeight().setAlignment(Alignment::center)));
    b.moveY(10);
}

double sum(const QList<TipPoolTransaction>& transactions)
{
    double total = 0;
    for (const TipPoolTransaction& t : transactions) total += t.amount;
    return total;
}

}  // namespace

QCoro::Task<bool> TipPoolReceiptBuilder::printTipPool(QString address, TipPool pool, bool useEscPosBuilder)
{
    return printReportAt(address, useEscPosBuilder, kPoolKind,
                         [pool](tillprint::IReceiptBuilder& b) { return _getTipPoolImage(b, pool); });
}

QCoro::Task<bool> TipPoolReceiptBuilder::printTipPoolUSB(PosTerminalLocalPrinterSettingOption option, TipPool pool)
{
    return printReportUSB(option, kPoolKind, [pool](tillprint::IReceiptBuilder& b) { return _getTipPoolImage(b, pool); });
}

QCoro::Task<> TipPoolReceiptBuilder::_getTipPoolImage(tillprint::IReceiptBuilder& b, TipPool pool)
{
    RECEIPT_AWAIT(b.write1(reportItem(pool.name)));
    RECEIPT_AWAIT(writePrintTime(b));
    b.moveY(10);
    RECEIPT_AWAIT(transactionTable(b, pool.contributions, QStringLiteral("MM-dd h:mm a")));
    RECEIPT_AWAIT(totalRow(b, QStringLiteral("Balance"), pool.getBalance()));
}

QCoro::Task<bool> TipPoolDistributionReceiptBuilder::printTipPoolDistribution(QString address,
                                                                              TipPoolDistribution distribution,
                                                                              bool useEscPosBuilder)
{
    return printReportAt(address, useEscPosBuilder, kDistributionKind, [distribution](tillprint::IReceiptBuilder& b) {
        return _getTipPoolDistributionImage(b, distribution);
    });
}

QCoro::Task<bool> TipPoolDistributionReceiptBuilder::printTipPoolDistributionUSB(
    PosTerminalLocalPrinterSettingOption option, TipPoolDistribution distribution)
{
    return printReportUSB(option, kDistributionKind, [distribution](tillprint::IReceiptBuilder& b) {
        return _getTipPoolDistributionImage(b, distribution);
    });
}

QCoro::Task<> TipPoolDistributionReceiptBuilder::_getTipPoolDistributionImage(tillprint::IReceiptBuilder& b,
                                                                             TipPoolDistribution d)
{
    const std::optional<Staff> by = storeStaff(d.staffId);
    const QString byName = by && !by->nickName.isEmpty() ? by->nickName : QStringLiteral("N/A");
    const QString pattern = QStringLiteral("MM/dd h:mma");
    RECEIPT_AWAIT(b.write1(reportItem(d.poolName)));
    RECEIPT_AWAIT(b.write1(reportItem(QStringLiteral("Distribution By: ") + byName, 8)));
    RECEIPT_AWAIT(writePrintTime(b));
    RECEIPT_AWAIT(sectionTitle(b, QStringLiteral("Contributions")));
    RECEIPT_AWAIT(transactionTable(b, d.contributions, pattern));
    RECEIPT_AWAIT(totalRow(b, QStringLiteral("Pool Total"), sum(d.contributions)));
    RECEIPT_AWAIT(sectionTitle(b, QStringLiteral("Distributions")));
    RECEIPT_AWAIT(transactionTable(b, d.distributions, pattern));
    RECEIPT_AWAIT(totalRow(b, QStringLiteral("Total Distributed"), sum(d.distributions)));
}
