/*
 * Describes one device: where it belongs, its identity, versions, address and last update. Every
 * field is optional, so an unknown value stays distinct from an empty one.
 */
#pragma once

#include <optional>

#include <QString>

#include "models/record.h"
#include "utils/date_time.h"

struct DeviceInfo {
    std::optional<QString> companyId;
    std::optional<QString> branchId;
    std::optional<QString> macAddress;
    std::optional<QString> productType;
    std::optional<QString> terminalName;
    std::optional<QString> deviceId;
    std::optional<QString> version;
    std::optional<QString> osVersion;
    std::optional<QString> ipAddress;
    std::optional<DateTime> lastUpdate;
    std::optional<QString> creditTerminal;

    KV_RECORD_DECL(DeviceInfo)
};
