#include "services/orvo/lock_service.h"

#include "services/http/api_service/order_api/order_api.h"

QCoro::Task<Order> LockService::lockOrder(QString orderId) { return OrderApi().lockOrderById(orderId); }

QCoro::Task<bool> LockService::unlockOrder() { return OrderApi().unlockOrder(); }

const AsyncNotifierProvider<LockService> lockServiceProvider(QStringLiteral("lockServiceProvider"),
                                                             ProviderLifetime::AutoDispose);
