#pragma once

#include <QHash>
#include <QList>

#include "models/general/menu/menu.h"
#include "ui/kit/page.h"
#include "ui/shared_widgets/shared_flag.h"

class EMenuV1TabletOrderMenuPageCart;
class EMenuV1TabletOrderMenuPageHeader;
class TanvoloHouseMenuPageCategoryNav;
class TanvoloHouseMenuPageMenuItems;
namespace tanvolo {
class DimLayer;
}

// "/tanvolo-house-menu": every item of the offered menus in one long grid under the house's
// banner, a floating category button whose panel follows the scrolling, the header bar above and
// the cart sliding in over the body.
class TanvoloHouseMenuPage : public Page {
    Q_OBJECT
public:
    static constexpr double kCartDim = 0.38;
    // A drag over the cart's dim layer closes the cart when one step goes further right than this.
    static constexpr int kCloseDragStep = 12;

    explicit TanvoloHouseMenuPage(const PageContext& context);

    const QList<MenuPtr>& menus() const { return m_menus; }
    const QList<MenuMenuCategoryPtr>& categories() const { return m_categories; }
    const QList<MenuMenuItemPtr>& items() const { return m_items; }
    const QHash<int, int>& categoryKeys() const { return m_categoryKeys; }
    const QHash<int, int>& categoryStart() const { return m_categoryStart; }
    // The menu every card and the banner use: the first offered menu's; 0 without one.
    int menuId() const;

    SharedFlag& cartOpen() { return m_cartOpen; }
    bool isSignInHintShown() const { return m_signInHint.isOn(); }
    EMenuV1TabletOrderMenuPageHeader* header() const { return m_header; }
    TanvoloHouseMenuPageMenuItems* grid() const { return m_grid; }
    TanvoloHouseMenuPageCategoryNav* nav() const { return m_nav; }
    EMenuV1TabletOrderMenuPageCart* cart() const { return m_cart; }
    tanvolo::DimLayer* cartDim() const { return m_cartDim; }

protected:
    void retranslate() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void _init();

    QList<MenuPtr> m_menus;
    QList<MenuMenuCategoryPtr> m_categories;
    QList<MenuMenuItemPtr> m_items;
    QHash<int, int> m_categoryKeys;
    QHash<int, int> m_categoryStart;
    int m_language = 1;

    SharedFlag m_cartOpen;
    SharedFlag m_profileOpen;
    SharedFlag m_signInHint;
    EMenuV1TabletOrderMenuPageHeader* m_header = nullptr;
    QWidget* m_body = nullptr;
    TanvoloHouseMenuPageMenuItems* m_grid = nullptr;
    tanvolo::DimLayer* m_cartDim = nullptr;
    EMenuV1TabletOrderMenuPageCart* m_cart = nullptr;
    TanvoloHouseMenuPageCategoryNav* m_nav = nullptr;
};
