#pragma once

// The counter POS payment page ("/payment"): the held order's column, the order actions and the
// tenders. Once the server reports the order paid it runs the window's OrderCompletion, then the
// completion dialog asks what next, and the page moves on.

#include <functional>
#include <map>
#include <memory>

#include <QPointer>
#include <QSet>
#include <QString>

#include <qcorotask.h>

#include "models/general/order/order.h"
#include "platform/provider/provider.h"
#include "ui/kit/page.h"

class PaymentPageState;
class QStackedLayout;

// The customer display window's messages to the main window ("payment_complete", "cancel"), as
// the window transport hands them over. A page listens while it is open; a listener whose owner
// is gone is skipped and dropped.
class DisplayWindowListeners {
public:
    using Listener = std::function<void(const QString& name)>;

    bool displayWindowOpen() const { return m_open; }
    void setDisplayWindowOpen(bool open) { m_open = open; }

    void addListener(QObject* owner, Listener listener);
    void removeListener(QObject* owner);
    int listenerCount() const { return int(m_listeners.size()); }
    // Hands one message to every listener.
    void deliver(const QString& name);

private:
    bool m_open = false;
    std::map<QObject*, std::pair<QPointer<QObject>, Listener>> m_listeners;
};

extern const StateProvider<std::shared_ptr<DisplayWindowListeners>> displayWindowListenersProvider;

class PaymentPage : public Page {
    Q_OBJECT
public:
    explicit PaymentPage(const PageContext& context);
    ~PaymentPage() override;

    PaymentPageState* state() const { return m_state; }

    QCoro::Task<> _fetchSplitOrders(QString groupId = {});
    QCoro::Task<> _orderCompleted(bool doPrint = true);

    // Handlers of the order server's events and of the display window's messages.
    void _orderStatusChangedEvent(const QString& status);
    void _secondaryScreenMessageEvent(const QString& updateType);
    void onEventFromWindow(const QString& name);

    // Whether a completion of this order is running now.
    bool isCompleting(const QString& orderId) const;

    // How long the demo's printing tile stays (1 s; tests shorten it).
    static void setDemoPrintDelayForTesting(int ms);

private:
    // The completion dialog, once per completion.
    QCoro::Task<> _askWhatNext(Order order);
    QCoro::Task<> _showPaymentCompleteDialog(Order order);
    QCoro::Task<> _doNavigation(QString orderType, bool isTableOrder, bool isOnlineOrder);
    // Reloads the held order, then (while the page lives) runs what follows.
    void reloadThen(const QString& what, std::function<QCoro::Task<>()> then);
    void clearOverlay();
    void showPrintingOverlay();

    PaymentPageState* m_state;
    QStackedLayout* m_layers;
    quint64 m_orderHandler = 0;
    quint64 m_screenHandler = 0;
    bool m_listensToDisplay = false;
    std::shared_ptr<DisplayWindowListeners> m_display;
};
