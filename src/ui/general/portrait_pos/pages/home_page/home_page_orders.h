#pragma once

// The home page's orders tab: the dine-in orders since the store's last closeout, newest first,
// filtered by status chips; pulled down it loads again; a tap opens an order on its lines.

#include <QAbstractButton>
#include <QList>
#include <QPointer>
#include <QScrollArea>
#include <QWidget>

#include <qcorotask.h>

#include "models/general/order/simple_order.h"
#include "services/orvo/business_day.h"
#include "ui/kit/page_context.h"

class QLabel;
class QTimer;
class QVBoxLayout;

// A scrolling list that can be pulled down from its top to ask for a reload.
class PullToRefreshArea : public QScrollArea {
    Q_OBJECT
public:
    explicit PullToRefreshArea(QWidget* parent = nullptr);

    // While a pulled reload runs; the list stays in sight meanwhile.
    void setRefreshing(bool refreshing) { m_refreshing = refreshing; }
    bool isRefreshing() const { return m_refreshing; }

signals:
    void refreshRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool m_refreshing = false;
    bool m_pulling = false;
    int m_pressY = 0;
};

// One order of the list.
class HomePageOrderCard : public QAbstractButton {
    Q_OBJECT
public:
    HomePageOrderCard(PageContext context, SimpleOrder order, QWidget* parent = nullptr);

    const SimpleOrder& order() const { return m_order; }
    // "1h 5m ago", "2h ago", "ago"
    static QString getTimeElapsed(const DateTime& created, const DateTime& now);
    // "#12 - 2" for a part of a split order, else "#" and the order number.
    static QString numberText(const SimpleOrder& order);
    // "Dine in", "Stay", "To go" or "Other".
    static QString typeText(const SimpleOrder& order);
    // The texts as drawn: number, status, guests, table (when there is one), server, type,
    // elapsed time, total.
    QStringList texts() const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QCoro::Task<> onTap();

    PageContext m_context;
    SimpleOrder m_order;
    QString m_number, m_status, m_guests, m_server, m_type, m_elapsed, m_total;
    QFont m_numberFont, m_subFont, m_badgeFont, m_totalFont;
};

class HomePageOrders : public QWidget {
    Q_OBJECT
public:
    static constexpr int kFilterDelayMs = 10;

    HomePageOrders(PageContext context, QWidget* parent = nullptr);

    // The orders of the tab: dine-in and stay only, by sequence number, highest first.
    static QList<SimpleOrder> keepDineIn(QList<SimpleOrder> orders);
    // The chip labels by status: "" All, "open" Open, "paid" Closed, "void" Void, in the
    // interface language (English in the chips' object names).
    static QString getOrderStatusText(const QString& status);
    static QString statusName(const QString& status);

    const QList<SimpleOrder>& orders() const { return m_orders; }
    const QList<SimpleOrder>& filtered() const { return m_filtered; }
    // True while a change waits its short delay before the list is filtered again.
    bool filterPending() const;
    QString chosenStatus() const { return m_status; }
    const BusinessDay& period() const { return m_day; }
    bool firstLoadDone() const { return m_loaded; }
    class LoadState* loadState() const { return m_load; }
    void chooseStatus(const QString& status);
    // The list's reload, as a pull does it.
    void refresh();

signals:
    void loaded();

protected:
    void changeEvent(QEvent* event) override;

private:
    void firstLoad();
    QCoro::Task<QList<SimpleOrder>> loadOrders(QString searchTerm = {});
    void scheduleFilter();
    void applyFilter();

    PageContext m_context;
    QList<SimpleOrder> m_orders;
    QList<SimpleOrder> m_filtered;
    BusinessDay m_day;
    QString m_status;
    bool m_loaded = false;
    class LoadState* m_load;
    QWidget* m_content;
    QList<QAbstractButton*> m_chips;
    PullToRefreshArea* m_list;
    QVBoxLayout* m_rows;
    QTimer* m_filterTimer;
};
