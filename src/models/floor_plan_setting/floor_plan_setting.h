/*
 * Holds independent on/off switches for the floor plan, each off until set.
 */
#pragma once

#include <QString>

#include "models/record.h"

struct FloorPlanSetting {
    bool duration = false;
    bool seqNum = false;
    bool time = false;
    bool waiter = false;
    bool amountDue = false;

    KV_RECORD_DECL(FloorPlanSetting)
};
