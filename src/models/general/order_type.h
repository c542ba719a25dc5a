#pragma once

#include <optional>

#include <QString>

#include "models/record.h"

// An order type as the store configuration describes it. Orders themselves carry their type as
// text; this record is nested in tax exclusions and the company's enabled order types.
struct OrderType {
    std::optional<int> id;
    std::optional<QString> name;
    std::optional<QString> color;
    bool operator==(const OrderType&) const = default;
    KV_RECORD_DECL(OrderType)
};
