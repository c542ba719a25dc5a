#include "services/tablet_order/e_menu_flavor_utils.h"

#include "local_storage/local_storage.h"
#include "services/theme/theme_service.h"
#include "utils/translator.h"

EMenuFlavorUtils::Edition EMenuFlavorUtils::editionOf(const QString& companyId)
{
    if (companyId == ThemeService::kTanvoloCompanyA || companyId == ThemeService::kTanvoloCompanyB)
        return Edition::TanvoloHouse;
    if (companyId == ThemeService::kPelMoraCompany) return Edition::PelMora;
    return Edition::Plain;
}

EMenuFlavorUtils::Edition EMenuFlavorUtils::edition() { return editionOf(LocalStorage::companyId()); }

QString EMenuFlavorUtils::getAssetsPath()
{
    switch (edition()) {
    case Edition::TanvoloHouse: return QStringLiteral("tanvolo_house");
    case Edition::PelMora: return QStringLiteral("pel_mora");
    case Edition::Plain: break;
    }
    return {};
}

QString EMenuFlavorUtils::assetFile(const QString& fileName)
{
    const QString folder = getAssetsPath();
    return QStringLiteral("images/em_v1_tablet_order/") + (folder.isEmpty() ? QString() : folder + QLatin1Char('/')) + fileName;
}

QString EMenuFlavorUtils::getCompanyName()
{
    switch (edition()) {
    case Edition::TanvoloHouse: return Translator::tr(QStringLiteral("tabletOrder.companyName.tanvoloHouse"));
    case Edition::PelMora: return Translator::tr(QStringLiteral("tabletOrder.companyName.pelMora"));
    case Edition::Plain: break;
    }
    return {};
}

QRgb EMenuFlavorUtils::getHeaderButtonColorCode()
{
    return edition() == Edition::TanvoloHouse ? 0xFF204E35 : 0xFF940719;
}

std::optional<int> EMenuFlavorUtils::getMenuCategoryIconWidth()
{
    return isTanvoloHouse() ? std::optional<int>(38) : std::nullopt;
}

std::optional<int> EMenuFlavorUtils::getMenuCategoryIconHeight()
{
    return isTanvoloHouse() ? std::optional<int>(30) : std::nullopt;
}

QString EMenuFlavorUtils::getCartIconPath()
{
    return LocalStorage::companyId() == ThemeService::kPelMoraCompany ? QStringLiteral("shopping_cart_2")
                                                                       : QStringLiteral("shopping_cart_1");
}

bool EMenuFlavorUtils::isTanvoloHouse() { return edition() == Edition::TanvoloHouse; }

bool EMenuFlavorUtils::isPelMora() { return edition() == Edition::PelMora; }

bool EMenuFlavorUtils::recommendationShowsItem() { return false; }
