#pragma once

#include <QList>
#include <QString>

#include <qcorotask.h>

#include "models/orvo/order_detail/order_history.h"
#include "services/http/api_service/api_family.h"

// What the kitchen has already received of an order.
class DetailHistoryApi : public ApiFamily {
public:
    explicit DetailHistoryApi(std::shared_ptr<HttpClient> client) : ApiFamily(std::move(client)) {}

    // Any failure gives an empty list.
    QCoro::Task<QList<OrderDetailHistory>> getHistory(QString orderId);
};
