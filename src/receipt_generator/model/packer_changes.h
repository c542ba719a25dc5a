#pragma once

#include <QList>

#include "models/general/order/order_detail.h"

// The lines a packer ticket prints: those the kitchen already knows, then what this send added.
struct PackerChanges {
    QList<OrderDetail> existingDetails;
    QList<OrderDetail> newDetails;
    bool hasHistory = false;

    bool areChangesEligibleForPrint() const
    {
        if (!newDetails.isEmpty()) return true;
        if (!existingDetails.isEmpty()) return hasHistory;
        return false;
    }
};
