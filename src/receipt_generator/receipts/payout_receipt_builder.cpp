/*
 * Draws a pay-out record line by line and sends it to a printer address or to the option's system
 * printer. Both print methods wrap _getPayoutImage in a callback for the shared report functions,
 * so the two routes print the same content. The drawing checks its input first and then writes
 * from top to bottom.
 */
#include "receipt_generator/receipts/payout_receipt_builder.h"

#include <stdexcept>

#include "extensions/date_time_extension.h"
#include "receipt_generator/receipts/receipt_text.h"
#include "receipt_generator/receipts/report_print.h"
#include "utils/math_utils.h"

using namespace receipts;
using tillprint::Alignment;

namespace {

const QString kKind = QStringLiteral("Payout");

QString localTime(const DateTime& t)
{
    return DateTimeExtension::format(t.toLocal(), QStringLiteral("M/d/yy hh:mm a"));
}

}  // namespace

QCoro::Task<bool> PayoutReceiptBuilder::printPayout(ReceiptContext context, QString address, Payout payout,
                                                    bool useEscPosBuilder)
{
    // The lambda is no coroutine itself: it passes its captures on to by-value parameters, which
    // live in the frame of _getPayoutImage. The builder goes by reference and must outlive the
    // drawing.
    return printReportAt(address, useEscPosBuilder, kKind, [context, payout](tillprint::IReceiptBuilder& b) {
        return _getPayoutImage(b, context, payout);
    });
}

QCoro::Task<bool> PayoutReceiptBuilder::printPayoutUSB(ReceiptContext context,
                                                       PosTerminalLocalPrinterSettingOption option, Payout payout)
{
    return printReportUSB(context, option, kKind, [context, payout](tillprint::IReceiptBuilder& b) {
        return _getPayoutImage(b, context, payout);
    });
}

QCoro::Task<> PayoutReceiptBuilder::_getPayoutImage(tillprint::IReceiptBuilder& b, ReceiptContext context, Payout p)
{
    // The heading rows are fetched and both checks made before the first write, so a throw leaves
    // no half-drawn record in the builder.
    const QStringList heading = context.storeInfoRows();
    if (!p.payoutTime) throw std::invalid_argument("pay-out without a time");
    // A change counts only when modifiedBy has text. A void without it still gets its banner, but
    // no "Void On" or "Void By" rows.
    const bool changed = present(p.modifiedBy);
    if (changed && !p.lastModified) throw std::invalid_argument("changed pay-out without a change time");
    const auto text = [](const std::optional<QString>& t) { return t.value_or(QString()); };

    for (const QString& row : heading) b.write1(reportItem(row, 10).setAlignment(Alignment::center));
    b.drawSolidLine();
    b.write1(reportItem(QStringLiteral("Pay Out Record")));
    if (p.isDeleted)
        b.write1(reportItem(QStringLiteral("——————Void——————")).setAlignment(Alignment::center).setFontWeight());
    b.moveY(20);
    // Missing texts leave the bare label, and a missing amount prints as zero.
    const QString rows[] = {QStringLiteral("Time: ") + localTime(*p.payoutTime),
                            QStringLiteral("Category: ") + text(p.payoutCategory),
                            QStringLiteral("Payment: ") + text(p.paymentType),
                            QStringLiteral("Amount: ") + MathUtils::currencyFormat(p.amount.value_or(0)),
                            QStringLiteral("To: ") + text(p.payoutTo),
                            QStringLiteral("By: ") + text(p.payoutBy)};
    for (const QString& row : rows) b.write1(reportItem(row));
    if (changed) {
        b.moveY(10);
        // lastModified can be dereferenced because a changed pay-out without it has already thrown
        // above.
        b.write1(reportItem((p.isDeleted ? QStringLiteral("Void On") : QStringLiteral("Last Modified")) +
                                QStringLiteral(": ") + localTime(*p.lastModified),
                            8));
        b.write1(reportItem((p.isDeleted ? QStringLiteral("Void") : QStringLiteral("Modified")) +
                                QStringLiteral(" By: ") + *p.modifiedBy,
                            8));
    }
    b.moveY(50);
    b.drawSolidLine();
    b.write1(reportItem(QStringLiteral("Signature")).setAlignment(Alignment::center));
    co_return;
}
