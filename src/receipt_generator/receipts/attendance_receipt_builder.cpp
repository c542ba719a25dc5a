#include "receipt_generator/receipts/attendance_receipt_builder.h"

#include <stdexcept>

#include "extensions/date_time_extension.h"
#include "extensions/double_extension.h"
#include "extensions/string_extension.h"
#include "models/general/branch/branch.h"
#include "receipt_generator/receipts/receipt_text.h"
#include "receipt_generator/receipts/report_print.h"

using namespace receipts;
using tillprint::Alignment;

namespace {

const QString kKind = QStringLiteral("Attendance");

QString timeText(const DateTime& t)
{
    return DateTimeExtension::format(t, QStringLiteral("MM/dd/yyyy hh:mm a"));
}

QString duration(std::optional<int> minutes)
{
    return IntExtension::toDurationString(minutes.value_or(0));
}

QString roleName(const ReceiptContext& context, std::optional<int> staffTypeId)
{
    const StoreSnapshotPtr& store = context.snapshot;
    const std::optional<StaffType> role = store ? store->getStaffType(staffTypeId.value_or(0)) : std::nullopt;
    return role ? role->name.value_or(QString()) : QString();
}

}  // namespace

QCoro::Task<bool> AttendanceReceiptBuilder::printAttendance(ReceiptContext context,
                                                            PosTerminalLocalPrinterSettingOption option,
                                                            Attendance attendance, std::optional<Shift> shift,
                                                            bool useEscPosBuilder)
{
    return printReport(reportBuilder(option.ip, useEscPosBuilder, false), option.ip, option.beep, option.ip, kKind,
                       [context, attendance, shift](tillprint::IReceiptBuilder& b) {
                           return _getAttendanceImage(b, context, attendance, shift);
                       });
}

QCoro::Task<bool> AttendanceReceiptBuilder::printAttendanceUSB(ReceiptContext context,
                                                               PosTerminalLocalPrinterSettingOption option,
                                                               Attendance attendance, std::optional<Shift> shift)
{
    return printReportUSB(context, option, kKind, [context, attendance, shift](tillprint::IReceiptBuilder& b) {
        return _getAttendanceImage(b, context, attendance, shift);
    });
}

QCoro::Task<> AttendanceReceiptBuilder::_getAttendanceImage(tillprint::IReceiptBuilder& b, ReceiptContext context,
                                                            Attendance a, std::optional<Shift> shift)
{
    const std::optional<Branch>& branch = context.preferences.branch;
    if (!branch) throw std::logic_error("no branch stored");
    if (!a.start || !a.end) throw std::invalid_argument("attendance without its clock-in or clock-out");
    if (shift && (!shift->start || !shift->end)) throw std::invalid_argument("shift without its start or end");
    const std::optional<Staff> staff = storeStaff(context, a.staffId.value_or(0));

    writePrintTime(b);
    b.write1(reportItem(QStringLiteral("Branch: ") + branch->name.value_or(QString()), 8));
    b.write1(reportItem(QStringLiteral("Address: ") + branch->getFormattedAddress(), 8));
    b.write1(reportItem(
        QStringLiteral("Phone: ") + StringExtension::formatPhoneNumber(branch->phone.value_or(QString())), 8));
    b.drawSolidLine();
    b.write1(reportItem(QStringLiteral("Clock Out Report"), 16).setAlignment(Alignment::center));
    b.moveY(10);
    writeLabelValue(b, QStringLiteral("Employee Name:"), staff ? staff->getFullName() : QString());
    writeLabelValue(b, QStringLiteral("Role:"), roleName(context, a.staffTypeId));
    writeLabelValue(b, QStringLiteral("Clock In:"), timeText(a.start->toLocal()));
    writeLabelValue(b, QStringLiteral("Clock Out:"), timeText(a.end->toLocal()));
    writeLabelValue(b, QStringLiteral("Total Hours:"), duration(a.mins));
    if (!shift) co_return;
    // The schedule's times print as held.
    b.drawDashedLine();
    writeLabelValue(b, QStringLiteral("Scheduled Shift:"), timeText(*shift->start));
    b.write1(reportItem(QStringLiteral("-") + timeText(*shift->end), 8).setAlignment(Alignment::right));
    writeLabelValue(b, QStringLiteral("Shift Duration:"), duration(shift->duration));
    if (shift->lunchBreak.value_or(0) > 0)
        writeLabelValue(b, QStringLiteral("Lunch Break:"), duration(shift->lunchBreak));
    if (a.overMins.value_or(0) > 0) writeLabelValue(b, QStringLiteral("Overtime:"), duration(a.overMins));
}
