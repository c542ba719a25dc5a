#include "route_config/tablet_order_config/tablet_order_router.h"

#include <QDebug>

#include "models/orvo/data/data.h"
#include "models/orvo/store_snapshot.h"
#include "platform/run_for.h"
#include "providers/device_mode_providers.h"
#include "ui/shell/route_args.h"
#include "services/orvo/staff_service.h"
#include "services/orvo/store_snapshot_provider.h"
#include "ui/shared_pages/passcode_page.h"
#include "ui/general/tablet_order/pages/tablet_order_main_page.h"
#include "ui/shared_pages/login_page.h"
#include "ui/shared_pages/start_up_page.h"
#include "utils/bounded_text.h"

using route_args::page;
using route_args::pendingWith;
using route_args::record;
using route_args::text;

namespace {
const QString kSelfOrder = QStringLiteral("Self order");
}

QString TabletOrderViewOrderRouteArgs::toString() const
{
    return record("TabletOrderViewOrderRouteArgs", {{"key", text(key)}, {"cartStatus", text(cartStatus)}});
}
QString TabletOrderSignatureRouteArgs::toString() const
{
    return record("TabletOrderSignatureRouteArgs", {{"key", text(key)}, {"tips", text(tips)}});
}
QString TablesThumbnailRouteArgs::toString() const
{
    return record("TablesThumbnailRouteArgs", {{"key", text(key)},
                                               {"currentTable", text(currentTable)},
                                               {"onSelect", text(onSelect)},
                                               {"onClose", text(onClose)}});
}
QString TabletOrderOrderCompleteRouteArgs::toString() const
{
    return record("TabletOrderOrderCompleteRouteArgs",
                  {{"key", text(key)}, {"title", text(title)}, {"destination", text(destination)}});
}
QString TabletOrderMembershipRouteArgs::toString() const
{
    return record("TabletOrderMembershipRouteArgs", {{"key", text(key)}, {"orderType", text(orderType)}});
}
QString TabletOrderOptionsRouteArgs::toString() const
{
    return record("TabletOrderOptionsRouteArgs", {{"key", text(key)},
                                                  {"item", text(item)},
                                                  {"menuId", text(menuId)},
                                                  {"variantGroup", text(variantGroup)},
                                                  {"priceList", text(priceList)},
                                                  {"isEdit", text(isEdit)}});
}
QString EMenuV1TabletOrderMembershipRouteArgs::toString() const
{
    return record("EMenuV1TabletOrderMembershipRouteArgs",
                  {{"key", text(key)}, {"numOfGuestInput", text(numOfGuestInput)}});
}
QString PasscodeRouteArgs::toString() const
{
    return record("PasscodeRouteArgs", {{"key", text(key)}, {"callback", text(callback)}, {"title", text(title)}});
}

RouteRequest TabletOrderViewOrderRoute(std::optional<QString> cartStatus)
{
    TabletOrderViewOrderRouteArgs args;
    args.cartStatus = std::move(cartStatus);
    return route_args::request(QStringLiteral("TabletOrderViewOrderRoute"), std::move(args));
}
RouteRequest TabletOrderSignatureRoute(std::optional<double> tips)
{
    TabletOrderSignatureRouteArgs args;
    args.tips = tips;
    return route_args::request(QStringLiteral("TabletOrderSignatureRoute"), std::move(args));
}
RouteRequest TablesThumbnailRoute(std::shared_ptr<const FloorSectionTable> currentTable,
                                  std::function<void(const FloorSectionTable&)> onSelect, std::function<void()> onClose)
{
    TablesThumbnailRouteArgs args;
    args.currentTable = std::move(currentTable);
    args.onSelect = std::move(onSelect);
    args.onClose = std::move(onClose);
    return route_args::request(QStringLiteral("TablesThumbnailRoute"), std::move(args));
}
RouteRequest TabletOrderOrderCompleteRoute(std::optional<QString> title, std::optional<QString> destination)
{
    TabletOrderOrderCompleteRouteArgs args;
    args.title = std::move(title);
    args.destination = std::move(destination);
    return route_args::request(QStringLiteral("TabletOrderOrderCompleteRoute"), std::move(args));
}
RouteRequest TabletOrderMembershipRoute(QString orderType)
{
    TabletOrderMembershipRouteArgs args;
    args.orderType = std::move(orderType);
    return route_args::request(QStringLiteral("TabletOrderMembershipRoute"), std::move(args));
}
RouteRequest TabletOrderOptionsRoute(MenuItem item, int menuId, VariantGroupPtr variantGroup,
                                     std::optional<QList<MenuMenuItemPricePtr>> priceList)
{
    TabletOrderOptionsRouteArgs args;
    args.item = std::move(item);
    args.menuId = menuId;
    args.variantGroup = std::move(variantGroup);
    args.priceList = std::move(priceList);
    return route_args::request(QStringLiteral("TabletOrderOptionsRoute"), std::move(args));
}
RouteRequest EMenuV1TabletOrderMembershipRoute(std::optional<int> numOfGuestInput)
{
    EMenuV1TabletOrderMembershipRouteArgs args;
    args.numOfGuestInput = numOfGuestInput;
    return route_args::request(QStringLiteral("EMenuV1TabletOrderMembershipRoute"), std::move(args));
}
RouteRequest PasscodeRoute(std::function<void(QLineEdit*)> callback, std::optional<QString> title)
{
    PasscodeRouteArgs args;
    args.callback = std::move(callback);
    args.title = std::move(title);
    return route_args::request(QStringLiteral("PasscodeRoute"), std::move(args));
}

