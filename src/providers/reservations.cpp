/*
 * Loads the reservations of a chosen day or month, offers them filtered by a search text, and
 * sends changes to the reservation service. The date and mode holders drive the notifier's build;
 * a successful change is followed by refresh, which fetches the same period again and publishes
 * loading, data or error. Searching works on the list already loaded, so typing causes no request.
 * Deposit choices and the reservations of one order have providers of their own and do not pass
 * through the notifier.
 */
#include "providers/reservations.h"

#include <stdexcept>

#include "services/http/client/network_guard.h"

namespace {

DateTime today()
{
    const DateTime now = Clock::current().now().toLocal();
    // Built from year, month and day alone, which drops the time: 18:30 on the 17th becomes the
    // start of the 17th. The parts come from an existing date, so the result is dereferenced
    // without a test.
    return *DateTime::fromParts(now.year(), now.month(), now.day());
}

QString lowered(const std::optional<QString>& text)
{
    // An absent text becomes empty and so matches no search term, since filterReservations returns
    // early on an empty term.
    return text.value_or(QString()).toLower();
}

// A coroutine, so the ref and the id are taken by value: they have to outlive the caller's
// statement while the request is pending.
QCoro::Task<QList<Reservation>> reservationsOfOrder(Ref ref, QString orderId)
{
    auto api = ref.read(reservationApiProvider);
    auto loading = api->getReservationsByOrderId(orderId);
    co_return co_await loading;
}

}  // namespace

QString toString(ReservationViewMode mode)
{
    // Carries the type name in front, unlike the bare "month" and "day" sent to the service.
    return mode == ReservationViewMode::month ? QStringLiteral("ReservationViewMode.month")
                                              : QStringLiteral("ReservationViewMode.day");
}

qint64 ReservationsNotifier::periodSeconds(const DateTime& date, ReservationViewMode mode)
{
    DateTime at = date.toLocal();
    // A month is asked for by its first day, in local time. In day mode the date keeps whatever
    // time of day it came with.
    if (mode == ReservationViewMode::month) at = *DateTime::fromParts(at.year(), at.month(), 1);
    // Microseconds to whole seconds; the integer division drops the fraction, so 5,900,000 becomes
    // 5.
    return at.microsecondsSinceEpoch() / 1000000;
}

QList<Reservation> ReservationsNotifier::filterReservations(const QList<Reservation>& all, const QString& search)
{
    const QString term = search.trimmed().toLower();
    // A blank search returns the full list. Otherwise a match anywhere in the name, phone or id is
    // enough, ignoring case: " AN " finds "Dan".
    if (term.isEmpty()) return all;
    QList<Reservation> out;
    for (const auto& r : all)
        if (lowered(r.name).contains(term) || lowered(r.customerPhone).contains(term) || lowered(r.id).contains(term))
            out.append(r);
    return out;
}

// Leaves the reservations whose deposit can still be used: one above zero, on a booking neither
// cancelled nor completed. The statuses are compared exactly, in lower case.
QList<Reservation> ReservationsNotifier::depositOptions(const QList<Reservation>& all)
{
    QList<Reservation> out;
    for (const auto& r : all)
        if (r.deposit > 0 && r.status != QLatin1String("cancelled") && r.status != QLatin1String("completed"))
            out.append(r);
    return out;
}

std::optional<QString> ReservationsNotifier::reservationStaffName(const std::optional<Staff>& staff)
{
    if (!staff) return std::nullopt;
    // The nickname goes before the full name. When both are empty the result is none, so a caller
    // never gets an empty name to show.
    const QString name = !staff->nickName.isEmpty() ? staff->nickName : staff->getFullName();
    if (name.isEmpty()) return std::nullopt;
    return name;
}

QCoro::Task<QList<Reservation>> ReservationsNotifier::build()
{
    // The date and the mode are watched, not just read, so choosing another day or view loads the
    // list again.
    const DateTime date = ref().watch(selectedReservationDateProvider);
    const ReservationViewMode mode = ref().watch(reservationViewModeProvider);
    auto fetching = fetch(date, mode);
    co_return co_await fetching;
}

QCoro::Task<QList<Reservation>> ReservationsNotifier::fetch(DateTime date, ReservationViewMode mode)
{
    // The book is the order server's: a demo has none to ask, and says so without trying.
    if (!networkguard::allowed()) throw networkguard::Refused();
    auto api = ref().read(reservationApiProvider);
    // The start and the word must describe the same period, so both are derived from the one mode
    // argument.
    auto loading = api->getReservationsInRange(periodSeconds(date, mode), mode == ReservationViewMode::month
                                                                              ? QStringLiteral("month")
                                                                              : QStringLiteral("day"));
    co_return co_await loading;
}

// Fetches the current period again in place. Without a home container there are no holders to read
// the period from, and it ends with the state untouched.
QCoro::Task<> ReservationsNotifier::refresh()
{
    auto keep = keepAlive();
    ProviderContainer* home = homeContainer();
    if (!home) co_return;
    // The list held so far goes along into the loading state, and below into the error state, so
    // it is not lost while the request runs or when it fails.
    setState(AsyncValue<QList<Reservation>>::loading(state().value()));
    try {
        auto fetching = fetch(home->read(selectedReservationDateProvider), home->read(reservationViewModeProvider));
        setData(co_await fetching);
    } catch (...) {
        // A failed fetch, including the refusal without network, ends in the state and is not
        // thrown. That way reloadAfter still returns the result of a change that succeeded when
        // only the reload failed.
        setState(AsyncValue<QList<Reservation>>::error(std::current_exception(), state().value()));
    }
}

