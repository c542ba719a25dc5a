/*
 * Declares one query and a set of status changes for online orders, all returned as QCoro tasks.
 * The status methods are thin fronts for the private mark and yield its bool.
 */
#pragma once

#include <optional>

#include <QString>

#include <qcorotask.h>

#include "models/general/order/online_order.h"
#include "services/http/api_service/api_family.h"

// Orders from online ordering and delivery platforms; the status changes act on the held order.
class ExternalOrderApi : public ApiFamily {
public:
    ExternalOrderApi();

    QCoro::Task<OnlineOrders> getOrders();
    QCoro::Task<bool> markScheduled(QString staff, int duration);
    QCoro::Task<bool> markInprogress(QString staff, int duration);
    QCoro::Task<bool> markCatering(QString staff);
    QCoro::Task<bool> markReady();
    QCoro::Task<bool> markCompleted();
    // The keys for reason and explanation are in the request body even when the arguments are left
    // out.
    QCoro::Task<bool> markRejected(QString staff, std::optional<QString> reason = std::nullopt,
                                   std::optional<QString> explanation = std::nullopt);

private:
    QCoro::Task<bool> mark(QString status, std::optional<Json> body);
};