bool EMV1HomePageGuard::onNavigation(ProviderContainer& container, const RouteInfo&)
{
    try {
        // In staff ordering the signed-in staff member stays.
        if (container.read(tabletOrderModeProvider).mode == QLatin1String("staffOrder")) return true;
        const AsyncValue<std::optional<Staff>> current = container.read(staffServiceProvider);
        if (current.hasData() && current.requireValue() && current.requireValue()->nickName == kSelfOrder) return true;
        const StoreSnapshotPtr snapshot = container.read(storeSnapshotProvider);
        if (!snapshot || !snapshot->data()) throw CacheNotReady("no store configuration is loaded yet");
        std::optional<Staff> selfOrder;
        for (const Staff& staff : snapshot->data()->staffs)
            if (staff.nickName == kSelfOrder) {
                selfOrder = staff;
                break;
            }
        runFor(&container, container.notifier(staffServiceProvider)->setStaff(std::move(selfOrder)));
    } catch (const std::exception& e) {
        qDebug().noquote() << "EMV1HomePageGuard:" << exceptionText(e);
    }
    return true;
}

std::vector<RouteEntry> TabletOrderRouter::routes(ProviderContainer& container)
{
    ProviderContainer* c = &container;
    auto pending = pendingPage();
    auto emenuGuard = [c](const RouteInfo& r) { return EMV1HomePageGuard::onNavigation(*c, r); };
    return {
        {"/", "TabletOrderMainRoute", page<TabletOrderMainPage>(), {}, true},
        {"/home", "TabletOrderHomeRoute", pending, {}, false},
        {"/login", "LoginRoute", page<LoginPage>(), {}, false},
        {"/start-up", "StartUpRoute", page<StartUpPage>(), {}, false},
        {"/menu", "TabletOrderMenuRoute", pending, {}, false},
        {"/view-order", "TabletOrderViewOrderRoute", pending, {}, false},
        {"/payment", "TabletOrderPaymentRoute", pending, {}, false},
        {"/cc-payment", "TabletOrderCreditCardRoute", pending, {}, false},
        {"/signature", "TabletOrderSignatureRoute", pending, {}, false},
        {"", "TablesThumbnailRoute", pendingWith<TablesThumbnailRouteArgs>(), {}, false},
        {"/receipt", "TabletOrderReceiptRoute", pending, {}, false},
        {"/receipt-email", "ReceiptEmailRoute", pending, {}, false},
        {"/receipt-text", "ReceiptTextRoute", pending, {}, false},
        {"/stay-togo", "TabletOrderStayTogoRoute", pending, {}, false},
        {"/order-complete", "TabletOrderOrderCompleteRoute", pending, {}, false},
        {"/membership", "TabletOrderMembershipRoute", pendingWith<TabletOrderMembershipRouteArgs>(), {}, false},
        {"/setting", "TabletOrderSettingsRoute", pending, {}, false},
        {"/tracking-number", "TabletOrderTrackingNumberRoute", pending, {}, false},
        {"/options", "TabletOrderOptionsRoute", pendingWith<TabletOrderOptionsRouteArgs>(), {}, false},
        {"/em-v1-home", "EMenuV1TabletOrderHomeRoute", pending, {emenuGuard}, false},
        {"/em-v1-membership", "EMenuV1TabletOrderMembershipRoute", pending, {}, false},
        {"/em-v1-menu", "EMenuV1TabletOrderMenuRoute", pending, {}, false},
        {"/tanvolo-house-menu", "TanvoloHouseMenuRoute", pending, {}, false},
        {"/em-v1-setting", "EMenuV1SettingRoute", pending, {}, false},
        // The passcode page joins with the dialogs; until then a stand-in that still needs its record.
        {"/password", "PasscodeRoute",
         [](const RouteInfo& route, const PageContext& context) -> Page* {
             const auto& args = requireArgs<PasscodeRouteArgs>(route);
             return makePasscodePage(context, args.title, args.callback);
         },
         {}, false},
    };
}
