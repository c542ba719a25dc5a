/*
 * Splits the held order evenly, by item or by amounts, and loads an order so that it can be read.
 * With an order server the splits go through SplitOrderService; without one, the even and by-item
 * splits use the demo versions, while the other two calls decline.
 */
#include "providers/taking_order.h"

#include "extensions/cents.h"
#include "services/http/client/network_guard.h"
#include "services/orvo/order_server_mode.h"
#include "services/orvo/split_order_service.h"

// ---- the handheld's splits and reading an order ----

QCoro::Task<bool> TakingOrder::splitEvenly(int count)
{
    const auto alive = keepAlive();
    if (!hasOrderServer()) co_return demoSplitEvenly(count);
    auto request = SplitOrderService::evenlySplit(count);
    co_return co_await request;
}

QCoro::Task<bool> TakingOrder::splitByItem(QList<QList<SplitItemRequest>> checks)
{
    const auto alive = keepAlive();
    if (!hasOrderServer()) co_return demoSplitByItem(checks);
    auto request = SplitOrderService::itemSplit(std::move(checks));
    co_return co_await request;
}

QCoro::Task<TakingOrder::SplitAnswer> TakingOrder::splitByAmounts(QList<qint64> cents)
{
    const auto alive = keepAlive();
    // The demo has no split by amounts, so the caller gets a refusal text to show. An answer from
    // the server path carries no text, even when the split was not done.
    if (!hasOrderServer()) co_return SplitAnswer{false, networkguard::refusalText()};
    // Cents become the order server's numbers here, at the boundary.
    QList<double> amounts;
    for (qint64 c : std::as_const(cents)) amounts.append(Cents::toAmount(c));
    auto request = SplitOrderService::custom(amounts);
    const bool done = co_await request;
    co_return SplitAnswer{done, std::nullopt};
}

QCoro::Task<bool> TakingOrder::holdToRead(QString orderId)
{
    const auto alive = keepAlive();
    if (!hasOrderServer()) co_return false;
    auto fetching = m_api.order().getOrderById(orderId);
    const std::optional<Order> order = co_await fetching;
    // When no order comes back, the order already held stays in place.
    if (!order) co_return false;
    auto holding = setOrder(*order);
    co_await holding;
    co_return true;
}
