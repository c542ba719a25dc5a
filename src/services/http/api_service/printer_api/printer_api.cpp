/*
 * Talks to two services through two kinds of client. Configuration copies and card receipts go to
 * the print service through the client held by the base class. The mapping and print-method calls
 * instead create a bare client each time and pair it with a request from mappingRequest, which
 * carries the full address, the device id and a timeout. dataText and getPrintMethod swallow
 * failures, while the other calls let exceptions reach the caller.
 */
#include "services/http/api_service/printer_api/printer_api.h"

#include "services/http/client/http_environment.h"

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

std::shared_ptr<HttpClient> PrinterApi::mappingClient()
{
    return std::make_shared<HttpClient>();
}

HttpRequest PrinterApi::mappingRequest(QByteArray method, const QString& path)
{
    // The address is complete because the bare client is given no base address, and it is looked
    // up again on each call.
    HttpRequest r = HttpRequest::withMethod(std::move(method), orderserver::baseUrl(orderserver::kOrderPort) + path);
    r.header("pos_id", HttpEnvironment::deviceId().toUtf8());
    r.receiveTimeoutMs = orderserver::kDefaultTimeoutMs;  // a bare client has no bound of its own
    return r;
}

QCoro::Task<> PrinterApi::data(Json configuration)
{
    // Not a coroutine: the document is turned into text before the task is returned, so the task
    // owns its bytes.
    return dataText(QByteArray::fromStdString(configuration.dump()));
}

QCoro::Task<> PrinterApi::dataText(QByteArray configuration)
{
    // A copy of the client pointer stays in the coroutine frame while the request is under way.
    auto c = m_client;
    try {
        HttpRequest r = HttpRequest::post(QStringLiteral("/api/datas"));
        r.rawBody(std::move(configuration));
        co_await c->send(std::move(r));
    } catch (...) {
        // the copy for the print service never affects the fetch
    }
}

QCoro::Task<bool> PrinterApi::orderCC(QString printerId, Order order, bool cashDrawer,
                                      std::optional<QList<CcTransactionResponse>> transactions)
{
    HttpRequest r = HttpRequest::post(QStringLiteral("/api/printv2/order-cc"), {{"printer_id", printerId}});
    // Without transactions the key is still sent, holding an empty array.
    r.json(Json{{"order", order.toJson()},
                {"creditCardTransactions", apijson::array(transactions.value_or(QList<CcTransactionResponse>()))},
                {"cashDrawer", cashDrawer}});
    co_return apiresult::trueIff200(co_await send(std::move(r)));
}

QCoro::Task<bool> PrinterApi::saveSharedPrintersMapping(QList<PrinterMapper> mappings)
{
    HttpRequest r = mappingRequest("PUT", QStringLiteral("/v2/printer/mapping"));
    r.json(apijson::array(mappings));
    // The temporary client lives until the end of this full statement, so it outlasts the awaited
    // send.
    co_return apiresult::trueIff200(co_await mappingClient()->send(std::move(r)));
}

QCoro::Task<QList<PrinterMapper>> PrinterApi::getPrintersMapping()
{
    co_return apiresult::listIff200<PrinterMapper>(
        co_await mappingClient()->send(mappingRequest("GET", QStringLiteral("/v2/printer/mapping"))));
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
        const HttpResponse r =
            co_await mappingClient()->send(mappingRequest("GET", QStringLiteral("/v2/printer/print-method")));
        // A status other than 200, a missing key or a value that is not a string all lead to the
        // fallback; an exception from sending or decoding ends there as well.
        if (r.status != 200) co_return fallback;
        const Json body = r.decoded();
        if (body.is_object() && body.contains("print-method") && body["print-method"].is_string())
            co_return QString::fromStdString(body["print-method"].get<std::string>());
    } catch (...) {
    }
    co_return fallback;
}
