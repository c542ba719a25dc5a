#include "models/orvo/reservation/reservation_requests.h"

#include "models/record_impl.h"

KV_WRITER(NewReservationRequest, KV_FIELD(staff).hidden(), KV_FIELD(reservationTime), KV_FIELD(name).hidden(),
          KV_FIELD(phone).hidden(), KV_FIELD(email).hidden(), KV_FIELD(note).hidden(), KV_FIELD(deposit),
          KV_FIELD(paymentType), KV_FIELD(paymentTypeNote), KV_FIELD(transaction).hidden())

KV_WRITER(UpdateReservationRequest, KV_FIELD(staff).hidden(), KV_FIELD(reservationTime), KV_FIELD(name).hidden(),
          KV_FIELD(phone).hidden(), KV_FIELD(email).hidden(), KV_FIELD(note).hidden())

KV_WRITER(CancelReservationRequest, KV_FIELD(staff).hidden(), KV_FIELD(cancelReason).hidden(),
          KV_FIELD(depositWithheld), KV_FIELD(creditAdjustmentId))

KV_WRITER(CompleteReservationRequest, KV_FIELD(staff).hidden())

namespace {
std::optional<QString> trimmedOrNull(const QString& s)
{
    QString t = s.trimmed();
    if (t.isEmpty()) return std::nullopt;
    return t;
}
}  // namespace

NewReservationRequest::NewReservationRequest(QString staff_, DateTime reservationTime_, const QString& name_,
                                             const QString& phone_, const QString& email_, const QString& note_,
                                             double deposit_)
    : staff(std::move(staff_)),
      reservationTime(reservationTime_),
      name(name_.trimmed()),
      phone(trimmedOrNull(phone_)),
      email(trimmedOrNull(email_)),
      note(trimmedOrNull(note_)),
      deposit(deposit_)
{
}

UpdateReservationRequest::UpdateReservationRequest(QString staff_, DateTime reservationTime_, const QString& name_,
                                                   const QString& phone_, const QString& email_, const QString& note_)
    : staff(std::move(staff_)),
      reservationTime(reservationTime_),
      name(name_.trimmed()),
      phone(trimmedOrNull(phone_)),
      email(trimmedOrNull(email_)),
      note(trimmedOrNull(note_))
{
}
