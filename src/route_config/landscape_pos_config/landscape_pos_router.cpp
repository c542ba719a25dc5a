/*
 * Builds the table of pages the counter window can open, tying each path to a route name, a
 * function that creates the page, its guards and its flags. Entering the home page first runs a
 * guard that may sign the staff member out and asks for the last sync time. Whether home or
 * sign-in opens first depends on the branch held in local storage. Building the table also sets
 * the function that opens the time clock, so that hook is in place once the routes exist.
 */
#include "route_config/landscape_pos_config/landscape_pos_router.h"

#include "local_storage/local_storage.h"
#include "models/general/branch/branch.h"
#include "platform/run_for.h"
#include "providers/config_sync.h"
#include "providers/pos_terminal_settings.h"
#include "services/orvo/staff_service.h"
#include "ui/general/landscape_pos/pages/card_order_certificate_page/card_order_certificate_page.h"
#include "ui/general/landscape_pos/pages/card_order_gift_card_page/card_order_gift_card_page.h"
#include "ui/general/landscape_pos/pages/card_order_house_account_page/card_order_house_account_page.h"
#include "ui/general/landscape_pos/pages/card_order_hub_page/card_order_hub_page.h"
#include "ui/general/landscape_pos/pages/card_order_membership_page/card_order_membership_page.h"
#include "ui/general/landscape_pos/pages/card_order_payment_page/card_order_payment_page.h"
#include "ui/general/landscape_pos/pages/cc_transaction_page/cc_transaction_page.h"
#include "ui/general/landscape_pos/pages/clockIO_page/clock_io_page.h"
#include "ui/general/landscape_pos/pages/closeout_page/closeout_page.h"
#include "ui/general/landscape_pos/pages/customer_facing_page/customer_facing_page.h"
#include "ui/general/landscape_pos/pages/customer_info_page/customer_info_page.h"
#include "ui/general/landscape_pos/pages/customer_page/customer_page.h"
#include "ui/general/landscape_pos/pages/device_page/device_page.h"
#include "ui/general/landscape_pos/pages/dine_in_page/dine_in_page.h"
#include "ui/general/landscape_pos/pages/dispatch_page/dispatch_page.h"
#include "ui/general/landscape_pos/pages/help_page/help_page.h"
#include "ui/general/landscape_pos/pages/main_page/main_page.h"
#include "ui/general/landscape_pos/pages/online_order_page/online_order_page.h"
#include "ui/general/landscape_pos/pages/order_history_page/order_history_page.h"
#include "ui/general/landscape_pos/pages/orders_overview_page/orders_overview_page.h"
#include "ui/general/landscape_pos/pages/payment_page/payment_page.h"
#include "ui/general/landscape_pos/pages/payout_page/payout_page.h"
#include "ui/general/landscape_pos/pages/reservation_page/reservation_page.h"
#include "ui/general/landscape_pos/pages/split_check_page/split_check_page.h"
#include "ui/general/landscape_pos/pages/summary_page/summary_page.h"
#include "ui/general/landscape_pos/pages/taking_order_page/taking_order_page.h"
#include "ui/general/landscape_pos/pages/terminal_page/terminal_page.h"
#include "ui/general/landscape_pos/pages/tip_pool_page/tip_pool_page.h"
#include "ui/general/landscape_pos/widgets/time_clock_dialog.h"
#include "ui/shared_pages/login_page.h"
#include "ui/shared_pages/start_up_page.h"
#include "ui/shell/route_args.h"

// Returns true on each path, so it never blocks the way to the home page; it is used for the work
// it starts.
bool MainPageGuard::onNavigation(ProviderContainer& container, const RouteInfo&)
{
    // This check comes before the settings are read, so without a branch neither of the tasks
    // below is started.
    if (LocalStorage::branchId().isEmpty()) return true;  // nothing before a branch is chosen
    // Read anew on each run, so a changed setting counts from the next time the guard runs.
    const PosTerminalSetting setting = container.read(posTerminalSettingsProvider);
    // Returning to home ends the staff member's session when the terminal is set up so. The task
    // is handed to runFor with the container and not awaited, so navigation does not wait for the
    // sign-out to finish.
    if (setting.generalSetting.home.autoLogout)
        runFor(&container, container.notifier(staffServiceProvider)->setStaff(std::nullopt));
    // Runs whether or not the sign-out above did, and is likewise not awaited.
    runFor(&container, container.notifier(lastSyncTimeProvider)->getLastSyncTime());
    return true;
}

using route_args::page;