// Awaits a change already requested and reloads the list if it gave a reservation. An empty result
// skips the reload, and an exception from the change goes through to the caller. The task is a
// by-value parameter, so this coroutine's frame owns it while waiting.
QCoro::Task<std::optional<Reservation>> ReservationsNotifier::reloadAfter(
    QCoro::Task<std::optional<Reservation>> change)
{
    auto keep = keepAlive();
    std::optional<Reservation> result = co_await change;
    if (result) {
        auto refreshing = refresh();
        co_await refreshing;
    }
    co_return result;
}

QCoro::Task<std::optional<Reservation>> ReservationsNotifier::createReservation(NewReservationRequest request)
{
    // The request is made here and awaited in reloadAfter. Updating, completing and cancelling
    // follow the same path.
    return reloadAfter(ref().read(reservationApiProvider)->createReservation(std::move(request)));
}

QCoro::Task<std::optional<Reservation>> ReservationsNotifier::updateReservation(QString id,
                                                                                UpdateReservationRequest request)
{
    return reloadAfter(ref().read(reservationApiProvider)->updateReservation(id, std::move(request)));
}

QCoro::Task<std::optional<Reservation>> ReservationsNotifier::completeReservation(QString id,
                                                                                  CompleteReservationRequest request)
{
    return reloadAfter(ref().read(reservationApiProvider)->completeReservation(id, std::move(request)));
}

QCoro::Task<std::optional<Reservation>> ReservationsNotifier::cancelReservation(QString id,
                                                                                CancelReservationRequest request)
{
    return reloadAfter(ref().read(reservationApiProvider)->cancelReservation(id, std::move(request)));
}

// Answers with a bool, which does not fit reloadAfter's optional reservation, so the same steps
// are written out: reload on success, leave the list alone otherwise.
QCoro::Task<bool> ReservationsNotifier::unassignReservation(QString id, CompleteReservationRequest request)
{
    auto keep = keepAlive();
    auto asking = ref().read(reservationApiProvider)->unassignReservation(id, std::move(request));
    const bool done = co_await asking;
    if (done) {
        auto refreshing = refresh();
        co_await refreshing;
    }
    co_return done;
}

const Provider<std::shared_ptr<ReservationApi>> reservationApiProvider(QStringLiteral("reservationApiProvider"),
                                                                       [](Ref&) {
                                                                           return std::make_shared<ReservationApi>();
                                                                       });
// Uses a factory and not a fixed value, so the day is worked out when the holder is created and
// not at program start.
const StateProvider<DateTime> selectedReservationDateProvider(
    QStringLiteral("selectedReservationDateProvider"), [](Ref&) { return today(); }, ProviderLifetime::AutoDispose);
const StateProvider<ReservationViewMode> reservationViewModeProvider(QStringLiteral("reservationViewModeProvider"),
                                                                     ReservationViewMode::day,
                                                                     ProviderLifetime::AutoDispose);
const StateProvider<QString> reservationSearchProvider(QStringLiteral("reservationSearchProvider"), QString(),
                                                       ProviderLifetime::AutoDispose);
const AsyncNotifierProvider<ReservationsNotifier> reservationsProvider(QStringLiteral("reservationsProvider"),
                                                                       ProviderLifetime::AutoDispose);
const Provider<AsyncValue<QList<Reservation>>> filteredReservationsProvider(
    QStringLiteral("filteredReservationsProvider"),
    [](Ref& ref) {
        const auto all = ref.watch(reservationsProvider);
        const QString search = ref.watch(reservationSearchProvider);
        // Loading and error states without data pass through unchanged, so the view sees them as
        // the notifier published them. Data is needed before value() may be dereferenced.
        if (!all.hasData()) return all;
        return AsyncValue<QList<Reservation>>::data(ReservationsNotifier::filterReservations(*all.value(), search));
    },
    ProviderLifetime::AutoDispose);
// Separate from the date of the reservation page, so choosing a day for deposits does not move
// that page.
const StateProvider<DateTime> reservationDepositDateProvider(
    QStringLiteral("reservationDepositDateProvider"), [](Ref&) { return today(); }, ProviderLifetime::AutoDispose);
const FutureProvider<QList<Reservation>> reservationDepositOptionsProvider(
    QStringLiteral("reservationDepositOptionsProvider"),
    [](Ref ref) -> QCoro::Task<QList<Reservation>> {
        const DateTime date = ref.watch(reservationDepositDateProvider);
        auto api = ref.read(reservationApiProvider);
        // Asks for a single day whatever view mode the reservation page is in; the usable deposits
        // are picked from the answer afterwards.
        auto loading = api->getReservationsInRange(ReservationsNotifier::periodSeconds(date, ReservationViewMode::day),
                                                   QStringLiteral("day"));
        co_return ReservationsNotifier::depositOptions(co_await loading);
    },
    ProviderLifetime::AutoDispose);
const ProviderFamily<QString, FutureProvider<QList<Reservation>>> orderReservationsProvider([](const QString& orderId) {
    // One provider per order id. The inner function captures the id by value because it runs after
    // this factory has returned, when the reference parameter may be gone.
    return FutureProvider<QList<Reservation>>(
        QStringLiteral("orderReservationsProvider"),
        [orderId](Ref ref) { return reservationsOfOrder(std::move(ref), orderId); }, ProviderLifetime::AutoDispose);
});
