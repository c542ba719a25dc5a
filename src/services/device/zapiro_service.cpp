#include "services/device/zapiro_service.h"

#include <QDebug>
#include <QNetworkInterface>
#include <QSysInfo>

#include "constants/role.h"
#include "local_storage/local_storage.h"
#include "models/general/pos_terminal_setting/pos_terminal_setting.h"
#include "services/cloud/cloud_client.h"
#include "services/http/client/network_guard.h"
#include "services/orvo/log_service.h"
#include "utils/bounded_text.h"

namespace {
const QString kPrefix = QStringLiteral("/zapiro-service/");

std::shared_ptr<HttpClient> registryClient()
{
    cloud::ClientProfile profile;
    profile.host = cloud::Host::Zapiro;
    profile.minStatus = 200;
    profile.maxStatus = 499;
    profile.headers = {{"content-type", "application/json"},
                       {"device_type", "Service"},
                       {"company_id", LocalStorage::companyId().toUtf8()},
                       {"branch_id", LocalStorage::branchId().toUtf8()}};
    return cloud::makeClient(profile);
}

bool isCodeZero(const Json& body)
{
    return body.is_object() && body.contains("code") && body["code"].is_number_integer() &&
           body["code"].get<long long>() == 0;
}
}  // namespace

QString ZapiroService::productType(const QString& posMode)
{
    switch (roleFromMode(posMode)) {
        case Role::Kiosk:
            return QStringLiteral("Kiosk");
        case Role::HandPos:
            return QStringLiteral("HandPOS");
        case Role::TabletOrder:
            return QStringLiteral("Tablet Order");
        case Role::Pos:
            return QStringLiteral("POS");
        case Role::None:
            break;
    }
    return QStringLiteral("Unknown Product");
}

DeviceInfo ZapiroService::deviceRecord()
{
    DeviceInfo info;
    info.companyId = LocalStorage::companyId();
    info.branchId = LocalStorage::branchId();
    info.macAddress = QStringLiteral("N/A");
    info.productType = productType(LocalStorage::posMode());
    info.terminalName = LocalStorage::terminalName();
    info.deviceId = LocalStorage::deviceId();
    info.version = QStringLiteral(KORVESSA_VERSION);
    info.osVersion = DeviceInfoService::getOsVersion();
    const auto ip = DeviceInfoService::getIpAddress();
    info.ipAddress = ip && !ip->isEmpty() ? *ip : QStringLiteral("N/A");
    info.creditTerminal = DeviceInfoService::getCCTerminalType();
    return info;
}

QCoro::Task<bool> ZapiroService::registerDevice()
{
    qDebug() << "Register device called!";
    try {
        const auto body = co_await _post(deviceRecord());
        co_return body&& isCodeZero(*body);
    } catch (const std::exception&) {
        co_return false;
    }
}

QCoro::Task<QList<DeviceInfo>> ZapiroService::getDevices()
{
    auto fetching = fetchDevices();
    const std::optional<QList<DeviceInfo>> devices = co_await fetching;
    co_return devices.value_or(QList<DeviceInfo>());
}

QCoro::Task<std::optional<QList<DeviceInfo>>> ZapiroService::fetchDevices()
{
    qDebug() << "Get devices called!";
    QList<DeviceInfo> out;
    try {
        auto asking = _get(QStringLiteral("pos/device-info/") + LocalStorage::branchId());
        const auto body = co_await asking;
        if (!body || !isCodeZero(*body) || !(*body)["data"].is_array()) co_return std::nullopt;
        for (const auto& e : (*body)["data"]) out << DeviceInfo::fromJson(e);
    } catch (const std::exception&) {
        if (networkguard::isRefusal(std::current_exception())) throw;
        co_return std::nullopt;
    }
    co_return out;
}

// The body of a 200 answer; none for another status or a failure.
QCoro::Task<std::optional<Json>> ZapiroService::_post(DeviceInfo record)
{
    auto client = registryClient();
    HttpRequest req = HttpRequest::post(kPrefix + QStringLiteral("pos/device-info"));
    req.json(record.toJson());
    qDebug() << "POST:" << client->options().baseUrl + req.path;
    try {
        const HttpResponse r = co_await client->send(std::move(req));
        if (r.status != 200) co_return std::nullopt;
        co_return Json::parse(r.body.toStdString());
    } catch (const std::exception&) {
        co_return std::nullopt;
    }
}

QCoro::Task<std::optional<Json>> ZapiroService::_get(QString path)
{
    auto client = registryClient();
    try {
        const HttpResponse r = co_await client->send(HttpRequest::get(kPrefix + path));
        if (r.status != 200) co_return std::nullopt;
        co_return Json::parse(r.body.toStdString());
    } catch (const std::exception&) {
        if (networkguard::isRefusal(std::current_exception())) throw;
        co_return std::nullopt;
    }
}

QString DeviceInfoService::getCCTerminalType()
{
    const auto setting = LocalStorage::posTerminalSetting();
    if (!setting || setting->paymentSetting.terminalType.isEmpty()) return QStringLiteral("N/A");
    return setting->paymentSetting.terminalType;
}

QString DeviceInfoService::getOsVersion()
{
    return QSysInfo::prettyProductName().remove(QLatin1Char('"'));
}

std::optional<QString> DeviceInfoService::getIpAddress()
{
    try {
        const QString cached = LocalStorage::deviceIP();
        if (!cached.isEmpty()) return cached;
        // No Wi-Fi query on a desktop: the wired interface named "Ethernet" answers.
        QString found;
        for (const QNetworkInterface& iface : QNetworkInterface::allInterfaces()) {
            if (iface.flags().testFlag(QNetworkInterface::IsLoopBack) || iface.name() != QLatin1String("Ethernet"))
                continue;
            for (const QNetworkAddressEntry& entry : iface.addressEntries()) {
                const QHostAddress a = entry.ip();
                if (a.protocol() == QAbstractSocket::IPv4Protocol && !a.isLinkLocal()) {
                    found = a.toString();
                    break;
                }
            }
            break;
        }
        if (found.isEmpty()) return std::nullopt;
        LocalStorage::setDeviceIP(found);
        return found;
    } catch (const std::exception& e) {
        LogService::error(QStringLiteral("Failed to get ip address. Error: ") + exceptionText(e) +
                          QStringLiteral(" Trace: "));
        return std::nullopt;
    }
}
