#pragma once

#include <optional>

#include <QString>

#include <qcorotask.h>

#include "models/general/order/online_order.h"

// Orders from online ordering and delivery platforms. The status changes carry no order id: the
// order server moves the online order this terminal holds. Each status change is true exactly
// when the server answered 200, false on any other answer or failure.
class ExternalOrderService {
public:
    // The online orders sorted into their buckets; a failure reaches the caller.
    static QCoro::Task<OnlineOrders> getOnlineOrders();
    static QCoro::Task<bool> markCompleted();
    static QCoro::Task<bool> markReady();
    static QCoro::Task<bool> markRejected(QString staff, std::optional<QString> reason,
                                          std::optional<QString> explanation);
    static QCoro::Task<bool> markScheduled(QString staff, int minutes);
    static QCoro::Task<bool> markInprogress(QString staff, int minutes);
    static QCoro::Task<bool> markCatering(QString staff);
};
