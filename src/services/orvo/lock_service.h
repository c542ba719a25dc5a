#pragma once

#include <QString>

#include <qcorotask.h>

#include "models/general/order/order.h"
#include "services/orvo/stateless_service.h"

// This terminal's lock on the order it works on. The lock belongs to the terminal: releasing
// names no order. Nothing is caught here; a refused release is only a false answer.
class LockService : public StatelessService {
public:
    // The answer is read as an order whatever status the client passes on.
    QCoro::Task<Order> lockOrder(QString orderId);
    QCoro::Task<bool> unlockOrder();
};

extern const AsyncNotifierProvider<LockService> lockServiceProvider;
