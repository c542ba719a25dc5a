/*
 * Maps the stored company identifier to an edition and derives the e-menu's images, name, colour
 * and icon sizes from it. Nothing is cached: each lookup goes back to LocalStorage, so two calls
 * around a change of company can disagree. The signature-dish check stands apart and works only on
 * the item and words it is given.
 */
#include "services/tablet_order/e_menu_flavor_utils.h"

#include "local_storage/local_storage.h"
#include "models/general/menu/menu_item.h"
#include "services/theme/theme_service.h"
#include "utils/translator.h"

EMenuFlavorUtils::Edition EMenuFlavorUtils::editionOf(const QString& companyId)
{
    // Two identifiers share this edition; an unknown or empty one matches no firm here and ends as
    // Plain.
    if (companyId == ThemeService::kTanvoloCompanyA || companyId == ThemeService::kTanvoloCompanyB)
        return Edition::TanvoloHouse;
    if (companyId == ThemeService::kPelMoraCompany) return Edition::PelMora;
    return Edition::Plain;
}

EMenuFlavorUtils::Edition EMenuFlavorUtils::edition()
{
    return editionOf(LocalStorage::companyId());
}

QString EMenuFlavorUtils::getAssetsPath()
{
    switch (edition()) {
        case Edition::TanvoloHouse:
            return QStringLiteral("tanvolo_house");
        case Edition::PelMora:
            return QStringLiteral("pel_mora");
        case Edition::Plain:
            break;
    }
    return {};
}

QString EMenuFlavorUtils::assetFile(const QString& fileName)
{
    const QString folder = getAssetsPath();
    // The slash is added only with a folder, so a.png becomes
    // images/em_v1_tablet_order/pel_mora/a.png for PelMora and images/em_v1_tablet_order/a.png for
    // the plain edition.
    return QStringLiteral("images/em_v1_tablet_order/") + (folder.isEmpty() ? QString() : folder + QLatin1Char('/')) +
           fileName;
}

QString EMenuFlavorUtils::getCompanyName()
{
    switch (edition()) {
        case Edition::TanvoloHouse:
            return Translator::tr(QStringLiteral("tabletOrder.companyName.tanvoloHouse"));
        case Edition::PelMora:
            return Translator::tr(QStringLiteral("tabletOrder.companyName.pelMora"));
        case Edition::Plain:
            break;
    }
    return {};
}

QRgb EMenuFlavorUtils::getHeaderButtonColorCode()
{
    // PelMora has no colour of its own here and shares the plain one.
    return edition() == Edition::TanvoloHouse ? 0xFF204E35 : kPlainHeaderButtonColor;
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

bool EMenuFlavorUtils::isTanvoloHouse()
{
    return edition() == Edition::TanvoloHouse;
}

bool EMenuFlavorUtils::isPelMora()
{
    return edition() == Edition::PelMora;
}

bool EMenuFlavorUtils::recommendationShowsItem()
{
    return isPelMora();
}

QStringList EMenuFlavorUtils::getSpecialItemWords()
{
    return {QStringLiteral("Whole"), QStringLiteral("Roast"), QStringLiteral("Peking"), QStringLiteral("Duck")};
}

bool EMenuFlavorUtils::isSpecialItem(const MenuItem& item, const QStringList& words)
{
    // Without this, an empty list would let every item with a single English name pass, as no word
    // could fail.
    if (words.isEmpty()) return false;
    const QString* english = nullptr;
    for (const MenuItemName& name : item.nameList) {
        if (name.languageID != 1) continue;
        // Two English names leave it open which one is meant.
        if (english) return false;
        // Points into the item's own list, so no name is copied; it stays valid because the item
        // is not changed here.
        english = &name.localName;
    }
    if (!english) return false;
    // Words match as substrings: "Whole Roast Peking Duck" passes and so would "Ducks" for "Duck",
    // but "Roast Duck" fails for lack of "Whole".
    for (const QString& word : words)
        if (!english->contains(word, Qt::CaseSensitive)) return false;
    return true;
}
