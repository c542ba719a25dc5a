#include "models/general/setting/attendance_setting.h"

#include "models/record_impl.h"

KV_RECORD(AttendanceSetting,
          KV_FIELD(id, "id"),
          KV_FIELD(clockInWithoutShift, "clockInWithoutShift"),
          KV_FIELD(printReportAtClockOut, "printReportAtClockOut"),
          KV_FIELD(autoClockOut, "autoClockOut"),
          KV_FIELD(autoClockOutTime, "autoClockOutTime"),
          KV_FIELD(gracePeriod, "gracePeriod"),
          KV_FIELD(threshold, "threshold"))
