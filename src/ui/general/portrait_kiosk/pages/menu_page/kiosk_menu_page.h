#pragma once

// Where the guest chooses items: the top advertisement strip, the categories of the self-order
// menus on now in a column, the chosen category's items in a grid of three, and the footer with
// the order's state, cancel and view order. What is offered is worked out once when the page
// opens (services/kiosk/kiosk_catalogue.h); a tap on an item adds one line at once and, for an
// item with choices, opens the item options.

#include <functional>

#include <QAbstractButton>
#include <QHash>
#include <QList>

#include "models/general/order/order.h"
#include "services/kiosk/kiosk_catalogue.h"
#include "ui/kit/page.h"

class QGridLayout;
class QLabel;
class QScrollArea;
class QStackedLayout;
class QVBoxLayout;
class QVariantAnimation;
class Button;

// One category tile of the column.
class LoadState;

class KioskMenuPageCategoryTile : public QAbstractButton {
    Q_OBJECT
public:
    KioskMenuPageCategoryTile(int position, QString unicode, QWidget* parent = nullptr);
    void setChosen(bool chosen);
    bool isChosen() const { return m_chosen; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_unicode;
    bool m_chosen = false;
};

// One item of the grid: the card (picture, name), the prices under it, the count badge and the
// sold-out label.
class KioskMenuPageItemWidget : public QWidget {
    Q_OBJECT
public:
    KioskMenuPageItemWidget(QString imageUrl, QString name, double defaultPrice, QList<double> variantPrices,
                            MenuMenuItemPtr row, std::function<void(const MenuMenuItemPtr&)> onTap,
                            QWidget* parent = nullptr);

    const MenuMenuItemPtr& row() const { return m_row; }
    // Shows another item: the page keeps its tiles and gives them the items of the category shown.
    void bind(QString imageUrl, QString name, double defaultPrice, QList<double> variantPrices, MenuMenuItemPtr row);
    // The prices shown under the card, as money texts.
    QStringList priceTexts() const;
    // The count shown in the badge (hidden below 1).
    int count() const { return m_count; }
    void setCount(int count);
    bool isSoldOut() const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QRectF cardRect() const;

    QString m_imageUrl;
    QString m_name;
    double m_defaultPrice;
    QList<double> m_prices;
    MenuMenuItemPtr m_row;
    std::function<void(const MenuMenuItemPtr&)> m_onTap;
    int m_count = 0;
    double m_badgeScale = 0;
    QVariantAnimation* m_grow = nullptr;  // made at the first badge: most tiles never show one
    bool m_pressed = false;
};

class KioskMenuPage : public Page {
    Q_OBJECT
public:
    static constexpr int kOpenDelayMs = 10;

    explicit KioskMenuPage(const PageContext& context);

    bool isLoaded() const { return m_loaded; }
    const KioskCatalogue& catalogue() const { return *m_catalogue; }
    int categoryIndex() const { return m_categoryIndex; }
    const QList<MenuMenuItemPtr>& shownItems() const { return m_shownItems; }
    QList<KioskMenuPageItemWidget*> itemTiles() const { return m_tiles; }

    void _categoryOnChanged(int position);

    // The sum of the quantities of the order's lines (all seats) of that item.
    static int _getItemCount(const Order& order, int menuItemId);

protected:
    void retranslate() override;

private:
    void _loadMenu();
    QCoro::Task<> loadStoreAgain();
    void buildCategories();
    void buildItems();
    void refreshOrder(const Order& order);
    void _addToOrderClick(const MenuMenuItemPtr& row);
    QCoro::Task<> addToOrder(MenuMenuItemPtr row);

    KioskCataloguePtr m_catalogue;
    bool m_loaded = false;
    int m_categoryIndex = 0;
    QList<MenuMenuItemPtr> m_shownItems;
    QList<KioskMenuPageCategoryTile*> m_categoryTiles;
    QList<KioskMenuPageItemWidget*> m_tiles;
    // Every tile made so far; a category change gives the first of them its items and hides the
    // rest, so no widget is made, restyled or deleted for it.
    QList<KioskMenuPageItemWidget*> m_pool;
    int m_stretchRow = -1;

    LoadState* m_load;
    QVBoxLayout* m_topAd;
    QVBoxLayout* m_categoryList;
    QLabel* m_gridTitle;
    QScrollArea* m_gridScroll;
    QWidget* m_gridBody = nullptr;
    class QGridLayout* m_grid = nullptr;
    QLabel* m_empty;
    QLabel* m_stateType;
    QLabel* m_stateCount;
    QLabel* m_stateSubtotal;
    Button* m_cancel;
    Button* m_viewOrder;
};
