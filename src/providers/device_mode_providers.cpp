/*
 * Reads device-local settings from LocalStorage into providers and writes changes back. The two
 * notifiers publish a change before storing it; the table-side one then also passes its staff
 * member and serving terminals on, provided store data is present. The plain providers below take
 * their values straight from the preferences.
 */
#include "providers/device_mode_providers.h"

#include <QDebug>
#include <QSysInfo>

#include "local_storage/local_storage.h"
#include "models/orvo/data/data.h"
#include "services/http/client/http_client.h"
#include "services/orvo/staff_service.h"
#include "services/orvo/store_snapshot_provider.h"

TabletOrderSetting TabletOrderMode::build()
{
    TabletOrderSetting setting = LocalStorage::tabletOrderSetting();
    // The signed-in staff member fills the gap in the held value only; nothing is stored here.
    if (!setting.staffId) {
        if (const std::optional<Staff> signedIn = ref().container().notifier(staffServiceProvider)->currentStaff())
            setting.staffId = signedIn->id;
    }
    return setting;
}

void TabletOrderMode::setSetting(TabletOrderSetting setting)
{
    setState(setting);
    LocalStorage::setTabletOrderSetting(setting);
    const auto data = currentStoreData();
    // Without store data the id cannot be checked, so the current sign-in and the notified
    // terminals stay as they are.
    if (!data) return;
    std::optional<Staff> staff;
    int matches = 0;
    if (setting.staffId) {
        for (const Staff& candidate : data->staffs) {
            if (candidate.id != setting.staffId) continue;
            ++matches;
            staff = candidate;
        }
    }
    // An ambiguous id signs in nobody: if two staff records share id 7, matches is 2 and the
    // candidate found last is dropped. No id leaves matches at 0, with the same result.
    if (matches != 1) staff.reset();
    detachTask(ref().container().notifier(staffServiceProvider)->setStaff(std::move(staff)), "table-side staff");
    LocalStorage::setNotifierPOSs(setting.servicePosIds);
}

std::optional<CreditCardTerminal> CreditCardTerminalService::build()
{
    return LocalStorage::creditCardTerminal();
}

// Goes through change, which starts from the held terminal or a blank one, so the type already set
// is kept.
void CreditCardTerminalService::setIp(const QString& ip)
{
    change([&](CreditCardTerminal& t) { t.ip = ip; });
}

void CreditCardTerminalService::setType(const QString& type)
{
    change([&](CreditCardTerminal& t) { t.type = type; });
}

void CreditCardTerminalService::storeTerminal(const CreditCardTerminal& terminal)
{
    LocalStorage::setCreditCardTerminal(terminal);
}

// Trimming clears the ends; the removals catch line breaks inside, so " POS\r\n1 " becomes "POS1".
// Inner spaces stay.
QString cleanDeviceId(const QString& raw)
{
    QString id = raw.trimmed();
    id.remove(QLatin1Char('\r')).remove(QLatin1Char('\n'));
    return id;
}

const NotifierProvider<TabletOrderMode> tabletOrderModeProvider(QStringLiteral("tabletOrderModeProvider"));

const NotifierProvider<CreditCardTerminalService> creditCardTerminalServiceProvider(
    QStringLiteral("creditCardTerminalServiceProvider"));

// Storing the result fixes the host name as the id from the first run on, so renaming the machine
// later does not change it.
const FutureProvider<QString> deviceIdProvider(QStringLiteral("deviceIdProvider"), [](Ref) -> QCoro::Task<QString> {
    const QString stored = LocalStorage::deviceId();
    const QString id = cleanDeviceId(stored.isEmpty() ? QSysInfo::machineHostName() : stored);
    LocalStorage::setDeviceId(id);
    co_return id;
});

const Provider<QString> serverIpProvider(QStringLiteral("serverIpProvider"), [](Ref&) {
    const QString serverIp = LocalStorage::serverIp();
    qDebug().noquote() << "serverIp:" << serverIp;
    return serverIp;
});

const StateProvider<QString> localServerIpProvider(QStringLiteral("localServerIpProvider"),
                                                   [](Ref&) { return LocalStorage::serverIp(); });

const StateProvider<bool> enableLocalServerProvider(QStringLiteral("enableLocalServerProvider"),
                                                    [](Ref&) { return LocalStorage::enableLocalServer(); });
