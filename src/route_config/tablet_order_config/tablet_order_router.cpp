/*
 * Builds the table of pages the table-side tablet can open, and settles who is signed in before
 * the e-menu home appears. Each entry pairs a path and a route name with a builder; plain pages
 * use the page template, the others unpack an arguments record first. Builders that read argsAs
 * accept a missing record and pass nullopt on, while those that read requireArgs cannot build
 * their page without one. The e-menu home is the one entry with a guard. That guard reads its
 * providers from the container given to routes(), so the container has to outlive the table.
 */
#include "route_config/tablet_order_config/tablet_order_router.h"

#include <QDebug>

#include "models/orvo/data/data.h"
#include "models/orvo/store_snapshot.h"
#include "platform/run_for.h"
#include "providers/device_mode_providers.h"
#include "services/orvo/staff_service.h"
#include "services/orvo/store_snapshot_provider.h"
#include "ui/general/tablet_order/pages/combo_options_page/options_page_combo_options.h"
#include "ui/general/tablet_order/pages/credit_card_page/tablet_order_credit_card_page.h"
#include "ui/general/tablet_order/pages/emenu_home_page/emenu_home_page.h"
#include "ui/general/tablet_order/pages/emenu_membership_page/emenu_membership_page.h"
#include "ui/general/tablet_order/pages/emenu_menu_page/emenu_menu_page.h"
#include "ui/general/tablet_order/pages/emenu_setting_page/emenu_v1_setting_page.h"
#include "ui/general/tablet_order/pages/home_page/tablet_order_home_page.h"
#include "ui/general/tablet_order/pages/main_page/tablet_order_main_page.h"
#include "ui/general/tablet_order/pages/membership_page/tablet_order_membership_page.h"
#include "ui/general/tablet_order/pages/menu_page/tablet_order_menu_page.h"
#include "ui/general/tablet_order/pages/options_page/tablet_order_options_page.h"
#include "ui/general/tablet_order/pages/order_complete_page/tablet_order_order_complete_page.h"
#include "ui/general/tablet_order/pages/payment_page/tablet_order_payment_page.h"
#include "ui/general/tablet_order/pages/receipt_email_page/receipt_email_page.h"
#include "ui/general/tablet_order/pages/receipt_page/tablet_order_receipt_page.h"
#include "ui/general/tablet_order/pages/receipt_text_page/receipt_text_page.h"
#include "ui/general/tablet_order/pages/settings_page/tablet_order_settings_page.h"
#include "ui/general/tablet_order/pages/signature_page/tablet_order_signature_page.h"
#include "ui/general/tablet_order/pages/stay_togo_page/tablet_order_stay_togo_page.h"
#include "ui/general/tablet_order/pages/tables_thumbnail_page/tables_thumbnail_page.h"
#include "ui/general/tablet_order/pages/tanvolo_house_menu_page/tanvolo_house_menu_page.h"
#include "ui/general/tablet_order/pages/tracking_number_page/tablet_order_tracking_number_page.h"
#include "ui/general/tablet_order/pages/view_order_page/tablet_order_view_order_page.h"
#include "ui/general/tablet_order/widgets/tablet_order_routes.h"
#include "ui/shared_pages/login_page.h"
#include "ui/shared_pages/passcode_page.h"
#include "ui/shared_pages/start_up_page.h"
#include "ui/shell/route_args.h"
#include "utils/bounded_text.h"

using route_args::page;

namespace {
// Compared exactly, including case, with a staff member's nickName, both to see who is signed in
// and to find the member in the store data.
const QString kSelfOrder = QStringLiteral("Self order");
}

