/*
 * Declares the asynchronous calls for looking up reservations and changing their state. Arguments
 * are taken by value, so the coroutine owns them and a caller's temporaries may go away while the
 * request is pending.
 */
#pragma once

#include <optional>

#include <QList>
#include <QString>

#include <qcorotask.h>

#include "models/general/reservation/reservation.h"
#include "models/orvo/reservation/reservation_requests.h"
#include "services/http/api_service/api_family.h"

// The reservation book.
class ReservationApi : public ApiFamily {
public:
    ReservationApi();

    // `start` in whole seconds since 1970-01-01 UTC; period "day" or "month".
    QCoro::Task<QList<Reservation>> getReservationsInRange(qint64 start, QString period);
    // The answer may be one reservation or a list of them.
    QCoro::Task<QList<Reservation>> getReservationsByOrderId(QString orderId);
    // Callers must be ready for an empty optional, here and in the changes below.
    QCoro::Task<std::optional<Reservation>> getReservation(QString reservationId);
    QCoro::Task<std::optional<Reservation>> createReservation(NewReservationRequest request);
    QCoro::Task<std::optional<Reservation>> updateReservation(QString reservationId, UpdateReservationRequest request);
    QCoro::Task<std::optional<Reservation>> cancelReservation(QString reservationId, CancelReservationRequest request);
    QCoro::Task<std::optional<Reservation>> completeReservation(QString reservationId,
                                                                CompleteReservationRequest request);
    // Answers only whether it worked; a caller that needs the reservation's new state has to fetch
    // it.
    QCoro::Task<bool> unassignReservation(QString reservationId, CompleteReservationRequest request);
};
