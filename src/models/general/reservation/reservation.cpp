#include "models/general/reservation/reservation.h"

#include "models/record_impl.h"

KV_RECORD(AuditRecord,
          KV_FIELD(created, "created"),
          KV_FIELD(action, "action"),
          KV_FIELD(performedBy, "performedBy").hidden(),
          KV_FIELD(field, "field"),
          KV_FIELD(oldValue, "oldValue").hidden(),
          KV_FIELD(newValue, "newValue").hidden(),
          KV_FIELD(details, "details").hidden())

KV_RECORD(Reservation,
          KV_FIELD(id, "id"),
          KV_FIELD(created, "created").hidden(),
          KV_FIELD(staffName, "staffName").hidden(),
          KV_FIELD(completedByStaffName, "completedByStaffName").hidden(),
          KV_FIELD(reservationTime, "reservationTime").required().hidden(),
          KV_FIELD(reservationCompletedTime, "reservationCompletedTime").hidden(),
          KV_FIELD(name, "name").hidden(),
          KV_FIELD(customerPhone, "customerPhone").hidden(),
          KV_FIELD(customerEmail, "customerEmail").hidden(),
          KV_FIELD(deposit, "deposit").hidden(),
          KV_FIELD(depositWithheld, "depositWithheld").hidden(),
          KV_FIELD(orderId, "orderId").hidden(),
          KV_FIELD(orderNumber, "orderNumber").hidden(),
          KV_FIELD(paymentType, "paymentType").hidden(),
          KV_FIELD(paymentTypeNote, "paymentTypeNote").hidden(),
          KV_FIELD(creditPaymentId, "creditPaymentId").hidden(),
          KV_FIELD(creditAdjustmentId, "creditAdjustmentId").hidden(),
          KV_FIELD(note, "note").hidden(),
          KV_FIELD(status, "status").hidden(),
          KV_FIELD(cancelReason, "cancelReason").hidden(),
          KV_FIELD(auditRecords, "auditRecords").hidden())

namespace ReservationDisplayX {

QString shortId(const Reservation& r)
{
    if (!r.id || r.id->isEmpty()) return {};
    QString s = *r.id;
    s.remove(QLatin1Char('-'));
    return s.left(8).toUpper();
}

bool isNew(const Reservation& r) { return r.status == QLatin1String("new"); }
bool isCompleted(const Reservation& r) { return r.status == QLatin1String("completed"); }
bool isCancelled(const Reservation& r) { return r.status == QLatin1String("cancelled"); }

}  // namespace ReservationDisplayX
