#pragma once

#include <memory>

#include <QList>
#include <QString>
#include <QVariantMap>

#include <qcorotask.h>

#include "models/general/order/order.h"
#include "models/orvo/order_detail/order_detail_req_body.h"
#include "models/orvo/order_detail/update_detail_request.h"
#include "platform/provider/provider.h"
#include "services/orvo/split_order_service.h"
#include "services/orvo/stateless_service.h"

// The payment screens' notifier, told of the order a promotion change returned so that they are
// drawn again. The window's payment notifier unless another is installed.
class PaymentRefresh {
public:
    virtual ~PaymentRefresh() = default;
    virtual void setPayment(const Order& order) = 0;
};
extern const StateProvider<std::shared_ptr<PaymentRefresh>> paymentRefreshProvider;

// Promotion codes on the order held by `OrderService`. A refused code is an answer, not a
// failure.
class PromotionService : public StatelessService {
public:
    // {"result": bool, "message": text}.
    QCoro::Task<QVariantMap> setPromoCode(QString code);
    QCoro::Task<bool> removePromoCode();
    void showOrderInSecondaryScreen(const Order& order);

private:
    void take(const Order& order);
};
extern const AsyncNotifierProvider<PromotionService> promotionServiceProvider;

// A fully composed line added to the held order, or put in place of one.
class OrderDetailService : public StatelessService {
public:
    // Needs a signed-in staff member and the body's menu and menu item.
    QCoro::Task<> createOrderDetail(OrderDetailReqBody body);
    QCoro::Task<> replaceOrderDetail(QString lineId, OrderDetailReqBody body);
};
extern const AsyncNotifierProvider<OrderDetailService> orderDetailServiceProvider;
