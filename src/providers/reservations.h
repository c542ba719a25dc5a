#pragma once

// The reservation book: the day or month shown, its reservations, the search over them, the
// reservations that still hold a deposit, and those linked to an order.

#include <memory>
#include <optional>

#include <QList>
#include <QString>

#include <qcorotask.h>

#include "models/general/reservation/reservation.h"
#include "models/general/staff/staff.h"
#include "models/orvo/reservation/reservation_requests.h"
#include "platform/provider/provider.h"
#include "services/http/api_service/reservation_api/reservation_api.h"
#include "utils/date_time.h"

enum class ReservationViewMode { day, month };
QString toString(ReservationViewMode mode);  // "ReservationViewMode.day"

class ReservationsNotifier : public AsyncNotifier<QList<Reservation>> {
public:
    QCoro::Task<QList<Reservation>> build() override;
    QCoro::Task<> refresh();

    QCoro::Task<std::optional<Reservation>> createReservation(NewReservationRequest request);
    QCoro::Task<std::optional<Reservation>> updateReservation(QString id, UpdateReservationRequest request);
    QCoro::Task<std::optional<Reservation>> completeReservation(QString id, CompleteReservationRequest request);
    QCoro::Task<std::optional<Reservation>> cancelReservation(QString id, CancelReservationRequest request);
    QCoro::Task<bool> unassignReservation(QString id, CompleteReservationRequest request);

    static std::optional<QString> reservationStaffName(const std::optional<Staff>& staff);
    // The first instant of the period shown (the month's first day in month mode), in Unix seconds.
    static qint64 periodSeconds(const DateTime& date, ReservationViewMode mode);
    static QList<Reservation> filterReservations(const QList<Reservation>& all, const QString& search);
    static QList<Reservation> depositOptions(const QList<Reservation>& all);

private:
    QCoro::Task<QList<Reservation>> fetch(DateTime date, ReservationViewMode mode);
    // Reloads after a change the server took.
    QCoro::Task<std::optional<Reservation>> reloadAfter(QCoro::Task<std::optional<Reservation>> change);
};

extern const Provider<std::shared_ptr<ReservationApi>> reservationApiProvider;
extern const StateProvider<DateTime> selectedReservationDateProvider;
extern const StateProvider<ReservationViewMode> reservationViewModeProvider;
extern const StateProvider<QString> reservationSearchProvider;
extern const AsyncNotifierProvider<ReservationsNotifier> reservationsProvider;
extern const Provider<AsyncValue<QList<Reservation>>> filteredReservationsProvider;
extern const StateProvider<DateTime> reservationDepositDateProvider;
extern const FutureProvider<QList<Reservation>> reservationDepositOptionsProvider;
extern const ProviderFamily<QString, FutureProvider<QList<Reservation>>> orderReservationsProvider;
