#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include <qcorotask.h>
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>

#include "models/dto/order/order_server_answers.h"
#include "models/general/menu/menu.h"
#include "models/general/order/credit_card_transaction.h"
#include "models/general/order/order.h"
#include "models/general/order/simple_order.h"
#include "models/general/staff/staff.h"
#include "models/orvo/order_detail/delay_send.h"
#include "models/orvo/order_detail/order_detail_req_body.h"
#include "models/orvo/order_detail/order_history.h"
#include "models/orvo/order_detail/update_detail_request.h"
#include "models/orvo/payment/cc_transaction_response.h"
#include "models/selected_detail_item/selected_order_item.h"
#include "platform/provider/provider.h"
#include "services/flows/order_tender.h"
#include "services/http/api_service/api_service.h"
#include "services/orvo/order_holding.h"
#include "utils/date_time.h"

struct ComboItem;

// The order this terminal is editing. The order server owns the order and its money: every
// operation makes its request and the order the server answers with replaces the whole state
// (none: no order held). Every update is mirrored to the customer screens.
class TakingOrder : public Notifier<OrderPtr> {
public:
    TakingOrder();
    // Nothing is held; the party requests are told where to read the open order.
    OrderPtr build() override;

    // Holding and releasing.
    QCoro::Task<OrderPtr> subscribeToOrder(QString orderId);
    QCoro::Task<bool> unsubscribeFromOrder(bool forceUnlock = false);
    QCoro::Task<OrderPtr> createOrder(QString orderType, CreateOrderArgs args = {});
    QCoro::Task<std::optional<OrderInvalidResponse>> validateOrder();
    QCoro::Task<OrderPtr> getOrderFromOrvo();
    // The held order's invoices: the checks of its split group as the order server lists them, or
    // the order alone when it was never split (the demo's from its book); none while nothing is
    // held. A group that cannot be listed reads the order alone; that read failing throws.
    QCoro::Task<QList<SimpleOrder>> invoices();
    // The held order again after news of a save (often this terminal's own): what the cashier
    // selected stays while its lines are still on the order.
    QCoro::Task<OrderPtr> refreshFromOrvo();
    QCoro::Task<OrderPtr> setOrder(Order order);
    QCoro::Task<OrderPtr> reopenOrder();
    QCoro::Task<OrderPtr> combineOrder(QList<QString> orderIds);
    QCoro::Task<OrderPtr> setOrderType(QString orderType, std::optional<QString> tableName = std::nullopt);
    QCoro::Task<OrderPtr> itemOrderType(QList<SelectedOrderItem> entries);

    // Adding items and their options.
    // In demo mode a line computed here, at the entered price; the other values are the server's.
    QCoro::Task<OrderPtr> addItem(MenuMenuItem row, int quantity, AddItemArgs args = {});
    QCoro::Task<OrderPtr> addComboItem(ComboItem item, std::optional<double> amount = std::nullopt);
    QCoro::Task<OrderPtr> addModifier(SelectedOrderItem entry, int modifierItemId);
    QCoro::Task<OrderPtr> setVariant(SelectedOrderItem entry, int variantId);
    QCoro::Task<OrderPtr> addSpecialRequest(QList<SelectedOrderItem> entries, QString prefix, int requestId,
                                            std::optional<double> price = std::nullopt);
    QCoro::Task<OrderPtr> createOrderDetail(OrderDetailReqBody body);
    QCoro::Task<OrderPtr> replaceOrderDetail(QString lineId, OrderDetailReqBody body);
    QCoro::Task<OrderPtr> reorder(QString orderId, bool remark);

