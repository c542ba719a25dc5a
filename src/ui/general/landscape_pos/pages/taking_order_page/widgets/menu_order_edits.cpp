#include "ui/general/landscape_pos/pages/taking_order_page/widgets/menu_order_edits.h"

#include "local_storage/local_storage.h"
#include "providers/taking_order.h"

namespace menuedits {

QCoro::Task<> setVariant(ProviderContainer& container, SelectedOrderItem entry, int variantId)
{
    auto order = container.notifier(takingOrderProvider);
    if (LocalStorage::isDemoMode()) {
        auto editing = order->setDemoVariant(entry, variantId);
        co_await editing;
    } else {
        auto editing = order->setVariant(entry, variantId);
        co_await editing;
    }
}

QCoro::Task<> toggleModifier(ProviderContainer& container, SelectedOrderItem entry, int modifierItemId)
{
    auto order = container.notifier(takingOrderProvider);
    if (LocalStorage::isDemoMode()) {
        auto editing = order->toggleDemoModifier(entry, modifierItemId);
        co_await editing;
    } else {
        auto editing = order->addModifier(entry, modifierItemId);
        co_await editing;
    }
}

QCoro::Task<> addComboItem(ProviderContainer& container, ComboItem choice, std::optional<double> value)
{
    auto order = container.notifier(takingOrderProvider);
    if (LocalStorage::isDemoMode()) {
        auto editing = order->addDemoComboItem(choice, value);
        co_await editing;
    } else {
        auto editing = order->addComboItem(choice, value);
        co_await editing;
    }
}

}  // namespace menuedits
