#include "services/http/api_service/api_service.h"

#include "services/http/api_service/data_api/data_api.h"
#include "services/http/api_service/log_api/log_api.h"
#include "services/http/api_service/payout_api/payout_api.h"
#include "services/http/api_service/promotion_api/promotion_api.h"
#include "services/http/api_service/report_api/report_api.h"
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

DataApi ApiService::data() { return DataApi(); }

ReportApi ApiService::report() { return ReportApi(); }

PayoutApi ApiService::payout() { return PayoutApi(); }

PromotionApi ApiService::promotion() { return PromotionApi(); }
