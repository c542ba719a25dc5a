#include "models/dto/order/orders_overview_dto.h"

bool OrdersOverviewDTO::hasOnlineOrder() const
{
    for (const auto& o : orders)
        if (o.origin == QLatin1String("Online Order")) return true;
    return false;
}

bool OrdersOverviewDTO::hasOrderOfType(const QString& type) const
{
    for (const auto& o : orders)
        if (o.orderType == type) return true;
    return false;
}
