#pragma once

// The counter POS's board of online orders: the status sidebar, the filtered lists of the chosen
// bucket and, for a chosen order, its preview pane. Every step of an order (accept, reject, ready,
// complete, pay, new due time) locks the order for this terminal, asks the order server and
// releases the lock; the lists reload after each step the server took and on every online-order
// event of the event channel.

#include <optional>

#include <QSet>
#include <QString>

#include <qcorotask.h>

#include "models/general/order/online_order.h"
#include "models/general/order/order.h"
#include "ui/general/landscape_pos/widgets/landscape_pos_routes.h"
#include "ui/kit/page.h"

struct Data;
class OnlineOrderLeft;
class OnlineOrderRight;
class OnlineOrderPreview;
class LoadState;

class OnlineOrderPage : public Page {
    Q_OBJECT
public:
    OnlineOrderPage(const PageContext& context, const OnlineOrderRouteArgs& args);
    ~OnlineOrderPage() override;

    const QString& selectedBucket() const { return m_bucket; }
    void selectBucket(const QString& bucket);
    const std::optional<Order>& selectedOrder() const { return m_selected; }
    OnlineOrderPreview* preview() const { return m_preview; }
    OnlineOrderRight* right() const { return m_right; }
    bool isActing() const { return m_acting; }
    LoadState* loadState() const { return m_load; }

    // The next step of the order (the given one, else the selected one) by its status.
    QCoro::Task<> handleAction(bool accept, std::optional<QString> orderId = std::nullopt);

    // The store's preparation minutes for the order's type.
    static int defaultPrepTime(const Order& order, const Data* data);
    // Whether accepting the order prints its sales receipt: when it starts now, and when it is
    // scheduled for later.
    static bool printsOnStart(const Order& order, const Data* data);
    static bool printsOnSchedule(const Order& order, const Data* data);

protected:
    void retranslate() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void reload();
    QCoro::Task<> _loadOrders();
    void _orderSelected(const QString& orderId);
    QCoro::Task<> selectOrder(QString orderId);
    QCoro::Task<bool> _acceptOrder(QString staff, Order order);
    QCoro::Task<bool> _rejectOrder(QString staff, bool outsidePlatform, Order order);
    QCoro::Task<bool> _rescheduleOrder(Order order);
    // Sends the held order's unsent lines; on a failure offers the send again. None when it was
    // not sent in the end.
    QCoro::Task<std::optional<Order>> sendToKitchen();
    QCoro::Task<> _doQuickMark(QString bucket);
    void quickAction(const QString& blockBucket, const QString& orderId);
    void act(bool accept, std::optional<QString> orderId);
    void redrawLists();
    void showPreview();

    QString m_bucket = QStringLiteral("allactive");
    std::optional<Order> m_selected;
    OnlineOrders m_orders;
    QSet<QString> m_silenced;  // new orders whose bell was already stopped
    bool m_acting = false;
    quint64 m_handler = 0;
    QWidget* m_body = nullptr;
    LoadState* m_load = nullptr;
    OnlineOrderLeft* m_left = nullptr;
    OnlineOrderRight* m_right = nullptr;
    OnlineOrderPreview* m_preview = nullptr;
};