    // Line edits.
    QCoro::Task<OrderPtr> setItemQuantity(QList<std::pair<SelectedOrderItem, int>> quantities);
    QCoro::Task<OrderPtr> setItemQuantityByUpdateDetailRequests(QList<UpdateDetailRequest> requests);
    QCoro::Task<OrderPtr> deleteItems(QList<SelectedOrderItem> entries,
                                      std::optional<QString> deleteReason = std::nullopt);
    QCoro::Task<OrderPtr> deleteItemByUpdateDetailRequest(UpdateDetailRequest request);
    QCoro::Task<OrderPtr> discountItems(QList<SelectedOrderItem> entries, QString name, QString type, double rate);
    QCoro::Task<OrderPtr> surchargeItems(QList<SelectedOrderItem> entries, QString name, QString type, double rate);
    QCoro::Task<OrderPtr> compItems(QList<SelectedOrderItem> entries);
    QCoro::Task<OrderPtr> priceOverrideItems(QList<SelectedOrderItem> entries, double price,
                                             std::optional<QString> staffName = std::nullopt);
    QCoro::Task<OrderPtr> priceOverrideItemsByUpdateDetailRequest(QList<UpdateDetailRequest> requests);
    QCoro::Task<OrderPtr> weightOverrideItems(QList<SelectedOrderItem> entries, double weight);
    QCoro::Task<OrderPtr> addItemNote(QList<SelectedOrderItem> entries, QString note,
                                      std::optional<double> price = std::nullopt);
    QCoro::Task<OrderPtr> addItemNoteByUpdateDetailRequest(UpdateDetailRequest request);
    QCoro::Task<OrderPtr> reseatItems(QList<SelectedOrderItem> entries, int seat);
    QCoro::Task<OrderPtr> breakLine(QList<SelectedOrderItem> entries);
    QCoro::Task<OrderPtr> discountOrder(QString name, QString type, double rate);
    QCoro::Task<OrderPtr> surcharge(QString name, QString type, double rate);
    QCoro::Task<OrderPtr> compOrder();
    QCoro::Task<OrderPtr> setOrderNote(QString note);
    QCoro::Task<OrderPtr> orderBySeat();
    QCoro::Task<bool> transferItems(QString transferOrderID, QList<QString> transferedItems,
                                    QList<QString> receivedItems);
    QCoro::Task<bool> transferBarItems(QString transferOrderID, QList<QString> transferedItems,
                                       QList<QString> receivedItems);

    // Order-level settings.
    QCoro::Task<OrderPtr> setStaff(QString staffName);
    QCoro::Task<OrderPtr> setTable(QString tableName);
    QCoro::Task<OrderPtr> setGuests(int count);
    QCoro::Task<OrderPtr> setCustomerDetails(std::optional<QString> id, std::optional<QString> name,
                                             std::optional<QString> phone, std::optional<QString> address);
    QCoro::Task<OrderPtr> setDeliveryFee(double fee);
    QCoro::Task<OrderPtr> setDueTime(DateTime time, int prepMinutes);
    QCoro::Task<std::optional<Order>> setDispatch(QString validationId, DateTime expiresAt);
    QCoro::Task<OrderPtr> setTaxExemptID(QString taxId);
    QCoro::Task<OrderPtr> setPromotionCode(QString code, bool handleExceptionManually = false);
    QCoro::Task<OrderPtr> removePromotionCode();
    QCoro::Task<OrderPtr> unassignReservations(QList<QString> reservationIds);

    // Payments and voiding.
    QCoro::Task<OrderPtr> payCash(double amount);
    QCoro::Task<OrderPtr> payCreditCard(CreditCardTransaction transaction);
    QCoro::Task<OrderPtr> paySavedCC(QString transactionNumber, double finalAmount, double feesAmount);
    QCoro::Task<OrderPtr> payGiftCard(QString giftCardNumber, double amount);
    QCoro::Task<OrderPtr> payHouseAccount(QString accountId, double amount);
    QCoro::Task<OrderPtr> payMembership(QString customerId, double amount);
    QCoro::Task<OrderPtr> payCustom(QString accountName, double amount);
    QCoro::Task<OrderPtr> payComp(QString reason, double amount);
    QCoro::Task<OrderPtr> payCitcon(double amount);
    QCoro::Task<OrderPtr> payCertificate(QList<int> certificateIds);
    QCoro::Task<OrderPtr> payCoupon(QString couponType, double value);
    QCoro::Task<OrderPtr> payVoucher(QString voucher);
    QCoro::Task<OrderPtr> removeVoucher(QString voucher);
    QCoro::Task<OrderPtr> payReservation(QList<QString> reservationIds);
    QCoro::Task<OrderPtr> setAuth(CcTransactionResponse authTransaction);
    QCoro::Task<OrderPtr> clearAuth();
    QCoro::Task<OrderPtr> setTips(double tips);
    QCoro::Task<OrderPtr> setGratuity(double rate);
    QCoro::Task<OrderPtr> voidOrder(QString reason, std::optional<QString> approvedBy = std::nullopt,
                                    bool doPrint = false);

