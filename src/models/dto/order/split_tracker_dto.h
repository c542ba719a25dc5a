#pragma once

#include <functional>

#include <QList>
#include <QString>
#include <QtGlobal>

#include "models/general/order/order.h"
#include "models/general/order/order_detail.h"
#include "models/orvo/order_detail/update_detail_request.h"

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

// How the units of an order's lines go to the checks of an item split, in whole cents.
namespace splitunits {

// `cents` in `parts` parts that differ by one cent at most, the odd cents on the first parts.
QList<qint64> evenParts(qint64 cents, int parts);
// Each entry's cents of one amount of its line, check by check, in the order placed: the line's
// cents evenly over its units, a unit on s checks evenly over its s entries. What no entry takes
// is the rest of the lines' cents.
QList<QList<qint64>> entryParts(const Order& order, const QList<QList<SplitItemRequest>>& checks,
                                const std::function<qint64(const OrderDetail&)>& amount);

}  // namespace splitunits
