#pragma once

#include <optional>

#include <QList>
#include <QString>

#include <qcorotask.h>

#include "models/general/order/order.h"
#include "models/orvo/order_detail/delay_send.h"
#include "models/orvo/order_detail/order_detail_req_body.h"
#include "models/orvo/order_detail/update_detail_request.h"
#include "services/http/api_service/api_family.h"

// Lines of the held order and their sending to the kitchen. Only statuses 200 to 299 are
// answers for this family; every other status is a failure.
class OrderDetailApi : public ApiFamily {
public:
    OrderDetailApi();

    QCoro::Task<Order> addItem(AddItemRequest request);
    QCoro::Task<Order> createOrderDetails(QList<FullDetailRequest> details);
    QCoro::Task<Order> replaceOrderDetail(QString detailId, OrderDetailReqBody body);
    QCoro::Task<Order> setQuantity(int quantity, QString detailId);
    QCoro::Task<Order> setVariant(int variantId, QString detailId);
    // The lines made "to go".
    QCoro::Task<Order> setOrderType(QList<QString> detailIds);
    QCoro::Task<Order> setSpecialRequests(QList<UpdateDetailRequest> entries);
    QCoro::Task<Order> setNote(QString note, QString detailId);
    QCoro::Task<Order> breakLine(QList<BreakLineRequest> lines);
    QCoro::Task<Order> deleteItem(DeleteItemRequest request);
    QCoro::Task<Order> deleteBreakLineV2(QString detailId);
    QCoro::Task<Order> deleteItemsV2(Json items);
    QCoro::Task<Order> delaySend(QList<DelaySendReq> requests);
    QCoro::Task<std::optional<Order>> sendNew();
    QCoro::Task<Order> sendUnsent();
    QCoro::Task<std::optional<Order>> sendSelected(QList<QString> detailIds);

    // The counter POS prints locally; every other role leaves printing to the server.
    static bool hasLocal();
};
