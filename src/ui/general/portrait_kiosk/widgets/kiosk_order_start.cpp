#include "ui/general/portrait_kiosk/widgets/kiosk_order_start.h"

#include <QPointer>

#include "models/orvo/data/data.h"
#include "services/orvo/order_service.h"
#include "services/orvo/store_snapshot_provider.h"
#include "ui/general/portrait_kiosk/widgets/kiosk_look.h"
#include "ui/general/portrait_kiosk/widgets/portrait_kiosk_routes.h"
#include "ui/shell/router.h"

namespace kioskorderstart {

QCoro::Task<bool> start(PageContext context, QString orderType)
{
    const auto data = storeDataOf(*context.container);
    const bool rewards = data && data->selfOrderSetting && data->selfOrderSetting->enableRewards.value_or(false);
    const QPointer<Router> router = context.router;
    if (rewards) {
        if (router) router->push(KioskMembershipRoute(orderType));
        co_return true;
    }
    CreateOrderRequest request;
    request.orderType = orderType;
    request.guests = 1;
    request.deliveryFee = 0;
    auto creating = context.container->notifier(orderServiceProvider)->createOrder(request);
    Order created;
    try {
        created = co_await creating;  // unguarded: not a member; a free function; the router is checked after it
    } catch (const std::exception&) {
        // Reported by the order-server client; the guest stays and may tap again.
    }
    if (created.id.isEmpty()) co_return false;
    if (router) router->push(kioskroute::kMenu);
    co_return true;
}

}  // namespace kioskorderstart
