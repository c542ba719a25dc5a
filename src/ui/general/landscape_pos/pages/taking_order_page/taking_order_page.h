#pragma once

// The counter POS order-entry page: the held order's column (header, seats, lines, note, the
// bar-tab banner and totals) with its commands, the item-action strip and the menu area. The
// page holds no order of its own; every change goes through `TakingOrder`, and the page
// redraws from the order the server answers.

#include <memory>
#include <optional>

#include <QString>

#include "providers/udp_event_manager.h"
#include "ui/kit/page.h"

class QLabel;
class QStackedLayout;
class QVBoxLayout;
class LoadState;
class TakingOrderPageState;
class OrderDetailHeader;
class OrderSeatPanel;
class OrderDetailList;
class SpecialRequestView;
struct Order;
using OrderPtr = std::shared_ptr<const Order>;

// The order column above the command panel.
class TakingOrderPageLeft : public Page {
    Q_OBJECT
public:
    TakingOrderPageLeft(const PageContext& context, TakingOrderPageState* state, QWidget* parent = nullptr);

    OrderDetailList* list() const { return m_list; }
    // "VISA (1234) Authorized $50.00".
    static QString authBannerText(const QString& cardType, const QString& cardNum, double saleAmount);

protected:
    void retranslate() override { redraw(); }
    void applyTheme(const AppTheme& theme) override;

private:
    void redraw();

    TakingOrderPageState* m_state;
    LoadState* m_load;
    OrderSeatPanel* m_seats;
    OrderDetailList* m_list;
    QLabel* m_note;
    QLabel* m_auth;
    QWidget* m_totals;
};

class TakingOrderPage : public Page {
    Q_OBJECT
public:
    static inline const QString kSendThrottleTag = QStringLiteral("send");
    static constexpr int kSendThrottleMs = 2000;

    explicit TakingOrderPage(const PageContext& context);
    ~TakingOrderPage() override;

    TakingOrderPageState* state() const { return m_state; }

    // The flows of the command panel. `send` goes through the "send" throttle.
    void send(bool doNavigation = true);
    void hold();
    void pay();
    void selectToggle();

    QCoro::Task<> _send(bool doNavigation);
    QCoro::Task<> _hold();
    QCoro::Task<> _pay();

protected:
    void showEvent(QShowEvent* event) override;

private:
    // True, with "Order is empty" shown, when the held order has no lines.
    bool saysEmpty();
    // False for an empty order ("Order is empty") or one the order check rejected.
    QCoro::Task<bool> checkOrder();
    // False when the order check failed (the line is marked and the reason shown).
    QCoro::Task<bool> validate();
    // The bar-tab step of a send (taking_order_page_bar_tab.cpp): false stops the send.
    QCoro::Task<bool> _doBarTab();
    double _getInitialAuthAmount();
    QCoro::Task<double> _getAuthIncrementAmount(OrderPtr order);
    QCoro::Task<bool> _doInitialAuth();
    QCoro::Task<bool> _doNewTab(double amount);
    QCoro::Task<bool> _doExistingTab();
    QCoro::Task<bool> _doIncrementalAuth(OrderPtr order, double amount);
    QCoro::Task<> _setAuth();
    QCoro::Task<> _doNavigation(QString orderType, bool isTableOrder);
    void _reloadOrder(const QString& data);
    void _reloadOrderByOrderId(const QString& orderId);
    void _returnHome();

    TakingOrderPageState* m_state;
    SpecialRequestView* m_specialRequest;
    UdpEventManager::HandlerId m_orderHandler = 0;
    UdpEventManager::HandlerId m_savedHandler = 0;
    UdpEventManager::HandlerId m_removedHandler = 0;
    bool m_firstShown = false;
};
