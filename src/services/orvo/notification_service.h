#pragma once

#include <QString>

#include <qcorotask.h>

class UiFeedback;

// The order server's notifications, and the table-side call for staff.
class NotificationService {
public:
    // Asks the terminals that serve this table-side device to come to `tableName`. The
    // notification's id on status 200; "" (after showing the answer) on another 2xx status. Any
    // other outcome shows its text and fails.
    static QCoro::Task<QString> sendNotificationToPOS(UiFeedback& ui, QString description, QString tableName);
};
