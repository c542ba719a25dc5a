/*
 * Opens the preference store at start-up and supplies report origins from it.
 */
#include "local_storage/app_start.h"

#include "local_storage/local_storage.h"
#include "local_storage/sp_util.h"
#include "models/general/branch/branch.h"
#include "platform/report_origin.h"
#include "utils/bounded_text.h"
#include "utils/flavor_utils.h"
#include "utils/log_service.h"

void installPreferenceReportOrigin()
{
    // The lambda reads the settings when it is called, not here, so it can be installed before the
    // store is open.
    setReportOriginSource([] {
        const auto branch = LocalStorage::branch();
        return ReportOrigin{LocalStorage::terminalName(), branch ? branch->name.value_or(QString()) : QString(),
                            LocalStorage::branchId()};
    });
}

QCoro::Task<> openPreferencesForStart()
{
    installPreferenceReportOrigin();
    try {
        co_await SpUtil::getInstance();
        // Runs only after the store has opened; if opening throws, the mode is not recorded.
        LocalStorage::setPosMode(FlavorUtils::getMode());
    } catch (const std::exception& e) {
        LogService::error(QStringLiteral("Start-up: %1").arg(exceptionText(e)));
    }
}
