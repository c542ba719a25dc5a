#include "utils/app_start.h"

#include "local_storage/local_storage.h"
#include "local_storage/sp_util.h"
#include "services/orvo/log_service.h"
#include "utils/flavor_utils.h"

QCoro::Task<> openPreferencesForStart()
{
    try {
        co_await SpUtil::getInstance();
        LocalStorage::setPosMode(FlavorUtils::getMode());
    } catch (const std::exception& e) {
        LogService::error(QStringLiteral("Start-up: %1").arg(QString::fromUtf8(e.what())));
    }
}
