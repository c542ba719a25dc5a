/*
 * Passes lock and unlock requests on to the order API, and answers an unlock on the demo store
 * without a request.
 */
#include "services/orvo/lock_service.h"

#include "services/http/api_service/order_api/order_api.h"
#include "services/orvo/order_server_mode.h"

QCoro::Task<Order> LockService::lockOrder(QString orderId)
{
    // No demo test is needed for `OrderService::getOrderById`, which returns earlier there.
    return OrderApi().lockOrderById(orderId);
}

QCoro::Task<bool> LockService::unlockOrder()
{
    // Nothing locks the demo's orders: they are this terminal's own.
    if (!hasOrderServer()) co_return true;
    auto unlocking = OrderApi().unlockOrder();
    co_return co_await unlocking;
}

const AsyncNotifierProvider<LockService> lockServiceProvider(QStringLiteral("lockServiceProvider"),
                                                             ProviderLifetime::AutoDispose);
