#include "platform/usage_analytics.h"

#include "platform/report_origin.h"
#include "utils/bounded_text.h"
#include "utils/log_service.h"

QString analytics_detail::locationId()
{
    return reportOrigin().branchId;
}

void FirebaseAnalyticsUtils::reach()
{
    throw UsageServiceUnavailable("no usage-analytics service is set up on this device");
}

void FirebaseAnalyticsUtils::guarded(const char* operation, const std::function<void()>& body)
{
    try {
        body();
    } catch (const std::exception& e) {
        LogService::error(
            QStringLiteral("Firebase Analytics Failed - %1: %2").arg(QLatin1String(operation), exceptionText(e)));
    } catch (...) {
        LogService::error(
            QStringLiteral("Firebase Analytics Failed - %1: unknown failure").arg(QLatin1String(operation)));
    }
}

QCoro::Task<> FirebaseAnalyticsUtils::logScreenView(const QString& screenName)
{
    guarded("logScreenView", [&] {
        reach();
        (void)screenName;
    });
    co_return;
}

QCoro::Task<> FirebaseAnalyticsUtils::logTab(const QString& tabName)
{
    guarded("logTab", [&] {
        reach();
        const QVariantMap params{{QStringLiteral("page_name"), QStringLiteral("SettingsPage")},
                                 {QStringLiteral("tab_name"), tabName}};
        (void)params;
    });
    co_return;
}

AnalyticsEventItem FirebaseAnalyticsUtils::analyticsEventItemCopyWith(const AnalyticsEventItem& item,
                                                                      const std::optional<QString>& promotionName)
{
    AnalyticsEventItem copy = item;
    if (promotionName) copy.promotionName = promotionName;
    return copy;
}
