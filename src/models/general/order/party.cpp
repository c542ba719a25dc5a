#include "models/general/order/party.h"

#include "models/general/order/order_text_support.h"
#include "models/record_impl.h"

KV_RECORD(PartyOrder,
          KV_FIELD(seatTime, "seatTime"),
          KV_FIELD(releaseTime, "releaseTime"),
          KV_FIELD(orderNum, "orderNum"),
          KV_FIELD(staffName, "staffName"),
          KV_FIELD(partySize, "partySize"),
          KV_FIELD(amountDue, "amountDue"),
          KV_FIELD(orderStatus, "orderStatus"),
          KV_FIELD(isCheckRequested, "isCheckRequested"),
          KV_FIELD(origin, "origin"),
          KV_FIELD(orderID, "orderID"),
          KV_FIELD(partyID, "partyID"))

KV_RECORD(Party,
          KV_FIELD(id, "id"),
          KV_FIELD(name, "name"),
          KV_FIELD(seatTime, "seatTime"),
          KV_FIELD(releaseTime, "releaseTime"),
          KV_FIELD(seatDuration, "seatDuration"),
          KV_FIELD(amountDue, "amountDue"),
          KV_FIELD(partySize, "partySize"),
          KV_FIELD(hasQROrder, "hasQROrder"),
          KV_FIELD(tables, "tables"),
          KV_FIELD(tableType, "tableType"),
          KV_FIELD(createdBy, "createdBy"),
          KV_FIELD(orders, "orders"))

QString PartyOrder::getDuration() const
{
    if (!seatTime) return QString();
    const qint64 us = Clock::current().now().microsecondsSinceEpoch() - seatTime->microsecondsSinceEpoch();
    return order_text::minutesToTimeString(double(us / 60000000));
}

QString Party::getStatus() const
{
    for (const char* status : {"seated", "sent", "check", "paid"})
        for (const auto& o : orders)
            if (o.orderStatus == QLatin1String(status)) return QString::fromLatin1(status);
    return QStringLiteral("share");
}

QString Party::getOrderNumber() const
{
    if (orders.isEmpty()) return QString();
    const QString number = orders.front().orderNum.value_or(QString()).section(QLatin1Char(' '), 0, 0);
    if (!partySize) return number;
    return number + QStringLiteral(" (") + QString::number(*partySize) + QLatin1Char(')');
}

SimplePartyOrder SimplePartyOrder::fromPartyOrder(const Party& party, const PartyOrder& order)
{
    QStringList names;
    for (const auto& t : party.tables) names << t.value_or(QString());
    return SimplePartyOrder{order.orderID.value_or(QString()), names.join(QLatin1Char(',')),
                            order.orderNum.value_or(QString()), order.staffName.value_or(QString()),
                            order.partySize.value_or(0)};
}
