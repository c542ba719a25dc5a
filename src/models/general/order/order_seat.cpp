/*
 * Lists a seat's record fields and builds its label, where numbers below 1 mean the shared seat.
 */
#include "models/general/order/order_seat.h"

#include "models/record_impl.h"

KV_RECORD_JSON(OrderSeat, KV_FIELD(seat), KV_FIELD(name), KV_FIELD(updateTime), KV_FIELD(detailsList))

QString OrderSeat::toString() const
{
    if (seat < 1) return QStringLiteral("Shared");
    QString label = QStringLiteral("Seat ") + QString::number(seat);
    // The shared seat has returned by now, so its name is never shown.
    if (name && !name->isEmpty()) label += QStringLiteral(" - ") + *name;
    return label;
}