// The answer is the same on each path; what matters is the side effect on the staff provider. The
// cases go from cheap to costly: staff ordering leaves the session alone, a self-order member who
// is already signed in needs no second sign-in, and only then is the store's staff list searched.
bool EMV1HomePageGuard::onNavigation(ProviderContainer& container, const RouteInfo&)
{
    // The provider reads and the sign-in all sit inside the try, so a standard exception from them
    // ends in the log and the e-menu home still opens.
    try {
        // In staff ordering the signed-in staff member stays.
        if (container.read(tabletOrderModeProvider).tableSideMode() == TableSideMode::StaffOrder) return true;
        // The provider's state is asynchronous, so the order of the tests below matters: hasData()
        // comes before requireValue(), and the optional is tested before its nickName is read,
        // because nobody may be signed in.
        const AsyncValue<std::optional<Staff>> current = container.read(staffServiceProvider);
        if (current.hasData() && current.requireValue() && current.requireValue()->nickName == kSelfOrder) return true;
        const StoreSnapshotPtr snapshot = container.read(storeSnapshotProvider);
        // Thrown to reach the catch below: without store data the current staff member stays as
        // is, since an empty search would wrongly sign them out.
        if (!snapshot || !snapshot->data()) throw CacheNotReady("no store configuration is loaded yet");
        // Stays empty when no nickname matches, and that empty value is then passed to setStaff in
        // place of whoever was signed in.
        std::optional<Staff> selfOrder;
        for (const Staff& staff : snapshot->data()->staffs)
            if (staff.nickName == kSelfOrder) {
                selfOrder = staff;
                // The first match wins if two staff members share the nickname.
                break;
            }
        // This function returns a plain bool and cannot co_await, so the sign-in is handed to
        // runFor together with the container.
        runFor(&container, container.notifier(staffServiceProvider)->setStaff(std::move(selfOrder)));
    } catch (const std::exception& e) {
        // The staff member is not restored or cleared here; the page opens with whatever the
        // provider holds at this point.
        qDebug().noquote() << "EMV1HomePageGuard:" << exceptionText(e);
    }
    return true;
}

