#pragma once

// The table-side role's routes as its pages and widgets reach them: the arguments records of the
// pages that take arguments and the route objects that carry them. Records a page cannot do
// without are marked "must be given": their routes are opened only with a route object. The
// route table itself is in route_config.

#include <functional>
#include <memory>
#include <optional>

#include <QList>
#include <QString>

#include "models/general/floor_section/floor_section.h"
#include "models/general/menu/menu_item.h"
#include "models/general/menu/modifier_group.h"
#include "models/general/menu/variant_group.h"
#include "models/temporary/menu_menu_item_price.h"
#include "ui/shell/router.h"

class QLineEdit;

struct TabletOrderViewOrderRouteArgs final : RouteArgs {
    std::optional<QString> key;
    std::optional<QString> cartStatus;  // "cart" or "order"
    QString toString() const override;
};
struct TabletOrderSignatureRouteArgs final : RouteArgs {
    std::optional<QString> key;
    std::optional<double> tips;
    QString toString() const override;
};
// Must be given; the route has no path.
struct TablesThumbnailRouteArgs final : RouteArgs {
    std::optional<QString> key;
    std::shared_ptr<const FloorSectionTable> currentTable;
    std::function<void(const FloorSectionTable&)> onSelect;
    std::function<void()> onClose;
    QString toString() const override;
};
struct TabletOrderOrderCompleteRouteArgs final : RouteArgs {
    std::optional<QString> key;
    std::optional<QString> title;  // "sent" or "print"
    std::optional<QString> destination;
    QString toString() const override;
};
// Must be given.
struct TabletOrderMembershipRouteArgs final : RouteArgs {
    std::optional<QString> key;
    QString orderType;
    QString toString() const override;
};
// Must be given.
struct TabletOrderOptionsRouteArgs final : RouteArgs {
    std::optional<QString> key;
    MenuItem item;
    int menuId = 0;
    VariantGroupPtr variantGroup;
    std::optional<QList<MenuMenuItemPricePtr>> priceList;
    bool isEdit = false;  // only the edit route object edits
    QString toString() const override;
};
// Must be given; the route has no path. The own options of a combo choice the options flow just
// added to its line.
struct OptionsPageComboOptionsRouteArgs final : RouteArgs {
    std::optional<QString> key;
    MenuItem menuItem;
    VariantGroupPtr variantGroup;
    QList<MenuMenuItemPricePtr> priceList;
    QList<ModifierGroup> modificationGroups;
    QString toString() const override;
};
struct EMenuV1TabletOrderMembershipRouteArgs final : RouteArgs {
    std::optional<QString> key;
    std::optional<int> numOfGuestInput;
    QString toString() const override;
};
// Must be given. `callback` runs with the entry when the enter key is pressed; no `title` gives
// the page's own title.
struct PasscodeRouteArgs final : RouteArgs {
    std::optional<QString> key;
    std::function<void(QLineEdit*)> callback;
    std::optional<QString> title;
    QString toString() const override;
};

// Route objects for the pages with arguments.
RouteRequest TabletOrderViewOrderRoute(std::optional<QString> cartStatus);
RouteRequest TabletOrderSignatureRoute(std::optional<double> tips);
RouteRequest TablesThumbnailRoute(std::shared_ptr<const FloorSectionTable> currentTable,
                                  std::function<void(const FloorSectionTable&)> onSelect,
                                  std::function<void()> onClose);
RouteRequest TabletOrderOrderCompleteRoute(std::optional<QString> title, std::optional<QString> destination);
RouteRequest TabletOrderMembershipRoute(QString orderType);
RouteRequest TabletOrderOptionsRoute(MenuItem item, int menuId, VariantGroupPtr variantGroup = {},
                                     std::optional<QList<MenuMenuItemPricePtr>> priceList = std::nullopt);
// The options flow over an order line being edited (the selected line).
RouteRequest TabletOrderOptionsEditRoute(MenuItem item, VariantGroupPtr variantGroup,
                                         std::optional<QList<MenuMenuItemPricePtr>> priceList);
RouteRequest OptionsPageComboOptionsRoute(MenuItem menuItem, VariantGroupPtr variantGroup,
                                          QList<MenuMenuItemPricePtr> priceList,
                                          QList<ModifierGroup> modificationGroups);
RouteRequest EMenuV1TabletOrderMembershipRoute(std::optional<int> numOfGuestInput);
RouteRequest PasscodeRoute(std::function<void(QLineEdit*)> callback, std::optional<QString> title = std::nullopt);
