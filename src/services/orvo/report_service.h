#pragma once

#include <QList>
#include <QString>

#include <qcorotask.h>

#include "models/orvo/summary/summary_order.h"
#include "utils/date_time.h"

// The order server's end-of-day report questions.
class ReportService {
public:
    // The last close-out in local time; an answer that is not a date-time fails.
    static QCoro::Task<DateTime> getLastCloseoutTime();
    // The sales summary's orders between the two times; the end comes first. An answer that is
    // not a list fails; where nothing may leave it is refused (networkguard::Refused) unasked.
    static QCoro::Task<QList<SummaryOrder>> getSummaryOrders(QString endTime, QString startTime);
};
