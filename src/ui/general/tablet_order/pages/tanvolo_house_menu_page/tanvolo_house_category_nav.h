#pragma once

// The TanvoloHouse menu page's category navigation: a floating button at the bottom left that
// opens a panel of the categories over a dim layer. The selected category follows the grid's
// scrolling; a tap on a category scrolls the grid to its first card.
//
// The layers lie over the whole page body as the navigation's siblings (children of the body),
// so the grid below keeps its taps wherever no layer takes them.

#include <functional>
#include <optional>

#include <QAbstractButton>
#include <QHash>
#include <QList>
#include <QPixmap>
#include <QPointer>
#include <QWidget>

#include "models/general/menu/menu.h"
#include "ui/general/tablet_order/widgets/emenu/emenu_category_button.h"
#include "ui/kit/page_context.h"

class QScrollArea;
class QVariantAnimation;
class SharedFlag;
class TanvoloHouseMenuPageMenuItems;

namespace tanvolo {

// A black layer of some opacity over the body. It fades in and out, takes taps only while on,
// and reports a tap and a step of a drag to the right.
class DimLayer : public QWidget {
    Q_OBJECT
public:
    DimLayer(double opacity, int fadeMs, QWidget* parent);
    void setOn(bool on);
    bool isOn() const { return m_on; }
    double shownOpacity() const { return m_shown; }
    QVariantAnimation* fade() const { return m_fade; }
    std::function<void()> onTap;
    // The horizontal step of one move of a drag, positive to the right.
    std::function<void(int)> onDragStep;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    double m_opacity;
    double m_shown = 0;
    bool m_on = false;
    bool m_dragged = false;
    int m_lastX = 0;
    QVariantAnimation* m_fade;
};

// Shows its content only while it is meant to be visible and takes no taps while hidden; it
// switches with a fade and a scale from 0.95 around the bottom-left corner.
class CategoryNavSlot : public QWidget {
    Q_OBJECT
public:
    static constexpr int kSwitchMs = 220;
    CategoryNavSlot(QWidget* content, QWidget* parent);
    QWidget* content() const { return m_content; }
    void setShown(bool shown);
    bool isShown() const { return m_shown; }
    QVariantAnimation* animation() const { return m_switch; }
    // How far in the slot is now: 0 hidden, 1 fully shown.
    double progress() const { return m_progress; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void settle();

    QWidget* m_content;
    bool m_shown = false;
    double m_progress = 0;
    QPixmap m_still;  // the content as it looks, drawn while switching
    QVariantAnimation* m_switch;
};

// The round menu button on the theme's colour.
class CategoryNavFab : public QAbstractButton {
    Q_OBJECT
public:
    static constexpr int kSize = 64;
    explicit CategoryNavFab(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

// One category: its picture box and name; in the theme's colour while selected.
class CategoryNavRow : public EMenuCategoryButton {
    Q_OBJECT
public:
    static constexpr int kHeight = 64;
    CategoryNavRow(MenuMenuCategoryPtr link, QWidget* parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
};

// The white panel of category rows, scrolling when they do not fit.
class CategoryNavPanel : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWidth = 315;
    CategoryNavPanel(const QList<MenuMenuCategoryPtr>& categories,
                     std::function<void(const MenuMenuCategoryPtr&)> onSelect, QWidget* parent = nullptr);
    const QList<CategoryNavRow*>& rows() const { return m_rows; }
    void showSelected(std::optional<int> categoryId);
    void setLanguage(int language);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QScrollArea* m_scroll;
    QList<CategoryNavRow*> m_rows;
};

}  // namespace tanvolo

class TanvoloHouseMenuPageCategoryNav : public QWidget {
    Q_OBJECT
public:
    static constexpr double kDim = 0.26;
    static constexpr int kFadeMs = 200;
    static constexpr int kFabLeft = 48;
    static constexpr int kFabBottom = 32;
    // The line under the header (80), the grid's top margin (48) and one pixel more: a category
    // whose first card's top is at or above it is the one being looked at.
    static constexpr int kSyncLine = 129;

    // `categories`: the page's categories; those with a key are shown. `body`: the page body the
    // layers lie over; `grid`: the list that scrolls and knows where each key's card is.
    TanvoloHouseMenuPageCategoryNav(const PageContext& context, QList<MenuMenuCategoryPtr> categories,
                                    QHash<int, int> categoryKeys, TanvoloHouseMenuPageMenuItems* grid,
                                    SharedFlag* cartOpen, QWidget* body);
    ~TanvoloHouseMenuPageCategoryNav() override;

    const QList<MenuMenuCategoryPtr>& shownCategories() const { return m_shown; }
    std::optional<int> selectedCategory() const { return m_selected; }
    bool isPanelOpen() const { return m_open; }
    void setPanelOpen(bool open);

    void onSelectCategory(const MenuMenuCategoryPtr& link);
    void syncSelectedCategory();
    void setLanguage(int language);

    tanvolo::DimLayer* dimLayer() const { return m_dim; }
    tanvolo::CategoryNavSlot* fabSlot() const { return m_fabSlot; }
    tanvolo::CategoryNavSlot* panelSlot() const { return m_panelSlot; }
    tanvolo::CategoryNavFab* fab() const { return m_fab; }
    tanvolo::CategoryNavPanel* panel() const { return m_panel; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void place();
    void select(std::optional<int> categoryId);

    QList<MenuMenuCategoryPtr> m_shown;
    QHash<int, int> m_keys;
    QPointer<TanvoloHouseMenuPageMenuItems> m_grid;
    QWidget* m_body;
    bool m_open = false;
    std::optional<int> m_selected;
    // The layers, children of the body; none when no category is shown.
    QPointer<tanvolo::DimLayer> m_dim;
    QPointer<tanvolo::CategoryNavSlot> m_fabSlot;
    QPointer<tanvolo::CategoryNavSlot> m_panelSlot;
    tanvolo::CategoryNavFab* m_fab = nullptr;
    tanvolo::CategoryNavPanel* m_panel = nullptr;
};
