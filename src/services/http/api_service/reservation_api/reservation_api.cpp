/*
 * Reads reservations and moves them through their life: created, updated, cancelled, completed or
 * unassigned. Ids given as text pass through seg before they join the path, and the request
 * objects are sent as JSON bodies. The calls keep no state between them, and exceptions from the
 * client or from decoding are not caught here.
 */
#include "services/http/api_service/reservation_api/reservation_api.h"

namespace {
const QString kBase = QStringLiteral("/v2/reservation");
QString seg(const QString& s)
{
    return http::pathSegment(s);
}
}  // namespace

ReservationApi::ReservationApi() : ApiFamily(orderserver::standardClassWideClient(QStringLiteral("ReservationApi"))) {}

QCoro::Task<QList<Reservation>> ReservationApi::getReservationsInRange(qint64 start, QString period)
{
    // The start time is part of the path and the period goes in the query.
    HttpRequest r = HttpRequest::get(kBase + "/range/" + QString::number(start), {{"query_period", period}});
    co_return apiresult::listIff200<Reservation>(co_await send(std::move(r)));
}

QCoro::Task<QList<Reservation>> ReservationApi::getReservationsByOrderId(QString orderId)
{
    const HttpResponse r = co_await send(HttpRequest::get(kBase + "/order/" + seg(orderId)));
    QList<Reservation> out;
    // The blank check comes before decoding, so a 200 with an empty or whitespace-only body gives
    // an empty list and never reaches the decoder.
    if (r.status != 200 || r.body.trimmed().isEmpty()) co_return out;
    const Json body = r.decoded();
    if (body.is_object()) {
        // A JSON object counts as a single reservation and yields a list of one.
        out.append(apiresult::read<Reservation>(body, r));
    } else {
        // Anything that is not an object is left to the list reader, which works from the response
        // itself, not from the decoded body above.
        out = apiresult::list<Reservation>(r);
    }
    co_return out;
}

QCoro::Task<std::optional<Reservation>> ReservationApi::getReservation(QString reservationId)
{
    co_return apiresult::recordIff200<Reservation>(co_await send(HttpRequest::get(kBase + "/" + seg(reservationId))));
}

QCoro::Task<std::optional<Reservation>> ReservationApi::createReservation(NewReservationRequest request)
{
    HttpRequest r = jsonRequest("POST", kBase, request.toJson());
    co_return apiresult::recordIff200<Reservation>(co_await send(std::move(r)));
}

QCoro::Task<std::optional<Reservation>> ReservationApi::updateReservation(QString reservationId,
                                                                          UpdateReservationRequest request)
{
    // Update addresses the reservation itself with PUT; the status changes below use POST on an
    // action path.
    HttpRequest r = jsonRequest("PUT", kBase + "/" + seg(reservationId), request.toJson());
    co_return apiresult::recordIff200<Reservation>(co_await send(std::move(r)));
}

QCoro::Task<std::optional<Reservation>> ReservationApi::cancelReservation(QString reservationId,
                                                                          CancelReservationRequest request)
{
    // The action stands before the id: for id 42 the path is /v2/reservation/cancel/42.
    HttpRequest r = jsonRequest("POST", kBase + "/cancel/" + seg(reservationId), request.toJson());
    co_return apiresult::recordIff200<Reservation>(co_await send(std::move(r)));
}

QCoro::Task<std::optional<Reservation>> ReservationApi::completeReservation(QString reservationId,
                                                                            CompleteReservationRequest request)
{
    HttpRequest r = jsonRequest("POST", kBase + "/complete/" + seg(reservationId), request.toJson());
    co_return apiresult::recordIff200<Reservation>(co_await send(std::move(r)));
}

QCoro::Task<bool> ReservationApi::unassignReservation(QString reservationId, CompleteReservationRequest request)
{
    // Shares its request type with completion, so the path alone tells the server which of the two
    // is meant.
    HttpRequest r = jsonRequest("POST", kBase + "/unassign/" + seg(reservationId), request.toJson());
    co_return apiresult::trueIff200(co_await send(std::move(r)));
}
