/*
 * Runs a coroutine for an owner that may vanish first, and steers its outcome to callbacks. The
 * end of the task is sorted into three cases: owner gone, which stays silent; an error, which goes
 * through fail; or done, which goes through call. Both check that the owner lives before acting,
 * as it may go while the task is suspended.
 */
#include "platform/run_for.h"

#include "platform/provider/provider.h"
#include "platform/ui_feedback.h"
#include "utils/bounded_text.h"
#include "utils/log_service.h"

RunOwner::RunOwner(QObject* object) : m_object(object) {}

RunOwner::RunOwner(NotifierBase* notifier)
{
    // A null notifier leaves m_object null, so the owner counts as gone and no callback runs.
    if (!notifier) return;
    m_object = notifier->lifetime();
    m_keep = notifier->keepAlive();
    m_container = notifier->homeContainer();
}

namespace run_for_detail {

void fail(const RunOwner& owner, const RunOptions& options, std::exception_ptr error, const RunErrorCallback& onError)
{
    if (!owner.alive()) return;  // its work was cancelled with it; nobody is left to tell
    const QString message = exceptionText(error);
    LogService::error(QStringLiteral("%1 failed: %2").arg(options.what, message));
    if (options.showFailure) {
        // The container named in the options wins over the owner's; with neither, no toast is
        // shown.
        ProviderContainer* container = options.container ? options.container : owner.container();
        if (container) {
            try {
                if (auto port = container->read(uiFeedbackProvider)) port->showMessage(message);
            } catch (const std::exception& e) {
                LogService::error(QStringLiteral("%1: failure not shown: %2").arg(options.what, exceptionText(e)));
            }
        }
    }
    // Passing through call checks the owner again, since showing the toast ran other code first.
    if (onError) call(owner, options, [&] { onError(RunFailure{error, message}); });
}

void call(const RunOwner& owner, const RunOptions& options, const std::function<void()>& callback)
{
    if (!owner.alive()) return;
    try {
        callback();
    } catch (...) {
        LogService::error(
            QStringLiteral("%1: callback failed: %2").arg(options.what, exceptionText(std::current_exception())));
    }
}

// Parameters are taken by value so that the coroutine's frame keeps them across the await.
QCoro::Task<> run(RunOwner owner, QCoro::Task<> task, OnValue<void> onDone, RunErrorCallback onError,
                  RunOptions options)
{
    std::exception_ptr error;
    bool ownerGone = false;
    try {
        co_await task;
    } catch (const OwnerGone&) {
        ownerGone = true;
    } catch (...) {
        error = std::current_exception();
    }
    if (ownerGone) {
        // ended with the object it ran for: nothing to report
    } else if (error) {
        fail(owner, options, error, onError);
    } else if (onDone) {
        call(owner, options, onDone);
    }
}

}  // namespace run_for_detail
