#pragma once

#include <QList>
#include <QString>

#include "models/general/order/order_detail.h"

// One unit of an order line on the split-check pages.
struct SplitItemTrackerDto {
    OrderDetail detail;
    int splitCount = 0;

    // The line's id; the line must carry one.
    QString id() const { return detail.id.value_or(QString()); }

    // One tracker per unit of a line that is not split; one carrying the split count of a
    // line already split.
    static QList<SplitItemTrackerDto> fromDetail(const OrderDetail& detail);
};

// One check of a split.
struct SplitOrderTrackerDto {
    QString checkNumber;  // "1", "2", ...
    QList<SplitItemTrackerDto> items;
};