// Each entry lists path, route name, builder, guards and a flag that is true for "/" alone. Two
// entries have an empty path, so a path is not a unique key for this table, while the route names
// all differ.
std::vector<RouteEntry> TabletOrderRouter::routes(ProviderContainer& container)
{
    // The guard lambda is stored in the returned table and runs after this function has ended, so
    // it holds a pointer to the container rather than anything local.
    ProviderContainer* c = &container;
    // Binds the container so that the two-argument guard fits the entry's guard list, which passes
    // only the route.
    auto emenuGuard = [c](const RouteInfo& r) { return EMV1HomePageGuard::onNavigation(*c, r); };
    return {
        {"/", "TabletOrderMainRoute", page<TabletOrderMainPage>(), {}, true},
        {"/home", "TabletOrderHomeRoute", page<TabletOrderHomePage>(), {}, false},
        {"/login", "LoginRoute", page<LoginPage>(), {}, false},
        {"/start-up", "StartUpRoute", page<StartUpPage>(), {}, false},
        {"/menu", "TabletOrderMenuRoute", page<TabletOrderMenuPage>(), {}, false},
        {"/view-order",
         "TabletOrderViewOrderRoute",
         [](const RouteInfo& route, const PageContext& context) -> Page* {
             // A missing record and a record without a cart status both reach the page as nullopt,
             // so the page cannot tell them apart.
             const auto* args = route.argsAs<TabletOrderViewOrderRouteArgs>();
             return new TabletOrderViewOrderPage(context, args ? args->cartStatus : std::nullopt);
         },
         {},
         false},
        {"/payment", "TabletOrderPaymentRoute", page<TabletOrderPaymentPage>(), {}, false},
        {"/cc-payment", "TabletOrderCreditCardRoute", page<TabletOrderCreditCardPage>(), {}, false},
        {"/signature",
         "TabletOrderSignatureRoute",
         [](const RouteInfo& route, const PageContext& context) -> Page* {
             // The tips are optional twice over: the page can be opened without a record, and a
             // record can come without tips.
             const auto* args = route.argsAs<TabletOrderSignatureRouteArgs>();
             return new TabletOrderSignaturePage(context, args ? args->tips : std::nullopt);
         },
         {},
         false},
        {"",
         "TablesThumbnailRoute",
         [](const RouteInfo& route, const PageContext& context) -> Page* {
             // With no path of its own, this page depends on its record: the current table and the
             // two callbacks have no fallback here.
             const auto& args = requireArgs<TablesThumbnailRouteArgs>(route);
             return new TablesThumbnailPage(context, {args.currentTable, args.onSelect, args.onClose});
         },
         {},
         false},
        {"/receipt", "TabletOrderReceiptRoute", page<TabletOrderReceiptPage>(), {}, false},
        {"/receipt-email", "ReceiptEmailRoute", page<ReceiptEmailPage>(), {}, false},
        {"/receipt-text", "ReceiptTextRoute", page<ReceiptTextPage>(), {}, false},
        {"/stay-togo", "TabletOrderStayTogoRoute", page<TabletOrderStayTogoPage>(), {}, false},
        {"/order-complete",
         "TabletOrderOrderCompleteRoute",
         [](const RouteInfo& route, const PageContext& context) -> Page* {
             // Title and destination fall back separately, so a record with only a title still
             // gives the page that title and a nullopt destination.
             const auto* args = route.argsAs<TabletOrderOrderCompleteRouteArgs>();
             return new TabletOrderOrderCompletePage(context, args ? args->title : std::nullopt,
                                                     args ? args->destination : std::nullopt);
         },
         {},
         false},
        {"/membership",
         "TabletOrderMembershipRoute",
         [](const RouteInfo& route, const PageContext& context) -> Page* {
             // The order type has no default, so opening the membership page without its record is
             // an error, unlike the e-menu membership page further down.
             return new TabletOrderMembershipPage(context,
                                                  requireArgs<TabletOrderMembershipRouteArgs>(route).orderType);
         },
         {},
         false},
        {"/setting", "TabletOrderSettingsRoute", page<TabletOrderSettingsPage>(), {}, false},
        {"/tracking-number", "TabletOrderTrackingNumberRoute", page<TabletOrderTrackingNumberPage>(), {}, false},
        {"/options",
         "TabletOrderOptionsRoute",
         [](const RouteInfo& route, const PageContext& context) -> Page* {
             // The setup is filled field by field from the record, and a field left out keeps the
             // value OptionsFlow::Setup starts with.
             const auto& args = requireArgs<TabletOrderOptionsRouteArgs>(route);
             OptionsFlow::Setup setup;
             setup.item = args.item;
             // The menu id goes along only for a new item. A record with menuId "M1" and isEdit
             // false passes "M1" on; the same record with isEdit true leaves the setup's menu id
             // at its default.
             if (!args.isEdit) setup.menuId = args.menuId;
             setup.variantGroup = args.variantGroup;
             setup.priceList = args.priceList;
             setup.isEdit = args.isEdit;
             return new TabletOrderOptionsPage(context, std::move(setup));
         },
         {},
         false},
        {"",
         "OptionsPageComboOptionsRoute",
         [](const RouteInfo& route, const PageContext& context) -> Page* {
             // Combo options take their modifier groups from the record. No menu id and no edit
             // flag are set, so both keep the defaults of the setup.
             const auto& args = requireArgs<OptionsPageComboOptionsRouteArgs>(route);
             OptionsFlow::Setup setup;
             setup.item = args.menuItem;
             setup.variantGroup = args.variantGroup;
             setup.priceList = args.priceList;
             setup.modifierGroups = args.modificationGroups;
             return new OptionsPageComboOptions(context, std::move(setup));
         },
         {},
         false},
        {"/em-v1-home", "EMenuV1TabletOrderHomeRoute", page<EMenuV1TabletOrderHomePage>(), {emenuGuard}, false},
        {"/em-v1-membership",
         "EMenuV1TabletOrderMembershipRoute",
         [](const RouteInfo& route, const PageContext& context) -> Page* {
             // The guest count may be absent, and the page is then built with nullopt instead of
             // failing.
             const auto* args = route.argsAs<EMenuV1TabletOrderMembershipRouteArgs>();
             return new EMenuV1TabletOrderMembershipPage(context, args ? args->numOfGuestInput : std::nullopt);
         },
         {},
         false},
        {"/em-v1-menu", "EMenuV1TabletOrderMenuRoute", page<EMenuV1TabletOrderMenuPage>(), {}, false},
        {"/tanvolo-house-menu", "TanvoloHouseMenuRoute", page<TanvoloHouseMenuPage>(), {}, false},
        {"/em-v1-setting", "EMenuV1SettingRoute", page<EMenuV1SettingPage>(), {}, false},
        // The passcode page joins with the dialogs; until then a stand-in that still needs its record.
        {"/password",
         "PasscodeRoute",
         [](const RouteInfo& route, const PageContext& context) -> Page* {
             // Title and callback both come from the record, so this page cannot be opened by its
             // path alone.
             const auto& args = requireArgs<PasscodeRouteArgs>(route);
             return makePasscodePage(context, args.title, args.callback);
         },
         {},
         false},
    };
}
