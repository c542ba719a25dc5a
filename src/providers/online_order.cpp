/*
 * Loads the online orders, takes merged ones out of the active buckets and publishes the result;
 * fetchOrders passes the server's answer through fromServer, which filters bucket by bucket.
 */
#include "providers/online_order.h"

#include "constants/order_status.h"
#include "services/http/client/network_guard.h"
#include "services/orvo/external_order_service.h"

QList<OnlineOrder> OnlineOrderNotifier::filterCombinedOrder(const QList<OnlineOrder>& orders)
{
    QList<OnlineOrder> out;
    for (const auto& o : orders)
        if (orderStatusOf(o) != OrderStatus::Combined) out.append(o);
    return out;
}

OnlineOrders OnlineOrderNotifier::fromServer(OnlineOrders b)
{
    // The pointers aim into the by-value b, so assigning through them changes the copy being
    // returned. Buckets not named here keep their combined orders.
    for (auto* active : {&b.newOrders, &b.inprogressOrders, &b.readyOrders, &b.scheduledOrders, &b.cateringOrders})
        *active = filterCombinedOrder(*active);
    return b;
}

QCoro::Task<OnlineOrders> OnlineOrderNotifier::fetchOrders()
{
    auto keep = keepAlive();
    // Online orders come through the order server only: where nothing may leave there are none
    // to ask for.
    if (!networkguard::allowed()) throw networkguard::Refused();
    auto fetching = ExternalOrderService::getOnlineOrders();
    OnlineOrders buckets = fromServer(co_await fetching);
    // Reached only after a successful await; a fetch that throws leaves the previous state in
    // place.
    setState(buckets);
    co_return buckets;
}

const NotifierProvider<OnlineOrderNotifier> onlineOrderProvider(QStringLiteral("onlineOrderProvider"));
