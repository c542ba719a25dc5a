/*
 * Derives what an order list shows for a short order: its number, whether it can be marked ready
 * and whether the car applies. The answers are computed on each call from the record's own fields;
 * only _canMarkReady also needs the store's settings.
 */
#include "models/general/order/simple_order.h"

#include "constants/order_constants.h"
#include "constants/order_status.h"
#include "extensions/string_extension.h"
#include "models/orvo/data/data.h"
#include "models/orvo/store_snapshot.h"
#include "models/record_impl.h"

KV_RECORD(SimpleOrder, KV_FIELD(id), KV_FIELD(orderGroupID), KV_FIELD(orderGroupParent), KV_FIELD(orderStatus),
          KV_FIELD(orderType), KV_FIELD(sequenceNumber), KV_FIELD(orderGroupSequenceNumber), KV_FIELD(orderNumber),
          KV_FIELD(createdTimeForDisplay).required(), KV_FIELD(serverName), KV_FIELD(customerName).hidden(),
          KV_FIELD(customerPhone).hidden(), KV_FIELD(customerAddress).hidden(), KV_FIELD(numOfGuest),
          KV_FIELD(totalAmount), KV_FIELD(paidAmount), KV_FIELD(itemCount), KV_FIELD(tipsAmount),
          KV_FIELD(gratutityAmount), KV_FIELD(origin), KV_FIELD(originStatus), KV_FIELD(originPlatform),
          KV_FIELD(tableName), KV_FIELD(isStandingOrder), KV_FIELD(barTabAuthRef), KV_FIELD(created).required(),
          KV_FIELD(timeDue), KV_FIELD(payments))

QString SimpleOrder::getAdjustedOrderNumber() const
{
    QString number = orderNumber;
    if (orderGroupParent && !orderGroupParent->isEmpty()) {
        // A group sequence number below 1 counts as unset, and the order's own sequence number
        // steps in. Parent "105" with group number 2 gives "105 - 2"; with group number 0 and
        // sequence number 3 it gives "105 - 3".
        const int inGroup = orderGroupSequenceNumber < 1 ? sequenceNumber : orderGroupSequenceNumber;
        number = *orderGroupParent + QStringLiteral(" - ") + QString::number(inGroup);
    }
    if (!timeDue) return number;
    // Only the calendar days are compared. An order created on May 3 and due on May 4 gets " -
    // 05/03" appended, after any group suffix.
    if (timeDue->date() == created.date()) return number;
    return number + QStringLiteral(" - ") + created.date().toString(QStringLiteral("MM/dd"));
}

bool SimpleOrder::_canMarkReady(const StoreLookups& store) const
{
    const Data* data = store.data();
    // The data pointer and the setting are checked before use; without either, nothing can be
    // marked ready.
    if (!data || !data->pickupScreenSetting || !data->pickupScreenSetting->usePickupScreen) return false;
    if (tableName && !tableName->isEmpty()) return false;
    // An empty originStatus passes, as does "inprogress"; other values rule the order out.
    if (!originStatus.isEmpty() && originStatus != QLatin1String("inprogress")) return false;
    if (orderStatusOf(orderStatus) != OrderStatus::Open && !orderPaid(orderStatusOf(orderStatus))) return false;
    return orderType == QLatin1String("pickup") || orderType == QLatin1String("to go") ||
           orderType == QLatin1String("stay");
}

bool SimpleOrder::showCar() const
{
    return StringExtension::isNumeric(customerAddress) &&
           OrderConstants::isThirdPartyOnlineOrderPlatform(originPlatform);
}
