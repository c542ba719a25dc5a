#pragma once

// The kiosk's routes as its pages and widgets reach them: the arguments records of the pages
// that take arguments and the route objects that carry them. Records a page cannot do without
// are marked "must be given": their routes are opened only with a route object. The route table
// itself is in route_config.

#include <optional>

#include <QString>

#include "models/general/menu/combo_section.h"
#include "models/general/order/order.h"
#include "ui/shell/router.h"

struct KioskCreditCardRouteArgs final : RouteArgs {
    std::optional<QString> key;
    std::optional<double> selectedTip;
    QString toString() const override;
};
// Must be given.
struct KioskSignatureRouteArgs final : RouteArgs {
    std::optional<QString> key;
    double tipAmount = 0;
    QString toString() const override;
};
// Must be given.
struct ComboItemOptionsRouteArgs final : RouteArgs {
    std::optional<QString> key;
    ComboItem comboItem;
    QString toString() const override;
};
struct KioskModificationsRouteArgs final : RouteArgs {
    std::optional<QString> key;
    std::optional<bool> isEditing;  // true when a line of the cart is edited, false for a new item
    QString toString() const override;
};
struct KioskTipInputRouteArgs final : RouteArgs {
    std::optional<QString> key;
    std::optional<QString> type;  // "creditCard" or "qrcode"
    QString toString() const override;
};
// Must be given.
struct KioskReceiptOptionsRouteArgs final : RouteArgs {
    std::optional<QString> key;
    Order order;
    QString type;
    QString toString() const override;
};
// Must be given.
struct KioskMembershipRouteArgs final : RouteArgs {
    std::optional<QString> key;
    QString orderType;
    QString toString() const override;
};

// Route objects for the pages with arguments.
RouteRequest KioskCreditCardRoute(std::optional<double> selectedTip);
RouteRequest KioskSignatureRoute(double tipAmount);
RouteRequest ComboItemOptionsRoute(ComboItem comboItem);
RouteRequest KioskModificationsRoute(std::optional<bool> isEditing);
RouteRequest KioskTipInputRoute(std::optional<QString> type);
RouteRequest KioskReceiptOptionsRoute(Order order, QString type);
RouteRequest KioskMembershipRoute(QString orderType);
