/*
 * Chooses the next step for a guest who is ready to pay, from the store's self-order settings and
 * the kiosk's own card setting. The payment choice and the tip page are simply pushed; the
 * remaining cases settle the order as cash first and push the completion page only on success.
 */
#include "ui/general/portrait_kiosk/widgets/kiosk_checkout_routing.h"

#include <nlohmann/json.hpp>

#include <QPointer>

#include "local_storage/local_storage.h"
#include "models/orvo/data/data.h"
#include "services/kiosk/kiosk_checkout.h"
#include "services/orvo/payment_service.h"
#include "services/orvo/store_snapshot_provider.h"
#include "ui/general/portrait_kiosk/widgets/kiosk_look.h"
#include "ui/general/portrait_kiosk/widgets/portrait_kiosk_routes.h"
#include "ui/shell/router.h"

namespace kioskcheckoutui {

QCoro::Task<> routeToPayment(PageContext context, Order order)
{
    const auto data = storeDataOf(*context.container);
    // Without store data or self-order settings a default object stands in, and flags that are not
    // set read as false.
    const SelfOrderSetting setting = data && data->selfOrderSetting ? *data->selfOrderSetting : SelfOrderSetting{};
    using kioskcheckout::Next;
    switch (
        kioskcheckout::paymentRoute(setting.acceptCashPmt.value_or(false), LocalStorage::acceptCreditCardPayment())) {
        case Next::Payment:
            context.router->push(QStringLiteral("/payment"));
            co_return;
        case Next::Tips:
            context.router->push(KioskTipInputRoute(QStringLiteral("creditCard")));
            co_return;
        case Next::TrackingNumber:
        case Next::Cash:
            break;
    }
    // The router may be destroyed while the settlement is awaited; a QPointer then reads as null,
    // where the plain pointer in the context would dangle.
    const QPointer<Router> router = context.router;
    auto paying = context.container->notifier(paymentServiceProvider)
                      ->kioskMakeCashPayment(setting.directSendKitchen.value_or(false), order.id);
    const bool paid = co_await paying;  // unguarded: not a member; a free function; the router is checked after it
    if (paid && router) router->push(QStringLiteral("/cash-complete"));
}

}  // namespace kioskcheckoutui
