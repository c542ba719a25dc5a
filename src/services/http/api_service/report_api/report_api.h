#pragma once

#include <optional>

#include <QList>

#include <QString>

#include <qcorotask.h>

#include "models/orvo/summary/summary_order.h"
#include "services/http/api_service/api_family.h"

// End-of-day reports computed by the order server.
class ReportApi : public ApiFamily {
public:
    ReportApi();

    // The body as text whatever the status (an ISO-8601 time).
    QCoro::Task<QString> lastCloseOutTime();
    QCoro::Task<bool> doCloseOut();
    // The decoded body as it came; the caller reads the closeout report from it.
    QCoro::Task<Json> closeOut(QString start, QString end, QString closeoutBy, std::optional<QString> forStaff,
                               std::optional<QString> forTerminal);
    QCoro::Task<QList<SummaryOrder>> summaryOrders(QString startTime, QString endTime);
};
