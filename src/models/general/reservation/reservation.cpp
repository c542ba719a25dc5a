/*
 * Registers reservations and their audit entries as records and provides small helpers for showing
 * an id and testing the status. In a reservation every field but id is marked hidden, which keeps
 * guest details out of the text form.
 */
#include "models/general/reservation/reservation.h"

#include "models/record_impl.h"

// The values before and after a change may hold guest details, so they are marked hidden, as are
// performedBy and details.
KV_RECORD(AuditRecord, KV_FIELD(created), KV_FIELD(action), KV_FIELD(performedBy).hidden(), KV_FIELD(field),
          KV_FIELD(oldValue).hidden(), KV_FIELD(newValue).hidden(), KV_FIELD(details).hidden())

KV_RECORD(Reservation, KV_FIELD(id), KV_FIELD(created).hidden(), KV_FIELD(staffName).hidden(),
          KV_FIELD(completedByStaffName).hidden(), KV_FIELD(reservationTime).required().hidden(),
          KV_FIELD(reservationCompletedTime).hidden(), KV_FIELD(name).hidden(), KV_FIELD(customerPhone).hidden(),
          KV_FIELD(customerEmail).hidden(), KV_FIELD(deposit).hidden(), KV_FIELD(depositWithheld).hidden(),
          KV_FIELD(orderId).hidden(), KV_FIELD(orderNumber).hidden(), KV_FIELD(paymentType).hidden(),
          KV_FIELD(paymentTypeNote).hidden(), KV_FIELD(creditPaymentId).hidden(), KV_FIELD(creditAdjustmentId).hidden(),
          KV_FIELD(note).hidden(), KV_FIELD(status).hidden(), KV_FIELD(cancelReason).hidden(),
          KV_FIELD(auditRecords).hidden())

namespace ReservationDisplayX {

QString shortId(const Reservation& r)
{
    if (!r.id || r.id->isEmpty()) return {};
    QString s = *r.id;
    // Dashes go before the cut: "1a2b-3c4d-5e6f" gives "1A2B3C4D", where cutting first would leave
    // seven characters.
    s.remove(QLatin1Char('-'));
    return s.left(8).toUpper();
}

bool isNew(const Reservation& r)
{
    // An unset status equals no text, so all three tests are then false, as they are for an
    // unknown status.
    return r.status == QLatin1String("new");
}
bool isCompleted(const Reservation& r)
{
    return r.status == QLatin1String("completed");
}
bool isCancelled(const Reservation& r)
{
    return r.status == QLatin1String("cancelled");
}

}  // namespace ReservationDisplayX
