#pragma once

#include <memory>
#include <optional>

#include <qcorotask.h>
#include <QList>
#include <QString>

#include "models/general/menu/catalogue_fwd.h"
#include "models/general/pos_terminal_setting/pos_terminal_setting.h"
#include "ui/kit/page.h"

class QScrollArea;
class QWidget;
class WrapLayout;
class TakingOrderPageState;
class ItemButton;
class StoreSnapshot;

// The menu panel: the visible menus (by schedule), the categories of the chosen menu, the item
// buttons of the chosen category and the search over them, drawn from the window's store
// snapshot. A tap on an item runs the add flow; the panel draws its prompts.
class MenuViewWidget : public Page {
    Q_OBJECT
public:
    MenuViewWidget(const PageContext& context, TakingOrderPageState* state, QWidget* parent = nullptr);
    ~MenuViewWidget() override;

    // Built from the applied configuration: the first visible menu and its first category.
    void _initMenu();
    QCoro::Task<> refreshMenu(MenuItemPtr item);
    void _menusOnSelected(int index, const MenuPtr& menu);
    void _categoryOnSelected(int index);
    void _syncSelectedCategoryToQuery(const QString& query);
    bool _categoryHasMatch(const MenuMenuCategory& category, const QString& query) const;
    bool _matchesQuery(const MenuMenuItem& item, const QString& query) const;
    QCoro::Task<> showBOShortCut(MenuMenuItemPtr item);
    QCoro::Task<> _itemOnSelected(MenuMenuItemPtr item);

    // The visibility rules.
    static bool isMenuVisible(const Menu& menu);
    static QList<MenuMenuCategoryPtr> visibleCategories(const Menu& menu);
    static QList<MenuMenuItemPtr> visibleItems(const MenuMenuCategory& category);

    const QList<MenuPtr>& visibleMenus() const { return m_menus; }
    const MenuPtr& selectedMenu() const { return m_selectedMenu; }
    int selectedCategoryIndex() const { return m_categoryIndex; }
    const QList<MenuMenuCategoryPtr>& categories() const { return m_categories; }
    const QList<MenuMenuItemPtr>& items() const { return m_items; }
    // The item buttons drawn now, in grid order.
    QList<ItemButton*> itemButtons() const;

protected:
    void retranslate() override;
    void applyTheme(const AppTheme& theme) override;

private:
    QString query() const;
    void redrawMenus();
    void redrawCategories();
    void redrawItems();
    PosTerminalGeneralSettingMenu menuSettings() const;
    int language() const;

    TakingOrderPageState* m_state;
    std::shared_ptr<const StoreSnapshot> m_store;
    QList<MenuPtr> m_menus;
    MenuPtr m_selectedMenu;
    int m_categoryIndex = 0;
    QList<MenuMenuCategoryPtr> m_categories;
    QList<MenuMenuItemPtr> m_items;
    QString m_query;
    quint64 m_menuHandler = 0;

    QScrollArea* m_menuBox;
    WrapLayout* m_menuTabs;
    QWidget* m_menuGap;
    QScrollArea* m_categoryBox;
    WrapLayout* m_categoryTabs;
    QScrollArea* m_itemBox;
    QWidget* m_itemGrid;
    WrapLayout* m_itemLayout;
    QList<QWidget*> m_dividers;
};
