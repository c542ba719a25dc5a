#pragma once

// The add control of the table-side menu's cards and details: "add to order" while the order
// holds no unsent line of the item, then a stepper over the last of those lines. An item with
// something to choose opens the options flow instead of being added at once.

#include <QList>
#include <QWidget>

#include "models/general/menu/catalogue_fwd.h"
#include "models/general/order/order_detail.h"
#include "ui/kit/page_context.h"

class Button;
class QLabel;

class MenuPageAddItemButton : public QWidget {
    Q_OBJECT
public:
    static constexpr int kAddDebounceMs = 300;

    MenuPageAddItemButton(const PageContext& context, MenuMenuItemPtr row, QList<VariantGroupPtr> variantGroups,
                          QList<MenuMenuItemPricePtr> activePrices, bool compact, QWidget* parent = nullptr);

    // The order's unsent lines of the item, whatever their menu, and their summed quantity.
    QList<OrderDetail> unsentLines() const;
    int count() const { return m_count; }
    bool showsStepper() const { return m_count > 0; }
    bool needsOptions() const;
    // The debounce key of this item link's add button.
    QString addKey() const;

    void addItem();
    void onAdd(const OrderDetail& line);
    void onReduce(const OrderDetail& line);
    void onDelete(const OrderDetail& line);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void redraw();
    void placeButton();
    void openOptions();
    QCoro::Task<> addToOrder();
    QRect reduceRect() const;
    QRect addRect() const;

    PageContext m_context;
    MenuMenuItemPtr m_row;
    QList<VariantGroupPtr> m_variantGroups;
    QList<MenuMenuItemPricePtr> m_prices;
    bool m_compact;
    int m_count = 0;
    Button* m_add;
};
