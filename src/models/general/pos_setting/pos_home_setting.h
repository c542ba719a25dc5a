/*
 * Holds one home page entry with its type, position and colour, as plain data.
 */
#pragma once

#include <optional>

#include <QString>

#include "models/record.h"

struct PosHomeSetting {
    std::optional<int> id;
    std::optional<QString> branchID;
    std::optional<int> typeId;
    /* Position; an entry without one set sits at 0, 0. */
    int x = 0;
    int y = 0;
    std::optional<QString> color;

    bool operator==(const PosHomeSetting&) const = default;
    KV_RECORD_DECL(PosHomeSetting)
};
