#pragma once

#include <memory>
#include <optional>
#include <type_traits>

#include <QList>

#include <QString>

#include "services/http/api_service/api_result.h"
#include "services/http/client/http_client.h"
#include "services/http/client/query.h"
#include "services/http/interceptor/http_interceptor.h"
#include "services/http/order_server.h"

// The base of the order server's request families: the client that carries their requests.
// Request methods copy what they need before their first suspension, so a family object may be
// a temporary.
class ApiFamily {
public:
    const std::shared_ptr<HttpClient>& client() const { return m_client; }

protected:
    explicit ApiFamily(std::shared_ptr<HttpClient> client) : m_client(std::move(client)) {}

    // The client copies what it needs at once, so the family may go before the answer comes.
    QCoro::Task<HttpResponse> send(HttpRequest request) const { return m_client->send(std::move(request)); }
    static HttpRequest jsonRequest(QByteArray method, QString path, const Json& body)
    {
        HttpRequest r = HttpRequest::withMethod(std::move(method), std::move(path));
        r.json(body);
        return r;
    }

    std::shared_ptr<HttpClient> m_client;
};

namespace apijson {
// A JSON array of the records' JSON objects.
// (The JSON type is named through `T`, so the header needs only the JSON declarations.)
template <class T>
typename apiresult::detail::Dependent<T, Json>::type array(const QList<T>& items)
{
    using JsonValue = typename apiresult::detail::Dependent<T, Json>::type;
    JsonValue out = JsonValue::array();
    for (const auto& item : items) out.push_back(item.toJson());
    return out;
}
Json texts(const QList<QString>& items);
// An absent value as JSON null.
template <class T>
typename apiresult::detail::Dependent<T, Json>::type value(const std::optional<T>& v)
{
    using JsonValue = typename apiresult::detail::Dependent<T, Json>::type;
    if (!v) return JsonValue(nullptr);
    if constexpr (std::is_same_v<T, QString>) {
        return v->toStdString();
    } else {
        return *v;
    }
}
}  // namespace apijson

namespace orderserver {
// The failure-reporting interceptor's upload: the error line through the log family.
HttpInterceptor::FailureLog failureLogUpload();
// The standard client of a family, with the failure-reporting interceptor appended.
std::shared_ptr<HttpClient> makeStandardClient(int port, bool withInterceptor = true);
// The process-wide standard client of a family on port 5000, with the interceptor.
inline std::shared_ptr<HttpClient> standardClassWideClient(const QString& family)
{
    return classWideClient(family, [] { return makeStandardClient(kOrderPort); });
}
}  // namespace orderserver
