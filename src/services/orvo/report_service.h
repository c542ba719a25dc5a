#pragma once

#include <qcorotask.h>

#include "utils/date_time.h"

// The order server's end-of-day report questions.
class ReportService {
public:
    // The last close-out in local time; an answer that is not a date-time fails.
    static QCoro::Task<DateTime> getLastCloseoutTime();
};
