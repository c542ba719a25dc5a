#include "services/http/api_service/payout_api/payout_api.h"

#include "services/http/http_environment.h"

namespace {
const QString kBase = QStringLiteral("/api/payout");
}

PayoutApi::PayoutApi() : ApiFamily(orderserver::standardClassWideClient(QStringLiteral("PayoutApi"))) {}

CustomResponse PayoutApi::fromStatus(const HttpResponse& r)
{
    CustomResponse out;
    out.code = r.status == 200 ? 200 : 500;
    return out;
}

QCoro::Task<CustomResponse> PayoutApi::voidPayout(QString payoutId, QString staff)
{
    auto c = m_client;
    HttpRequest r = HttpRequest::withMethod("DELETE", kBase, {{"payout_id", payoutId}, {"staff", staff}});
    r.header("pos_id", HttpEnvironment::deviceId().toUtf8());
    co_return fromStatus(co_await c->send(std::move(r)));
}
