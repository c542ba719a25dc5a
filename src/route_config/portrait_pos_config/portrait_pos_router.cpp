/*
 * Builds the handheld's table of paths, route names and page factories. Entries made with page
 * need only the context, and those made with pageWith also name the arguments record their page
 * takes. The special request page has a factory of its own because it must also open without a
 * record.
 */
#include "route_config/portrait_pos_config/portrait_pos_router.h"

#include "ui/general/portrait_pos/pages/guest_num_input_page/guest_num_input_page.h"
#include "ui/general/portrait_pos/pages/home_page/portrait_pos_home_page.h"
#include "ui/general/portrait_pos/pages/main_page/portrait_pos_main_page.h"
#include "ui/general/portrait_pos/pages/payment_page/portrait_pos_payment_page.h"
#include "ui/general/portrait_pos/pages/pin_page/portrait_pos_pin_page.h"
#include "ui/general/portrait_pos/pages/setting_page/portrait_pos_setting_page.h"
#include "ui/general/portrait_pos/pages/special_request_page/portrait_pos_special_request_page.h"
#include "ui/general/portrait_pos/pages/split_check_page/portrait_pos_split_check_page.h"
#include "ui/general/portrait_pos/pages/taking_order_page/portrait_pos_taking_order_page.h"
#include "ui/shared_pages/login_page.h"
#include "ui/shared_pages/start_up_page.h"
#include "ui/shell/route_args.h"

using route_args::page;
using route_args::pageWith;

// The container is not consulted, so the table is the same whatever the state of the app.
std::vector<RouteEntry> PortraitPosRouter::routes(ProviderContainer&)
{
    // The line sheet opens it by path: its arguments are optional.
    PageFactory specialRequest = [](const RouteInfo& route, const PageContext& context) -> Page* {
        // The page gets the whole record, not single fields; opened by path alone, it gets a
        // default one.
        return new PortraitPosSpecialRequestPage(context, argsOrDefault<PortraitPosSpecialRequestRouteArgs>(route));
    };
    // "/payment" is the only entry that sets the sixth value; the others leave it at the default
    // of RouteEntry. The fifth is true for "/" alone.
    return {
        {"/", "PortraitPosMainRoute", page<PortraitPosMainPage>(), {}, true},
        {"/home", "PortraitPosHomeRoute", page<PortraitPosHomePage>(), {}, false},
        {"/login", "LoginRoute", page<LoginPage>(), {}, false},
        {"/start-up", "StartUpRoute", page<StartUpPage>(), {}, false},
        {"/password", "PortraitPosPinRoute", pageWith<PortraitPosPinPage, PortraitPosPinRouteArgs>(), {}, false},
        {"/guest-num-input", "GuestNumInputRoute", pageWith<GuestNumInputPage, GuestNumInputRouteArgs>(), {}, false},
        {"/taking-order",
         "PortraitPosTakingOrderRoute",
         pageWith<PortraitPosTakingOrderPage, PortraitPosTakingOrderRouteArgs>(),
         {},
         false},
        {"/payment", "PortraitPosPaymentRoute", page<PortraitPosPaymentPage>(), {}, false, true},
        {"/special-request", "PortraitPosSpecialRequestRoute", specialRequest, {}, false},
        {"/split-check", "PortraitPosSplitCheckRoute", page<PortraitPosSplitCheckPage>(), {}, false},
        {"/setting", "PortraitPosSettingRoute", page<PortraitPosSettingPage>(), {}, false},
    };
}
