#include "services/http/api_service/printer_api/printer_api.h"

#include "services/http/http_environment.h"

namespace {
std::shared_ptr<HttpClient> printServiceClient()
{
    HttpClientOptions o;
    o.baseUrl = orderserver::baseUrl(orderserver::kPrintPort);
    auto client = std::make_shared<HttpClient>(o);
    orderserver::followPreferences(*client, orderserver::kPrintPort, false);
    return client;
}
}  // namespace

PrinterApi::PrinterApi() : ApiFamily(printServiceClient()) {}

std::shared_ptr<HttpClient> PrinterApi::mappingClient() { return std::make_shared<HttpClient>(); }

HttpRequest PrinterApi::mappingRequest(QByteArray method, const QString& path)
{
    HttpRequest r = HttpRequest::withMethod(std::move(method), orderserver::baseUrl(orderserver::kOrderPort) + path);
    r.header("pos_id", HttpEnvironment::deviceId().toUtf8());
    return r;
}

QCoro::Task<> PrinterApi::data(Json configuration)
{
    auto c = m_client;
    try {
        HttpRequest r = HttpRequest::post(QStringLiteral("/api/datas"));
        r.json(configuration);
        co_await c->send(std::move(r));
    } catch (...) {
        // the copy for the print service never affects the fetch
    }
}

QCoro::Task<bool> PrinterApi::setPrintMethod(QString printMethod)
{
    HttpRequest r = mappingRequest("PUT", QStringLiteral("/v2/printer/print-method"));
    r.json(Json{{"print-method", printMethod.toStdString()}});
    co_return apiresult::trueIff200(co_await mappingClient()->send(std::move(r)));
}

QCoro::Task<QString> PrinterApi::getPrintMethod()
{
    const QString fallback = QStringLiteral("image");
    try {
        const HttpResponse r = co_await mappingClient()->send(mappingRequest("GET", QStringLiteral("/v2/printer/print-method")));
        if (r.status != 200) co_return fallback;
        const Json body = r.decoded();
        if (body.is_object() && body.contains("print-method") && body["print-method"].is_string())
            co_return QString::fromStdString(body["print-method"].get<std::string>());
    } catch (...) {
    }
    co_return fallback;
}
