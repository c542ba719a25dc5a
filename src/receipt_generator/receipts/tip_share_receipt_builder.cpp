/*
 * Prints how an employee's tips were shared: one row for each entry of another staff member, then
 * the employee's tips after sharing. Printing at an address and through USB both run the same
 * drawing coroutine with copies of the context and the entries. One pass over the entries writes
 * the rows and builds the total.
 */
#include "receipt_generator/receipts/tip_share_receipt_builder.h"

#include <cmath>

#include "receipt_generator/receipts/receipt_text.h"
#include "receipt_generator/receipts/report_print.h"
#include "utils/math_utils.h"

using namespace receipts;
using tillprint::Alignment;

namespace {

const QString kKind = QStringLiteral("TipShare");

QString staffName(const ReceiptContext& context, int staffId)
{
    const std::optional<Staff> staff = storeStaff(context, staffId);
    // A staff id the store does not know prints as the number itself, so id 17 gives "17" and the
    // row is not left nameless.
    return staff ? staff->getFullName() : QString::number(staffId);
}

}  // namespace

QCoro::Task<bool> TipShareReceiptBuilder::printTipShare(ReceiptContext context, QString address, int staffId,
                                                        QList<TipSharingResponse> shares, bool useEscPosBuilder)
{
    return printReportAt(address, useEscPosBuilder, kKind, [context, staffId, shares](tillprint::IReceiptBuilder& b) {
        return _getTipShareImage(b, context, staffId, shares);
    });
}

QCoro::Task<bool> TipShareReceiptBuilder::printTipShareUSB(ReceiptContext context,
                                                           PosTerminalLocalPrinterSettingOption option, int staffId,
                                                           QList<TipSharingResponse> shares)
{
    return printReportUSB(context, option, kKind, [context, staffId, shares](tillprint::IReceiptBuilder& b) {
        return _getTipShareImage(b, context, staffId, shares);
    });
}

QCoro::Task<> TipShareReceiptBuilder::_getTipShareImage(tillprint::IReceiptBuilder& b, ReceiptContext context,
                                                        int staffId, QList<TipSharingResponse> shares)
{
    b.write1(reportItem(QStringLiteral("Shared tips info for:"), 8));
    b.write1(reportItem(staffName(context, staffId), 8));
    writePrintTime(b);
    b.moveY(20);
    writeLabelValue(b, QStringLiteral("Employee"), QStringLiteral("Amount"));
    b.drawSolidLine();
    // Every entry counts, the employee's own included; only the others get a row, without sign.
    double adjusted = 0;
    for (const TipSharingResponse& share : shares) {
        // Must come before the skip below, or the employee's own entry would be missing from the
        // total. For employee 5, entries of 40 (own) and -10 (staff 7) print one row of 10 and
        // adjusted tips of 30.
        adjusted += share.tips;
        if (share.staffId == staffId) continue;
        // A name carried by the entry wins, even an empty one; the store is asked only when there
        // is none.
        writeLabelValue(b, share.staffName ? *share.staffName : staffName(context, share.staffId),
                        MathUtils::currencyFormat(std::abs(share.tips)));
    }
    b.drawSolidLine();
    // Unlike the rows, this amount keeps its sign; with no entries it is 0.
    writeLabelValue(b, QStringLiteral("Adjusted Tips"), MathUtils::currencyFormat(adjusted));
    b.moveY(50);
    co_return;
}
