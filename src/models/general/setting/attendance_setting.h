/*
 * Holds the clock-in and clock-out options as a plain record, where an unset option stays distinct
 * from one that is off or zero.
 */
#pragma once

#include <optional>

#include <QString>

#include "models/record.h"
#include "utils/date_time.h"

struct AttendanceSetting {
    std::optional<QString> id;
    std::optional<bool> clockInWithoutShift;
    std::optional<bool> printReportAtClockOut;
    std::optional<bool> autoClockOut;
    std::optional<DateTime> autoClockOutTime;
    std::optional<int> gracePeriod;
    std::optional<int> threshold;

    bool operator==(const AttendanceSetting&) const = default;
    KV_RECORD_DECL(AttendanceSetting)
};
