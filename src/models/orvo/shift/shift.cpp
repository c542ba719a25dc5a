#include "models/orvo/shift/shift.h"

#include "extensions/date_time_extension.h"
#include "extensions/double_extension.h"
#include "models/record_impl.h"

KV_RECORD(Shift, KV_FIELD(id), KV_FIELD(start), KV_FIELD(end), KV_FIELD(staffId).orKey("staffID"),
          KV_FIELD(staffTypeId).orKey("staffTypeID"), KV_FIELD(shiftTypeID), KV_FIELD(lunchBreak), KV_FIELD(duration))

KV_RECORD(Attendance, KV_FIELD(id), KV_FIELD(shiftId).orKey("shiftID"), KV_FIELD(start), KV_FIELD(end),
          KV_FIELD(staffName).hidden(), KV_FIELD(staffId).orKey("staffID"), KV_FIELD(staffTypeId).orKey("staffTypeID"),
          KV_FIELD(date), KV_FIELD(isLate), KV_FIELD(isOverTime), KV_FIELD(isLeaveEarly), KV_FIELD(overMins),
          KV_FIELD(otRequestStatus), KV_FIELD(mins))

KV_RECORD(TipSharingResponse, KV_FIELD(staffId), KV_FIELD(staffName).hidden(), KV_FIELD(tips))

KV_RECORD(ShiftResponse, KV_FIELD(attendance), KV_FIELD(shift), KV_FIELD(tipShare))

KV_RECORD(ClockedInResponse, KV_FIELD(staffName).hidden(), KV_FIELD(staffId), KV_FIELD(staffTypeId))

KV_WRITER(TipSharing, KV_FIELD(staffId), KV_FIELD(amount))
KV_WRITER(TipPoolSharing, KV_FIELD(tipPoolId), KV_FIELD(amount))
KV_WRITER(TipPoolDistributionDetails, KV_FIELD(staffId), KV_FIELD(staff).hidden(), KV_FIELD(amount))
KV_WRITER(TipPoolDistributionRequest, KV_FIELD(staffId), KV_FIELD(distributions))

int Attendance::getDuration() const
{
    if (!start) return 0;
    return int((Clock::current().now().microsecondsSinceEpoch() - start->microsecondsSinceEpoch()) / 60'000'000);
}

namespace {
const QString kLongForm = QStringLiteral("MM/dd/yyyy hh:mm a");
const QString kShortForm = QStringLiteral("h:mm a");
QString formatted(const std::optional<DateTime>& t, const QString& pattern)
{
    return t ? DateTimeExtension::format(*t, pattern) : QString();
}
}  // namespace

QString Shift::getActiveShift() const
{
    return formatted(start, kLongForm) + QStringLiteral(" to ") + formatted(end, kLongForm) + QStringLiteral(" (") +
           IntExtension::toDurationString(duration.value_or(0)) + QLatin1Char(')');
}

QString Shift::getShiftRange() const
{
    return formatted(start, kShortForm) + QStringLiteral(" - ") + formatted(end, kShortForm);
}

QString Attendance::getClockIO() const
{
    auto local = [](const std::optional<DateTime>& t) { return t ? std::optional<DateTime>(t->toLocal()) : t; };
    return formatted(local(start), kLongForm) + QStringLiteral(" to ") + formatted(local(end), kLongForm) +
           QStringLiteral(" (") + IntExtension::toDurationString(mins.value_or(0)) + QLatin1Char(')');
}
