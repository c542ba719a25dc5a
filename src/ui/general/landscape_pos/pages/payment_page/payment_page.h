#pragma once

// The counter POS payment page ("/payment"): the held order's column, the order actions and the
// tenders. Once the server reports the order paid it runs the window's OrderCompletion, then the
// completion dialog asks what next, and the page moves on.

#include <functional>
#include <map>
#include <memory>
#include <optional>

#include <QPointer>
#include <QSet>
#include <QString>

#include <qcorotask.h>

#include "models/general/order/order.h"
#include "platform/provider/provider.h"
#include "ui/general/landscape_pos/widgets/display_window_listeners.h"
#include "ui/kit/page.h"

class PaymentPageState;
class QStackedLayout;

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
    void onEventFromWindow(const QString& name, const std::optional<QString>& argument = std::nullopt);

    // Whether a completion of this order is running now.
    bool isCompleting(const QString& orderId) const;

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
