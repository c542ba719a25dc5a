#pragma once

#include <QList>
#include <QString>

#include <qcorotask.h>

#include "models/general/notification/pos_notification.h"

class UiFeedback;

// The order server's notifications, and the table-side call for staff.
class NotificationService {
public:
    // The read (or unread) notifications of this terminal; empty unless the server answers 200.
    static QCoro::Task<QList<PosNotification>> getNotifications(bool readNotification = false);
    // True when the server answered 200.
    static QCoro::Task<bool> markNotificationRead(QString notificationId);

    // Asks the terminals that serve this table-side device to come to `tableName`. The
    // notification's id on status 200; "" (after showing the answer) on another 2xx status. Any
    // other outcome shows its text and fails.
    static QCoro::Task<QString> sendNotificationToPOS(UiFeedback& ui, QString description, QString tableName);
};
