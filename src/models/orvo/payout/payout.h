#pragma once

#include <optional>

#include <QString>

#include "models/record.h"
#include "utils/date_time.h"

// Money paid out of the cash drawer.
struct Payout {
    std::optional<QString> id;
    std::optional<QString> payoutBy;
    std::optional<DateTime> payoutTime;
    std::optional<QString> paymentType;
    std::optional<QString> payoutCategory;
    std::optional<QString> description;
    std::optional<QString> payoutTo;
    std::optional<double> amount;
    std::optional<QString> modifiedBy;
    std::optional<QString> terminal;
    bool isDeleted = false;
    std::optional<DateTime> lastModified;

    bool operator==(const Payout&) const = default;
    KV_RECORD_DECL(Payout)
};
