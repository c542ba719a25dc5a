#pragma once

// The period the orders and summary tabs ask for: from the store's last closeout to a day after
// now, fetched again unless the stored start lies on today's date.

#include <QString>

#include <qcorotask.h>

#include "utils/date_time.h"

struct BusinessDay {
    QString start;  // local date-time texts ("2024-05-03 21:07:44.512"), empty before the first fetch
    QString end;

    // The local text of a time, as the order server's date queries take it.
    static QString text(const DateTime& time);
    static bool isValidDateTimeString(const QString& text);
    static bool isSameDay(const DateTime& a, const DateTime& b);
    // Whether the stored start lies on the day of `now`.
    bool isCurrent(const DateTime& now) const;
    // The period to ask for at `now`: `stored` while it is current, else a new one from the last
    // closeout; a failed closeout request throws.
    static QCoro::Task<BusinessDay> refreshed(BusinessDay stored, DateTime now);
};
