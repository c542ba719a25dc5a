#pragma once

#include <optional>

#include <QList>
#include <QString>

#include <qcorotask.h>

#include "models/dto/order/order_server_answers.h"
#include "models/general/order/order.h"
#include "models/general/order/party.h"
#include "models/general/order/simple_order.h"
#include "models/orvo/order_detail/order_detail_req_body.h"
#include "models/orvo/order_detail/order_history.h"
#include "models/orvo/order_detail/update_detail_request.h"
#include "models/orvo/payment/cc_transaction_response.h"
#include "services/http/api_service/api_family.h"
#include "utils/date_time.h"

// Whole orders on the order server. Requests that name no order act on the order this terminal
// holds (the server knows the terminal by its "pos_id" header).
class OrderApi : public ApiFamily {
public:
    OrderApi();

    // Life cycle of the held order.
    QCoro::Task<Order> createOrder(CreateOrderRequest request);
    QCoro::Task<std::optional<Order>> getOrder();
    QCoro::Task<Order> lockOrderById(QString orderId);
    QCoro::Task<bool> unlockOrder();
    // 200: the blocking line and why; 204: a record with neither; any other status: none.
    QCoro::Task<std::optional<OrderInvalidResponse>> isValid();
    QCoro::Task<bool> holdOrder();
    QCoro::Task<Order> reopenOrder();
    QCoro::Task<bool> voidOrder(QString orderId, QString voidBy, QString authorizedBy, QString voidReason, bool print);
    // `quietly`: the kiosk's checkout void, which shows no alert and counts any answer in 200 to 299
    // as done.
    QCoro::Task<bool> deleteOrder(DeleteOrderRequest request, bool quietly = false);
    QCoro::Task<Order> getSeqNumber();
    QCoro::Task<bool> incrementPrintCount(QString orderId);
    QCoro::Task<bool> tracking(QString trackingNumber);
    QCoro::Task<bool> markPickupReady(QString orderId);
    QCoro::Task<bool> updateDueTime(DateTime dueTime, int prepMinutes);
    // Any failure gives none.
    QCoro::Task<std::optional<Order>> setDueTime(DateTime dueTime, int prepMinutes);
    QCoro::Task<std::optional<Order>> setDispatch(QString validationId, DateTime expiresAt);
    // Any failure gives none.
    QCoro::Task<std::optional<Order>> reorderByOrderId(QString orderId, QString remark, QString staff);

    // Look-ups and lists.
    QCoro::Task<std::optional<Order>> getOrderById(QString orderId);
    QCoro::Task<SimpleOrder> getSimpleOrder(QString orderId);
    QCoro::Task<QList<Order>> getOrdersInParty(QString partyId);
    QCoro::Task<std::optional<Party>> getPartyByOrderId(QString orderId);
    QCoro::Task<QList<SimpleOrder>> getSplitOrders(QString orderId);
    QCoro::Task<std::optional<DateTime>> getScheduleOrderTime(QString orderId);
    // Any failure gives none.
    QCoro::Task<std::optional<int>> getPrepTime();
    QCoro::Task<QList<SimpleOrder>> getSimpleOrders(DateTime start, DateTime end);
    QCoro::Task<QList<SimpleOrder>> getOrdersByDate(QString start, QString end, std::optional<QString> search = {});
    QCoro::Task<QList<SimpleOrder>> getSimpleScheduledOrders(DateTime start, DateTime end);
    // Any failure gives an empty list.
    QCoro::Task<QList<SimpleOrder>> getDispatchedOrders();
    QCoro::Task<QList<OrderHistory>> getOrderHistoryByCustomerId(QString customerId);
    // The same lists for a page that shows their failure in place: a failure throws.
    QCoro::Task<QList<SimpleOrder>> fetchDispatchedOrders();
    QCoro::Task<QList<OrderHistory>> fetchOrderHistory(QString customerId);

    // Settings of the held order.
    QCoro::Task<Order> setOrderType(QString orderType, std::optional<QString> tableName);
    QCoro::Task<bool> setStaff(QString staff);
    QCoro::Task<Order> setTips(double tips);
    QCoro::Task<Order> setDiscount(QString staff, QString discountName, QString discountType, double value);
    QCoro::Task<Order> setComp(QString staff);
    QCoro::Task<Order> setSurcharge(QString staff, QString surchargeName, QString surchargeType, double value);
    QCoro::Task<Order> setCustomerDetails(std::optional<QString> customerId, std::optional<QString> name,
                                          std::optional<QString> phone, std::optional<QString> address);
    QCoro::Task<Order> setTaxExempt(QString taxId);
    QCoro::Task<Order> setGuestNumber(int guests);
    QCoro::Task<Order> setNote(QString note);
    QCoro::Task<std::optional<Order>> setDeliveryFee(double deliveryFee);
    QCoro::Task<Order> setGratuity(double rate, QString staff);
    QCoro::Task<Order> setSeats();
    QCoro::Task<std::optional<Order>> setAuth(CcTransactionResponse authorization);
    QCoro::Task<std::optional<Order>> clearAuth();

    // Changes to lines of the held order, one entry per selected line.
    QCoro::Task<Order> updateQuantities(QList<UpdateDetailRequest> entries);
    QCoro::Task<Order> updateWeights(QList<UpdateDetailRequest> entries);
    QCoro::Task<Order> updatePrices(QList<UpdateDetailRequest> entries);
    QCoro::Task<Order> updatePosNotes(QList<UpdateDetailRequest> entries);
    QCoro::Task<Order> updatePosComps(QList<UpdateDetailRequest> entries);
    QCoro::Task<Order> updatePosDiscounts(QList<UpdateDetailRequest> entries);
    QCoro::Task<Order> updatePosSurcharges(QList<UpdateDetailRequest> entries);
    QCoro::Task<Order> assignItemToSeat(QList<UpdateDetailRequest> entries);
    QCoro::Task<Order> deleteItems(QList<UpdateDetailRequest> entries);
    QCoro::Task<Order> deleteComboModifierItem(DeleteComboModifierItemRequest entry);

    // Splitting, combining and moving items.
    QCoro::Task<QList<Order>> splitCustom(Json customSplit);
    // One list of line shares per check.
    QCoro::Task<QList<Order>> splitItems(QList<QList<SplitItemRequest>> checks);
    QCoro::Task<QList<Order>> splitSeat();
    QCoro::Task<QList<Order>> splitEvenly(int splitCount);
    QCoro::Task<std::optional<Order>> combineOrder(QList<QString> orderIds, QString staff);
    QCoro::Task<bool> transferItems(OrderTransferDetailRequest request);
    QCoro::Task<bool> transferBarItems(OrderTransferDetailRequest request);

private:
    QCoro::Task<Order> patchLines(QString path, Json entries);
};
