/*
 * Applies a promotion code and removes it at the same path. Applying turns HTTP errors into a
 * result object, whereas removing lets them reach the caller.
 */
#include "services/http/api_service/promotion_api/promotion_api.h"

namespace {
const QString kBase = QStringLiteral("/v2/promotion");
}

PromotionApi::PromotionApi() : ApiFamily(orderserver::standardClassWideClient(QStringLiteral("PromotionApi"))) {}

QCoro::Task<CustomResponse> PromotionApi::setPromotionCode(QString code, bool handleExceptionManually)
{
    auto c = handleExceptionManually ? orderserver::makeStandardClient(orderserver::kOrderPort, false) : m_client;
    CustomResponse out;
    try {
        HttpRequest req = HttpRequest::post(kBase, {{"code", code}});
        const HttpResponse r = co_await c->send(std::move(req));
        if (r.status == 200) {
            out.code = 200;
            out.data = apiresult::object(r);
        } else {
            // Reached by a status the client accepts other than 200.
            out.code = 500;
            out.message = r.text();
        }
    } catch (const HttpError& e) {
        // Decoding errors are rethrown, not reported as a refused code.
        if (e.kind() == HttpError::Kind::Decode) throw;
        // An error with status 409 keeps 409; one whose status is 0 becomes 500.
        out.code = e.status() ? e.status() : 500;
        const QString body = e.response() ? e.response()->text() : QString();
        out.message = body.isEmpty() ? QString::fromLatin1(kCannotApply) : body;
    }
    co_return out;
}

QCoro::Task<Order> PromotionApi::removePromoCode()
{
    co_return apiresult::record<Order>(co_await send(HttpRequest::withMethod("DELETE", kBase)));
}
