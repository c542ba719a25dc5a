/*
 * Derives what is displayed for a party from its orders: time seated, one status for all orders,
 * and an order number with party size. It also flattens a party and one of its orders into a
 * SimplePartyOrder, where absent values become empty texts or 0.
 */
#include "models/general/order/party.h"

#include "extensions/double_extension.h"
#include "models/record_impl.h"

KV_RECORD(PartyOrder, KV_FIELD(seatTime), KV_FIELD(releaseTime), KV_FIELD(orderNum), KV_FIELD(staffName),
          KV_FIELD(partySize), KV_FIELD(amountDue), KV_FIELD(orderStatus), KV_FIELD(isCheckRequested), KV_FIELD(origin),
          KV_FIELD(orderID), KV_FIELD(partyID))

KV_RECORD(Party, KV_FIELD(id), KV_FIELD(name), KV_FIELD(seatTime), KV_FIELD(releaseTime), KV_FIELD(seatDuration),
          KV_FIELD(amountDue), KV_FIELD(partySize), KV_FIELD(hasQROrder), KV_FIELD(tables), KV_FIELD(tableType),
          KV_FIELD(createdBy), KV_FIELD(orders))

QString PartyOrder::getDuration() const
{
    // Without a seat time there is no duration, which is not the same as zero.
    if (!seatTime) return QString();
    const qint64 us = Clock::current().now().microsecondsSinceEpoch() - seatTime->microsecondsSinceEpoch();
    // Integer division drops the started minute: 90 seconds count as 1.
    return DoubleExtension::toTimeString(double(us / 60000000));
}

QString Party::getStatus() const
{
    // The outer loop runs over the statuses, so their order here is the priority: orders "paid"
    // and "sent" give "sent", whichever comes first in the list.
    for (const char* status : {"seated", "sent", "check", "paid"})
        for (const auto& o : orders)
            if (o.orderStatus == QLatin1String(status)) return QString::fromLatin1(status);
    // Reached when there are no orders or none has a listed status.
    return QStringLiteral("share");
}

QString Party::getOrderNumber() const
{
    if (orders.isEmpty()) return QString();
    // Only the first order counts, and of its number the part before the first space: "12 A" with
    // party size 4 gives "12 (4)".
    const QString number = orders.front().orderNum.value_or(QString()).section(QLatin1Char(' '), 0, 0);
    if (!partySize) return number;
    return number + QStringLiteral(" (") + QString::number(*partySize) + QLatin1Char(')');
}

SimplePartyOrder SimplePartyOrder::fromPartyOrder(const Party& party, const PartyOrder& order)
{
    QStringList names;
    // A table without a name still takes its place in the list, as in "A1,,A3".
    for (const auto& t : party.tables) names << t.value_or(QString());
    return SimplePartyOrder{order.orderID.value_or(QString()), names.join(QLatin1Char(',')),
                            order.orderNum.value_or(QString()), order.staffName.value_or(QString()),
                            order.partySize.value_or(0)};
}
