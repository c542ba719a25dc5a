/*
 * Turns a cloud host and a client profile into a ready HTTP client, and reads the JSON answers
 * that come back. baseUrl is the one place where a host becomes an address, and it looks at the
 * overrides before the build's settings. makeClient resolves the address once, while the shared
 * client also has a refresh hook that resolves it again.
 */
#include "services/cloud/cloud_client.h"

#include <nlohmann/json.hpp>

#include <QHash>

#include "build_settings.h"
#include "local_storage/local_storage.h"
#include "models/general/branch/branch.h"
#include "services/http/api_service/api_family.h"
#include "services/http/interceptor/http_interceptor.h"
#include "utils/flavor_utils.h"

namespace cloud {
namespace {
QHash<int, QString>& overrides()
{
    static QHash<int, QString> map;
    return map;
}

// The same 12000 ms goes into three separate options, so connecting, sending and receiving each
// have their own limit and there is no single total.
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
    // An override wins even when its text is empty; only passing nullopt to setBaseUrlOverride
    // brings the build's address back.
    if (auto it = overrides().constFind(int(host)); it != overrides().constEnd()) return *it;
    switch (host) {
        case Host::BackOffice:
            return QString::fromLatin1(buildBackOfficeUrl(FlavorUtils::isUAT()));
        case Host::Verification:
            return QString::fromLatin1(buildVerificationUrl(FlavorUtils::isUAT()));
        case Host::Maps:
            return QString::fromLatin1(buildMapsApiUrl());
        case Host::MapsSite:
            return QString::fromLatin1(buildMapsSiteUrl());
        case Host::Zapiro:
            break;
    }
    // Reached by the one host that breaks out of the switch.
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
    // The address is read now, so an override set later does not reach a client that already
    // exists unless it has a refresh hook.
    HttpClientOptions options = boundedOptions(profile.minStatus, profile.maxStatus);
    options.baseUrl = baseUrl(profile.host);
    options.headers = profile.headers;
    auto client = std::make_shared<HttpClient>(std::move(options));
    if (profile.reportFailures)
        client->addInterceptor(std::make_shared<HttpInterceptor>(orderserver::failureLogUpload()));
    if (profile.companyHeader) client->addInterceptor(std::make_shared<CompanyHeaderInterceptor>());
    return client;
}

std::optional<Json> answerObject(const HttpResponse& response)
{
    // An empty or malformed body makes the parser throw and gives none. Valid JSON of another
    // kind, such as [] or 5, parses but fails the object test and gives none too.
    try {
        Json j = Json::parse(response.body.constData(), response.body.constData() + response.body.size());
        if (j.is_object()) return j;
    } catch (const std::exception&) {
    }
    return std::nullopt;
}

QString answerMessage(const Json& answer)
{
    auto it = answer.find("message");
    // The type test comes first because get<std::string>() throws on a number or null.
    return it != answer.end() && it->is_string() ? QString::fromStdString(it->get<std::string>()) : QString();
}

void CompanyHeaderInterceptor::onRequest(HttpRequest& request)
{
    // Any existing header is removed first, whatever its case, so a request never carries two
    // companies. The branch is read per request, so a newly saved one counts from the next request
    // on.
    request.headers.removeIf([](const auto& h) { return h.first.compare("company_id", Qt::CaseInsensitive) == 0; });
    const auto branch = LocalStorage::branch();
    if (branch && branch->companyID && !branch->companyID->isEmpty())
        request.headers.append(std::pair<QByteArray, QByteArray>("company_id", branch->companyID->toUtf8()));
}

std::shared_ptr<HttpClient> sharedClient()
{
    // A function-local static is initialised once, even when several threads make the first call
    // together.
    static const std::shared_ptr<HttpClient> client = [] {
        // The range up to 499 means a 404 comes back as a response, so callers have to test the
        // status themselves.
        ClientProfile profile{
            Host::BackOffice, {{"content-type", "application/json"}, {"device_type", "POS"}}, 200, 499, true, true};
        auto made = makeClient(profile);
        // The host is fixed for the run; only a test points it elsewhere.
        made->setRefresh([](HttpClientOptions& options) { options.baseUrl = baseUrl(Host::BackOffice); });
        return made;
    }();
    return client;
}

QCoro::Task<std::optional<QByteArray>> download(QString url, qint64 maxBytes)
{
    // With 100 to 599 accepted, the status is judged below, where anything but 200 gives none.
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
