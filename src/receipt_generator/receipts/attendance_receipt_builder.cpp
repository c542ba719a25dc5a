#include "receipt_generator/receipts/attendance_receipt_builder.h"

#include <stdexcept>

#include "extensions/date_time_extension.h"
#include "extensions/double_extension.h"
#include "extensions/string_extension.h"
#include "local_storage/local_storage.h"
#include "models/general/branch/branch.h"
#include "receipt_generator/receipts/receipt_text.h"
#include "receipt_generator/receipts/report_print.h"
#include "services/orvo/store_snapshot_provider.h"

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

QString roleName(std::optional<int> staffTypeId)
{
    const StoreSnapshotPtr store = currentStoreSnapshot();
    const std::optional<StaffType> role = store ? store->getStaffType(staffTypeId.value_or(0)) : std::nullopt;
    return role ? role->name.value_or(QString()) : QString();
}

}  // namespace

QCoro::Task<bool> AttendanceReceiptBuilder::printAttendance(PosTerminalLocalPrinterSettingOption option,
                                                            Attendance attendance, std::optional<Shift> shift,
                                                            bool useEscPosBuilder)
{
    return printReport(reportBuilder(option.ip, useEscPosBuilder, false), option.ip, option.beep, option.ip, kKind,
                       [attendance, shift](tillprint::IReceiptBuilder& b) { return _getAttendanceImage(b, attendance, shift); });
}

QCoro::Task<bool> AttendanceReceiptBuilder::printAttendanceUSB(PosTerminalLocalPrinterSettingOption option,
                                                               Attendance attendance, std::optional<Shift> shift)
{
    return printReportUSB(option, kKind, [attendance, shift](tillprint::IReceiptBuilder& b) {
        return _getAttendanceImage(b, attendance, shift);
    });
}

QCoro::Task<> AttendanceReceiptBuilder::_getAttendanceImage(tillprint::IReceiptBuilder& b, Attendance a,
                                                            std::optional<Shift> shift)
{
    const std::optional<Branch> branch = LocalStorage::branch();
    if (!branch) throw std::logic_error("no branch stored");
    if (!a.start || !a.end) throw std::invalid_argument("attendance without its clock-in or clock-out");
    if (shift && (!shift->start || !shift->end)) throw std::invalid_argument("shift without its start or end");
    const std::optional<Staff> staff = storeStaff(a.staffId.value_or(0));

    RECEIPT_AWAIT(writePrintTime(b));
    RECEIPT_AWAIT(b.write1(reportItem(QStringLiteral("Branch: ") + branch->name.value_or(QString()), 8)));
    RECEIPT_AWAIT(b.write1(reportItem(QStringLiteral("Address: ") + branch->getFormattedAddress(), 8)));
    RECEIPT_AWAIT(b.write1(
        reportItem(QStringLiteral("Phone: ") + StringExtension::formatPhoneNumber(branch->phone.value_or(QString())), 8)));
    RECEIPT_AWAIT(b.drawSolidLine());
    RECEIPT_AWAIT(b.write1(reportItem(QStringLiteral("Clock Out Report"), 16).setAlignment(Alignment::center)));
    b.moveY(10);
    RECEIPT_AWAIT(writeLabelValue(b, QStringLiteral("Employee Name:"), staff ? staff->getFullName() : QString()));
    RECEIPT_AWAIT(writeLabelValue(b, QStringLiteral("Role:"), roleName(a.staffTypeId)));
    RECEIPT_AWAIT(writeLabelValue(b, QStringLiteral("Clock In:"), timeText(a.start->toLocal())));
    RECEIPT_AWAIT(writeLabelValue(b, QStringLiteral("Clock Out:"), timeText(a.end->toLocal())));
    RECEIPT_AWAIT(writeLabelValue(b, QStringLiteral("Total Hours:"), duration(a.mins)));
    if (!shift) co_return;
    // The schedule's times print as held.
    RECEIPT_AWAIT(b.drawDashedLine());
    RECEIPT_AWAIT(writeLabelValue(b, QStringLiteral("Scheduled Shift:"), timeText(*shift->start)));
    RECEIPT_AWAIT(b.write1(reportItem(QStringLiteral("-") + timeText(*shift->end), 8).setAlignment(Alignment::right)));
    RECEIPT_AWAIT(writeLabelValue(b, QStringLiteral("Shift Duration:"), duration(shift->duration)));
    if (shift->lunchBreak.value_or(0) > 0) RECEIPT_AWAIT(writeLabelValue(b, QStringLiteral("Lunch Break:"), duration(shift->lunchBreak)));
    if (a.overMins.value_or(0) > 0) RECEIPT_AWAIT(writeLabelValue(b, QStringLiteral("Overtime:"), duration(a.overMins)));
}
