#pragma once

#include <QString>

#include "utils/date_time.h"

// A time of day (hour and minute), as schedules and shift slots use it.
struct TimeOfDay {
    int hour = 0;
    int minute = 0;
    bool operator==(const TimeOfDay&) const = default;
};

// Date arithmetic for reports and schedules. Results keep the UTC/local kind of the input.
namespace DateTimeExtension {

// Date patterns in the common form ("MM/dd/yyyy hh:mm a", "EEE, MMM d"), month and day names
// from the current default locale.
QString format(const DateTime& t, const QString& pattern);
DateTime date(const DateTime& t);
DateTime withTime(const DateTime& t, TimeOfDay time);
TimeOfDay dayofTime(const DateTime& t);
// The same wall time on the next or previous calendar day: a local day with a daylight-saving
// change is 23 or 25 hours long, and the result still lands on the right day.
DateTime nextDay(const DateTime& t);
DateTime previousDay(const DateTime& t);
bool isSameDay(const DateTime& t, const DateTime& other);
// (other - t) in whole hours, cut toward zero, is below 24; an earlier `other` is always within.
bool isWithinHours(const DateTime& t, const DateTime& other);

}  // namespace DateTimeExtension
