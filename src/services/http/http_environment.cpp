#include "services/http/http_environment.h"

namespace {

std::shared_ptr<HttpEnvironment>& installed()
{
    static std::shared_ptr<HttpEnvironment> env = std::make_shared<MemoryHttpEnvironment>();
    return env;
}

// Used while no server address is set: the terminal's own host, where a demo server may run.
constexpr auto kDefaultServerAddress = "127.0.0.1";

}  // namespace

const HttpEnvironment& HttpEnvironment::current() { return *installed(); }

void HttpEnvironment::install(std::shared_ptr<HttpEnvironment> environment)
{
    installed() = environment ? std::move(environment) : std::make_shared<MemoryHttpEnvironment>();
}

QString HttpEnvironment::mode()
{
    const QString flavor = current().flavorName();
    if (flavor.contains(QLatin1String("tablet_order"))) return QStringLiteral("tablet_order");
    if (flavor.contains(QLatin1String("kiosk"))) return QStringLiteral("kiosk");
    if (flavor.contains(QLatin1String("pos"))) return QStringLiteral("pos");
    return {};
}

QString HttpEnvironment::deviceType()
{
    const QString m = mode();
    if (m == QLatin1String("tablet_order")) return QStringLiteral("Tablet");
    if (m == QLatin1String("kiosk")) return QStringLiteral("Kiosk");
    if (m == QLatin1String("pos")) return QStringLiteral("Pos");
    return {};
}

bool HttpEnvironment::isUat() { return current().flavorName().contains(QLatin1String("uat")); }

QString HttpEnvironment::serverAddress()
{
    const QString ip = current().preference(QStringLiteral("serverIp")).trimmed();
    return ip.isEmpty() ? QString::fromLatin1(kDefaultServerAddress) : ip;
}

QString HttpEnvironment::deviceId() { return current().preference(QStringLiteral("deviceId")); }
