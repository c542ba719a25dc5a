#include "services/device/device_health_check_service.h"

#include <QProcess>

#include <qcoroprocess.h>

#include "extensions/string_extension.h"
#include "local_storage/local_storage.h"
#include "models/general/pos_terminal_setting/pos_terminal_setting.h"
#include "services/http/client/http_client.h"
#include "services/orvo/log_service.h"
#include "utils/bounded_text.h"

ProcessPinger::ProcessPinger(QString program, PingPlatform platform, int timeoutMs)
    : m_program(std::move(program)), m_platform(platform), m_timeoutMs(timeoutMs)
{
}

PingPlatform ProcessPinger::hostPlatform()
{
#ifdef Q_OS_WIN
    return PingPlatform::Windows;
#else
    return PingPlatform::Linux;
#endif
}

QStringList ProcessPinger::arguments(const QString& address, PingPlatform platform)
{
    if (platform == PingPlatform::Windows) return {"-n", "1", "-w", "1000", address};
    return {"-c", "1", "-W", "1", address};
}

QCoro::Task<bool> ProcessPinger::ping(QString address)
{
    QProcess process;
    process.setProgram(m_program);
    process.setArguments(arguments(address, m_platform));
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.setStandardOutputFile(QProcess::nullDevice());
    process.start();
    if (!co_await qCoro(process).waitForStarted(m_timeoutMs)) co_return false;
    if (!co_await qCoro(process).waitForFinished(m_timeoutMs)) {
        process.kill();
        process.waitForFinished(1000);
        co_return false;
    }
    co_return process.exitStatus() == QProcess::NormalExit&& process.exitCode() == 0;
}

namespace {
// The address as ping should read it: IPv4 parts in plain decimal, since some resolvers read a
// leading zero as octal.
QString canonicalAddress(const QString& address)
{
    if (address.contains(QLatin1Char(':'))) return address;
    QStringList parts = address.split(QLatin1Char('.'));
    for (QString& part : parts) part = QString::number(part.toInt());
    return parts.join(QLatin1Char('.'));
}
}  // namespace

namespace {
std::shared_ptr<Pinger>& testPinger()
{
    static std::shared_ptr<Pinger> pinger;
    return pinger;
}
}  // namespace

void DeviceHealthCheckService::setPingerForTesting(std::shared_ptr<Pinger> pinger)
{
    testPinger() = std::move(pinger);
}

DeviceHealthCheckService::DeviceHealthCheckService()
    : DeviceHealthCheckService(
          testPinger() ? testPinger() : std::make_shared<ProcessPinger>(),
          [] { return LocalStorage::posTerminalSetting(); }, qtPeriodicTimers())
{
}

DeviceHealthCheckService::DeviceHealthCheckService(std::shared_ptr<Pinger> pinger, SettingsSource settings,
                                                   PeriodicTimerFactory timers)
    : m_pinger(std::move(pinger)), m_settings(std::move(settings)), m_timers(std::move(timers))
{
}

QStringList DeviceHealthCheckService::addressesOf(const PosTerminalSetting& setting)
{
    QStringList out;
    auto add = [&out](const QString& ip) {
        if (!ip.isEmpty() && !out.contains(ip)) out << ip;
    };
    const auto& local = setting.localPrinterSetting;
    for (const auto* list : {&local.packerPrinters, &local.salesPrinters, &local.reportPrinters, &local.runnerPrinters})
        for (const auto& p : *list)
            if (!p.id.isEmpty()) add(p.ip);
    for (const auto& p : setting.sharedPrinterSetting)
        if (!p.id.isEmpty()) add(p.ip);
    if (setting.paymentSetting.ipAddress) add(*setting.paymentSetting.ipAddress);
    return out;
}

QCoro::Task<HealthMap> DeviceHealthCheckService::build()
{
    auto timer = m_timers();
    HealthMap first = co_await getDeviceHealthStatus();
    m_timer = std::move(timer);
    QPointer<DeviceHealthCheckService> self(this);
    m_timer->start(kIntervalMs, [self] {
        if (self) detachTask(self->onTick(), "device health check");
    });
    co_return first;
}

QCoro::Task<> DeviceHealthCheckService::onTick()
{
    const auto alive = keepAlive();  // resume into a live notifier
    if (m_running) co_return;
    QPointer<DeviceHealthCheckService> self(this);
    HealthMap map = co_await getDeviceHealthStatus();
    if (self) self->setData(std::move(map));
}

QCoro::Task<HealthMap> DeviceHealthCheckService::getDeviceHealthStatus()
{
    const auto alive = keepAlive();  // resume into a live notifier
    m_running = true;
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{m_running};
    HealthMap map;
    std::optional<PosTerminalSetting> setting;
    try {
        setting = m_settings();
    } catch (const std::exception& e) {
        LogService::error(QStringLiteral("Device health check: terminal settings unreadable: ") + exceptionText(e));
    }
    if (!setting) co_return map;
    auto pinger = m_pinger;
    for (const QString& address : addressesOf(*setting)) {
        bool reachable = false;
        if (address.toLower().contains(QLatin1String("local"))) {
            reachable = true;
        } else if (StringExtension::isIpAddress(address)) {
            try {
                reachable = co_await pinger->ping(canonicalAddress(address));
            } catch (...) {
                reachable = false;
            }
        }
        map.insert(address, reachable);
    }
    co_return map;
}

const AsyncNotifierProvider<DeviceHealthCheckService> deviceHealthCheckServiceProvider(
    QStringLiteral("deviceHealthCheckServiceProvider"));
