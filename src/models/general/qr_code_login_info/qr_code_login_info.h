/*
 * Describes a session by its ids, table name and creation and expiry times; customerId alone may
 * be absent.
 */
#pragma once

#include <optional>

#include <QString>

#include "models/record.h"
#include "utils/date_time.h"

struct QRCodeLoginInfo {
    QString sessionId;
    std::optional<QString> customerId;
    QString branchId;
    QString tableName;
    DateTime createTime;
    DateTime expiredTime;

    bool operator==(const QRCodeLoginInfo&) const = default;
    KV_RECORD_DECL(QRCodeLoginInfo)
};
