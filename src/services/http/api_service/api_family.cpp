#include "services/http/api_service/api_family.h"

#include <nlohmann/json.hpp>

namespace apijson {

Json texts(const QList<QString>& items)
{
    Json out = Json::array();
    for (const auto& item : items) out.push_back(item.toStdString());
    return out;
}

}  // namespace apijson
