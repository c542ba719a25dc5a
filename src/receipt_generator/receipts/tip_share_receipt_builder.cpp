#include "receipt_generator/receipts/tip_share_receipt_builder.h"

#include <cmath>

#include "receipt_generator/receipts/receipt_text.h"
#include "receipt_generator/receipts/report_print.h"
#include "utils/math_utils.h"

using namespace receipts;
using tillprint::Alignment;

namespace {

const QString kKind = QStringLiteral("TipShare");

QString staffName(int staffId)
{
    const std::optional<Staff> staff = storeStaff(staffId);
    return staff ? staff->getFullName() : QString::number(staffId);
}

}  // namespace

QCoro::Task<bool> TipShareReceiptBuilder::printTipShare(QString address, int staffId, QList<TipSharingResponse> shares,
                                                        bool useEscPosBuilder)
{
    return printReportAt(address, useEscPosBuilder, kKind, [staffId, shares](tillprint::IReceiptBuilder& b) {
        return _getTipShareImage(b, staffId, shares);
    });
}

QCoro::Task<bool> TipShareReceiptBuilder::printTipShareUSB(PosTerminalLocalPrinterSettingOption option, int staffId,
                                                           QList<TipSharingResponse> shares)
{
    return printReportUSB(option, kKind, [staffId, shares](tillprint::IReceiptBuilder& b) {
        return _getTipShareImage(b, staffId, shares);
    });
}

QCoro::Task<> TipShareReceiptBuilder::_getTipShareImage(tillprint::IReceiptBuilder& b, int staffId,
                                                        QList<TipSharingResponse> shares)
{
    RECEIPT_AWAIT(b.write1(reportItem(QStringLiteral("Shared tips info for:"), 8)));
    RECEIPT_AWAIT(b.write1(reportItem(staffName(staffId), 8)));
    RECEIPT_AWAIT(writePrintTime(b));
    b.moveY(20);
    RECEIPT_AWAIT(writeLabelValue(b, QStringLiteral("Employee"), QStringLiteral("Amount")));
    RECEIPT_AWAIT(b.drawSolidLine());
    // Every entry counts, the employee's own included; only the others get a row, without sign.
    double adjusted = 0;
    for (const TipSharingResponse& share : shares) {
        adjusted += share.tips;
        if (share.staffId == staffId) continue;
        RECEIPT_AWAIT(writeLabelValue(b, share.staffName ? *share.staffName : staffName(share.staffId),
                          MathUtils::currencyFormat(std::abs(share.tips))));
    }
    RECEIPT_AWAIT(b.drawSolidLine());
    RECEIPT_AWAIT(writeLabelValue(b, QStringLiteral("Adjusted Tips"), MathUtils::currencyFormat(adjusted)));
    b.moveY(50);
}
