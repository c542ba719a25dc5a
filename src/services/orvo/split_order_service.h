#pragma once

#include <QList>

#include <qcorotask.h>

#include "models/orvo/order_detail/update_detail_request.h"

// Splits of the order this terminal holds on the server (the request names no order); true when
// the server answered 200 with at least one order. Nothing here changes a holder: the calling
// page reloads its order.
class SplitOrderService {
public:
    // One amount per check, in check order.
    static QCoro::Task<bool> custom(QList<double> amounts);
    // One list of line shares per check; an empty check is an empty list.
    static QCoro::Task<bool> itemSplit(QList<QList<SplitItemRequest>> checks);
    static QCoro::Task<bool> seatSplit();
    static QCoro::Task<bool> evenlySplit(int count);
};
