/*
 * Manages tip pools on the order server: lists, creates, edits and deletes them, and distributes
 * one. Each method builds a request under the shared base path, awaits send and lets an apiresult
 * helper turn the response into its return value. Nothing is caught here, so an exception from
 * send or from reading the answer reaches the caller, unlike in most of StaffApi.
 */
#include "services/http/api_service/tip_pool_api/tip_pool_api.h"

namespace {
const QString kBase = QStringLiteral("/v2/tippooling");
}

TipPoolApi::TipPoolApi() : ApiFamily(orderserver::standardClassWideClient(QStringLiteral("TipPoolApi"))) {}

// The id goes into the path as an encoded segment, so a slash in it cannot change the route. Both
// texts are always sent, even when only one changed.
QCoro::Task<bool> TipPoolApi::editTipPool(QString tipPoolId, QString name, QString description)
{
    HttpRequest r = jsonRequest("PUT", kBase + "/" + http::pathSegment(tipPoolId),
                                Json{{"name", name.toStdString()}, {"description", description.toStdString()}});
    co_return apiresult::trueIff200(co_await send(std::move(r)));
}

QCoro::Task<bool> TipPoolApi::deleteTipPool(QString tipPoolId, QString deletedBy)
{
    // This DELETE carries a JSON body, which names who deleted the pool.
    HttpRequest r =
        jsonRequest("DELETE", kBase + "/" + http::pathSegment(tipPoolId), Json{{"deletedBy", deletedBy.toStdString()}});
    co_return apiresult::trueIff200(co_await send(std::move(r)));
}

QCoro::Task<QList<TipPool>> TipPoolApi::getTipPools()
{
    // Asks for disabled pools too, so the list is not limited to the enabled ones.
    HttpRequest r = HttpRequest::get(kBase, {{"include_disabled", true}});
    co_return apiresult::listIff200<TipPool>(co_await send(std::move(r)));
}

// No id is sent; the caller gets the new pool from the record in the answer.
QCoro::Task<std::optional<TipPool>> TipPoolApi::createTipPool(QString name, QString description)
{
    HttpRequest r =
        jsonRequest("POST", kBase, Json{{"name", name.toStdString()}, {"description", description.toStdString()}});
    co_return apiresult::recordIff200<TipPool>(co_await send(std::move(r)));
}

QCoro::Task<std::optional<TipPoolDistribution>> TipPoolApi::distributeTipPool(QString tipPoolId,
                                                                              TipPoolDistributionRequest request)
{
    // Both arguments are moved on and must not be used after this line.
    auto sending = sendDistribution(std::move(tipPoolId), std::move(request));
    co_return apiresult::recordIff200<TipPoolDistribution>(co_await sending);
}

QCoro::Task<HttpResponse> TipPoolApi::sendDistribution(QString tipPoolId, TipPoolDistributionRequest request)
{
    HttpRequest r = jsonRequest("POST", kBase + "/distribute/" + http::pathSegment(tipPoolId), request.toJson());
    co_return co_await send(std::move(r));
}
