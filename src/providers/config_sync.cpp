/*
 * Keeps the store configuration current, runs the kiosk's first load and asks when the server last
 * synchronised. DataHourlySync starts a timer in build; each tick runs poll, which fetches the
 * text and applies it unless it equals the last one applied. On a kiosk an applied change
 * invalidates kioskHomeInitialLoadProvider, so the home load is worked out again. The work may
 * outlast the window or notifier that started it, hence the guarded pointers checked after waits.
 */
#include "providers/config_sync.h"

#include "local_storage/device_role.h"
#include "local_storage/local_storage.h"
#include "models/general/branch/branch.h"
#include "models/general/staff/staff.h"
#include "platform/ui_feedback.h"
#include "services/http/api_service/data_api/data_api.h"
#include "services/http/client/http_client.h"
#include "services/orvo/data_service.h"
#include "services/orvo/log_service.h"
#include "services/orvo/order_server_mode.h"
#include "services/orvo/staff_service.h"
#include "services/orvo/store_snapshot_provider.h"
#include "utils/bounded_text.h"

DataHourlySync::DataHourlySync() : m_timers(qtPeriodicTimers())
{
    m_options.demoMode = !hasOrderServer();
}

DataHourlySync::DataHourlySync(Options options, Fetch fetch, Apply apply, PeriodicTimerFactory timers)
    : m_options(options), m_fetch(std::move(fetch)), m_apply(std::move(apply)), m_timers(std::move(timers))
{
}

int DataHourlySync::build()
{
    ref().onDispose([this] { m_timer.reset(); });
    // Without an order server, or outside the main window, no timer is created and the provider
    // just holds 0.
    if (m_options.demoMode || !m_options.mainWindow) return 0;
    // One missing function is enough for both to be replaced, so fetch and apply use the same data
    // service. Only this path takes the kiosk role from the window; otherwise the role in the
    // options stands.
    if (!m_fetch || !m_apply) {
        // The window's own data service fetches and applies, for the window's role.
        ProviderContainer* container = &ref().container();
        m_options.kioskRole = roleOf(*container) == Role::Kiosk;
        QPointer<ProviderContainer> guard(container);
        m_fetch = [guard]() -> QCoro::Task<QByteArray> {
            if (!guard) throw std::runtime_error("the window has closed");
            const auto service = guard->notifier(dataServiceProvider);  // held while the fetch runs
            auto fetching = service->fetchDataText();
            co_return co_await fetching;
        };
        m_apply = [guard](QByteArray text) -> QCoro::Task<> {
            if (!guard) throw std::runtime_error("the window has closed");
            const auto service = guard->notifier(dataServiceProvider);
            auto applying = service->applyFetchedText(std::move(text));
            co_await applying;
        };
    }
    m_timer.reset();
    m_timer = m_timers();
    QPointer<DataHourlySync> self(this);
    m_timer->start(kIntervalMs, [self] {
        if (!self) return;
        // The pointer is passed as a parameter, not captured: a coroutine copies its parameters
        // into its own frame, while captures would die with this local closure at the first
        // suspension.
        auto run = [](QPointer<DataHourlySync> s) -> QCoro::Task<> {
            if (s) co_await s->poll();
        };
        detachTask(run(self), "hourly configuration sync");
    });
    return 0;
}

QCoro::Task<bool> DataHourlySync::poll()
{
    const auto alive = keepAlive();  // resume into a live notifier
    const auto branch = LocalStorage::branch();
    if (!branch || !branch->id) co_return false;
    QPointer<DataHourlySync> self(this);
    ++m_polls;
    // Lowers the count on every way out, exceptions included. A count lets polls overlap: with two
    // running, the first to end leaves 1 and isPolling stays true.
    struct Done {
        QPointer<DataHourlySync> s;
        ~Done()
        {
            if (s) --s->m_polls;
        }
    } done{self};
    // The copies keep the closures and their captures alive in this frame while their coroutines
    // are suspended, even if build replaces the members.
    auto fetch = m_fetch;
    auto apply = m_apply;
    const bool kiosk = m_options.kioskRole;
    Ref ref = this->ref();
    try {
        // A text equal to the last one is still applied when no store snapshot is held.
        QByteArray text = co_await fetch();
        // The raw texts are compared: the held document has since been linked and sorted.
        if (currentStoreSnapshot() && DataService::isLastAppliedText(text)) co_return false;
        co_await apply(std::move(text));  // the apply's own copy, let go before its menu tables
        if (kiosk && ref.mounted()) ref.container().invalidate(kioskHomeInitialLoadProvider);
        co_return true;
    } catch (const std::exception& e) {
        LogService::error(QStringLiteral("KioskDataHourlySync: ") + exceptionText(e));
    }
    co_return false;
}

