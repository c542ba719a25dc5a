#include "services/cloud/cloud_client.h"

#include <QHash>

#include "services/http/interceptor/http_interceptor.h"
#include "utils/flavor_utils.h"

namespace cloud {
namespace {
QHash<int, QString>& overrides()
{
    static QHash<int, QString> map;
    return map;
}

HttpClientOptions boundedOptions(int minStatus, int maxStatus)
{
    HttpClientOptions options;
    options.minStatus = minStatus;
    options.maxStatus = maxStatus;
    options.connectTimeoutMs = kTimeoutMs;
    options.sendTimeoutMs = kTimeoutMs;
    options.receiveTimeoutMs = kTimeoutMs;
    return options;
}
}  // namespace

QString baseUrl(Host host)
{
    if (auto it = overrides().constFind(int(host)); it != overrides().constEnd()) return *it;
    switch (host) {
    case Host::BackOffice:
        // The test flavor's back office is the zapiro test host.
        return FlavorUtils::isUAT() ? FlavorUtils::getZapiroBaseUrl() : QStringLiteral("https://backoffice.korvessa.com");
    case Host::Zapiro: break;
    }
    return FlavorUtils::getZapiroBaseUrl();
}

void setBaseUrlOverride(Host host, std::optional<QString> url)
{
    if (url)
        overrides().insert(int(host), *url);
    else
        overrides().remove(int(host));
}

std::shared_ptr<HttpClient> makeClient(const ClientProfile& profile)
{
    HttpClientOptions options = boundedOptions(profile.minStatus, profile.maxStatus);
    options.baseUrl = baseUrl(profile.host);
    options.headers = profile.headers;
    auto client = std::make_shared<HttpClient>(std::move(options));
    if (profile.reportFailures) client->addInterceptor(std::make_shared<HttpInterceptor>());
    return client;
}

QCoro::Task<std::optional<QByteArray>> download(QString url, qint64 maxBytes)
{
    auto client = std::make_shared<HttpClient>(boundedOptions(100, 599));
    try {
        HttpRequest request = HttpRequest::get(url);
        request.maxBodyBytes = maxBytes;
        const HttpResponse r = co_await client->send(std::move(request));
        if (r.status != 200) co_return std::nullopt;
        co_return r.body;
    } catch (const std::exception&) {
        co_return std::nullopt;
    }
}

}  // namespace cloud
