/*
 * Fetches notifications by read state and marks single ones as read, with the apiresult helpers
 * turning the HTTP answers into a list or a bool.
 */
#include "services/http/api_service/notification_api/notification_api.h"

QCoro::Task<bool> NotificationApi::markRead(QString notificationId)
{
    // The id travels in the path, without a body.
    HttpRequest r = HttpRequest::withMethod(
        "PATCH", QStringLiteral("/v2/notification/mark-read/") + http::pathSegment(notificationId));
    co_return apiresult::trueIff200(co_await send(std::move(r)));
}

QCoro::Task<QList<PosNotification>> NotificationApi::getNotifications(bool read)
{
    HttpRequest r = HttpRequest::get(QStringLiteral("/v2/notification"), {{"is_read", read}});
    co_return apiresult::listIff200<PosNotification>(co_await send(std::move(r)));
}
