/*
 * Handles crash reports where reaching the service throws on every call. recordError turns that
 * exception into a log entry, while log lets it through to its caller.
 */
#include "platform/crash_report.h"

#include "platform/report_origin.h"
#include "platform/usage_analytics.h"
#include "utils/bounded_text.h"
#include "utils/log_service.h"

namespace {

[[noreturn]] void reach()
{
    throw UsageServiceUnavailable("no crash-report service is set up on this device");
}

}  // namespace

QString FirebaseCrashlyticsUtils::reportText(const QString& message)
{
    const ReportOrigin origin = reportOrigin();
    // The arg call with several texts fills all places in one pass, so a "%1" inside a branch name
    // or the message stays as it is.
    return QStringLiteral("T(%1), Branch(%2, %3), %4")
        .arg(origin.terminalName, origin.branchName, origin.branchId, message);
}

void FirebaseCrashlyticsUtils::recordError(const QString& message)
{
    try {
        reach();
        (void)reportText(message);
    } catch (const std::exception& e) {
        // With no service to take the report, the order server's log keeps it.
        LogService::error(
            QStringLiteral("Firebase Crashlytics Failed - recordError: %1 | %2").arg(exceptionText(e), message));
    } catch (...) {
        // For a thrown value that is no std::exception there is no text to quote, but the message
        // is still logged.
        LogService::error(
            QStringLiteral("Firebase Crashlytics Failed - recordError: unknown failure | %1").arg(message));
    }
}

void FirebaseCrashlyticsUtils::log(const QString& message)
{
    reach();
    (void)message;
}
