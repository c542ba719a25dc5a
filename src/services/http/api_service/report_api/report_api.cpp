/*
 * Reads and triggers closeouts and fetches order summaries under one report path. The closeout
 * calls await the client directly through a local copy of its pointer, while summaryOrders goes
 * through the base class's send.
 */
#include "services/http/api_service/report_api/report_api.h"

namespace {
const QString kBase = QStringLiteral("/api/report");
}

ReportApi::ReportApi() : ApiFamily(orderserver::standardClassWideClient(QStringLiteral("ReportApi"))) {}

QCoro::Task<QString> ReportApi::lastCloseOutTime()
{
    // With its own copy of the pointer, the coroutine reads no member after it suspends.
    auto c = m_client;
    co_return apiresult::text(co_await c->send(HttpRequest::get(kBase + "/last-closeout-time")));
}

QCoro::Task<bool> ReportApi::doCloseOut()
{
    auto c = m_client;
    // The path is the one that reads the last closeout time; only the POST method makes it perform
    // a closeout.
    co_return apiresult::trueIff200(co_await c->send(HttpRequest::post(kBase + "/last-closeout-time")));
}

QCoro::Task<Json> ReportApi::closeOut(QString start, QString end, QString closeoutBy, std::optional<QString> forStaff,
                                      std::optional<QString> forTerminal)
{
    auto c = m_client;
    HttpRequest req = HttpRequest::get(kBase + "/closeout", {{"start", start},
                                                             {"end", end},
                                                             {"closeout_by", closeoutBy},
                                                             {"closeout_for_staff", forStaff},
                                                             {"closeout_for_terminal", forTerminal}});
    // No status check happens here: whatever answer the client returns is decoded, and a decoding
    // error goes to the caller.
    co_return (co_await c->send(std::move(req))).decoded();
}

QCoro::Task<QList<SummaryOrder>> ReportApi::summaryOrders(QString startTime, QString endTime)
{
    HttpRequest r = HttpRequest::get(kBase + "/summary/orders", {{"start_time", startTime}, {"end_time", endTime}});
    co_return apiresult::list<SummaryOrder>(co_await send(std::move(r)));
}