// Pages that need nothing but their context use the plain page helper. Those that take arguments
// use pageWith or a lambda that unpacks them, and the lambda decides what happens when arguments
// are absent.
std::vector<RouteEntry> LandscapePosRouter::routes(ProviderContainer& container)
{
    // The home route's guard keeps this pointer after the method has returned, so the container
    // must outlive the returned entries.
    ProviderContainer* c = &container;
    // A device with no branch yet opens at the sign-in page: the home page would only build itself
    // to send it there. The last route marked initial is the one opened.
    const auto branch = LocalStorage::branch();
    // A stored branch without an id counts as no branch. In that case both "/" and "/login" are
    // marked initial and the later one wins, so "/login" must stay after "/" in the list. With an
    // id, only "/" is marked.
    const bool signInFirst = !branch || !branch->id;
    // Assigns through the reference the function returns, which lets other code open the time
    // clock without depending on ClockIOPage. Each call of this method sets it again.
    timeClockDialog() = [](PageContext context, Staff staff) { return ClockIOPage::show(context, std::move(staff)); };
    return {
        {"/",
         "MainRoute",
         page<MainPage>(),
         {[c](const RouteInfo& r) { return MainPageGuard::onNavigation(*c, r); }},
         true},
        {"/login", "LoginRoute", page<LoginPage>(), {}, signInFirst},
        {"/taking-order", "TakingOrderRoute", page<TakingOrderPage>(), {}, false},
        {"/payment", "PaymentRoute", page<PaymentPage>(), {}, false, true},
        {"/split-check", "SplitCheckRoute2", page<SplitCheckPage2>(), {}, false},
        {"/start-up", "StartUpRoute", page<StartUpPage>(), {}, false},
        {"/dine-in",
         "DineInRoute",
         [](const RouteInfo& r, const PageContext& context) -> Page* {
             // The floor type is mandatory, so navigation to this path has to pass
             // DineInRouteArgs.
             return new DineInPage(context, requireArgs<DineInRouteArgs>(r).floorType);
         },
         {},
         false},
        {"/terminal", "TerminalRoute", page<TerminalPage>(), {}, false},
        {"/help", "HelpRoute", page<HelpPage>(), {}, false},
        {"/help-center", "HelpCenterRoute", page<HelpCenterPage>(), {}, false},
        {"/device", "DeviceRoute", page<DevicePage>(), {}, false},
        {"/backOffice", "BackOfficeRoute", page<BackOfficePage>(), {}, false},
        {"/closeout", "CloseoutRoute", page<CloseoutPage>(), {}, false},
        {"/summary", "SummaryRoute", page<SummaryPage>(), {}, false},
        {"/payout", "PayoutRoute", page<PayoutPage>(), {}, false},
        {"/customer",
         "CustomerRoute",
         [](const RouteInfo& r, const PageContext& context) -> Page* {
             // Arguments are optional here: the pointer is null when there are none, and the page
             // then gets no phone number, just as when the arguments leave it unset.
             const auto* args = r.argsAs<CustomerRouteArgs>();
             return new CustomerPage(context, args ? args->customerPhoneNumber : std::nullopt);
         },
         {},
         false},
        {"/card-order-hub", "CardOrderHubRoute", page<CardOrderHubPage>(), {}, false},
        {"/card-order-gift-card", "CardOrderGiftCardRoute", page<CardOrderGiftCardPage>(), {}, false},
        {"/card-order-membership",
         "CardOrderMembershipRoute",
         [](const RouteInfo& r, const PageContext& context) -> Page* {
             // Can be opened with or without a customer; without arguments the page gets an empty
             // customer id, so the null check must stay before the access.
             const auto* args = r.argsAs<CardOrderMembershipRouteArgs>();
             return new CardOrderMembershipPage(context, args ? args->customerId : std::nullopt);
         },
         {},
         false},
        {"/card-order-certificate", "CardOrderCertificateRoute", page<CardOrderCertificatePage>(), {}, false},
        {"/card-order-house-account", "CardOrderHouseAccountRoute", page<CardOrderHouseAccountPage>(), {}, false},
        {"/card-order-payment",
         "CardPaymentRoute",
         route_args::pageWith<CardPaymentPage, CardPaymentRouteArgs>(),
         {},
         false},
        {"/cc-transaction", "CcTransactionRoute", page<CcTransactionPage>(), {}, false},
        {"/tip-pool", "TipPoolRoute", page<TipPoolPage>(), {}, false},
        {"/customer-info",
         "CustomerInfoRoute",
         [](const RouteInfo& r, const PageContext& context) -> Page* {
             // Without arguments the page is given no default order type and has to cope with that
             // itself.
             const auto* args = r.argsAs<CustomerInfoRouteArgs>();
             return new CustomerInfoPage(context, args ? args->defaultOrderType : std::nullopt);
         },
         {},
         false},
        {"/online-order",
         "OnlineOrderRoute",
         [](const RouteInfo& r, const PageContext& context) -> Page* {
             // Here the whole argument object falls back to a default one, so the page gets a full
             // set of arguments and needs no null check.
             return new OnlineOrderPage(context, argsOrDefault<OnlineOrderRouteArgs>(r));
         },
         {},
         false},
        {"/dispatch", "DispatchRoute", page<DispatchPage>(), {}, false},
        {"/orders-overview", "OrdersOverviewRoute", page<OrdersOverviewPage>(), {}, false},
        {"/customer-order-history",
         "OrderHistoryRoute",
         [](const RouteInfo& r, const PageContext& context) -> Page* {
             // An order history belongs to one customer, so unlike "/customer" this path demands
             // its arguments.
             return new OrderHistoryPage(context, requireArgs<OrderHistoryRouteArgs>(r).customer);
         },
         {},
         false},
        {"/customer-facing",
         "CustomerFacingRoute",
         route_args::pageWith<CustomerFacingPage, CustomerFacingRouteArgs>(),
         {},
         false},
        {"/reservation", "ReservationRoute", page<ReservationPage>(), {}, false},
    };
}