    // Sending lines to the kitchen.
    QCoro::Task<OrderPtr> sendNew();
    QCoro::Task<OrderPtr> sendUnsent();
    QCoro::Task<OrderPtr> sendSelected(QList<SelectedOrderItem> entries);
    // Gives lines a later send time, holds them back or clears that; nothing is printed.
    QCoro::Task<OrderPtr> delaySend(QList<DelaySendReq> rows);
    // The lines as they were at the last send: all sent lines without ids, the given ones with.
    void takeSnapshotOfOrderDetails(std::optional<QList<QString>> ids = std::nullopt);
    static std::optional<OrderDetail> getOrderDetailFromSnapshot(const QString& lineId);

    // ---- the handheld's splits and reading an order: the same call whichever store holds it ----
    // The held order split into `count` even checks, or one check per list of line shares: by the
    // order server (the caller reloads), or on the demo store here as the server would split it
    // (the first check held, every check in the demo's book). True when it was split.
    QCoro::Task<bool> splitEvenly(int count);
    QCoro::Task<bool> splitByItem(QList<QList<SplitItemRequest>> checks);
    // The held order split into checks of these amounts, in check order. Refused, with the words
    // to show, before anything is sent where the store cannot split so (the demo's checks carry
    // lines, typed amounts have none).
    struct SplitAnswer {
        bool done = false;
        std::optional<QString> refusal;
    };
    QCoro::Task<SplitAnswer> splitByAmounts(QList<qint64> cents);
    // The order read from the order server and held without its lock, to be looked at; false when
    // it cannot be read. The demo's orders are all held here already: one not held is gone.
    QCoro::Task<bool> holdToRead(QString orderId);

    // Demo mode: the order computed here, without an order server.
    QCoro::Task<> createDemoOrder();
    QCoro::Task<> addDemoItem(MenuMenuItem row);
    QCoro::Task<> deleteDemoItem();
    QCoro::Task<> setDemoItemQuantity(QList<std::pair<SelectedOrderItem, int>> quantities);
    // The demo order takes `amount` by the tender, and `tip` on top of it (a card's tip).
    QCoro::Task<bool> demoPay(QString tender, double amount, double tip = 0);
    QCoro::Task<> demoSendAll();

private:
    // The held demo order split into checks as the order server would (one per list of line
    // shares, or `count` even ones); the first check is held, every check is in the demo's book.
    // False when nothing is held or nothing was placed. Reached through `splitByItem`,
    // `splitEvenly`.
    bool demoSplitByItem(const QList<QList<SplitItemRequest>>& checks);
    bool demoSplitEvenly(int count);
    Order _calculateDemoOrder(const QList<OrderDetail>& lines) const;
    // The held order's id when an edit starts; an answer is taken only while the same order is
    // still held (or, for the operations that switch orders, always).
    struct Ticket {
        bool switching = false;
        std::optional<QString> heldId;
    };
    Ticket ticket() const;
    bool stillHeld(const Ticket& t) const;
    OrderPtr _tryUpdateState(std::optional<Order> order, bool allowNullState = false, Ticket t = {true, {}});
    OrderPtr required(OrderPtr state) const;
    OrderPtr take(const Ticket& t, std::optional<Order> answer)
    {
        return required(_tryUpdateState(std::move(answer), false, t));
    }
    // Every tender but the card's: refused (the user told, OrderTender::Refused thrown, nothing
    // sent) while the held order's card money is out.
    void refuseWhileCardMoneyOut();
    // A tender posted once: a lost answer is settled by the order's payments before it goes again.
    QCoro::Task<OrderPtr> postTender(QString paymentType, QString account, double amount, OrderTender::Request request);
    QCoro::Task<OrderPtr> edit(QCoro::Task<Order> request);
    // An order-level setting of the demo order, made here.
    QCoro::Task<OrderPtr> demoEdit(std::function<void(Order&)> change);
    bool holdSplit(const QList<Order>& checks);
    QCoro::Task<QList<UpdateDetailRequest>> lineRows(QList<SelectedOrderItem> entries, bool withType);
    void mirror(const OrderPtr& state);
    void resetSelectionAndSeat();
    QCoro::Task<std::optional<Staff>> signedInStaff();
    QCoro::Task<Staff> requireStaff();
    int seatNumber() const;
    QList<SelectedOrderItem> selection() const;
    void selectNewestLine(int seat);
    QCoro::Task<> printAfterDelete(OrderPtr held, std::optional<QString> reason);
    enum class SendKind { New, Unsent, Selected };
    QCoro::Task<OrderPtr> send(SendKind kind, QList<SelectedOrderItem> entries);
    // The tickets of one kind that a send printed, kept while the server has not marked their
    // lines sent: line id to the line as its ticket printed.
    class PrintedTickets {
    public:
        // The lines of a send that have no ticket yet; `printed` remembers those that got one,
        // `delivered` forgets those of a send that the server's answer no longer shows unsent.
        QList<OrderDetail> without(const QList<OrderDetail>& lines) const;
        void printed(const QList<OrderDetail>& lines);
        void delivered(const Order& answer, const QList<OrderDetail>& lines);

