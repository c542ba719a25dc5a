#pragma once

#include <optional>

#include <QList>
#include <QString>

#include "models/record.h"

// Asks the order server to raise an event of `notificationType` for other terminals.
struct CreateCustomNotificationRequest {
    QString title;
    std::optional<QString> description;
    bool playSound = false;
    std::optional<QString> orderId;
    std::optional<QList<QString>> posIDs;  // absent: no particular device
    QString notificationType;

    bool operator==(const CreateCustomNotificationRequest&) const = default;
    KV_WRITER_DECL(CreateCustomNotificationRequest)
};
