#include "ui/general/portrait_pos/widgets/order_opening.h"

#include "providers/taking_order.h"
#include "ui/shell/overlay_host.h"
#include "utils/log_service.h"

const StateProvider<bool> handposOrderReadOnlyProvider(QStringLiteral("handposOrderReadOnlyProvider"), false);

namespace handpos {

QCoro::Task<bool> openOrderForEditing(PageContext context, QString orderId, bool toastOnFailure)
{
    QPointer<ProviderContainer> container = context.container;
    if (!container) co_return false;
    QPointer<OverlayHost> overlays = context.overlays;
    auto orders = container->notifier(takingOrderProvider);
    OrderPtr held;
    try {
        auto locking = orders->subscribeToOrder(orderId);
        held =
            co_await locking;  // unguarded: not a member; a free function; the notifier handle keeps the order holder
    } catch (const std::exception&) {
        // Refused (another terminal holds it) or failed: fetched below without the lock.
    }
    // A refused lock answers with no order of that id.
    if (held && held->id == orderId) {
        if (container) container->set(handposOrderReadOnlyProvider, false);
        co_return true;
    }
    try {
        auto reading = orders->holdToRead(orderId);
        if (co_await reading) {  // unguarded: not a member; a free function; the notifier handle keeps the order holder
            if (container) container->set(handposOrderReadOnlyProvider, true);
            LogService::info(QStringLiteral("handpos - order ") + orderId + QStringLiteral(" opened without its lock"));
            co_return true;
        }
    } catch (const std::exception&) {
    }
    if (toastOnFailure && overlays) overlays->showMessage(QStringLiteral("Order Not Found"));
    co_return false;
}

}  // namespace handpos