    private:
        QHash<QString, QByteArray> m_lines;
    };

    ApiService m_api;
    PrintedTickets m_runnerTickets;
    PrintedTickets m_packerTickets;
    int m_demoCounter = 1;
    // Orders taken by a lock or a new order: a release whose answer comes after a later take
    // leaves that order held.
    quint64 m_takes = 0;

    // ---- menu panel, demo mode: lines, variants, modifiers and combo choices computed here,
    // reached through the menu panel's steps (`addItem`, `setVariant`, ...) ----
    // A line of the row at the entered price (none: the row's price); it becomes the only
    // selected entry, as an added line does with the order server.
    QCoro::Task<> addDemoLine(MenuMenuItem row, std::optional<double> price = std::nullopt);
    QCoro::Task<> setDemoVariant(SelectedOrderItem entry, int variantId);
    // Adds the modifier to the line or combo choice, or takes it off when it is there.
    QCoro::Task<> toggleDemoModifier(SelectedOrderItem entry, int modifierItemId);
    // A choice into the first selected line (or the line of the selected choice), which then
    // becomes the only selected entry; the amount is its price.
    QCoro::Task<> addDemoComboItem(ComboItem item, std::optional<double> amount = std::nullopt);
    // Runs `change` on the held line with that id and puts the repriced order in place.
    void changeDemoLine(const QString& lineId, const std::function<void(OrderDetail&)>& change);

public:
    // ---- order-entry page: hold ----
    // The order server gives the held order its number if it has none yet; its answer is held.
    QCoro::Task<OrderPtr> getSeqNumber();

    // ---- the counter's screens: what the held order offers, and what it opens on its own ----
    // Whether the held order offers what the order server does for it: holding, a send checked
    // first, a printed check, the payment page's order actions, the line actions past quantity
    // and delete, the floor's preview of a table's party, the app bar's notifications, waiting
    // list and customer and more menus. False where the order is worked out here, with no order
    // server: its pages show their own notices instead.
    bool offersOrderActions() const;
    // Where the held order sends every line at once with nothing to check first (worked out
    // here): the number the sent notice shows ("Demo #1"); none where the order server checks
    // the order and numbers the send.
    std::optional<QString> uncheckedSendNumber() const;
    // Whether the floor's tables change with the held order alone, no order server announcing
    // it (the orders worked out here sit at them).
    bool floorFollowsHeldOrder() const;
    // A tap on a floor table where the held order opens the table itself, with no party to list
    // (worked out here): the held order again when it is the table's and open, an order the table
    // left earlier held again, or a new order to ask for. Listed, and nothing done, where the
    // order server lists the table's parties.
    enum class TableOpening { Listed, Held, NewOrder };
    QCoro::Task<TableOpening> openTable(QString tableName);
    // A temporary table's order where the held order opens it itself, with no preview to act from
    // (worked out here): held now, true. False, and nothing done, where the preview opens it.
    QCoro::Task<bool> openTemporaryTable(QString orderId);
};

extern const NotifierProvider<TakingOrder> takingOrderProvider;
