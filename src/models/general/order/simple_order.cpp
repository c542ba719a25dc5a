#include "models/general/order/simple_order.h"

#include "constants/order_constants.h"
#include "extensions/string_extension.h"
#include "models/orvo/data/data.h"
#include "models/orvo/store_snapshot.h"
#include "models/record_impl.h"

KV_RECORD(SimpleOrder,
          KV_FIELD(id, "id"),
          KV_FIELD(orderGroupID, "orderGroupID"),
          KV_FIELD(orderGroupParent, "orderGroupParent"),
          KV_FIELD(orderStatus, "orderStatus"),
          KV_FIELD(orderType, "orderType"),
          KV_FIELD(sequenceNumber, "sequenceNumber"),
          KV_FIELD(orderGroupSequenceNumber, "orderGroupSequenceNumber"),
          KV_FIELD(orderNumber, "orderNumber"),
          KV_FIELD(createdTimeForDisplay, "createdTimeForDisplay").required(),
          KV_FIELD(serverName, "serverName"),
          KV_FIELD(customerName, "customerName").hidden(),
          KV_FIELD(customerPhone, "customerPhone").hidden(),
          KV_FIELD(customerAddress, "customerAddress").hidden(),
          KV_FIELD(numOfGuest, "numOfGuest"),
          KV_FIELD(totalAmount, "totalAmount"),
          KV_FIELD(paidAmount, "paidAmount"),
          KV_FIELD(itemCount, "itemCount"),
          KV_FIELD(tipsAmount, "tipsAmount"),
          KV_FIELD(gratutityAmount, "gratutityAmount"),
          KV_FIELD(origin, "origin"),
          KV_FIELD(originStatus, "originStatus"),
          KV_FIELD(originPlatform, "originPlatform"),
          KV_FIELD(tableName, "tableName"),
          KV_FIELD(isStandingOrder, "isStandingOrder"),
          KV_FIELD(barTabAuthRef, "barTabAuthRef"),
          KV_FIELD(created, "created").required(),
          KV_FIELD(timeDue, "timeDue"),
          KV_FIELD(payments, "payments"))

QString SimpleOrder::getAdjustedOrderNumber() const
{
    QString number = orderNumber;
    if (orderGroupParent && !orderGroupParent->isEmpty()) {
        const int inGroup = orderGroupSequenceNumber < 1 ? sequenceNumber : orderGroupSequenceNumber;
        number = *orderGroupParent + QStringLiteral(" - ") + QString::number(inGroup);
    }
    if (!timeDue) return number;
    if (timeDue->date() == created.date()) return number;
    return number + QStringLiteral(" - ") + created.date().toString(QStringLiteral("MM/dd"));
}

bool SimpleOrder::_canMarkReady(const StoreLookups& store) const
{
    const Data* data = store.data();
    if (!data || !data->pickupScreenSetting || !data->pickupScreenSetting->usePickupScreen) return false;
    if (tableName && !tableName->isEmpty()) return false;
    if (!originStatus.isEmpty() && originStatus != QLatin1String("inprogress")) return false;
    if (orderStatus != QLatin1String("open") && orderStatus != QLatin1String("paid")) return false;
    return orderType == QLatin1String("pickup") || orderType == QLatin1String("to go") ||
           orderType == QLatin1String("stay");
}

bool SimpleOrder::showCar() const
{
    return StringExtension::isNumeric(customerAddress) && OrderConstants::isThirdPartyOnlineOrderPlatform(originPlatform);
}
