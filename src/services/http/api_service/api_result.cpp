#include "services/http/api_service/api_result.h"

#include "models/record_impl.h"

namespace apiresult {

void decodeFailure(const HttpResponse& r, const QString& what)
{
    throw HttpError(HttpError::Kind::Decode, QStringLiteral("Unexpected answer: ") + what, r);
}

bool streamedRecord(const HttpResponse& r, const std::type_info& type, void (*dom)(const Json&, void*), void* out)
{
    if (!r.isJson() || r.body.isEmpty()) return false;
    try {
        return kv::readRecordText(r.body.constData(), std::size_t(r.body.size()), kv::readableBytes(r.body), type, dom,
                                  out);
    } catch (const std::exception&) {
        return false;  // read again through the DOM, which words the failure as every answer's
    }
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
