/*
 * Fetches an order's history and swallows every exception, so callers cannot tell a failure from
 * an empty history.
 */
#include "services/http/api_service/detail_history_api/detail_history_api.h"

QCoro::Task<QList<OrderDetailHistory>> DetailHistoryApi::getHistory(QString orderId)
{
    try {
        co_return apiresult::listIff200<OrderDetailHistory>(
            co_await send(HttpRequest::get(QStringLiteral("/v2/detailhistory/order/") + http::pathSegment(orderId))));
    } catch (...) {
    }
    co_return {};
}
