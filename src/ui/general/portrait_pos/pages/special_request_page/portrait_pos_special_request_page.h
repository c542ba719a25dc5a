#pragma once

// The handheld's special requests ("/special-request"): a prefix, a group and an item of that group
// add a request to every selected entry; the list shows the requests already on the line, whose
// quantity and price the page changes. Every change is one call of the held order; the page draws
// again from the order that comes back.

#include <optional>

#include <QAbstractButton>
#include <QColor>
#include <QList>
#include <QString>

#include <qcorotask.h>

#include "models/general/menu/modifier_group.h"
#include "models/general/menu/special_request_prefix.h"
#include "models/general/order/order.h"
#include "models/selected_detail_item/selected_order_item.h"
#include "ui/general/portrait_pos/widgets/portrait_pos_routes.h"
#include "ui/kit/page.h"

class QLabel;
class QBoxLayout;
class QWidget;

// One tile of the page's grids: a rounded box with its own fill, outline and centred label.
class SpecialRequestTile : public QAbstractButton {
    Q_OBJECT
public:
    struct Look {
        QColor fill;
        QColor ink;
        std::optional<QColor> border;
        int radius = 4;
        bool operator==(const Look&) const = default;
    };
    SpecialRequestTile(const QString& objectName, const QString& label, double textSize, QWidget* parent = nullptr);
    void setLook(const Look& look);
    const Look& look() const { return m_look; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Look m_look;
};

// Four columns of tiles twice as wide as high, as tall as its rows need.
class SpecialRequestTileGrid : public QWidget {
    Q_OBJECT
public:
    explicit SpecialRequestTileGrid(const QString& objectName, int gap, QWidget* parent = nullptr);
    void setTiles(QList<SpecialRequestTile*> tiles);
    const QList<SpecialRequestTile*>& tiles() const { return m_tiles; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void place();
    QList<SpecialRequestTile*> m_tiles;
    int m_gap;
};

class PortraitPosSpecialRequestPage : public Page {
    Q_OBJECT
public:
    PortraitPosSpecialRequestPage(const PageContext& context, PortraitPosSpecialRequestRouteArgs args);

    // The line the list shows: the order's line with the id of the selection's last entry.
    static std::optional<OrderDetail> editedLine(const Order& order, const QList<SelectedOrderItem>& selection);
    // "No Onion ($1.50) x2": the prefix's and the request's names, the amount above 0, the quantity from 2.
    static QString rowText(const QString& prefixName, const QString& requestName, const OrderSpecialRequest& request);

    const std::optional<SpecialRequestPrefix>& currentPrefix() const { return m_prefix; }
    const std::optional<QString>& selectedRequest() const { return m_selectedRequest; }

protected:
    void retranslate() override;
    void applyTheme(const AppTheme&) override { refresh(); }

private:
    void takeStore();
    void takeOrder();
    void buildItems();
    void refresh();
    void refreshList();
    std::optional<OrderSpecialRequest> selectedOnLine() const;
    QColor groupColour(const ModifierGroup& group) const;

    QCoro::Task<> addRequest(ModifierItem item);
    QCoro::Task<> changeQuantity(int delta);
    QCoro::Task<> priceOverride();

    PortraitPosSpecialRequestRouteArgs m_args;
    QList<SpecialRequestPrefix> m_prefixes;
    QList<ModifierGroup> m_groups;
    std::optional<SpecialRequestPrefix> m_prefix;
    std::optional<ModifierGroup> m_group;
    std::optional<OrderDetail> m_line;
    std::optional<QString> m_selectedRequest;
    std::optional<int> m_selectedItem;

    QAbstractButton* m_priceButton;
    QAbstractButton* m_doneButton;
    QWidget* m_listBody;
    QBoxLayout* m_listRows;
    QWidget* m_operations;
    QLabel* m_quantity;
    SpecialRequestTileGrid* m_prefixGrid;
    SpecialRequestTileGrid* m_groupGrid;
    SpecialRequestTileGrid* m_itemGrid;
};
