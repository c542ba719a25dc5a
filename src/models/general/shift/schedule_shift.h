/*
 * Carries one scheduled staff shift as a record in which every field is optional, so a missing
 * value stays distinct from an empty text, a zero or false.
 */
#pragma once

#include <optional>

#include <QString>

#include "models/record.h"
#include "utils/date_time.h"

struct ScheduleShift {
    std::optional<QString> id;
    std::optional<DateTime> start;
    std::optional<DateTime> end;
    std::optional<QString> title;
    std::optional<QString> color;
    std::optional<bool> allDay;
    std::optional<bool> customValue;
    std::optional<int> staffTypeID;
    std::optional<int> staffID;
    std::optional<QString> branchID;
    std::optional<QString> shiftTypeID;

    bool operator==(const ScheduleShift&) const = default;
    KV_RECORD_DECL(ScheduleShift)
};
