/*
 * Offers a small client that lists notifications by read state and marks one as read, sending
 * through the HttpClient given at construction.
 */
#pragma once

#include <QString>

#include <qcorotask.h>

#include <QList>

#include "models/general/notification/pos_notification.h"
#include "services/http/api_service/api_family.h"

// The server's notifications for this terminal.
class NotificationApi : public ApiFamily {
public:
    explicit NotificationApi(std::shared_ptr<HttpClient> client) : ApiFamily(std::move(client)) {}

    QCoro::Task<QList<PosNotification>> getNotifications(bool read);
    QCoro::Task<bool> markRead(QString notificationId);
};
