#pragma once

// The table-side options flow as both its pages use it: the frame with the header (item name,
// price parts, line total), the step row, the option pages (variant, modifier group, combo
// section) and the footer that moves between them and checks each page's bounds. The line being
// composed lives in the order-detail request notifier; every tap replaces it by a changed copy.
// In the combo-choice flow the pages edit the line's last combo choice, and the end keeps it.

#include <functional>
#include <optional>

#include <QAbstractButton>
#include <QList>
#include <QWidget>

#include "models/general/menu/menu_item.h"
#include "models/general/menu/option_page_data.h"
#include "models/orvo/order_detail/order_detail_req_body.h"
#include "ui/kit/page_context.h"

class Button;
class Page;
class QLabel;
class QStackedWidget;
class QGridLayout;

// One square choice: a name (a picture above it when given), a price at the bottom right, and
// over a chosen tile a large number.
class OptionsPageTile : public QAbstractButton {
    Q_OBJECT
public:
    OptionsPageTile(QString name, QString price, QString pictureUrl, QWidget* parent = nullptr);
    void setChosen(bool chosen, QString overlay);
    bool isChosen() const { return m_chosen; }
    QString overlayText() const { return m_overlay; }
    QString name() const { return m_name; }
    QString price() const { return m_price; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_name;
    QString m_price;
    QString m_picture;
    bool m_chosen = false;
    QString m_overlay;
};

// "-" and "+" under a tile.
class OptionsPageQuantityButton : public QAbstractButton {
    Q_OBJECT
public:
    OptionsPageQuantityButton(bool add, QWidget* parent = nullptr);
    void setDimmed(bool dimmed);
    bool isDimmed() const { return m_dimmed; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool m_add;
    bool m_dimmed = false;
};

class OptionsFlow;

// One page of the flow: a grid of tiles over the line as it is now.
class OptionsFlowPage : public QWidget {
    Q_OBJECT
public:
    OptionsFlowPage(OptionsFlow* flow, OptionPageData data, QWidget* parent = nullptr);
    const OptionPageData& data() const { return m_data; }
    // The choices made on the page for the footer (none on a variant page).
    std::optional<int> selectedCount() const;
    bool atMaximum() const;
    QList<OptionsPageTile*> tiles() const { return m_tiles; }
    QList<OptionsPageQuantityButton*> quantityButtons() const { return m_quantity; }
    void redraw();

private:
    void build();
    void tapTile(int index);
    void tapQuantity(int index, bool add);
    OrderDetailReqBody line() const;
    // The rows the page chooses among: the line's own, or those of the combo choice edited.
    QList<OrderDetailReqBodyModifier> rows() const;
    void storeRows(const QList<OrderDetailReqBodyModifier>& rows);

    OptionsFlow* m_flow;
    OptionPageData m_data;
    QList<OptionsPageTile*> m_tiles;
    QList<OptionsPageQuantityButton*> m_quantity;  // minus, plus per tile, when shown
    QList<ModifierItem> m_items;
    QList<MenuMenuItemPricePtr> m_prices;
    QList<ComboItemPtr> m_choices;
};

class OptionsFlow : public QWidget {
    Q_OBJECT
public:
    static constexpr int kTileDebounceMs = 100;
    static constexpr int kNextDebounceMs = 200;

    struct Setup {
        MenuItem item;
        std::optional<int> menuId;
        VariantGroupPtr variantGroup;
        std::optional<QList<MenuMenuItemPricePtr>> priceList;
        bool isEdit = false;
        bool comboOptions = false;            // the flow of one combo choice's own options
        QList<ModifierGroup> modifierGroups;  // the combo-choice flow's groups
    };

    OptionsFlow(const PageContext& context, Setup setup, std::function<void()> close, QWidget* parent = nullptr);

    const PageContext& context() const { return m_context; }
    const Setup& setup() const { return m_setup; }
    const QList<OptionPageData>& pages() const { return m_pages; }
    int currentPage() const { return m_current; }
    // Shown once the line is ready (and, in the edit path, while a line is selected).
    bool ready() const;
    QString title() const;
    QString subtotalText() const;
    QString totalText() const;
    // The step titles shown, and which of them is current.
    QStringList stepTitles() const;
    int currentStep() const;
    QString leftLabel() const;  // empty when there is no left button
    QString rightLabel() const;
    OptionsFlowPage* page(int index) const;
    OptionsFlowPage* shownPage() const;
    int languageId() const { return m_language; }

    // The line being composed, none before it is prepared.
    std::optional<OrderDetailReqBody> line() const;
    void storeLine(const OrderDetailReqBody& line);
    // The combo choice the combo-choice flow edits: the line's last.
    std::optional<OrderDetailReqBodyComboDetail> editedCombo() const;

    // A tap on a tile waits under its own key; the forward button runs it first.
    void debounceTile(std::function<void()> action);
    void pressLeft();
    void pressRight();
    void pressClose();
    void onNextPage();
    QString pageTitle(const OptionPageData& page, std::optional<int> index) const;

    // Prepares the line: 100 ms after the page is built (once).
    void initialise();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void redraw();
    void runPendingTile();
    void turnTo(int index);
    void finish();

    PageContext m_context;
    Setup m_setup;
    std::function<void()> m_close;
    QList<OptionPageData> m_pages;
    int m_current = 0;
    int m_language = 1;
    bool m_initialised = false;
    bool m_closed = false;
    std::function<void()> m_pendingTile;
    QString m_tileKey;

    QWidget* m_header;
    QWidget* m_steps;
    QLabel* m_singleTitle;
    QStackedWidget* m_view;
    QList<OptionsFlowPage*> m_built;
    QWidget* m_footer;
    Button* m_left;
    Button* m_right;
};

// The flow filling `page`, which closing the flow pops.
OptionsFlow* placeOptionsFlow(Page* page, const PageContext& context, OptionsFlow::Setup setup);
