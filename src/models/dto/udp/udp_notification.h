#pragma once

#include <optional>

#include <QList>
#include <QString>

#include "models/record.h"
#include "utils/date_time.h"

// One event pushed by the order server to the terminals.
struct UDPNotification {
    QString CompanyID;
    QList<QString> Targets;  // device identifiers ("pos_id"); may be empty
    QString UpdateType;      // kept as text: unknown kinds simply find no handler
    QString Data;            // Base64 of zlib-compressed text; may be empty
    std::optional<bool> Beep;
    std::optional<DateTime> Timestamp;

    bool operator==(const UDPNotification&) const = default;
    KV_RECORD_DECL(UDPNotification)
};
