#include "providers/self_order_window.h"

#include "providers/device_mode_providers.h"
#include "providers/held_orders.h"
#include "providers/payment_clock.h"
#include "providers/shared_state_providers.h"

namespace {

QCoro::Task<> pauseOn(QPointer<ProviderContainer> window, const char* name, int ms)
{
    if (!window) co_return;
    auto pausing = paymentPause(*window, name, ms);
    co_await pausing;
}

}  // namespace

selforder::Window selfOrderWindow(ProviderContainer& window)
{
    selforder::Window out;
    out.container = &window;
    out.held = heldOrderService(window);
    out.branch = window.read(branchProvider);
    if (const auto reader = window.read(creditCardTerminalServiceProvider))
        out.readerType = reader->type.value_or(QString());
    out.tableSideMode = window.read(tabletOrderModeProvider).tableSideMode();
    QPointer<ProviderContainer> alive = &window;
    out.pause = [alive](const char* name, int ms) { return pauseOn(alive, name, ms); };
    return out;
}
