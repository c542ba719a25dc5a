#pragma once

// The counter POS orders overview at "/orders-overview": the orders of one date range as a
// wrapping grid of tiles with the type buttons above, the status buttons, sort, search and the
// dispatch and online-order shortcuts below, and a column of initial letters at the right. The
// list and its filters live in AllOrderProvider; the page only says which filter changed. A
// tapped tile opens the order preview and the chosen action is carried out here.

#include <memory>
#include <optional>

#include <QHash>
#include <QList>
#include <QPointer>
#include <QString>

#include "constants/staff_permission.h"
#include "models/dto/order/orders_overview_dto.h"
#include "models/general/order/order.h"
#include "models/general/staff/staff.h"
#include "providers/udp_event_manager.h"
#include "ui/general/landscape_pos/pages/orders_overview_page/orders_overview_page_order.h"
#include "ui/kit/page.h"

class QAbstractButton;
class QHBoxLayout;
class QPushButton;
class QScrollArea;
class QVBoxLayout;
class GlyphButton;
class LoadState;
class OrdersOverviewStatusButton;
class OrdersOverviewPageSearch;

class OrdersOverviewPage : public Page {
    Q_OBJECT
public:
    static constexpr int kTilesPerPage = 25;
    static constexpr int kStartDelayMs = 1;

    explicit OrdersOverviewPage(const PageContext& context);
    ~OrdersOverviewPage() override;

    // The staff member who holds every permission (the signed-in one first); none when refused.
    QCoro::Task<std::optional<Staff>> _checkPermission(QList<StaffPermission> permissions, bool skipPopup = false);
    QCoro::Task<> _reloadOrder(QString data);
    QCoro::Task<> _showPreviewDialog(QString orderId);

    // The header's type buttons that show, by filter value, in their order.
    static QStringList visibleTypes(const OrdersOverviewDTO& state, const Data* data);

    bool started() const { return m_started; }
    bool searchVisible() const { return m_searchVisible; }
    void setSearchVisible(bool visible);
    int pageCount() const { return m_pageCount; }
    QList<OrdersOverviewPageOrder*> tiles() const { return m_tiles; }
    QScrollArea* grid() const { return m_scroll; }

protected:
    void applyTheme(const AppTheme& theme) override;
    void retranslate() override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void start();
    void redraw();
    void buildHeader(const OrdersOverviewDTO& state);
    void buildFooterState(const OrdersOverviewDTO& state);
    void buildLetters(const OrdersOverviewDTO& state);
    void buildTiles(const OrdersOverviewDTO& state, bool force);
    void layoutTiles();
    void placeSearch();
    void onScrolled(int value);
    void onTileTapped(const QString& orderId);
    QCoro::Task<> refresh();

    // Preview actions.
    QCoro::Task<bool> loadAction(Order order, QString staffNick);
    QCoro::Task<bool> payAction();
    QCoro::Task<bool> voidAction(Order order);
    QCoro::Task<bool> reopenAction(Order order);
    QCoro::Task<bool> tipAction(Order order, QString orderId);
    QCoro::Task<> printAction(Order order);
    QCoro::Task<> customerAction(Order order);
    QCoro::Task<> combineAction(Order order);

    bool m_started = false;
    bool m_searchVisible = false;
    bool m_refreshing = false;
    int m_pageCount = 1;
    UdpEventManager::HandlerId m_handler = 0;
    DisplayFormatSets m_formats;
    QList<SimpleOrder> m_shown;                // the rows the tiles were built from
    std::shared_ptr<const Data> m_headerData;  // the store, rows and type the header was set for
    QList<SimpleOrder> m_headerOf;
    QString m_headerType;

    QWidget* m_body = nullptr;
    QHBoxLayout* m_typeRow = nullptr;
    QHash<QString, QPushButton*> m_typeButtons;
    QAbstractButton* m_refreshButton = nullptr;
    LoadState* m_load = nullptr;
    QScrollArea* m_scroll = nullptr;
    QWidget* m_tileArea = nullptr;
    QList<OrdersOverviewPageOrder*> m_tiles;
    QScrollArea* m_letterScroll = nullptr;
    QVBoxLayout* m_letterColumn = nullptr;
    QStringList m_letters;
    QHash<QString, QPushButton*> m_letterButtons;
    GlyphButton* m_sortButton = nullptr;
    QHash<QString, OrdersOverviewStatusButton*> m_statusButtons;
    QPointer<OrdersOverviewPageSearch> m_search;
};
