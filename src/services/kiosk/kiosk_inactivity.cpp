#include "services/kiosk/kiosk_inactivity.h"

#include <QStringList>

#include "platform/provider/provider.h"
#include "services/orvo/lock_service.h"
#include "services/orvo/order_service.h"
#include "services/orvo/payment_service.h"
#include "utils/bounded_text.h"
#include "utils/log_service.h"

KioskIdleGroup kioskIdleGroup(const QString& path)
{
    // The QR payment page asks too: a guest may walk away from its code.
    static const QStringList noPrompt{QStringLiteral("/"), QStringLiteral("/cc-payment"), QStringLiteral("/login"),
                                      QStringLiteral("/home")};
    static const QStringList finished{QStringLiteral("/receipt"), QStringLiteral("/receipt-options"),
                                      QStringLiteral("/order-complete"), QStringLiteral("/cash-complete")};
    static const QStringList ordering{QStringLiteral("/menu"),     QStringLiteral("/options"),
                                      QStringLiteral("/combo-options"), QStringLiteral("/tips"),
                                      QStringLiteral("/payment"),  QStringLiteral("/view-order"),
                                      QStringLiteral("/tracking-number")};
    if (noPrompt.contains(path)) return KioskIdleGroup::NoPrompt;
    if (path == QLatin1String("/signature")) return KioskIdleGroup::Signature;
    if (ordering.contains(path)) return KioskIdleGroup::Ordering;
    if (finished.contains(path)) return KioskIdleGroup::Finished;
    return KioskIdleGroup::ResetOnly;
}

namespace {

QCoro::Task<> releaseLock(ProviderContainer& container)
{
    auto unlocking = container.notifier(lockServiceProvider)->unlockOrder();
    co_await unlocking;
}

// Voids the order only when the server confirms it is still open and nothing was paid on it:
// a guest who walked away mid-payment must not lose a payment already taken.
QCoro::Task<> settleOrder(ProviderContainer& container)
{
    auto orders = container.notifier(orderServiceProvider);
    const QString orderId = orders->state().id;
    std::optional<Order> order;
    if (!orderId.isEmpty()) {
        try {
            auto loading = orders->getOrderById(orderId, false);
            order = co_await loading;
        } catch (const std::exception& e) {
            LogService::error(QStringLiteral("order look-up on inactivity failed: ") + exceptionText(e));
        }
    }
    if (!order) {
        LogService::info(QStringLiteral("Can not find order on inactivity, orderId: ") + orderId);
        auto releasing = releaseLock(container);
        co_await releasing;
        co_return;
    }
    if (order->orderStatus == QLatin1String("open") && order->paymentList.isEmpty()) {
        auto voiding = orders->deleteOrder(QStringLiteral("Customer left"));
        co_await voiding;
        co_return;
    }
    auto releasing = releaseLock(container);
    co_await releasing;
    LogService::info(QStringLiteral("Can not void not open order, oderId: ") + orderId);
}

}  // namespace

QCoro::Task<> kioskSettleAbandonedOrder(ProviderContainer& container, QString path)
{
    LogService::info(QStringLiteral("inactivity at: ") + path);
    try {
        switch (kioskIdleGroup(path)) {
        case KioskIdleGroup::Signature: {
            auto completing = container.notifier(paymentServiceProvider)->completeCreditCardPayment(QString());
            co_await completing;
            break;
        }
        case KioskIdleGroup::Ordering: {
            auto settling = settleOrder(container);
            co_await settling;
            break;
        }
        case KioskIdleGroup::Finished: {
            auto releasing = releaseLock(container);
            co_await releasing;
            break;
        }
        case KioskIdleGroup::NoPrompt:
        case KioskIdleGroup::ResetOnly:
            break;
        }
    } catch (const std::exception& e) {
        LogService::error(QStringLiteral("kiosk inactivity clean-up failed: ") + exceptionText(e));
    }
}
