#pragma once

#include <QString>

#include "models/record.h"

struct Staff;
struct TipPool;

// One line of the tip-sharing step at clock-out: a share for one pool or one staff member.
struct TipDistribution {
    QString name;
    bool isPool = false;
    QString tipPoolId;
    int staffId = 0;
    QString role;
    QString title;
    double amount = 0;

    static TipDistribution forPool(const TipPool& pool);
    static TipDistribution forStaff(const Staff& staff);

    bool operator==(const TipDistribution&) const = default;
    KV_RECORD_DECL(TipDistribution)
};
