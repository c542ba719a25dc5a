/*
 * Turns party reads and changes into HTTP requests, and the answers into Party values or a bool.
 * The reads send a GET and hand the answer to an apiresult helper that gives a list or an optional
 * record. The creating, copying and combining calls build a JSON body and pass it through
 * change(), while the two clears and the requested check send their own POST. No state is kept
 * here between calls beyond the client handed to ApiFamily.
 */
#include "services/http/api_service/party_api/party_api.h"

namespace {
const QString kBase = QStringLiteral("/v2/party");
// Table names and order ids enter the path through this, because a slash in a name such as A/1
// would otherwise start a new path segment.
QString seg(const QString& s)
{
    return http::pathSegment(s);
}
}  // namespace

PartyApi::PartyApi() : ApiFamily(orderserver::standardClassWideClient(QStringLiteral("PartyApi"))) {}

QCoro::Task<QList<Party>> PartyApi::getParties()
{
    co_return apiresult::list<Party>(co_await send(HttpRequest::get(kBase)));
}

QCoro::Task<QList<Party>> PartyApi::getBarParties()
{
    co_return apiresult::list<Party>(co_await send(HttpRequest::get(kBase + "/bar")));
}

QCoro::Task<QList<Party>> PartyApi::getPartiesByName(QString tableName)
{
    co_return apiresult::list<Party>(co_await send(HttpRequest::get(kBase + "/table/" + seg(tableName))));
}

QCoro::Task<QList<Party>> PartyApi::getPartiesByBarName(QString barTableName)
{
    co_return apiresult::list<Party>(co_await send(HttpRequest::get(kBase + "/bar/" + seg(barTableName))));
}

QCoro::Task<std::optional<Party>> PartyApi::getPartyByOrderId(QString orderId)
{
    co_return apiresult::recordIff200<Party>(
        co_await send(HttpRequest::get(QStringLiteral("/v2/order/party/") + seg(orderId))));
}

QCoro::Task<bool> PartyApi::change(QString path, Json body)
{
    // The finished request is moved into send below, so r must not be read after that.
    HttpRequest r = jsonRequest("POST", std::move(path), body);
    co_return apiresult::trueIff200(co_await send(std::move(r)));
}

QCoro::Task<bool> PartyApi::createTable(QString partyId, QString tableName)
{
    // The task is returned without co_await: change() takes its arguments by value, so they live
    // in its own coroutine frame after this method has returned.
    return change(kBase + "/table", Json{{"partyId", partyId.toStdString()}, {"tableName", tableName.toStdString()}});
}

QCoro::Task<bool> PartyApi::createBarTable(QString partyId, QString tableName)
{
    return change(kBase + "/bar", Json{{"partyId", partyId.toStdString()}, {"tableName", tableName.toStdString()}});
}

QCoro::Task<bool> PartyApi::copyTable(QString partyId, QList<QString> tableNames)
{
    return change(kBase + "/table/copy",
                  Json{{"partyId", partyId.toStdString()}, {"tableNames", apijson::texts(tableNames)}});
}

QCoro::Task<bool> PartyApi::clearTable(QString partyId)
{
    // The id travels as a party_id parameter, not as the partyId member of a JSON body, so this
    // call does not go through change().
    HttpRequest r = HttpRequest::post(kBase + "/clear", {{"party_id", partyId}});
    co_return apiresult::trueIff200(co_await send(std::move(r)));
}

QCoro::Task<bool> PartyApi::clearBartable(QString partyId)
{
    HttpRequest r = HttpRequest::post(kBase + "/bar/clear", {{"party_id", partyId}});
    co_return apiresult::trueIff200(co_await send(std::move(r)));
}

QCoro::Task<bool> PartyApi::combine(QString mainParty, QList<QString> combiningParties)
{
    return change(kBase + "/combine",
                  Json{{"mainParty", mainParty.toStdString()}, {"combiningParties", apijson::texts(combiningParties)}});
}

QCoro::Task<bool> PartyApi::combineBar(QString mainParty, QList<QString> combiningParties)
{
    return change(kBase + "/bar/combine",
                  Json{{"mainParty", mainParty.toStdString()}, {"combiningParties", apijson::texts(combiningParties)}});
}

QCoro::Task<bool> PartyApi::checkRequested()
{
    co_return apiresult::trueIff200(co_await send(HttpRequest::post(kBase + "/check-requested")));
}
