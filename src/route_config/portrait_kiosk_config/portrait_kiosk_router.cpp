/*
 * Builds the kiosk's table of paths, route names and page factories. Pages that need only the
 * context use the shared page helper, while the lambdas unpack an arguments record and hand its
 * fields to the page's constructor. A lambda reads its record with requireArgs where the page
 * depends on it, and with argsOrDefault where the route may be opened without one. A page is made
 * when its factory is called, not when the table is built.
 */
#include "route_config/portrait_kiosk_config/portrait_kiosk_router.h"

#include "ui/general/portrait_kiosk/pages/combo_options_page/combo_item_options_page.h"
#include "ui/general/portrait_kiosk/pages/credit_card_page/kiosk_credit_card_page.h"
#include "ui/general/portrait_kiosk/pages/home_page/kiosk_home_page.h"
#include "ui/general/portrait_kiosk/pages/main_page/kiosk_main_page.h"
#include "ui/general/portrait_kiosk/pages/membership_page/kiosk_membership_page.h"
#include "ui/general/portrait_kiosk/pages/menu_page/kiosk_menu_page.h"
#include "ui/general/portrait_kiosk/pages/options_page/kiosk_modifications_page.h"
#include "ui/general/portrait_kiosk/pages/order_complete_page/kiosk_order_complete_page.h"
#include "ui/general/portrait_kiosk/pages/payment_page/kiosk_payment_page.h"
#include "ui/general/portrait_kiosk/pages/qr_code_payment_page/kiosk_qr_code_payment_page.h"
#include "ui/general/portrait_kiosk/pages/receipt_page/kiosk_receipt_page.h"
#include "ui/general/portrait_kiosk/pages/signature_page/kiosk_signature_page.h"
#include "ui/general/portrait_kiosk/pages/stay_togo_page/kiosk_stay_togo_page.h"
#include "ui/general/portrait_kiosk/pages/table_number_page/kiosk_table_number_page.h"
#include "ui/general/portrait_kiosk/pages/tip_input_page/kiosk_tip_input_page.h"
#include "ui/general/portrait_kiosk/pages/view_order_page/kiosk_view_order_page.h"
#include "ui/shared_pages/login_page.h"
#include "ui/shared_pages/start_up_page.h"
#include "ui/shell/route_args.h"

using route_args::page;

std::vector<RouteEntry> PortraitKioskRouter::routes(ProviderContainer&)
{
    // The paths are also keys for the kiosk window: it passes the current one to the idle grouping
    // and to the settling of an abandoned order, and its reset goes to "/". Changing a path here
    // means checking those uses too.
    return {
        {"/", "KioskMainRoute", page<KioskMainPage>(), {}, true},
        {"/home", "KioskHomeRoute", page<KioskHomePage>(), {}, false},
        {"/login", "LoginRoute", page<LoginPage>(), {}, false},
        {"/start-up", "StartUpRoute", page<StartUpPage>(), {}, false},
        {"/menu", "KioskMenuRoute", page<KioskMenuPage>(), {}, false},
        {"/view-order", "KioskViewOrderRoute", page<KioskViewOrderPage>(), {}, false},
        {"/payment", "KioskPaymentRoute", page<KioskPaymentPage>(), {}, false},
        {"/cc-payment",
         "KioskCreditCardRoute",
         [](const RouteInfo& route, const PageContext& context) -> Page* {
             // The tip is handed on as the record holds it; no substitute is chosen here when the
             // route came without arguments.
             return new KioskCreditCardPage(context, argsOrDefault<KioskCreditCardRouteArgs>(route).selectedTip);
         },
         {},
         false},
        {"/signature",
         "KioskSignatureRoute",
         [](const RouteInfo& route, const PageContext& context) -> Page* {
             // The signature page is built for a given tip amount, so whoever opens this route has
             // to send the record, even for a tip of zero.
             return new KioskSignaturePage(context, requireArgs<KioskSignatureRouteArgs>(route).tipAmount);
         },
         {},
         false},
        {"/receipt", "KioskReceiptRoute", page<KioskReceiptPage>(), {}, false},
        {"/stay-togo", "KioskStayTogoRoute", page<KioskStayTogoPage>(), {}, false},
        {"/order-complete", "KioskOrderCompleteRoute", page<KioskOrderCompletePage>(), {}, false},
        {"/qrcodePay", "KioskQRCodePaymentRoute", page<KioskQRCodePaymentPage>(), {}, false},
        {"/cash-complete", "KioskCashOrderCompleteRoute", page<KioskCashOrderCompletePage>(), {}, false},
        {"/combo-options",
         "ComboItemOptionsRoute",
         [](const RouteInfo& route, const PageContext& context) -> Page* {
             // There is no default combo item to fall back on, so this route cannot be opened by
             // its path alone.
             return new ComboItemOptionsPage(context, requireArgs<ComboItemOptionsRouteArgs>(route).comboItem);
         },
         {},
         false},
        {"/options",
         "KioskModificationsRoute",
         [](const RouteInfo& route, const PageContext& context) -> Page* {
             // isEditing is optional, and left unset it becomes false: only a caller that sets it
             // to true opens the page for editing.
             return new KioskModificationsPage(
                 context, argsOrDefault<KioskModificationsRouteArgs>(route).isEditing.value_or(false));
         },
         {},
         false},
        {"/tips",
         "KioskTipInputRoute",
         [](const RouteInfo& route, const PageContext& context) -> Page* {
             // An unset type reaches the page as a null QString, which also counts as empty, so
             // the page cannot tell "not given" from an empty type.
             return new KioskTipInputPage(context,
                                          argsOrDefault<KioskTipInputRouteArgs>(route).type.value_or(QString()));
         },
         {},
         false},
        {"/receipt-options",
         "KioskReceiptOptionsRoute",
         [](const RouteInfo& route, const PageContext& context) -> Page* {
             // Both values come from one record, held by reference only for the length of this
             // call.
             const auto& args = requireArgs<KioskReceiptOptionsRouteArgs>(route);
             return new KioskReceiptOptionsPage(context, args.order, args.type);
         },
         {},
         false},
        {"/membership",
         "KioskMembershipRoute",
         [](const RouteInfo& route, const PageContext& context) -> Page* {
             // The order type has no fallback here, so the caller must know it before opening the
             // membership page.
             return new KioskMembershipPage(context, requireArgs<KioskMembershipRouteArgs>(route).orderType);
         },
         {},
         false},
        {"/tracking-number", "KioskTableNumberRoute", page<KioskTableNumberPage>(), {}, false},
    };
}
