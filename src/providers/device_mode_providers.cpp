#include "providers/device_mode_providers.h"

#include <QDebug>
#include <QSysInfo>

#include "local_storage/local_storage.h"

std::optional<CreditCardTerminal> CreditCardTerminalService::build() { return LocalStorage::creditCardTerminal(); }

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

QString cleanDeviceId(const QString& raw)
{
    QString id = raw.trimmed();
    id.remove(QLatin1Char('\r')).remove(QLatin1Char('\n'));
    return id;
}

const NotifierProvider<CreditCardTerminalService> creditCardTerminalServiceProvider(
    QStringLiteral("creditCardTerminalServiceProvider"));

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
