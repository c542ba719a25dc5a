#pragma once

#include <functional>
#include <memory>
#include <optional>

#include <QByteArray>
#include <QString>

#include <qcorotask.h>

#include "platform/provider/provider.h"
#include "services/device/periodic_timer.h"

class DataService;
class UiFeedback;
struct Staff;

// Keeps the kiosk's store configuration in step with the order server: every hour the
// configuration is fetched again and applied only when its text changed since the last fetch.
class DataHourlySync : public Notifier<int> {
    Q_OBJECT
public:
    struct Options {
        bool demoMode = false;
        bool mainWindow = true;
        bool kioskRole = false;  // a changed configuration reloads the kiosk home
    };
    using Fetch = std::function<QCoro::Task<QByteArray>()>;
    using Apply = std::function<QCoro::Task<>(QByteArray text)>;

    DataHourlySync();
    DataHourlySync(Options options, Fetch fetch, Apply apply, PeriodicTimerFactory timers);

    int build() override;

    // One synchronisation: fetch, compare the raw text, apply when it changed. Failures are
    // logged; they never reach the caller. True when a configuration was applied.
    QCoro::Task<bool> poll();

    bool hasTimer() const { return m_timer && m_timer->isActive(); }
    // Whether a synchronisation is under way.
    bool isPolling() const { return m_polls > 0; }

    static constexpr int kIntervalMs = 3600 * 1000;

private:
    Options m_options;
    Fetch m_fetch;
    Apply m_apply;
    PeriodicTimerFactory m_timers;
    std::unique_ptr<PeriodicTimer> m_timer;
    int m_polls = 0;
};

// The kiosk's first configuration load: true when the home page may show. A failed load is false
// (with the toast), so the settings or retry screen stays.
QCoro::Task<bool> kioskHomeInitialLoad(QCoro::Task<bool> load, std::function<void(const std::optional<Staff>&)> signIn,
                                       std::shared_ptr<UiFeedback> feedback);

// When the order server last synchronised its own data, as "MM/dd/yyyy hh:mm:ss AM" in local
// time, or "".
class LastSyncTime : public AsyncNotifier<QString> {
    Q_OBJECT
public:
    using Source = std::function<QCoro::Task<QString>()>;

    LastSyncTime();
    explicit LastSyncTime(Source source);

    // A request that cannot be started gives ""; a failed request leaves the holder failed.
    QCoro::Task<QString> build() override;
    // Asks again once the first value has settled (whether it failed or not); any failure makes
    // the state "".
    QCoro::Task<> getLastSyncTime();

private:
    Source m_source;
};

extern const NotifierProvider<DataHourlySync> dataHourlySyncProvider;
extern const AsyncNotifierProvider<LastSyncTime> lastSyncTimeProvider;
extern const FutureProvider<bool> kioskHomeInitialLoadProvider;
