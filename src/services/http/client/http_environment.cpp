/*
 * Answers lookups about the device through one replaceable environment: the static readers ask the
 * installed instance, which is the stored one until install() swaps it.
 */
#include "services/http/client/http_environment.h"

#include "local_storage/local_storage.h"
#include "local_storage/sp_util.h"
#include "models/general/branch/branch.h"
#include "models/general/pos_terminal_setting/pos_terminal_setting.h"

namespace {

std::shared_ptr<HttpEnvironment>& installed()
{
    // Built on first use, so even a lookup during static initialisation finds an environment.
    static std::shared_ptr<HttpEnvironment> env = std::make_shared<StoredHttpEnvironment>();
    return env;
}

}  // namespace

const HttpEnvironment& HttpEnvironment::current()
{
    // The reference is good only until the next install(), which may destroy the object behind it.
    return *installed();
}

void HttpEnvironment::install(std::shared_ptr<HttpEnvironment> environment)
{
    // Null brings back a new stored environment, so current() never dereferences null.
    installed() = environment ? std::move(environment) : std::make_shared<StoredHttpEnvironment>();
}

QString HttpEnvironment::serverAddress()
{
    // Trimmed first, so a value of blanks alone also yields the default.
    const QString ip = current().preference(QStringLiteral("serverIp")).trimmed();
    return ip.isEmpty() ? LocalStorage::kDefaultServerIp : ip;
}

QString HttpEnvironment::deviceId()
{
    return current().preference(QStringLiteral("deviceId"));
}

QString StoredHttpEnvironment::preference(const QString& key) const
{
    return SpUtil::getString(key);
}

bool StoredHttpEnvironment::preferenceBool(const QString& key) const
{
    return SpUtil::getBool(key);
}

QString StoredHttpEnvironment::appVersion() const
{
    return QStringLiteral(KORVESSA_VERSION);
}

std::optional<QString> StoredHttpEnvironment::branchId() const
{
    const auto branch = LocalStorage::branch();
    if (!branch) return std::nullopt;
    // A branch stored without an id gives an empty string, not none.
    return branch->id.value_or(QString());
}

std::optional<QString> StoredHttpEnvironment::creditTerminalType() const
{
    const auto setting = LocalStorage::posTerminalSetting();
    if (!setting) return std::nullopt;
    return setting->paymentSetting.terminalType;
}
