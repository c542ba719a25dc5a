#include "services/http/api_service/data_api/data_api.h"

#include "extensions/date_time_extension.h"

#include "models/orvo/data/data.h"
#include "services/http/api_service/api_result.h"
#include "services/http/api_service/printer_api/printer_api.h"
#include "services/http/client/http_environment.h"
#include "services/http/client/network_guard.h"
#include "utils/flavor_utils.h"
#include "utils/log_service.h"

namespace {
const QString kApi = QStringLiteral("/api/data");
const QString kV2 = QStringLiteral("/v2/data");

bool looksLikeDocument(const QByteArray& body)
{
    const QByteArray trimmed = body.trimmed();
    return trimmed.startsWith('{') && trimmed.endsWith('}');
}

QString formatSyncTime(const DateTime& t)
{
    return DateTimeExtension::format(t.toLocal(), QStringLiteral("MM/dd/yyyy hh:mm:ss a"));
}
}  // namespace

DataApi::DataApi() : ApiFamily(orderserver::standardClassWideClient(QStringLiteral("DataApi"))) {}

QCoro::Task<QString> DataApi::getLastSyncTime()
{
    // The demo has no order server to sync with: its store is always as of now.
    if (!networkguard::allowed()) co_return formatSyncTime(Clock::current().now());
    auto c = m_client;
    const HttpResponse r = co_await c->send(HttpRequest::get(QStringLiteral("/service/last-sync-time")));
    const QString text = apiresult::text(r);
    if (text.isEmpty()) co_return QString();
    const auto time = DateTime::parse(text);
    if (!time) apiresult::decodeFailure(r, QStringLiteral("expected a date"));
    co_return formatSyncTime(*time);
}

QCoro::Task<HttpResponse> DataApi::fetchData(QString companyId, QString branchId)
{
    auto c = m_client;
    c->clearInterceptors();
    c->setOptions(orderserver::standardOptions(orderserver::kOrderPort));
    HttpRequest req = HttpRequest::get(kApi, {{"company_id", companyId}, {"branch_id", branchId}});
    req.header("device_type", FlavorUtils::getDeviceType().toUtf8());
    req.sendTimeoutMs = kFetchTimeoutMs;
    req.receiveTimeoutMs = kFetchTimeoutMs;
    HttpResponse r = co_await c->send(std::move(req));
    // The print service gets the body as it came; only something that looks like a document is
    // passed on (the reader of the document reports a body that is not one).
    if (looksLikeDocument(r.body)) detachTask(PrinterApi().dataText(r.body), "configuration copy");
    co_return r;
}

QCoro::Task<QByteArray> DataApi::getDataText(QString companyId, QString branchId)
{
    co_return (co_await fetchData(std::move(companyId), std::move(branchId))).body;
}

QCoro::Task<Data> DataApi::getData(Branch branch)
{
    const HttpResponse r = co_await fetchData(branch.companyID.value_or(QString()), branch.id.value_or(QString()));
    co_return apiresult::record<Data>(r);
}

QCoro::Task<QString> DataApi::getTerminalName(QString computerName)
{
    auto c = m_client;
    HttpRequest req = HttpRequest::get(kApi + "/terminal", {{"computer_name", computerName}});
    co_return apiresult::text(co_await c->send(std::move(req)));
}

QCoro::Task<bool> DataApi::setTerminalName(QString terminalName)
{
    auto c = m_client;
    HttpRequest req = HttpRequest::withMethod("PUT", kV2 + "/terminal");
    req.json(Json{{"computerName", HttpEnvironment::deviceId().toStdString()},
                  {"terminalName", terminalName.toStdString()}});
    co_return apiresult::trueIff200(co_await c->send(std::move(req)));
}

QCoro::Task<Json> DataApi::getTerminals()
{
    auto c = m_client;
    co_return apiresult::array(co_await c->send(HttpRequest::get(kV2 + "/terminals")));
}

QCoro::Task<bool> DataApi::dataInvalidate()
{
    auto c = m_client;
    co_return apiresult::trueIff200(co_await c->send(HttpRequest::get(kApi + "/invalidate")));
}

QCoro::Task<bool> DataApi::invalidateFloor()
{
    auto c = m_client;
    co_return apiresult::trueIff200(co_await c->send(HttpRequest::get(kV2 + "/invalidate/floor")));
}

QCoro::Task<> DataApi::menuItemInvalidate(QString menuItemId)
{
    auto c = m_client;
    const HttpResponse r =
        co_await c->send(HttpRequest::get(kV2 + "/invalidate/menuitem/" + http::pathSegment(menuItemId)));
    if (r.status != 200) LogService::error(QString::fromUtf8(r.body));
}

QCoro::Task<> DataApi::cancelReload()
{
    auto c = m_client;
    HttpRequest req = HttpRequest::post(kV2 + "/cancel-reload");
    req.header("device_type", FlavorUtils::getDeviceType().toUtf8());
    const HttpResponse r = co_await c->send(std::move(req));
    if (r.status != 200) LogService::error(QString::fromUtf8(r.body));
}
