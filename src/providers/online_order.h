#pragma once

// The online orders in their nine buckets, for the online-order page and the close-out check.

#include <QList>

#include <qcorotask.h>

#include "models/general/order/online_order.h"
#include "platform/provider/provider.h"

// Named apart from the record of one online order.
class OnlineOrderNotifier : public Notifier<OnlineOrders> {
public:
    OnlineOrders build() override { return {}; }
    // Publishes and returns the server's buckets; a merged ("combined") order is kept out of the
    // active buckets only. Refused (networkguard::Refused) without asking where nothing may leave.
    QCoro::Task<OnlineOrders> fetchOrders();
    static QList<OnlineOrder> filterCombinedOrder(const QList<OnlineOrder>& orders);
    static OnlineOrders fromServer(OnlineOrders buckets);
};

extern const NotifierProvider<OnlineOrderNotifier> onlineOrderProvider;
