/*
 * Reads floor sections and table names over HTTP. Dine-in plans and table names come from the /api
 * path and those of the bar from /v2. Section ids pass through pathSegment before they enter a
 * path.
 */
#include "services/http/api_service/floor_plan_api/floor_plan_api.h"

namespace {
const QString kApi = QStringLiteral("/api/floor");
const QString kV2 = QStringLiteral("/v2/floor");

// Strings are taken without their JSON quotes and other items as their JSON text, so "A1" gives A1
// and the number 12 gives 12.
QList<QString> texts(const HttpResponse& r)
{
    QList<QString> out;
    for (const auto& item : apiresult::array(r))
        out.append(QString::fromStdString(item.is_string() ? item.get<std::string>() : item.dump()));
    return out;
}
}  // namespace

QCoro::Task<FloorSection> FloorPlanApi::getDineinPlanById(QString sectionId)
{
    co_return apiresult::record<FloorSection>(
        co_await send(HttpRequest::get(kApi + "/" + http::pathSegment(sectionId))));
}

QCoro::Task<FloorSection> FloorPlanApi::getBarPlanById(QString sectionId)
{
    co_return apiresult::record<FloorSection>(
        co_await send(HttpRequest::get(kV2 + "/bar/" + http::pathSegment(sectionId))));
}

QCoro::Task<QList<FloorSectionTable>> FloorPlanApi::getById(QString sectionId)
{
    // The request stands outside the try, so an exception from send reaches the caller.
    const HttpResponse r = co_await send(HttpRequest::get(kApi + "/" + http::pathSegment(sectionId)));
    QList<FloorSectionTable> out;
    if (r.status != 200) co_return out;
    try {
        const Json body = r.decoded();
        // Indexing a const Json with a missing key is undefined, so contains has to come before
        // the lookup.
        if (!body.is_object() || !body.contains("tableList") || !body["tableList"].is_array()) co_return out;
        for (const auto& t : body["tableList"]) out.append(apiresult::read<FloorSectionTable>(t, r));
    } catch (const HttpError&) {
        // Tables already read are dropped as well, so a caller never gets part of a section.
        out.clear();  // an answer of another shape gives no tables
    }
    co_return out;
}

QCoro::Task<QList<QString>> FloorPlanApi::getTables()
{
    co_return texts(co_await send(HttpRequest::get(kApi + "/tables")));
}

QCoro::Task<QList<QString>> FloorPlanApi::getBarTables()
{
    co_return texts(co_await send(HttpRequest::get(kV2 + "/bar/tables")));
}
