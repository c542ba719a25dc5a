#pragma once

#include <functional>

#include <optional>

#include <QList>
#include <QString>

#include <qcorotask.h>

#include "models/dto/order/order_server_answers.h"
#include "models/general/menu/menu.h"
#include "models/general/order/order.h"
#include "models/general/order/simple_order.h"
#include "models/orvo/order_detail/order_detail_req_body.h"
#include "platform/provider/provider.h"
#include "services/orvo/business_day.h"
#include "utils/date_time.h"

class ProviderContainer;

// The one order that the kiosk, table-side ordering and the handheld's payment pages work on.
// Each edit is one order-server request whose answer replaces the state. The state is never
// absent: it starts as an empty order and keeps the last order taken, also after the lock is
// released. After a line edit the option pages' line selection is pointed at the same line of
// the answer, within the current seat.
class OrderService : public Notifier<Order> {
public:
    Order build() override { return Order{}; }

    QCoro::Task<Order> createOrder(CreateOrderRequest request);
    QCoro::Task<std::optional<Order>> getOrderById(QString orderId, bool lockOrder = true);
    QCoro::Task<std::optional<Order>> getOrderFromOrvo();
    QCoro::Task<Order> addItem(MenuMenuItem item, bool ignoreGrouping = false);
    QCoro::Task<> deleteItem();
    QCoro::Task<> setQuantity(int quantity);
    QCoro::Task<> updatePosQuantity(int quantity);
    QCoro::Task<> setNote(QString lineId, QString note);
    QCoro::Task<> updatePosNotes(QString note);
    QCoro::Task<Order> setTip(double tip);
    QCoro::Task<bool> holdOrder();
    QCoro::Task<> trackingNumber(QString number);
    // Ends a guest's visit here: releases the lock and the selection, keeps the order.
    QCoro::Task<> clearData();
    QCoro::Task<bool> combineOrder(QList<QString> orderIds);
    QCoro::Task<> deleteOrder(QString reason);
    QCoro::Task<std::optional<OrderInvalidResponse>> isValidOrder();
    QCoro::Task<bool> isOrderPaid(QString orderId);
    QCoro::Task<std::optional<int>> getPrepTime();
    QCoro::Task<QList<SimpleOrder>> getSimpleOrders(DateTime start, DateTime end);
    QCoro::Task<QList<SimpleOrder>> getSimpleScheduledOrders(DateTime start, DateTime end);
    QCoro::Task<QList<SimpleOrder>> getOrdersByDate(QString end, QString search, QString start);
    // The period the handheld's order list asks for at `now` (see BusinessDay::refreshed). The
    // demo's orders are this run's: it has no business day to ask for, and `stored` stands.
    QCoro::Task<BusinessDay> businessDay(BusinessDay stored, DateTime now);
    QCoro::Task<> showOrderInSecondaryScreen();
    QCoro::Task<> showSecondaryScreenMainPage();

    // ---- the table side's steps, the same call whichever store holds the order ----
    // Whether the self-order start offers the store's choices first (stay or to go, the rewards
    // sign-in); the demo store starts the guest's order at once.
    bool offersGuestChoices() const;
    // A self-order guest's new order ("to go", one guest): made by the order server, or the demo's
    // next order made here at once.
    QCoro::Task<> startSelfOrder();
    // Whether a guest's delete of a line is asked once more before it goes; the demo's lines go at
    // once.
    bool asksBeforeDelete() const;
    // One line's quantity raised or lowered by `delta`, or the line removed (`delta` 0); nothing
    // when the order has no such line. The line becomes the selected one and the order server's
    // answer is held; the demo's order is changed here, its selection left as it is.
    QCoro::Task<> changeLine(QString lineId, int delta);
    // The held order read again, and locked, after news that it changed on another terminal. The
    // demo's order lives only here: there is nothing to read.
    QCoro::Task<> reloadHeld();

    // Demo mode: the order computed here, without an order server.
    Order createDemoOrder();
    Order addDemoItem(MenuMenuItem row);
    void deleteDemoItem(OrderDetail line);
    void setDemoItemQuantity(OrderDetail line, int quantity);
    void demoSendAll();
    // Without an order server the kitchen is this terminal: the held order's lines are marked
    // sent here, nothing prints or locks, and the answer is true; false where the order server
    // takes the send.
    bool sendsToKitchenHere();
    // The held demo order with a payment of `cents` by the tender, and a tip of `tipCents` on top.
    Order demoPay(const QString& tender, qint64 cents, qint64 tipCents = 0);
    // A line the options pages composed: it replaces the line of that id, or, with no id, joins
    // the order as a new line of the menu's item. False when the menu has no such item.
    bool composeDemoLine(const QString& lineId, const OrderDetailReqBody& body);
    // The held order with that line changed and priced again; the holder's state is untouched.
    Order demoLineEdited(const QString& lineId, const std::function<void(OrderDetail&)>& change) const;

    // The held order is not a real one until an operation took an order with an identifier.
    bool holdsOrder() const { return !state().id.isEmpty(); }

    // The secondary screen's order page only.
    static void showOnSecondaryScreen(ProviderContainer& window, const Order& order);
    // The secondary screen's order page, then the customer display.
    static void mirror(ProviderContainer& window, const Order& order);
    // The lines of that seat (an index into the seat list); none when there is no such seat.
    static QList<OrderDetail> seatLines(const Order& order, int seat);
    // The signed-in staff member's nickname, once the staff value has settled; none when nobody is.
    static QCoro::Task<std::optional<QString>> staffText(ProviderContainer& window);

private:
    int seat() const;
    void selectLines(QList<OrderDetail> lines);
    // The demo's lines priced into the held order.
    Order _calculateDemoOrder(const QList<OrderDetail>& lines) const;

    qint64 m_demoCounter = 1;
};

extern const NotifierProvider<OrderService> orderServiceProvider;

// Operations on orders that no holder keeps (the online-order page).
class OrderService2 {
public:
    static QCoro::Task<bool> updateDueTime(DateTime dueTime, int prepMinutes);
    static QCoro::Task<std::optional<Order>> getOrder(std::optional<QString> orderId);
    static QCoro::Task<bool> voidOrder(QString orderId, QString staff, QString reason);
    // Locks the order for this terminal and returns it.
    static QCoro::Task<std::optional<Order>> subscribeToOrder(QString orderId);
    // The checks of a split group; none on the demo store (it never splits) or when the request
    // fails (an order without splits).
    static QCoro::Task<QList<SimpleOrder>> getSplitOrders(QString groupId);
};
