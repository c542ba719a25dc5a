#include "providers/terminal_service.h"

#include <QPointer>

#include "local_storage/local_storage.h"
#include "platform/crash_report.h"
#include "platform/ui_feedback.h"
#include "services/http/api_service/data_api/data_api.h"

QCoro::Task<QString> TerminalService::build()
{
    if (LocalStorage::terminalName().isEmpty()) co_await registerTerminal({.isInit = true});
    co_return LocalStorage::terminalName();
}

QCoro::Task<bool> TerminalService::registerTerminal(RegisterOptions options)
{
    const auto alive = keepAlive();  // resume into a live notifier
    if (LocalStorage::isDemoMode()) co_return true;
    QPointer<TerminalService> self(this);
    const QString deviceId = LocalStorage::deviceId();
    QString name;
    try {
        std::shared_ptr<UiFeedback> feedback;
        if (ref().mounted()) feedback = ref().container().read(uiFeedbackProvider);
        name = co_await DataApi().getTerminalName(deviceId);
        const QString old = LocalStorage::terminalName();
        LocalStorage::setTerminalName(name);
        if ((options.shouldDisplayToast || name != old) && feedback)
            feedback->showMessage(QString::fromLatin1(kRegisteredMessage), ToastPosition::Center);
    } catch (const std::exception&) {
        FirebaseCrashlyticsUtils::recordError(QStringLiteral("Register Terminal Failed - terminalName: ") + deviceId);
        co_return false;
    }
    if (!options.isInit && self) self->setData(name);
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
    co_return co_await DataApi().getTerminals();
}

const AsyncNotifierProvider<TerminalService> terminalServiceProvider(QStringLiteral("terminalServiceProvider"));

const FutureProvider<Json> terminalIdsProvider(QStringLiteral("terminalIdsProvider"), [](Ref) -> QCoro::Task<Json> {
    co_return co_await DataApi().getTerminals();
});
