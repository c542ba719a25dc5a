#pragma once

// The counter POS dispatch board at "/dispatch": the store's delivery orders handed to a courier
// service, in buckets by the courier's progress, with a search and a detail pane for one order.
// Rows come from the order server, courier progress from the cloud; both reload every minute.
// The board only reads.

#include <optional>

#include <QList>
#include <QMap>
#include <QPointer>
#include <QString>
#include <QTimer>

#include "models/general/order/order.h"
#include "ui/general/landscape_pos/pages/dispatch_page/dispatch_board.h"
#include "ui/kit/page.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QVBoxLayout;
class LoadState;

class DispatchPage : public Page {
    Q_OBJECT
public:
    static constexpr int kRefreshMs = 60 * 1000;

    explicit DispatchPage(const PageContext& context);

    QCoro::Task<> _loadOrders();
    QCoro::Task<DispatchStatuses> _loadDispatchStatuses(QList<SimpleOrder> rows);
    void _onOrderActionPressed(const SimpleOrder& row);
    QCoro::Task<> _fetchOrderDetail(QString orderId, int requestNumber);
    void _retryDetail();
    void _closeDetail();
    // One tick of the refresh timer (skipped while a load runs).
    void tick();

    bool isLoading() const { return m_loading; }
    DispatchBucket selectedBucket() const { return m_bucket; }
    void setSelectedBucket(DispatchBucket bucket);
    void setSearch(const QString& text);
    const QList<SimpleOrder>& rows() const { return m_rows; }
    const DispatchStatuses& statuses() const { return m_statuses; }
    QMap<DispatchBucket, int> counts() const;
    // The ids of the rows drawn, section by section.
    QStringList shownRowIds() const;
    std::optional<SimpleOrder> selectedRow() const { return m_selected; }
    const std::optional<Order>& fullOrder() const { return m_fullOrder; }
    bool detailError() const { return m_detailError; }
    QTimer& refreshTimer() { return m_timer; }

protected:
    void retranslate() override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void redraw();
    void buildLeft();
    void buildRight();
    void buildDetail();
    QWidget* buildRow(const SimpleOrder& row, DispatchBucket section, bool skeleton);
    QWidget* buildPane();
    QCoro::Task<> showIssue(SimpleOrder row);

    DispatchBucket m_bucket = DispatchBucket::allActive;
    QString m_search;
    QList<SimpleOrder> m_rows;
    DispatchStatuses m_statuses;
    bool m_loading = true;
    bool m_loadRunning = false;
    int m_attempt = 0;
    QTimer m_timer;
    std::optional<SimpleOrder> m_selected;
    std::optional<Order> m_fullOrder;
    bool m_detailError = false;
    int m_detailRequest = 0;

    QWidget* m_board = nullptr;
    LoadState* m_load = nullptr;
    QVBoxLayout* m_left = nullptr;
    QLabel* m_title = nullptr;
    QLineEdit* m_searchField = nullptr;
    QScrollArea* m_scroll = nullptr;
    QStringList m_shownIds;
    QPointer<QWidget> m_overlay;
};
