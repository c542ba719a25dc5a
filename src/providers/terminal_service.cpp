/*
 * Keeps the terminal's name in step with the order server. build() and registerTerminal() both go
 * through fetchTerminalName(), which asks by device id and writes the stored name; the notifier's
 * state is set separately, so the static calls work without a notifier. In demo mode no request is
 * made.
 */
#include "providers/terminal_service.h"

#include <QPointer>

#include "local_storage/local_storage.h"
#include "platform/crash_report.h"
#include "platform/ui_feedback.h"
#include "services/http/api_service/data_api/data_api.h"
#include "services/orvo/order_server_mode.h"

QCoro::Task<QString> TerminalService::build()
{
    // With isInit the state is left alone, since the value returned from build() becomes the first
    // state. A failed registration is not an error here: the name returned is then empty.
    if (LocalStorage::terminalName().isEmpty()) co_await registerTerminal({.isInit = true});
    co_return LocalStorage::terminalName();
}

QCoro::Task<std::optional<QString>> TerminalService::fetchTerminalName(std::shared_ptr<UiFeedback> feedback,
                                                                       bool showToast)
{
    if (!hasOrderServer()) co_return std::nullopt;
    const QString deviceId = LocalStorage::deviceId();
    try {
        const QString name = co_await DataApi().getTerminalName(deviceId);
        // The old name has to be read before it is overwritten, or the change could not be
        // noticed.
        const QString old = LocalStorage::terminalName();
        LocalStorage::setTerminalName(name);
        if ((showToast || name != old) && feedback)
            feedback->showMessage(QString::fromLatin1(kRegisteredMessage), ToastPosition::Center);
        co_return name;
    } catch (const std::exception&) {
        FirebaseCrashlyticsUtils::recordError(QStringLiteral("Register Terminal Failed - terminalName: ") + deviceId);
        co_return std::nullopt;
    }
}

QCoro::Task<bool> TerminalService::registerTerminal(RegisterOptions options)
{
    const auto alive = keepAlive();  // resume into a live notifier
    if (!hasOrderServer()) co_return true;
    QPointer<TerminalService> self(this);
    std::shared_ptr<UiFeedback> feedback;
    // The feedback object is fetched before the wait and passed along, so the static function
    // needs no ref of its own.
    if (ref().mounted()) feedback = ref().container().read(uiFeedbackProvider);
    auto fetching = fetchTerminalName(std::move(feedback), options.shouldDisplayToast);
    const std::optional<QString> name = co_await fetching;
    if (!name) co_return false;
    // Only a later registration sets the state, and only if this object still exists after the
    // wait.
    if (!options.isInit && self) self->setData(*name);
    co_return true;
}

QCoro::Task<bool> TerminalService::setTerminalName(QString name)
{
    try {
        co_return co_await DataApi().setTerminalName(std::move(name));
    } catch (const std::exception&) {
        co_return false;
    }
}

QCoro::Task<Json> TerminalService::getPosIds()
{
    // The demo's store has no other terminals to list.
    if (!hasOrderServer()) co_return Json::array();
    co_return co_await DataApi().getTerminals();
}

const AsyncNotifierProvider<TerminalService> terminalServiceProvider(QStringLiteral("terminalServiceProvider"));

const FutureProvider<Json> terminalIdsProvider(QStringLiteral("terminalIdsProvider"), [](Ref) -> QCoro::Task<Json> {
    if (!hasOrderServer()) co_return Json::array();
    co_return co_await DataApi().getTerminals();
});
