#pragma once

// The e-menu's editions: a plain one and two made for particular firms, told apart by the company
// identifier stored in the preferences. Every switch reads the identifier anew, so a changed
// company shows on the next screen drawn. The identifiers themselves are those of the theme.

#include <optional>

#include <QRgb>
#include <QString>
#include <QStringList>

struct MenuItem;

class EMenuFlavorUtils {
public:
    enum class Edition { Plain, TanvoloHouse, PelMora };

    // The edition of the stored company identifier (exact, case-sensitive).
    static Edition edition();
    static Edition editionOf(const QString& companyId);

    // "tanvolo_house", "pel_mora" or "" (the e-menu image folder itself).
    static QString getAssetsPath();
    // "images/em_v1_tablet_order/" + the edition's folder + file, for assetPath().
    static QString assetFile(const QString& fileName);
    // The firm's name in the current language; "" for the plain edition.
    static QString getCompanyName();
    // The header buttons' colour (ARGB): the plain edition's, or the stored company's.
    static constexpr QRgb kPlainHeaderButtonColor = 0xFF940719;
    static QRgb getHeaderButtonColorCode();
    // The box around a category's picture; none: the picture at its own size.
    static std::optional<int> getMenuCategoryIconWidth();
    static std::optional<int> getMenuCategoryIconHeight();
    // "shopping_cart_1" or "shopping_cart_2"; only PelMora has the second.
    static QString getCartIconPath();
    static bool isTanvoloHouse();
    static bool isPelMora();
    // Whether the recommendation panel above the first category's items shows that category's
    // first item; the grid then leaves the item out of the cards. Only PelMora's panel does.
    static bool recommendationShowsItem();

    // The words that together name PelMora's signature dish, which its panel presents apart.
    static QStringList getSpecialItemWords();
    // The item is the signature dish: its one English name holds every word (case-sensitive, in
    // any order). No English name, or more than one, is not.
    static bool isSpecialItem(const MenuItem& item, const QStringList& words = getSpecialItemWords());
};
