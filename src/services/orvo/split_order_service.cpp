/*
 * Sends each kind of split to the order server and reduces the returned order list to whether it
 * holds an order.
 */
#include "services/orvo/split_order_service.h"

#include "services/http/api_service/order_api/order_api.h"

namespace {
// The order family answers an empty list unless the status was 200.
QCoro::Task<bool> anyOrder(QCoro::Task<QList<Order>> call)
{
    const QList<Order> orders = co_await call;
    co_return !orders.isEmpty();
}
}  // namespace

QCoro::Task<bool> SplitOrderService::custom(QList<double> amounts)
{
    // Starting from an explicit array sends [] for no amounts, where a default Json would be null.
    Json list = Json::array();
    for (double amount : amounts) list.push_back(amount);
    return anyOrder(OrderApi().splitCustom(list));
}

QCoro::Task<bool> SplitOrderService::itemSplit(QList<QList<SplitItemRequest>> checks)
{
    return anyOrder(OrderApi().splitItems(checks));
}

QCoro::Task<bool> SplitOrderService::seatSplit()
{
    return anyOrder(OrderApi().splitSeat());
}

QCoro::Task<bool> SplitOrderService::evenlySplit(int count)
{
    return anyOrder(OrderApi().splitEvenly(count));
}
