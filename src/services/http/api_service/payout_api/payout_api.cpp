/*
 * Reads and changes payouts under one base path, through the client handed to the base class.
 * Create, update and void each come as a pair: a send method builds the request and gives back the
 * raw answer, and a shorter one awaits it and reduces it to a bare code with fromStatus. Nothing
 * is caught here, so an exception raised by the client passes through both layers to the caller.
 */
#include "services/http/api_service/payout_api/payout_api.h"

#include <algorithm>

#include "services/http/client/http_environment.h"

namespace {
const QString kBase = QStringLiteral("/api/payout");
}

PayoutApi::PayoutApi() : ApiFamily(orderserver::standardClassWideClient(QStringLiteral("PayoutApi"))) {}

CustomResponse PayoutApi::fromStatus(const HttpResponse& r)
{
    CustomResponse out;
    // Success means exactly 200: an answer of 201 or 204 would come out as 500 too.
    out.code = r.status == 200 ? 200 : 500;
    return out;
}

QCoro::Task<QList<Payout>> PayoutApi::payouts(QString date)
{
    HttpRequest r = HttpRequest::get(kBase, {{"date", date}});
    QList<Payout> list = apiresult::list<Payout>(co_await send(std::move(r)));
    // Latest first; payouts without a time go last.
    std::stable_sort(list.begin(), list.end(), [](const Payout& a, const Payout& b) {
        // With a time missing, this is true only for a timed payout against an untimed one. Two
        // untimed payouts compare false both ways, so the stable sort keeps them in the order
        // received.
        if (!a.payoutTime || !b.payoutTime) return a.payoutTime.has_value() && !b.payoutTime.has_value();
        return *a.payoutTime > *b.payoutTime;
    });
    co_return list;
}

QCoro::Task<std::optional<Payout>> PayoutApi::getPayoutById(QString payoutId)
{
    co_return apiresult::recordIff200<Payout>(
        co_await send(HttpRequest::get(kBase + "/" + http::pathSegment(payoutId))));
}

QCoro::Task<CustomResponse> PayoutApi::createPayout(Payout payout)
{
    auto sending = sendNewPayout(std::move(payout));
    co_return fromStatus(co_await sending);
}

QCoro::Task<HttpResponse> PayoutApi::sendNewPayout(Payout payout)
{
    HttpRequest r = jsonRequest("POST", kBase, payout.toJson());
    co_return co_await send(std::move(r));
}

QCoro::Task<CustomResponse> PayoutApi::updatePayout(Payout payout, QString staff)
{
    auto sending = sendUpdatedPayout(std::move(payout), std::move(staff));
    co_return fromStatus(co_await sending);
}

QCoro::Task<HttpResponse> PayoutApi::sendUpdatedPayout(Payout payout, QString staff)
{
    HttpRequest r = jsonRequest("PUT", kBase, payout.toJson());
    // The staff travels in the query, while the body holds the payout alone.
    r.query.add("staff", staff);
    r.header("pos_id", HttpEnvironment::deviceId().toUtf8());
    co_return co_await send(std::move(r));
}

QCoro::Task<CustomResponse> PayoutApi::voidPayout(QString payoutId, QString staff)
{
    auto sending = sendPayoutVoid(std::move(payoutId), std::move(staff));
    co_return fromStatus(co_await sending);
}

QCoro::Task<HttpResponse> PayoutApi::sendPayoutVoid(QString payoutId, QString staff)
{
    // The coroutine holds its own copy of the client pointer, so no member is read after it
    // suspends.
    auto c = m_client;
    HttpRequest r = HttpRequest::withMethod("DELETE", kBase, {{"payout_id", payoutId}, {"staff", staff}});
    r.header("pos_id", HttpEnvironment::deviceId().toUtf8());
    co_return co_await c->send(std::move(r));
}
