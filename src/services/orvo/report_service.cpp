/*
 * Fetches the last close-out time as local time and the sales summary's orders from the order
 * server.
 */
#include "services/orvo/report_service.h"

#include <stdexcept>

#include "services/http/api_service/report_api/report_api.h"
#include "services/http/client/network_guard.h"

QCoro::Task<DateTime> ReportService::getLastCloseoutTime()
{
    QString text = (co_await ReportApi().lastCloseOutTime()).trimmed();
    // The time may come wrapped in quotes; the length check keeps a lone quote from counting as
    // both ends.
    if (text.size() >= 2 && text.startsWith(QLatin1Char('"')) && text.endsWith(QLatin1Char('"')))
        text = text.mid(1, text.size() - 2);
    const std::optional<DateTime> time = DateTime::parse(text);
    if (!time) throw std::runtime_error("last close-out time is not a date-time: " + text.toStdString());
    co_return time->toLocal();
}

QCoro::Task<QList<SummaryOrder>> ReportService::getSummaryOrders(QString endTime, QString startTime)
{
    if (!networkguard::allowed()) throw networkguard::Refused();
    // The API takes the start first, the reverse of this method's own parameters.
    auto asking = ReportApi().summaryOrders(std::move(startTime), std::move(endTime));
    co_return co_await asking;
}
