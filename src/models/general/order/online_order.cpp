#include "models/general/order/online_order.h"

#include "models/general/order/order_text_support.h"
#include "models/record_impl.h"

KV_RECORD(OnlineOrder,
          KV_FIELD(id, "id"),
          KV_FIELD(platform, "platform"),
          KV_FIELD(orderNumber, "orderNumber"),
          KV_FIELD(orderType, "orderType"),
          KV_FIELD(orderStatus, "orderStatus"),
          KV_FIELD(originStatus, "originStatus"),
          KV_FIELD(serverName, "serverName"),
          KV_FIELD(customerName, "customerName").hidden(),
          KV_FIELD(customerPhone, "customerPhone").hidden(),
          KV_FIELD(restaurantDelivery, "restaurantDelivery"),
          KV_FIELD(itemCount, "itemCount"),
          KV_FIELD(totalAmount, "totalAmount"),
          KV_FIELD(created, "created"),
          KV_FIELD(timeDue, "timeDue"))

KV_RECORD(OnlineOrders,
          KV_FIELD(newOrders, "newOrders"),
          KV_FIELD(inprogressOrders, "inprogressOrders"),
          KV_FIELD(readyOrders, "readyOrders"),
          KV_FIELD(scheduledOrders, "scheduledOrders"),
          KV_FIELD(cateringOrders, "cateringOrders"),
          KV_FIELD(completedOrders, "completedOrders"),
          KV_FIELD(rejectedOrders, "rejectedOrders"),
          KV_FIELD(missedOrders, "missedOrders"),
          KV_FIELD(voidOrders, "voidOrders"))

QString OnlineOrder::getFormattedDuetime(bool omitTime) const
{
    if (!timeDue) return QStringLiteral("ASAP");
    return order_text::formatLocal(*timeDue, omitTime ? QStringLiteral("MM-dd-yyyy") : QStringLiteral("MMM dd - hh:mm AP"));
}

QString OnlineOrder::getOrderTypeAndItemsString() const
{
    const QString label = restaurantDelivery ? order_text::translate(QStringLiteral("restaurantDelivery"))
                                             : order_text::translateOrderType(orderType, false);
    return label + QStringLiteral(" - ") + QString::number(itemCount) + QStringLiteral(" Item(s)");
}

bool OnlineOrder::hasPlatform(const QString& p) const { return p.isEmpty() || platform == p; }

bool OnlineOrder::hasOrderType(const QString& t) const { return t.isEmpty() || orderType == t; }

bool OnlineOrder::hasKeyword(const QString& keyword) const
{
    const QString key = order_text::alphaNumeric(keyword).toLower();
    if (key.isEmpty()) return true;
    for (const QString* field : {&orderNumber, &orderStatus, &serverName, &customerName, &customerPhone}) {
        if (field->isEmpty()) continue;
        if (order_text::alphaNumeric(*field).toLower().contains(key)) return true;
    }
    return false;
}

QList<OnlineOrder> OnlineOrders::getOrders(const QString& status) const
{
    if (status == QLatin1String("allactive")) return newOrders + inprogressOrders + readyOrders;
    const std::pair<const char*, const QList<OnlineOrder>*> stages[] = {
        {"new", &newOrders},         {"inprogress", &inprogressOrders}, {"ready", &readyOrders},
        {"scheduled", &scheduledOrders}, {"catering", &cateringOrders},   {"completed", &completedOrders},
        {"rejected", &rejectedOrders}, {"missed", &missedOrders},         {"void", &voidOrders},
    };
    for (const auto& [name, list] : stages)
        if (status == QLatin1String(name)) return *list;
    return {};
}
