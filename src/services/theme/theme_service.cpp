/*
 * Holds two async notifiers: one computes the POS theme locally, the other loads a branch's theme
 * setting over HTTP. Both refresh paths wait for the first value through future() before they
 * replace it with setData(). getTabletThemeColor() reads whatever the second notifier holds at
 * that moment and starts no request.
 */
#include "services/theme/theme_service.h"

#include "extensions/color_extension.h"
#include "local_storage/local_storage.h"
#include "platform/crash_report.h"
#include "services/cloud/cloud_client.h"
#include "services/orvo/order_server_mode.h"

QCoro::Task<AppTheme> PosThemeService::build()
{
    co_return ThemeUtils::getPosTheme();
}

QCoro::Task<bool> PosThemeService::refreshTheme()
{
    const auto alive = keepAlive();  // resume into a live notifier
    // Waiting for the current value gives the comparison something to compare with. Equality
    // covers every AppTheme field, so a changed font alone also counts as a change.
    const AppTheme current = co_await future();
    AppTheme next = ThemeUtils::getPosTheme();
    if (next == current) co_return false;
    setData(std::move(next));
    co_return true;
}

QCoro::Task<std::optional<ThemeSetting>> ThemeService::build()
{
    co_return co_await getThemeSetting();
}

QCoro::Task<std::optional<ThemeSetting>> ThemeService::getThemeSetting()
{
    const QString companyId = LocalStorage::companyId();
    const QString branchId = LocalStorage::branchId();
    // Both ids are needed: the company goes in a header, the branch in the path.
    if (companyId.isEmpty() || branchId.isEmpty()) co_return std::nullopt;
    cloud::ClientProfile profile;
    profile.host = cloud::Host::Zapiro;
    profile.headers = {{"company_id", companyId.toUtf8()}};
    auto client = cloud::makeClient(profile);
    try {
        const HttpResponse r =
            co_await client->send(HttpRequest::get(QStringLiteral("/zapiro-service/theme-setting/") + branchId));
        const Json body = Json::parse(r.body.toStdString());
        // A body that is not an object, or whose "data" is missing or not an object, is thrown
        // into the same handler as a failed parse, so each is recorded and ends as none.
        if (!body.is_object() || !body.contains("data") || !body["data"].is_object())
            throw std::runtime_error("no data");
        co_return ThemeSetting::fromJson(body["data"]);
    } catch (const std::exception&) {
        FirebaseCrashlyticsUtils::recordError(QStringLiteral("Get Tablet Mode Setting Failed - companyId: ") +
                                              companyId + QStringLiteral(", branchId: ") + branchId);
        co_return std::nullopt;
    }
}

QCoro::Task<> ThemeService::setThemeSetting()
{
    const auto alive = keepAlive();  // resume into a live notifier
    co_await future();
    // The demo store keeps the shipped theme: there is no order server to ask.
    if (!hasOrderServer()) co_return;
    // The notifier may be destroyed while the request runs; the pointer then reads null and the
    // result is dropped. A failed request gives none, which replaces the earlier setting.
    QPointer<ThemeService> self(this);
    auto next = co_await getThemeSetting();
    if (self) self->setData(std::move(next));
}

QColor ThemeService::getTabletThemeColor() const
{
    const QString companyId = LocalStorage::companyId();
    // The company checks come first, so for these ids a tablet colour in the loaded setting has no
    // effect.
    if (companyId == kPelMoraCompany) return QColor::fromRgba(kPelMoraColor);
    if (companyId == kTanvoloCompanyA || companyId == kTanvoloCompanyB) return QColor::fromRgba(kTanvoloColor);
    try {
        const auto& value = state().value();
        // Three layers can be empty: the state's value, the setting inside it and its tablet
        // colour. Any of them, or an exception while reading or parsing, leads to the fallback
        // colour.
        if (value && *value && (*value)->tablet) return HexColor::fromHex(*(*value)->tablet);
    } catch (const std::exception&) {
    }
    return QColor::fromRgba(kFallbackColor);
}

const AsyncNotifierProvider<PosThemeService> posThemeServiceProvider(QStringLiteral("posThemeServiceProvider"));
const AsyncNotifierProvider<ThemeService> themeServiceProvider(QStringLiteral("themeServiceProvider"));
