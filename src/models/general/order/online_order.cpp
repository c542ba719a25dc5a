/*
 * Lists the fields of the online-order rows and their stage lists, builds the texts a row shows,
 * and implements the list filter. A caller picks a stage with getOrders and can then narrow it
 * with the three has tests, each of which passes on an empty argument.
 */
#include "models/general/order/online_order.h"

#include "constants/order_constants.h"
#include "extensions/date_time_extension.h"
#include "extensions/string_extension.h"
#include "models/record_impl.h"
#include "utils/translator.h"

KV_RECORD(OnlineOrder, KV_FIELD(id), KV_FIELD(platform), KV_FIELD(orderNumber), KV_FIELD(orderType),
          KV_FIELD(orderStatus), KV_FIELD(originStatus), KV_FIELD(serverName), KV_FIELD(customerName).hidden(),
          KV_FIELD(customerPhone).hidden(), KV_FIELD(restaurantDelivery), KV_FIELD(itemCount), KV_FIELD(totalAmount),
          KV_FIELD(created), KV_FIELD(timeDue))

KV_RECORD(OnlineOrders, KV_FIELD(newOrders), KV_FIELD(inprogressOrders), KV_FIELD(readyOrders),
          KV_FIELD(scheduledOrders), KV_FIELD(cateringOrders), KV_FIELD(completedOrders), KV_FIELD(rejectedOrders),
          KV_FIELD(missedOrders), KV_FIELD(voidOrders))

QString OnlineOrder::getFormattedDuetime(bool omitTime) const
{
    // The short pattern carries the year but no time; the long one carries the time but no year.
    if (!timeDue) return QStringLiteral("ASAP");
    return DateTimeExtension::format((*timeDue).toLocal(),
                                     omitTime ? QStringLiteral("MM-dd-yyyy") : QStringLiteral("MMM dd - hh:mm a"));
}

QString OnlineOrder::getOrderTypeAndItemsString() const
{
    // restaurantDelivery takes precedence over orderType, which is then not looked at. Three items
    // end the text with " - 3 Item(s)".
    const QString label = restaurantDelivery ? Translator::tr(QStringLiteral("restaurantDelivery"))
                                             : OrderConstants::translateOrderType(orderType, false);
    return label + QStringLiteral(" - ") + QString::number(itemCount) + QStringLiteral(" Item(s)");
}

bool OnlineOrder::hasPlatform(const QString& p) const
{
    return p.isEmpty() || platform == p;
}

bool OnlineOrder::hasOrderType(const QString& t) const
{
    return t.isEmpty() || orderType == t;
}

// Keyword and fields go through the same conversion and lower-casing, so they are compared in the
// same form. A match anywhere inside one field is enough.
bool OnlineOrder::hasKeyword(const QString& keyword) const
{
    const QString key = StringExtension::toAlphaNumberic(keyword).toLower();
    // Tested after the conversion, so a keyword of which nothing remains also passes.
    if (key.isEmpty()) return true;
    for (const QString* field :
         {&orderNumber, &OrderStatusWire::text(orderStatus), &serverName, &customerName, &customerPhone}) {
        if (field->isEmpty()) continue;
        if (StringExtension::toAlphaNumberic(*field).toLower().contains(key)) return true;
    }
    return false;
}

QList<OnlineOrder> OnlineOrders::getOrders(const QString& status) const
{
    // The joined list keeps stage order: new orders first, then those in progress, then the ready
    // ones.
    if (status == QLatin1String("allactive")) return newOrders + inprogressOrders + readyOrders;
    const std::pair<const char*, const QList<OnlineOrder>*> stages[] = {
        {"new", &newOrders},           {"inprogress", &inprogressOrders},
        {"ready", &readyOrders},       {"scheduled", &scheduledOrders},
        {"catering", &cateringOrders}, {"completed", &completedOrders},
        {"rejected", &rejectedOrders}, {"missed", &missedOrders},
        {"void", &voidOrders},
    };
    // The match is exact and case-sensitive, so "New" finds no stage and ends in the empty list
    // below.
    for (const auto& [name, list] : stages)
        if (status == QLatin1String(name)) return *list;
    return {};
}
