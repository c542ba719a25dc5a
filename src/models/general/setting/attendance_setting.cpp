/*
 * Names the seven AttendanceSetting members that take part in its record form.
 */
#include "models/general/setting/attendance_setting.h"

#include "models/record_impl.h"

KV_RECORD(AttendanceSetting, KV_FIELD(id), KV_FIELD(clockInWithoutShift), KV_FIELD(printReportAtClockOut),
          KV_FIELD(autoClockOut), KV_FIELD(autoClockOutTime), KV_FIELD(gracePeriod), KV_FIELD(threshold))
