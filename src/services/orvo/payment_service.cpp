/*
 * Settles a kiosk's cash order and adjusts a cash tip, both working through the order held by the
 * order service. The kiosk path sends the order to the kitchen or puts it on hold, then fetches it
 * again, prints it and releases its lock, in that order. The tip path posts the amount and
 * replaces the held order with the server's answer. Failures of the first step and of the tip call
 * are logged here rather than thrown.
 */
#include "services/orvo/payment_service.h"

#include <stdexcept>

#include "services/http/api_service/order_payment_api/order_payment_api.h"
#include "services/orvo/kitchen_service.h"
#include "services/orvo/lock_service.h"
#include "services/orvo/order_server_mode.h"
#include "services/orvo/order_service.h"
#include "services/orvo/printer_service.h"
#include "utils/bounded_text.h"
#include "utils/log_service.h"

const AsyncNotifierProvider<PaymentService> paymentServiceProvider(QStringLiteral("paymentServiceProvider"));

QCoro::Task<bool> PaymentService::kioskMakeCashPayment(bool directSend, QString orderId)
{
    // Kept in a local so that it lasts until the coroutine ends, across the awaits below.
    const auto alive = keepAlive();
    ProviderContainer& window = ref().container();
    LogService::info(QStringLiteral("kioskMakeCashPayment - orderId %1, directSend - %2")
                         .arg(orderId, directSend ? QStringLiteral("true") : QStringLiteral("false")));
    auto holder = window.notifier(orderServiceProvider);
    // The demo's order stays on this terminal as it is, to be paid at the counter.
    if (!hasOrderServer()) co_return true;
    // Stays false when the send or hold throws, so an exception and a plain refusal both end in
    // `co_return false`, with nothing printed or unlocked.
    bool done = false;
    try {
        if (directSend) {
            auto kitchen = window.notifier(kitchenServiceProvider);
            auto send = kitchen->sendAll();
            done = co_await send;
        } else {
            auto holdOrder = holder->holdOrder();
            done = co_await holdOrder;
        }
    } catch (const std::exception& e) {
        LogService::info(QStringLiteral("kioskMakeCashPayment failed: ") + exceptionText(e));
    }
    if (!done) co_return false;
    // The receipt is made from the order as fetched after the send or hold, not from the state
    // held before it.
    auto fetch = holder->getOrderById(orderId);
    const std::optional<Order> order = co_await fetch;
    if (!order) throw std::runtime_error("the paid order could not be fetched again");
    auto print = PrinterService::printOrder(*order);
    co_await print;
    auto locks = window.notifier(lockServiceProvider);
    auto unlock = locks->unlockOrder();
    co_await unlock;
    co_return true;
}

// The held order changes only once the answer has arrived; on an exception it stays as it was, and
// the caller is not told.
QCoro::Task<> PaymentService::adjustTip(double cashTip)
{
    const auto alive = keepAlive();
    auto holder = ref().container().notifier(orderServiceProvider);
    try {
        auto call = OrderPaymentApi().cashTip(cashTip);
        const Order answer = co_await call;
        holder->setState(answer);
    } catch (const std::exception& e) {
        LogService::info(QStringLiteral("cash tip not adjusted: ") + exceptionText(e));
    }
}
