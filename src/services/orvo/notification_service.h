#pragma once

#include <memory>
#include <optional>

#include <QList>
#include <QString>

#include <qcorotask.h>

#include "models/general/notification/pos_notification.h"

class HttpClient;
class UiFeedback;

// The order server's notifications, and the table-side call for staff.
class NotificationService {
public:
    // Whether this terminal has notifications to list: none on the demo store, nor before the
    // terminal is set up (no branch stored).
    static bool listsNotifications();
    // The read (or unread) notifications of this terminal; empty unless the server answers 200.
    static QCoro::Task<QList<PosNotification>> getNotifications(bool readNotification = false);
    // True when the server answered 200.
    static QCoro::Task<bool> markNotificationRead(QString notificationId);

    // Asks the terminals that serve this table-side device to come to `tableName`. The
    // notification's id on status 200; "" (after showing the answer) on another 2xx status. Any
    // other outcome shows the failure in the user's language (the server's own text goes to the
    // log) and fails.
    static QCoro::Task<QString> sendNotificationToPOS(UiFeedback& ui, QString description, QString tableName);
    // Why a call for staff cannot go from here, in the user's language (the demo has no staff
    // terminals to call); none when it can.
    static std::optional<QString> callRefusal();
    // The call's client: plain (no interceptor, 2xx answers only), with the order server's time-out.
    static std::shared_ptr<HttpClient> callClient();
};
