#include "utils/flavor_utils.h"

#include "build_settings.h"

namespace {

QString& current()
{
    static QString flavor;
    return flavor;
}

QString& brevanoOverride()
{
    static QString url;
    return url;
}

bool has(const char* word)
{
    return current().contains(QLatin1String(word));
}

}  // namespace

void FlavorUtils::setFlavor(const QString& flavor)
{
    current() = flavor;
}

QString FlavorUtils::flavor()
{
    return current();
}

QString FlavorUtils::getMode()
{
    if (has("tablet_order")) return QStringLiteral("tablet_order");
    if (has("kiosk")) return QStringLiteral("kiosk");
    if (has("handpos")) return QStringLiteral("handpos");
    if (has("pos")) return QStringLiteral("pos");
    return QString();
}

QString FlavorUtils::getDeviceType()
{
    if (has("tablet_order")) return QStringLiteral("Tablet");
    if (has("kiosk")) return QStringLiteral("Kiosk");
    if (has("pos")) return QStringLiteral("Pos");
    return QString();
}

bool FlavorUtils::isUAT()
{
    return has("uat");
}

QString FlavorUtils::getBrevanoBaseUrl()
{
    if (!brevanoOverride().isEmpty()) return brevanoOverride();
    return QString::fromLatin1(buildBrevanoUrl(isUAT()));
}

void FlavorUtils::setBrevanoBaseUrlForTesting(const QString& url)
{
    brevanoOverride() = url;
}

QString FlavorUtils::getZapiroBaseUrl()
{
    return isUAT() ? QStringLiteral("https://uat-cloud.zapiro.com") : QStringLiteral("https://cloud.zapiro.com");
}

QString FlavorUtils::getLogoBaseUrl()
{
    return isUAT() ? QStringLiteral("https://uat-images.zapiro.com") : QStringLiteral("https://images.zapiro.com");
}
