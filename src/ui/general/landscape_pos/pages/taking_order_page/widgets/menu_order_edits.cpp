/*
 * Routes three order edits either to the demo operation or to the order server's. Each function
 * wraps both versions in lambdas and returns the task of either(), which calls just one of them
 * and waits for it.
 */
#include "ui/general/landscape_pos/pages/taking_order_page/widgets/menu_order_edits.h"

#include "local_storage/local_storage.h"
#include "providers/taking_order.h"

namespace menuedits {

namespace {
// The demo operation in demo mode, else the order server's.
template <class Demo, class Server>
QCoro::Task<> either(Demo demo, Server server)
{
    // The mode is checked once per edit, before the operation starts, so a later switch does not
    // affect an edit under way.
    if (LocalStorage::isDemoMode()) {
        auto editing = demo();
        co_await editing;
    } else {
        auto editing = server();
        co_await editing;
    }
}
}  // namespace

QCoro::Task<> setVariant(ProviderContainer& container, SelectedOrderItem entry, int variantId)
{
    auto order = container.notifier(takingOrderProvider);
    // The lambdas copy the entry and id, so they do not depend on this function's parameters after
    // it returns.
    return either([=] { return order->setDemoVariant(entry, variantId); },
                  [=] { return order->setVariant(entry, variantId); });
}

QCoro::Task<> toggleModifier(ProviderContainer& container, SelectedOrderItem entry, int modifierItemId)
{
    auto order = container.notifier(takingOrderProvider);
    return either([=] { return order->toggleDemoModifier(entry, modifierItemId); },
                  [=] { return order->addModifier(entry, modifierItemId); });
}

QCoro::Task<> addComboItem(ProviderContainer& container, ComboItem choice, std::optional<double> value)
{
    auto order = container.notifier(takingOrderProvider);
    // An empty value is passed on as it is, with no default filled in here.
    return either([=] { return order->addDemoComboItem(choice, value); },
                  [=] { return order->addComboItem(choice, value); });
}

}  // namespace menuedits
