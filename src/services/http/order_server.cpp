/*
 * Builds the order server's addresses and client settings from the stored preferences. Each port
 * passes through the test override and then into a URL that comes out empty when the stored
 * address is no plain host. standardOptions captures those values once, while followPreferences
 * installs a refresh hook that reads them again later, so a long-lived client does not depend on
 * what it was created with.
 */
#include "services/http/order_server.h"

#include <optional>

#include <QHash>
#include <QUrl>

#include "services/http/client/http_environment.h"

namespace orderserver {

namespace {
QHash<int, int>& portOverrides()
{
    static QHash<int, int> overrides;
    return overrides;
}
}  // namespace

int resolvePort(int port)
{
    // A port without an override maps to itself: 5000 stays 5000 until a test inserts a
    // replacement.
    return portOverrides().value(port, port);
}

void setPortOverrideForTests(int port, int replacement)
{
    portOverrides().insert(port, replacement);
}

void clearPortOverridesForTests()
{
    portOverrides().clear();
}

namespace {
// Built from its parts: a stored address that is not a host (a path, port or user of its own)
// gives no address at all.
QString serverUrlWith(std::optional<int> port)
{
    QUrl url;
    url.setScheme(QStringLiteral("http"));
    url.setHost(HttpEnvironment::serverAddress(), QUrl::StrictMode);
    if (port) url.setPort(*port);
    return url.isValid() && !url.host().isEmpty() ? url.toString() : QString();
}
}  // namespace

QString serverUrl()
{
    return serverUrlWith(std::nullopt);
}

QString baseUrl(int port)
{
    return serverUrlWith(resolvePort(port));
}

HttpClientOptions standardOptions(int port)
{
    HttpClientOptions o;
    o.baseUrl = baseUrl(port);
    o.headers = {{"content-type", "application/json"}, {"pos_id", HttpEnvironment::deviceId().toUtf8()}};
    o.minStatus = 200;
    // A 404 therefore counts as an accepted answer, while a 500 falls outside the range.
    o.maxStatus = 499;
    o.defaultTimeoutMs = kDefaultTimeoutMs;
    return o;
}

void followPreferences(HttpClient& client, int port, bool withPosId)
{
    client.setRefresh([port, withPosId](HttpClientOptions& o) {
        o.baseUrl = baseUrl(port);
        if (!o.defaultTimeoutMs) o.defaultTimeoutMs = kDefaultTimeoutMs;
        if (!withPosId) return;
        const QByteArray id = HttpEnvironment::deviceId().toUtf8();
        // The existing header is updated in place, whatever its letter case, and one is appended
        // only when none is found, so repeated refreshes do not pile up copies.
        for (auto& [name, value] : o.headers) {
            if (name.compare("pos_id", Qt::CaseInsensitive) == 0) {
                value = id;
                return;
            }
        }
        o.headers.append({"pos_id", id});
    });
}

std::shared_ptr<HttpClient> classWideClient(const QString& family,
                                            const std::function<std::shared_ptr<HttpClient>()>& make)
{
    static QHash<QString, std::shared_ptr<HttpClient>> clients;
    auto& slot = clients[family];
    // Later calls for the same family ignore their `make`. It runs while `slot` refers into the
    // hash, so it must not call classWideClient itself.
    if (!slot) slot = make();
    return slot;
}

}  // namespace orderserver
