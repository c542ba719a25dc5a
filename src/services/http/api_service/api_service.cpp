#include "services/http/api_service/api_service.h"

#include "services/http/api_service/log_api/log_api.h"
#include "services/http/http_environment.h"

ApiService::ApiService(int port)
    : m_port(port), m_client(orderserver::makeStandardClient(port)),
      m_serverUrl(QStringLiteral("http://") + HttpEnvironment::serverAddress())
{
}

LogApi ApiService::log()
{
    m_client->clearInterceptors();
    return LogApi(m_client);
}
