/*
 * Holds an optional theme text for each ordering channel and an optional override flag, so a value
 * not given stays distinct from empty text or false.
 */
#pragma once

#include <optional>

#include <QString>

#include "models/record.h"

struct ThemeSetting {
    std::optional<QString> onlineOrdering;
    std::optional<QString> onlineCatering;
    std::optional<QString> qrTable;
    std::optional<QString> queuing;
    std::optional<QString> tablet;
    std::optional<bool> allowOverride;

    bool operator==(const ThemeSetting&) const = default;
    KV_RECORD_DECL(ThemeSetting)
};
