#pragma once

#include <memory>
#include <optional>

#include <QString>

#include "services/http/client/http_client.h"

// Clients for the maker's cloud services, on the shared HTTP layer. Every cloud call is bounded
// in time so that a store without internet never waits on the cloud.
namespace cloud {

constexpr int kTimeoutMs = 12000;
// A downloaded image larger than this is refused.
constexpr qint64 kMaxDownloadBytes = 4 * 1024 * 1024;

// The maker's cloud hosts (build settings; tests point them at local fakes).
enum class Host { Zapiro, BackOffice, Verification, Maps, MapsSite };

// The base address of a cloud host for this build; tests point a host at a local fake.
QString baseUrl(Host host);
void setBaseUrlOverride(Host host, std::optional<QString> url);

struct ClientProfile {
    Host host = Host::Zapiro;
    HttpHeaders headers;
    int minStatus = 200;
    int maxStatus = 299;
    bool reportFailures = false;  // with the order server's failure-reporting interceptor
    bool companyHeader = false;   // with CompanyHeaderInterceptor after it
};

// Puts the saved branch's company on every request ("company_id"), or takes the header away
// when no branch with a company is saved.
class CompanyHeaderInterceptor : public HttpClientInterceptor {
public:
    void onRequest(HttpRequest& request) override;
};

// The one back-office client of the process: JSON, device type "POS", statuses 200 to 499 are
// answers, failures reported, the saved branch's company on every request.
std::shared_ptr<HttpClient> sharedClient();

// A cloud answer's body as a JSON object; none when it is not one.
std::optional<Json> answerObject(const HttpResponse& response);
// The answer's `message` text; empty when it has none.
QString answerMessage(const Json& answer);

// A client for one request (or a few) under the profile, with the bounded time-outs.
std::shared_ptr<HttpClient> makeClient(const ClientProfile& profile);

// A plain GET of a full address with the bounded time-outs; the body when the status is 200 and
// it is within the size cap, otherwise none. Never throws.
QCoro::Task<std::optional<QByteArray>> download(QString url, qint64 maxBytes = kMaxDownloadBytes);

}  // namespace cloud
