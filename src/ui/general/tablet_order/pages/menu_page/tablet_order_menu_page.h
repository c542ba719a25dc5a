#pragma once

#include <memory>

#include "models/general/terminal/tablet_order_setting.h"
#include "providers/event_clock.h"

class QAbstractAnimation;

// "/menu": the self-order menus of the store, their categories in a pane at the left and the
// chosen category's items at the right, as a grid of cards or, after a tap on a card's picture,
// as a pager of large details. Cards and details carry the add control, except in "digitalMenu".

#include <functional>
#include <optional>

#include <QAbstractButton>
#include <QList>
#include <QWidget>

#include "providers/udp_event_manager.h"
#include "services/tablet_order/tablet_menu_view.h"
#include "ui/general/tablet_order/widgets/menu/lazy_cards.h"
#include "ui/kit/page.h"

class MenuPageAddItemButton;
class QScrollArea;
class QStackedWidget;
class QVBoxLayout;
class TabletHeaderBar;

// One category row of the left pane.
class MenuPageCategoryRow : public QAbstractButton {
    Q_OBJECT
public:
    MenuPageCategoryRow(MenuMenuCategoryPtr link, QWidget* parent = nullptr);
    const MenuMenuCategoryPtr& link() const { return m_link; }
    void setChosen(bool chosen);
    bool isChosen() const { return m_chosen; }
    void setName(const QString& name);
    QString name() const { return m_name; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    MenuMenuCategoryPtr m_link;
    QString m_name;
    bool m_chosen = false;
};

// The picture (or the name on white), the name and the prices of one item, with the add control.
class MenuPageMenuItemCard : public QWidget {
    Q_OBJECT
public:
    MenuPageMenuItemCard(const PageContext& context, MenuMenuItemPtr row, int index, bool withAdd,
                         std::function<void(int)> onPicture, QWidget* parent = nullptr);
    const MenuMenuItemPtr& row() const { return m_row; }
    QStringList priceTexts() const;
    QString nameText() const;
    MenuPageAddItemButton* addControl() const { return m_add; }
    // Where a tap opens the detail pager.
    QRect pictureRect() const;
    void setLanguage(int languageId);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    MenuMenuItemPtr m_row;
    int m_index;
    int m_language = 1;
    std::function<void(int)> m_onPicture;
    MenuPageAddItemButton* m_add = nullptr;
};

// One large item of the detail pager.
class MenuPageMenuItemDetail : public QWidget {
    Q_OBJECT
public:
    MenuPageMenuItemDetail(const PageContext& context, MenuMenuItemPtr row, bool withAdd, int languageId,
                           QWidget* parent = nullptr);
    const MenuMenuItemPtr& row() const { return m_row; }
    QStringList priceTexts() const;
    MenuPageAddItemButton* addControl() const { return m_add; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    MenuMenuItemPtr m_row;
    int m_language;
    MenuPageAddItemButton* m_add = nullptr;
};

class TabletOrderMenuPage : public Page {
    Q_OBJECT
public:
    explicit TabletOrderMenuPage(const PageContext& context);
    ~TabletOrderMenuPage() override;

    const TabletMenuView& view() const { return m_view; }
    std::optional<int> selectedCategory() const { return m_selected; }
    const QList<MenuMenuItemPtr>& categoryItems() const { return m_categoryItems; }
    // The menu titles shown (none with a single menu) and the category rows, in order.
    QStringList menuTitles() const;
    QList<MenuPageCategoryRow*> categoryRows() const { return m_rows; }
    // The cards made so far: those scrolled into view (and a row beyond), in item order.
    QList<MenuPageMenuItemCard*> cards() const;
    bool showsDetail() const;
    int detailIndex() const { return m_detailIndex; }
    MenuPageMenuItemDetail* detail() const { return m_detail; }
    bool hasHeaderButton(const QString& objectName) const;
    static constexpr int kTurnMs = 500;
    static constexpr int kScrollDelayMs = 100;
    static constexpr int kScrollMs = 1000;
    // The page turn of the item area (grid and detail, detail and detail) and the grid's scroll
    // to its top after a category tap; each stopped while it does not run.
    QAbstractAnimation* turnAnimation() const;
    QAbstractAnimation* scrollAnimation() const;

    void tapCategory(const MenuMenuCategoryPtr& link);
    void openDetail(int index);
    void showDetailAt(int index);
    void closeDetail();
    void _reloadOrder(const QString& status);

protected:
    void retranslate() override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool _loadMenu();
    void buildHeader();
    void buildPane();
    void buildGrid();
    // Makes the cards of the rows in view, and of one row on either side.
    void makeShownCards();
    void applyLanguage();
    // Slides `incoming` in from `fromX` to its place at `toX`.
    void turn(QWidget* incoming, int fromX, int toX);
    void scrollGridToTop();

    TabletMenuView m_view;
    TableSideMode m_mode = TableSideMode::Unknown;
    std::optional<int> m_selected;
    QList<MenuMenuItemPtr> m_categoryItems;
    int m_detailIndex = 0;
    int m_language = 1;
    std::optional<QPoint> m_swipeFrom;
    UdpEventManager::HandlerId m_orderHandler{};

    QVBoxLayout* m_column;
    TabletHeaderBar* m_header = nullptr;
    QScrollArea* m_paneScroll = nullptr;
    QWidget* m_pane = nullptr;
    QList<class QLabel*> m_menuTitles;
    QList<MenuPageCategoryRow*> m_rows;
    QStackedWidget* m_items = nullptr;
    QScrollArea* m_gridScroll = nullptr;
    QWidget* m_grid = nullptr;
    LazyCards<MenuPageMenuItemCard> m_cards;
    QSize m_cell;
    QWidget* m_pager = nullptr;
    MenuPageMenuItemDetail* m_detail = nullptr;
    QAbstractButton* m_previous = nullptr;
    QAbstractButton* m_close = nullptr;
    class QPropertyAnimation* m_turn = nullptr;
    class QPropertyAnimation* m_scroll = nullptr;
    std::shared_ptr<EventTimer> m_scrollDelay;
};
