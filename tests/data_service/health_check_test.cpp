/*
 * Checks which addresses are taken from the settings, which of them reach the pinger, and what map
 * from address to reachable comes out. The settings are built in memory and handed to the service
 * through a callback, together with a pinger that answers from a table and a factory for the
 * timer. The last test puts the service behind a provider and drives it with a fake timer, holding
 * one answer back to look at the state in the middle of a check. ProcessPinger is tested apart
 * from the service, by its argument lists and by the exit codes of real commands.
 */
#include <gtest/gtest.h>

#include <QStandardPaths>

#include <qcorosignal.h>

#include "models/general/pos_terminal_setting/pos_terminal_setting.h"
#include "services/device/device_health_check_service.h"
#include "support/test_util.h"
#include "support/ui/fake_timer.h"

namespace {

using Option = PosTerminalLocalPrinterSettingOption;

// An empty id or ip is passed through unchanged, so a test can build an incomplete entry.
Option printer(const QString& id, const QString& ip)
{
    Option o;
    o.id = id;
    o.ip = ip;
    return o;
}

// Holds answers back until the test opens it. A signal of our own: awaiting one of Qt's private
// signals binds a reference to the null placeholder Qt passes for its last argument.
class Gate : public QObject {
    Q_OBJECT
public:
    void open() { emit opened(); }
signals:
    void opened();
};

// Answers from a table and records every address it was asked to reach; a gate holds the answer
// back until the test opens it.
class FakePinger : public Pinger {
public:
    // The address is recorded before the wait, so a test can see that a ping has begun while its
    // answer is still held. The table is read after the wait, so its content at the moment the
    // gate opens decides the answer.
    QCoro::Task<bool> ping(QString address) override
    {
        asked << address;
        // The flag is read once per call. Clearing it later does not release a ping that already
        // waits; only gate.open() does.
        if (held) co_await qCoro(&gate, &Gate::opened);
        co_return reachable.contains(address);
    }

    QStringList asked;
    QStringList reachable;
    bool held = false;
    Gate gate;
};

// The packer, report and runner lists are emptied so that only the addresses named by the test are
// in play; a test that needs one of these lists fills it afterwards.
PosTerminalSetting settingWith(QList<Option> sales, QList<Option> shared = {}, std::optional<QString> terminal = {})
{
    PosTerminalSetting s;
    s.localPrinterSetting.salesPrinters = std::move(sales);
    s.localPrinterSetting.packerPrinters = {};
    s.localPrinterSetting.reportPrinters = {};
    s.localPrinterSetting.runnerPrinters = {};
    s.sharedPrinterSetting = std::move(shared);
    s.paymentSetting.ipAddress = std::move(terminal);
    return s;
}

}  // namespace

TEST(DeviceHealthCheck, CollectsEachAddressOnceInCheckOrder)
{
    PosTerminalSetting s =
        settingWith({printer("s1", "10.0.0.2"), printer("", "10.0.0.9"), printer("s2", "")},
                    {printer("sh", "10.0.0.2"), printer("sh2", "10.0.0.3")}, QStringLiteral("10.0.0.4"));
    s.localPrinterSetting.packerPrinters = {printer("p1", "10.0.0.1")};
    s.localPrinterSetting.runnerPrinters = {printer("r1", "10.0.0.5")};
    EXPECT_EQ(DeviceHealthCheckService::addressesOf(s),
              (QStringList{"10.0.0.1", "10.0.0.2", "10.0.0.5", "10.0.0.3", "10.0.0.4"}))
        << "packer, sales, report, runner, shared, then the card terminal; an entry without id is left out";
}

TEST(DeviceHealthCheck, PingsOnlyStrictAddressesAndTrustsLocalNames)
{
    struct Case {
        QString address;
        bool pinged;
        bool reachable;
    };
    // The fe80 row is pinged and unreachable only because the fake's table lacks it, while the
    // last rows are unreachable without a ping. Text with options or shell characters must not
    // arrive at the pinger, where it would become part of a command.
    const QList<Case> cases = {
        {"192.168.1.20", true, true},   {"192.168.1.21", true, false},     {"LocalHost", false, true},
        {"printer.local", false, true}, {"fe80::1%eth0", true, false},     {"2001:db8::7", true, true},
        {"1.2.3.256", false, false},    {"-c 100 10.0.0.1", false, false}, {"10.0.0.1; reboot", false, false},
        {"$(reboot)", false, false},    {"kitchen-printer", false, false},
    };
    auto pinger = std::make_shared<FakePinger>();
    pinger->reachable = {"192.168.1.20", "2001:db8::7"};
    QList<Option> printers;
    // The index serves as id because an entry without an id would be left out of the check.
    for (int i = 0; i < cases.size(); ++i) printers << printer(QString::number(i), cases[i].address);
    DeviceHealthCheckService service(
        pinger, [&] { return settingWith(printers); }, qtPeriodicTimers());

    const auto map = testutil::runTask(service.getDeviceHealthStatus());
    ASSERT_TRUE(map);
    for (const auto& c : cases) {
        EXPECT_EQ(pinger->asked.contains(c.address), c.pinged) << c.address.toStdString();
        // Presence is asserted first, since value() gives false for a missing key too and would
        // hide a lost entry.
        ASSERT_TRUE(map->contains(c.address)) << c.address.toStdString();
        EXPECT_EQ(map->value(c.address), c.reachable) << c.address.toStdString();
    }
}

