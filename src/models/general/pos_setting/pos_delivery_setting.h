/*
 * Holds a branch's default preparation times and delivery fee, as plain data without logic.
 */
#pragma once

#include <optional>

#include <QString>

#include "models/record.h"

struct PosDeliverySetting {
    std::optional<QString> branchID;
    int defaultPickupPrepTime = 0;
    int defaultDeliveryPrepTime = 0;
    /* Unset differs from a fee of 0. */
    std::optional<double> defaultDeliveryFee;

    bool operator==(const PosDeliverySetting&) const = default;
    KV_RECORD_DECL(PosDeliverySetting)
};
