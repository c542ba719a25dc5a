/*
 * Reports failed work: the log entry is written even when the owner is gone, while the failure
 * handler and the toast need a living owner.
 */
#include "ui/kit/run.h"

#include "services/orvo/log_service.h"
#include "ui/shell/overlay_host.h"

namespace run_detail {

namespace {
QString describe(const std::exception_ptr& error)
{
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("unknown failure");
    }
}
}  // namespace

void reportFailure(QObject* owner, QObject* overlays, const RunOptions& options, std::exception_ptr error)
{
    const QString where = owner ? owner->metaObject()->className() : QStringLiteral("a closed view");
    // Both places are filled in one pass, so a "%1" inside the error text is left alone.
    LogService::error(QStringLiteral("%1: %2").arg(where, describe(error)));
    if (!owner) return;
    if (options.onError) {
        // A throw from the handler ends here, so the toast still follows.
        try {
            options.onError(error);
        } catch (...) {
            LogService::error(QStringLiteral("%1: its failure handler failed").arg(where));
        }
    }
    if (auto* host = qobject_cast<OverlayHost*>(overlays); host && options.failureMessage)
        host->showMessage(*options.failureMessage);
}

}  // namespace run_detail
