#pragma once

#include <memory>

#include <QString>

#include "services/http/api_service/api_result.h"
#include "services/http/client/http_client.h"
#include "services/http/client/query.h"
#include "services/http/order_server.h"

// The base of the order server's request families: the client that carries their requests.
// Request methods copy what they need before their first suspension, so a family object may be
// a temporary.
class ApiFamily {
public:
    const std::shared_ptr<HttpClient>& client() const { return m_client; }

protected:
    explicit ApiFamily(std::shared_ptr<HttpClient> client) : m_client(std::move(client)) {}

    std::shared_ptr<HttpClient> m_client;
};

namespace orderserver {
// The process-wide standard client of a family on port 5000, with the interceptor.
inline std::shared_ptr<HttpClient> standardClassWideClient(const QString& family)
{
    return classWideClient(family, [] { return makeStandardClient(kOrderPort); });
}
}  // namespace orderserver
