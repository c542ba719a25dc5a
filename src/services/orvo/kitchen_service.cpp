/*
 * Sends the unsent lines of the order in `orderServiceProvider` to the kitchen and prints the
 * tickets that go with them. Each send works on a copy of the held order, makes its request
 * through `outcomecheck::orReloaded` with a test that tells from an order read back whether the
 * lines went, and puts the answer into the holder. Failures are recorded and never thrown from
 * that part; the answer is false unless the holder had already taken the new order. `sendNew` and
 * `sendAll` can end by releasing the terminal's lock, which `sendUnsent` keeps.
 */
#include "services/orvo/kitchen_service.h"

#include "local_storage/device_role.h"
#include "local_storage/local_storage.h"
#include "platform/crash_report.h"
#include "services/http/api_service/api_service.h"
#include "services/http/api_service/detail_history_api/detail_history_api.h"
#include "services/http/api_service/order_api/order_api.h"
#include "services/http/api_service/order_detail_api/order_detail_api.h"
#include "services/orvo/lock_service.h"
#include "services/orvo/order_service.h"
#include "services/orvo/outcome_check.h"
#include "services/orvo/printer_service.h"

namespace {

bool onHandheld(ProviderContainer& window)
{
    return roleOf(window) == Role::HandPos;
}

QCoro::Task<> release(ProviderContainer& window)
{
    auto locks = window.notifier(lockServiceProvider);
    auto unlock = locks->unlockOrder();
    co_await unlock;
}

void recordFailure(const char* kind, const QString& orderId)
{
    FirebaseCrashlyticsUtils::recordError(
        QStringLiteral("Send %1 to Kitchen Failed - orderId: %2").arg(QLatin1String(kind), orderId));
}

// The held order with an order number, fetched when it has none yet.
QCoro::Task<Order> numbered(Order held)
{
    if (!held.orderNumber.isEmpty()) co_return held;
    auto call = OrderApi().getSeqNumber();
    co_return co_await call;
}

// Whether the order has no line left for the kitchen (a lost send's answer read back).
bool allSent(const Order& order)
{
    return order.areItemsSent();
}

}  // namespace

// A null pointer is a legal value here and means no printing, so each send tests what it reads
// before calling it.
const StateProvider<std::shared_ptr<KitchenTickets>> kitchenTicketsProvider(QStringLiteral("kitchenTicketsProvider"),
                                                                            PrinterService::kitchenTickets());

QList<OrderDetail> KitchenService::sendableLines(const Order& order)
{
    QList<OrderDetail> out;
    // A `sendTime` holds back "new" lines only. Of a "new" line, a "new" line with a `sendTime`
    // and a "modified" line with one, the first and the third are returned.
    for (const auto& line : order.getDetails())
        if (line.sendStatus == QLatin1String("modified") || (line.sendStatus == QLatin1String("new") && !line.sendTime))
            out.append(line);
    return out;
}

std::optional<Order> KitchenService::heldOrder() const
{
    auto holder = ref().container().notifier(orderServiceProvider);
    if (!holder->holdsOrder()) return std::nullopt;
    return holder->state();
}