TEST(DeviceHealthCheck, PingsAnIpv4AddressInPlainDecimal)
{
    auto pinger = std::make_shared<FakePinger>();
    DeviceHealthCheckService service(
        pinger, [] { return settingWith({printer("a", "010.001.0.09")}); }, qtPeriodicTimers());
    const auto map = testutil::runTask(service.getDeviceHealthStatus());
    ASSERT_TRUE(map);
    EXPECT_EQ(pinger->asked, QStringList{"10.1.0.9"});
    EXPECT_TRUE(map->contains(QStringLiteral("010.001.0.09"))) << "the result stays under the configured text";
}

TEST(DeviceHealthCheck, NoStoredSettingsGiveAnEmptyMap)
{
    auto pinger = std::make_shared<FakePinger>();
    DeviceHealthCheckService service(
        pinger, [] { return std::optional<PosTerminalSetting>(); }, qtPeriodicTimers());
    const auto map = testutil::runTask(service.getDeviceHealthStatus());
    ASSERT_TRUE(map);
    EXPECT_TRUE(map->isEmpty());
}

TEST(DeviceHealthCheck, PingArgumentsFollowThePlatform)
{
    // Both forms send one request and wait one second for it: -W on Linux counts seconds, -w on
    // Windows milliseconds.
    EXPECT_EQ(ProcessPinger::arguments("10.0.0.7", PingPlatform::Linux),
              (QStringList{"-c", "1", "-W", "1", "10.0.0.7"}));
    EXPECT_EQ(ProcessPinger::arguments("10.0.0.7", PingPlatform::Windows),
              (QStringList{"-n", "1", "-w", "1000", "10.0.0.7"}));
}

TEST(DeviceHealthCheck, ProcessExitCodeDecidesReachability)
{
    // These two commands ignore their arguments and exit with 0 and 1, so the exit code is tested
    // without any network traffic.
    const QString yes = QStandardPaths::findExecutable(QStringLiteral("true"));
    const QString no = QStandardPaths::findExecutable(QStringLiteral("false"));
    ASSERT_FALSE(yes.isEmpty());
    ASSERT_FALSE(no.isEmpty());
    EXPECT_EQ(testutil::runTask(ProcessPinger(yes).ping(QStringLiteral("127.0.0.1"))), true);
    EXPECT_EQ(testutil::runTask(ProcessPinger(no).ping(QStringLiteral("127.0.0.1"))), false);
    EXPECT_EQ(testutil::runTask(ProcessPinger(QStringLiteral("/nonexistent/ping")).ping(QStringLiteral("127.0.0.1"))),
              false)
        << "a command that cannot start is unreachable";
}

TEST(DeviceHealthCheck, ChecksAtStartThenEveryTwoMinutesWithoutOverlap)
{
    auto pinger = std::make_shared<FakePinger>();
    QList<Option> printers = {printer("a", "10.0.0.1")};
    // Points at the timer the service gets from the factory below. The service owns that timer, so
    // this pointer is only good while the container lives.
    FakeTimer* timer = nullptr;
    const AsyncNotifierProvider<DeviceHealthCheckService> provider(
        QStringLiteral("health"), ProviderLifetime::KeepAlive, [&] {
            return std::make_shared<DeviceHealthCheckService>(
                pinger, [&] { return settingWith(printers); }, [&] { return std::make_unique<FakeTimer>(&timer); });
        });
    ProviderContainer container;
    const auto first = testutil::runTask(container.future(provider));
    ASSERT_TRUE(first);
    EXPECT_FALSE(first->value(QStringLiteral("10.0.0.1")));
    ASSERT_TRUE(timer && timer->isActive());
    EXPECT_EQ(timer->interval, 120000);

    // The settings callback captures this list by reference, so the next check sees the new
    // printer without a new service.
    printers = {printer("b", "10.0.0.2")};
    pinger->reachable = {"10.0.0.2"};
    // Set before the tick; otherwise the fake would answer at once and the check could be over
    // before isChecking() is looked at.
    pinger->held = true;
    timer->tick();
    auto service = container.notifier(provider);
    ASSERT_TRUE(service->isChecking());
    timer->tick();  // comes while the check waits on its ping
    EXPECT_EQ(pinger->asked, (QStringList{"10.0.0.1", "10.0.0.2"})) << "the second tick started no second check";
    pinger->gate.open();
    // Opening the gate only releases the ping; the new map can be read once the rest of the check
    // has run.
    ASSERT_TRUE(testutil::waitUntil([&] { return !service->isChecking(); }));
    const auto& value = container.read(provider);
    ASSERT_TRUE(value.hasData());
    EXPECT_FALSE(value.value()->contains(QStringLiteral("10.0.0.1"))) << "a new check replaces the map";
    EXPECT_TRUE(value.value()->value(QStringLiteral("10.0.0.2")));
}

#include "health_check_test.moc"
