/*
 * Fetches online orders and changes order status with PATCH requests under one base path. The
 * status methods all go through mark, which adds the status word to the path and reduces the
 * answer to a bool. No path carries an order id.
 */
#include "services/http/api_service/external_order_api/external_order_api.h"

namespace {
const QString kBase = QStringLiteral("/v2/external-order");
}

// Takes no client from the caller, unlike DetailHistoryApi and FloorPlanApi; it asks for one under
// its class name.
ExternalOrderApi::ExternalOrderApi()
    : ApiFamily(orderserver::standardClassWideClient(QStringLiteral("ExternalOrderApi")))
{
}

QCoro::Task<OnlineOrders> ExternalOrderApi::getOrders()
{
    co_return apiresult::record<OnlineOrders>(co_await send(HttpRequest::get(kBase)));
}

QCoro::Task<bool> ExternalOrderApi::mark(QString status, std::optional<Json> body)
{
    // The status enters the path without pathSegment, so callers must pass fixed words, as those
    // below do.
    HttpRequest r = HttpRequest::withMethod("PATCH", kBase + "/status/" + status);
    if (body) r.json(*body);
    co_return apiresult::trueIff200(co_await send(std::move(r)));
}

QCoro::Task<bool> ExternalOrderApi::markScheduled(QString staff, int duration)
{
    // mark takes its arguments by value, so its coroutine keeps its own copies after this function
    // returns.
    return mark("scheduled", Json{{"staff", staff.toStdString()}, {"duration", duration}});
}

QCoro::Task<bool> ExternalOrderApi::markInprogress(QString staff, int duration)
{
    return mark("inprogress", Json{{"staff", staff.toStdString()}, {"duration", duration}});
}

QCoro::Task<bool> ExternalOrderApi::markCatering(QString staff)
{
    return mark("catering", Json{{"staff", staff.toStdString()}});
}

QCoro::Task<bool> ExternalOrderApi::markReady()
{
    return mark("ready", std::nullopt);
}

QCoro::Task<bool> ExternalOrderApi::markCompleted()
{
    return mark("completed", std::nullopt);
}

QCoro::Task<bool> ExternalOrderApi::markRejected(QString staff, std::optional<QString> reason,
                                                 std::optional<QString> explanation)
{
    return mark("rejected", Json{{"staff", staff.toStdString()},
                                 {"reason", apijson::value(reason)},
                                 {"explaination", apijson::value(explanation)}});
}