QCoro::Task<bool> KitchenService::sendNew(bool unlockOrder)
{
    const auto alive = keepAlive();
    ProviderContainer& window = ref().container();
    auto holder = window.notifier(orderServiceProvider);
    // This is a copy, so `held` keeps the lines as they were before the send even when the
    // holder's state changes during an await.
    const std::optional<Order> current = heldOrder();
    if (!current) co_return false;
    // On the demo store this call has already marked the lines as sent, so no ticket, request or
    // unlock follows.
    if (holder->sendsToKitchenHere()) co_return true;
    const Order& held = *current;
    if (held.areItemsSent()) {
        if (unlockOrder) co_await release(window);
        co_return true;
    }
    // Declared outside the `try` so that the failure record can name the order. It follows the
    // order that `numbered` answers with.
    QString orderId = held.id;
    // Divides failures in two: before the holder took the answer the result is false, afterwards
    // it is true.
    bool taken = false;
    try {
        auto fetch = numbered(held);
        const Order order = co_await fetch;
        orderId = order.id;
        const QList<OrderDetail> sendable = sendableLines(order);
        const auto tickets = window.read(kitchenTicketsProvider);
        // The runner ticket is started and not waited for. The packer ticket below is awaited, so
        // it is finished before the request, and an exception from it ends the send before the
        // lines go.
        if (tickets) detachTask(tickets->printRunner(order, sendable, {}), "runner tickets");
        if (!sendable.isEmpty()) {
            auto history = ApiService().detailHistory().getHistory(order.id);
            const QList<OrderDetailHistory> histories = co_await history;
            if (tickets) {
                auto packer = tickets->printPacker(order, sendable, histories, false);
                co_await packer;
            }
        }
        // Lines still waiting for their `sendTime` are not sendable, so they do not make a send
        // that went through look lost.
        auto send = outcomecheck::orReloaded(OrderDetailApi().sendNew(),
                                             [](const Order& now) { return sendableLines(now).isEmpty(); });
        const std::optional<Order> answer = co_await send;
        if (onHandheld(window) && tickets) detachTask(tickets->printKitchenReceipt(order), "kitchen ticket");
        if (!answer) throw std::runtime_error("the server sent no order back");
        holder->setState(*answer);
        // From here only the unlock can still throw, and the caller then hears that the lines
        // went.
        taken = true;
        if (unlockOrder) co_await release(window);
    } catch (const std::exception&) {
        recordFailure("New", orderId);
        co_return taken;
    }
    co_return true;
}

QCoro::Task<bool> KitchenService::sendUnsent()
{
    const auto alive = keepAlive();
    ProviderContainer& window = ref().container();
    auto holder = window.notifier(orderServiceProvider);
    const std::optional<Order> current = heldOrder();
    if (!current) co_return false;
    const Order& held = *current;
    QString orderId = held.id;
    try {
        auto fetch = numbered(held);
        const Order order = co_await fetch;
        orderId = order.id;
        if (const auto tickets = window.read(kitchenTicketsProvider)) {
            // The packer gets every line with no history, because delayed lines go out with this
            // send too; `sendNew` passes only the sendable ones.
            auto packer = tickets->printPacker(order, order.detailList(), {}, false);
            co_await packer;
        }
        // The stricter test fits this request: a delayed line left unsent counts as not gone,
        // where `sendNew` would accept it.
        auto send = outcomecheck::orReloaded(OrderDetailApi().sendUnsent(), allSent);
        const Order answer = co_await send;
        holder->setState(answer);
    } catch (const std::exception&) {
        recordFailure("Unsent", orderId);
        co_return false;
    }
    co_return true;
}

QCoro::Task<bool> KitchenService::sendAll()
{
    const auto alive = keepAlive();
    ProviderContainer& window = ref().container();
    auto holder = window.notifier(orderServiceProvider);
    const std::optional<Order> current = heldOrder();
    if (!current) co_return false;
    const Order& held = *current;
    // With nothing to send the lock is still released, so the order does not stay locked by this
    // terminal.
    if (held.areItemsSent()) {
        co_await release(window);
        co_return true;
    }
    bool taken = false;
    try {
        auto send = outcomecheck::orReloaded(OrderDetailApi().sendUnsent(), allSent);
        const Order answer = co_await send;
        // The ticket is printed from `held`, the copy taken before the send, so it shows the line
        // states from before the answer. No runner or packer ticket is printed on this road.
        if (onHandheld(window))
            if (const auto tickets = window.read(kitchenTicketsProvider))
                detachTask(tickets->printKitchenReceipt(held), "kitchen ticket");
        holder->setState(answer);
        taken = true;
        co_await release(window);
    } catch (const std::exception&) {
        recordFailure("All", held.id);
        co_return taken;
    }
    co_return true;
}

const AsyncNotifierProvider<KitchenService> kitchenServiceProvider(QStringLiteral("kitchenServiceProvider"));
