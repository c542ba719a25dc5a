#pragma once

#include <memory>
#include <optional>

#include <QList>
#include <QString>
#include <QStringList>

#include <qcorotask.h>

#include "platform/provider/provider.h"
#include "services/device/periodic_timer.h"
#include "utils/ordered_map.h"

struct PosTerminalSetting;

// Reaches one address with a single echo request.
class Pinger {
public:
    virtual ~Pinger() = default;
    virtual QCoro::Task<bool> ping(QString address) = 0;
};

enum class PingPlatform { Linux, Windows };

// Runs the system `ping` as a process with an argument list (never through a shell).
class ProcessPinger : public Pinger {
public:
    explicit ProcessPinger(QString program = QStringLiteral("ping"), PingPlatform platform = hostPlatform(),
                           int timeoutMs = kTimeoutMs);

    QCoro::Task<bool> ping(QString address) override;

    static QStringList arguments(const QString& address, PingPlatform platform);
    static PingPlatform hostPlatform();

    // Waiting bound of one ping, well above its own one-second reply wait.
    static constexpr int kTimeoutMs = 5000;

private:
    QString m_program;
    PingPlatform m_platform;
    int m_timeoutMs;
};

using HealthMap = OrderedMap<QString, bool>;

// Reachability of the printers and the payment terminal the terminal settings name: one check
// at start, then one every two minutes. The value is replaced by each check, never merged.
class DeviceHealthCheckService : public AsyncNotifier<HealthMap> {
    Q_OBJECT
public:
    using SettingsSource = std::function<std::optional<PosTerminalSetting>()>;

    DeviceHealthCheckService();
    DeviceHealthCheckService(std::shared_ptr<Pinger> pinger, SettingsSource settings, PeriodicTimerFactory timers);

    QCoro::Task<HealthMap> build() override;

    // One check of every address, one ping after another.
    QCoro::Task<HealthMap> getDeviceHealthStatus();
    // Whether a check is under way; a timer tick meanwhile is skipped, so checks never overlap.
    bool isChecking() const { return m_running; }

    // The addresses of the settings, each once, in the order they are checked.
    static QStringList addressesOf(const PosTerminalSetting& setting);

    static constexpr int kIntervalMs = 120 * 1000;

    // What the window's checker pings with (tests answer for the addresses); null: the system ping.
    static void setPingerForTesting(std::shared_ptr<Pinger> pinger);

private:
    QCoro::Task<> onTick();

    std::shared_ptr<Pinger> m_pinger;
    SettingsSource m_settings;
    PeriodicTimerFactory m_timers;
    std::unique_ptr<PeriodicTimer> m_timer;
    bool m_running = false;
};

extern const AsyncNotifierProvider<DeviceHealthCheckService> deviceHealthCheckServiceProvider;
