/*
 * Holds one notification as plain data, unread by default, with an orderID only when one is set.
 */
#pragma once

#include <optional>

#include <QString>

#include "models/record.h"
#include "utils/date_time.h"

struct PosNotification {
    QString id;
    QString title;
    QString description;
    DateTime time;
    bool isRead = false;
    QString notificationType;
    std::optional<QString> orderID;

    KV_RECORD_DECL(PosNotification)
};