// A load that answers false shows the message, while one that throws is only logged; both give
// false. After a good load signIn is called even when no matching staff member was found, then
// with an empty value.
QCoro::Task<bool> kioskHomeInitialLoad(QCoro::Task<bool> load, std::function<void(const std::optional<Staff>&)> signIn,
                                       std::shared_ptr<UiFeedback> feedback)
{
    try {
        if (!co_await std::move(load)) {
            if (feedback)
                feedback->showMessage(QStringLiteral("Please set local server first."), ToastPosition::Center);
            co_return false;
        }
        std::optional<Staff> selfOrder;
        if (const auto store = currentStoreSnapshot())
            selfOrder = store->getStaffByNickName(QStringLiteral("Self order"));
        if (signIn) signIn(selfOrder);
        co_return true;
    } catch (const std::exception& e) {
        LogService::error(QStringLiteral("Kiosk initial load failed: ") + exceptionText(e));
    }
    co_return false;
}

LastSyncTime::LastSyncTime()
    : LastSyncTime([]() -> QCoro::Task<QString> { co_return co_await DataApi().getLastSyncTime(); })
{
}

LastSyncTime::LastSyncTime(Source source) : m_source(std::move(source)) {}

QCoro::Task<QString> LastSyncTime::build()
{
    // Starting and awaiting are kept apart: a throw from the call itself, as from an empty
    // std::function, gives an empty text, while an error during the wait passes on to the holder.
    std::optional<QCoro::Task<QString>> request;
    try {
        request.emplace(m_source());
    } catch (const std::exception&) {
        co_return QString();
    }
    co_return co_await std::move(*request);
}

QCoro::Task<> LastSyncTime::getLastSyncTime()
{
    const auto alive = keepAlive();  // resume into a live notifier
    QPointer<LastSyncTime> self(this);
    // The first value must settle before the new request, or its late answer could overwrite the
    // text set below.
    try {
        co_await future();
    } catch (const std::exception&) {
        // a failed first value is replaced below like any other
    }
    if (!self) co_return;
    QString text;
    try {
        auto source = m_source;
        text = co_await source();
    } catch (const std::exception&) {
        text.clear();
    }
    if (self) self->setData(text);
}

const AsyncNotifierProvider<LastSyncTime> lastSyncTimeProvider(QStringLiteral("lastSyncTimeProvider"));

const NotifierProvider<DataHourlySync> dataHourlySyncProvider(QStringLiteral("dataHourlySyncProvider"));

const FutureProvider<bool> kioskHomeInitialLoadProvider(
    QStringLiteral("kioskHomeInitialLoadProvider"), [](Ref ref) -> QCoro::Task<bool> {
        auto& container = ref.container();
        auto feedback = container.read(uiFeedbackProvider);
        const auto service = container.notifier(dataServiceProvider);
        // The kiosk's orders carry the "Self order" staff member, as the table side's do.
        QPointer<ProviderContainer> window(&container);
        // Holds the window weakly, as the load may end after it has closed. The sign-in is
        // detached, so the load's result does not wait for it.
        auto signIn = [window](const std::optional<Staff>& staff) {
            if (window) detachTask(window->notifier(staffServiceProvider)->setStaff(staff), "kiosk staff sign-in");
        };
        // The demo store loads its own file: no device record, no order server.
        auto loading = kioskHomeInitialLoad(service->loadStore(), signIn, std::move(feedback));
        co_return co_await loading;
    });
