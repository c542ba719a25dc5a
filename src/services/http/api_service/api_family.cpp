#include "services/http/api_service/api_family.h"

#include <nlohmann/json.hpp>

#include "services/http/api_service/api_service.h"
#include "services/http/api_service/log_api/log_api.h"

namespace apijson {

Json texts(const QList<QString>& items)
{
    Json out = Json::array();
    for (const auto& item : items) out.push_back(item.toStdString());
    return out;
}

}  // namespace apijson

namespace orderserver {

HttpInterceptor::FailureLog failureLogUpload()
{
    return [](const QString& message) { detachTask(ApiService().log().error(message), "failure log upload"); };
}

std::shared_ptr<HttpClient> makeStandardClient(int port, bool withInterceptor)
{
    auto client = std::make_shared<HttpClient>(standardOptions(port));
    followPreferences(*client, port);
    if (withInterceptor) client->addInterceptor(std::make_shared<HttpInterceptor>(failureLogUpload()));
    return client;
}

}  // namespace orderserver
