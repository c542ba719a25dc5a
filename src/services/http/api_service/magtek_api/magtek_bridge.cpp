/*
 * Talks HTTP to the card reader bridge through one process-wide client record and the two test
 * overrides beside it. The constructor fills that record once; requestPayment and getDevices then
 * pass a method, path, body and time limit to exchange, which sends one request and throws unless
 * an answer with an accepted status came back. Both callers parse the body themselves, so
 * transport failures and unreadable answers alike surface as std::runtime_error.
 */
#include "services/http/api_service/magtek_api/magtek_bridge.h"

#include <stdexcept>

#include <nlohmann/json.hpp>

#include <QUrl>

#include "local_storage/local_storage.h"
#include "models/general/device/magtek_device.h"
#include "services/http/client/single_https_get.h"

namespace {

// The client every bridge object shares, set up once.
struct BridgeClient {
    bool configured = false;
    QString host;
    int port = 0;
    QString basePath;
    QList<std::pair<QByteArray, QByteArray>> headers;
    // Statuses from 200 to 499 pass: a 404 goes back to the caller to interpret, while a 500
    // throws in exchange.
    int minStatus = 200;
    int maxStatus = 499;
};
BridgeClient g_client;
// Zero means no override, so exchange falls back to the configured port.
int g_testPort = 0;
int g_msPerSecond = 1000;

const QString kLoopback = QStringLiteral("127.0.0.1");

QCoro::Task<SingleHttpsGet::Result> exchange(QByteArray method, QString path, QByteArray body, int timeoutSeconds)
{
    SingleExchange::Request request;
    request.tls = false;
    request.host = g_client.host;
    request.port = g_testPort ? g_testPort : g_client.port;
    request.method = std::move(method);
    request.target = (g_client.basePath + path).toUtf8();
    request.headers = g_client.headers;
    request.body = std::move(body);
    // 120 s at the default scale gives 120000 ms; a test scale of 10 gives 1200 ms.
    const int timeoutMs = timeoutSeconds * g_msPerSecond;
    auto send = SingleExchange::send(std::move(request), nullptr, timeoutMs);
    SingleHttpsGet::Result r = co_await send;
    if (r.outcome != SingleHttpsGet::Outcome::Answered)
        throw std::runtime_error(("Card reader bridge: " + r.error).toStdString());
    if (r.status < g_client.minStatus || r.status > g_client.maxStatus)
        throw std::runtime_error(
            QStringLiteral("Card reader bridge failed with status %1").arg(r.status).toStdString());
    co_return r;
}

}  // namespace

void MagtekBridge::_configureClient()
{
    if (g_client.configured) return;
    const QUrl base(kBaseAddress);
    g_client.host = kLoopback;  // never a name the hosts file could point elsewhere
    g_client.port = base.port(5100);
    // This is "/device", so "/pay" is sent to "/device/pay".
    g_client.basePath = base.path();
    g_client.headers = {{"content-type", "application/json"}};
    g_client.configured = true;
}

void MagtekBridge::setPortForTesting(int port)
{
    g_testPort = port;
}

void MagtekBridge::setTimeScaleForTesting(int msPerSecond)
{
    g_msPerSecond = msPerSecond > 0 ? msPerSecond : 1000;
}

QCoro::Task<MagtekTransactionResponse> MagtekBridge::requestPayment(double amount)
{
    Json body = Json::object();
    const auto device = LocalStorage::magtekDevice();
    // Without a stored reader the name goes out as JSON null and the request is still made.
    body["deviceName"] = device ? Json(device->name.toStdString()) : Json(nullptr);
    body["amount"] = amount;
    auto send = exchange("POST", QStringLiteral("/pay"), QByteArray::fromStdString(body.dump()), 120);
    const SingleHttpsGet::Result r = co_await send;
    // With exceptions off, a parse failure yields a discarded value, which is no object and so
    // reaches the throw below.
    const Json answer = Json::parse(r.body.toStdString(), nullptr, false);
    if (!answer.is_object()) throw std::runtime_error("Card reader bridge answered something unreadable");
    co_return MagtekTransactionResponse::fromJson(answer);
}

QCoro::Task<QStringList> MagtekBridge::getDevices()
{
    auto send = exchange("GET", QString(), QByteArray(), 10);
    const SingleHttpsGet::Result r = co_await send;
    QStringList names;
    // A 404 passes exchange's range and ends here, before its body is parsed.
    if (r.status != 200) co_return names;
    const Json answer = Json::parse(r.body.toStdString(), nullptr, false);
    if (!answer.is_array()) throw std::runtime_error("Card reader bridge answered something unreadable");
    for (const Json& name : answer) {
        if (!name.is_string()) throw std::runtime_error("Card reader bridge answered something unreadable");
        names.append(QString::fromStdString(name.get<std::string>()));
    }
    co_return names;
}
