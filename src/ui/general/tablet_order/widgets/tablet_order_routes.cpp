/*
 * Turns typed arguments into route requests for the table-side pages and gives each arguments
 * record a printable form. A route function fills a record, or names the one field to set, and
 * pairs it with the route's name. That name is a plain string, so it has to match the route table
 * exactly. The toString methods list the record's fields through the shared text overloads.
 */
#include "ui/general/tablet_order/widgets/tablet_order_routes.h"

#include "ui/shell/route_args.h"

using route_args::record;
using route_args::requestWith;
using route_args::text;

// The record and field names here and in the methods below are written by hand, so a field that is
// added or renamed in the struct must be changed here as well.
QString TabletOrderViewOrderRouteArgs::toString() const
{
    return record("TabletOrderViewOrderRouteArgs", {{"key", text(key)}, {"cartStatus", text(cartStatus)}});
}
QString TabletOrderSignatureRouteArgs::toString() const
{
    return record("TabletOrderSignatureRouteArgs", {{"key", text(key)}, {"tips", text(tips)}});
}
// The table and the two callbacks go through text like the plain values, so a new field type needs
// a matching overload there.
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
// Prints isEdit too, which is what tells an edit request from a first choice, since both share
// this record and one route name.
QString TabletOrderOptionsRouteArgs::toString() const
{
    return record("TabletOrderOptionsRouteArgs", {{"key", text(key)},
                                                  {"item", text(item)},
                                                  {"menuId", text(menuId)},
                                                  {"variantGroup", text(variantGroup)},
                                                  {"priceList", text(priceList)},
                                                  {"isEdit", text(isEdit)}});
}
QString OptionsPageComboOptionsRouteArgs::toString() const
{
    return record("OptionsPageComboOptionsRouteArgs", {{"key", text(key)},
                                                       {"menuItem", text(menuItem)},
                                                       {"variantGroup", text(variantGroup)},
                                                       {"priceList", text(priceList)},
                                                       {"modificationGroups", text(modificationGroups)}});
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

// With a single argument, requestWith takes a pointer to the member to fill, so no local record is
// needed. An absent cartStatus is passed on as absent, not as an empty string.
RouteRequest TabletOrderViewOrderRoute(std::optional<QString> cartStatus)
{
    return requestWith(QStringLiteral("TabletOrderViewOrderRoute"), &TabletOrderViewOrderRouteArgs::cartStatus,
                       std::move(cartStatus));
}
RouteRequest TabletOrderSignatureRoute(std::optional<double> tips)
{
    return requestWith(QStringLiteral("TabletOrderSignatureRoute"), &TabletOrderSignatureRouteArgs::tips, tips);
}
// The table is shared with the caller through a const pointer rather than copied, and may be null
// when no table is current. The callbacks are stored in the request, so whatever they capture must
// still be alive when the page calls them.
RouteRequest TablesThumbnailRoute(std::shared_ptr<const FloorSectionTable> currentTable,
                                  std::function<void(const FloorSectionTable&)> onSelect, std::function<void()> onClose)
{
    TablesThumbnailRouteArgs args;
    args.currentTable = std::move(currentTable);
    args.onSelect = std::move(onSelect);
    args.onClose = std::move(onClose);
    return route_args::request(QStringLiteral("TablesThumbnailRoute"), std::move(args));
}
// Both values are optional and independent. Two fields are set, so the record is filled by hand;
// key is left unset, as in the other functions that do so.
RouteRequest TabletOrderOrderCompleteRoute(std::optional<QString> title, std::optional<QString> destination)
{
    TabletOrderOrderCompleteRouteArgs args;
    args.title = std::move(title);
    args.destination = std::move(destination);
    return route_args::request(QStringLiteral("TabletOrderOrderCompleteRoute"), std::move(args));
}
// orderType is a plain string, so unlike the optional arguments it cannot say "not given"; an
// empty string arrives as an empty value.
RouteRequest TabletOrderMembershipRoute(QString orderType)
{
    return requestWith(QStringLiteral("TabletOrderMembershipRoute"), &TabletOrderMembershipRouteArgs::orderType,
                       std::move(orderType));
}
// isEdit keeps its default of false. For example, a call with only an item and menuId 7 carries 7,
// a null variant group and no price list. An absent price list stays distinct from one that is
// given but empty.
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
// Opens the same route as TabletOrderOptionsRoute, told apart only by isEdit. It takes no menu id,
// so menuId stays 0 and must not be read as a real menu when isEdit is true.
RouteRequest TabletOrderOptionsEditRoute(MenuItem item, VariantGroupPtr variantGroup,
                                         std::optional<QList<MenuMenuItemPricePtr>> priceList)
{
    TabletOrderOptionsRouteArgs args;
    args.item = std::move(item);
    args.variantGroup = std::move(variantGroup);
    args.priceList = std::move(priceList);
    args.isEdit = true;
    return route_args::request(QStringLiteral("TabletOrderOptionsRoute"), std::move(args));
}
// The price list is a plain list here, so "none given" and "empty" look the same to the page,
// unlike in TabletOrderOptionsRoute.
RouteRequest OptionsPageComboOptionsRoute(MenuItem menuItem, VariantGroupPtr variantGroup,
                                          QList<MenuMenuItemPricePtr> priceList,
                                          QList<ModifierGroup> modificationGroups)
{
    OptionsPageComboOptionsRouteArgs args;
    args.menuItem = std::move(menuItem);
    args.variantGroup = std::move(variantGroup);
    args.priceList = std::move(priceList);
    args.modificationGroups = std::move(modificationGroups);
    return route_args::request(QStringLiteral("OptionsPageComboOptionsRoute"), std::move(args));
}
RouteRequest EMenuV1TabletOrderMembershipRoute(std::optional<int> numOfGuestInput)
{
    return requestWith(QStringLiteral("EMenuV1TabletOrderMembershipRoute"),
                       &EMenuV1TabletOrderMembershipRouteArgs::numOfGuestInput, numOfGuestInput);
}
// The callback receives the line edit itself, not its text, so it can read the entry and also
// clear it, as approverOfPin does.
RouteRequest PasscodeRoute(std::function<void(QLineEdit*)> callback, std::optional<QString> title)
{
    PasscodeRouteArgs args;
    args.callback = std::move(callback);
    args.title = std::move(title);
    return route_args::request(QStringLiteral("PasscodeRoute"), std::move(args));
}
