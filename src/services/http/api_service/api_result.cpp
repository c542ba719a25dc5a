#include "services/http/api_service/api_result.h"

#include <nlohmann/json.hpp>

namespace apiresult {

void decodeFailure(const HttpResponse& r, const QString& what)
{
    throw HttpError(HttpError::Kind::Decode, QStringLiteral("Unexpected answer: ") + what, r);
}

Json object(const HttpResponse& r)
{
    Json j = r.decoded();
    if (!j.is_object()) decodeFailure(r, QStringLiteral("expected a JSON object"));
    return j;
}

Json array(const HttpResponse& r)
{
    Json j = r.decoded();
    if (!j.is_array()) decodeFailure(r, QStringLiteral("expected a JSON array"));
    return j;
}

QString text(const HttpResponse& r)
{
    const Json j = r.decoded();
    if (j.is_null()) return {};
    if (!j.is_string()) decodeFailure(r, QStringLiteral("expected a text"));
    return QString::fromStdString(j.get<std::string>());
}

}  // namespace apiresult
