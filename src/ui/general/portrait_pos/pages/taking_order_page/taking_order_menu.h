#pragma once

// The menu panel of the handheld taking-order page: the operations bar (Send, Hold, Pay, Note) and
// a two-page pager: the menus, then the chosen menu's categories and the chosen category's items.
// A tap on an item adds it through the add-item flow, or opens the options sheet for an item with
// variants, modifiers or combo sections.

#include <optional>

#include <QAbstractButton>
#include <QHash>
#include <QList>

#include <qcorotask.h>

#include "models/general/menu/menu.h"
#include "models/general/order/order.h"
#include "ui/general/portrait_pos/widgets/handpos_look.h"
#include "ui/general/portrait_pos/widgets/order_buttons.h"
#include "ui/kit/page.h"
#include "ui/shell/overlay_of.h"

class QHBoxLayout;
class QPlainTextEdit;
class QVBoxLayout;
class QVariantAnimation;

// Which menus, categories and items the handheld lists, in their order.
struct HandheldMenuFilters {
    // Active, on schedule now (when it uses schedules) and shown on this device; by `orderIndex`.
    static QList<MenuPtr> visibleMenus(const QList<MenuPtr>& menus);
    // Links whose category is active and shown on this device; by the link's `orderIndex`.
    static QList<MenuMenuCategoryPtr> visibleCategories(const Menu& menu);
    // Rows whose item is active (a row without an item is left out); by the row's `orderIndex`.
    static QList<MenuMenuItemPtr> visibleItems(const MenuMenuCategory& category);
};

class PortraitPostTakingOrderOperations : public Page {
    Q_OBJECT
public:
    explicit PortraitPostTakingOrderOperations(const PageContext& context, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
    void retranslate() override;

private:
    void refresh();
    QCoro::Task<> onSend();
    void onHold();
    QCoro::Task<> onPay();

    PortraitPosTakingOrderMenuOperationButton* m_send;
    PortraitPosTakingOrderMenuOperationButton* m_hold;
    PortraitPosTakingOrderMenuOperationButton* m_pay;
    PortraitPosTakingOrderMenuOperationButton* m_note;
};

// The order's kitchen note: starts from the note as it was when the sheet opened; Save (only with
// some text) sets it, Cancel or a tap outside leaves it.
class PortraitPosTakingOrderNoteModal : public OverlayOf<void, HandposSheet> {
    Q_OBJECT
public:
    explicit PortraitPosTakingOrderNoteModal(const PageContext& context);

    static QCoro::Task<> show(const PageContext& context);
    QPlainTextEdit* field() const { return m_field; }

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void refresh();
    void onSave();

    QPlainTextEdit* m_field;
    PortraitPosTakingOrderPrimaryButton* m_save;
};

// A chip, menu button or item card of the pager paints itself.
class PortraitPosTakingOrderMenuItemCard : public QAbstractButton {
    Q_OBJECT
public:
    PortraitPosTakingOrderMenuItemCard(MenuMenuItemPtr row, int menuId, QString name, QWidget* parent = nullptr);

    const MenuMenuItemPtr& row() const { return m_row; }
    int menuId() const { return m_menuId; }
    // Unsent quantity of this item on the held order; 0 draws it unselected.
    void setQuantity(int quantity);
    int quantity() const { return m_quantity; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    MenuMenuItemPtr m_row;
    int m_menuId;
    int m_quantity = 0;
};

class PortraitPosTakingOrderMenu : public Page {
    Q_OBJECT
public:
    explicit PortraitPosTakingOrderMenu(const PageContext& context, QWidget* parent = nullptr);

    int pagerPage() const { return m_page; }
    bool isAnimating() const;
    const QList<MenuPtr>& visibleMenus() const { return m_menus; }
    const QList<MenuMenuCategoryPtr>& visibleCategories() const { return m_categories; }
    const QList<MenuMenuItemPtr>& visibleItems() const { return m_items; }
    int selectedMenuIndex() const { return m_menuIndex; }
    int selectedCategoryIndex() const { return m_categoryIndex; }

    void menusOnSelected(int index);
    void categoryOnSelected(int index);
    // Back to the menus page.
    void onMenu();

    // The unsent quantity of each item on the held order, by item id.
    static QHash<int, int> unsentQuantities(const Order& order);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void init();
    void setCategories(QList<MenuMenuCategoryPtr> categories);
    void buildMenus();
    void buildCategoryBar();
    void buildItems();
    void refreshBadges();
    void movePager(int page);
    void placePages();
    QCoro::Task<> itemOnSelected(MenuMenuItemPtr row, int menuId);
    QString nameOf(const QList<MenuName>& names) const;

    QList<MenuPtr> m_menus;
    QList<MenuMenuCategoryPtr> m_categories;
    QList<MenuMenuItemPtr> m_items;
    int m_menuIndex = 0;
    int m_categoryIndex = 0;
    int m_page = 1;
    double m_offset = 1;  // 0: the menus page, 1: the categories page
    QWidget* m_pager;
    QWidget* m_menusPage;
    QWidget* m_itemsPage;
    QVBoxLayout* m_menuRows;
    QAbstractButton* m_menuBack;
    QHBoxLayout* m_chipRow;
    QVBoxLayout* m_itemRows;
    QList<PortraitPosTakingOrderMenuItemCard*> m_cards;
    QVariantAnimation* m_animation;
};
