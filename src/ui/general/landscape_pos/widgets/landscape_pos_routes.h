#pragma once

// The counter POS role's routes as its pages and widgets reach them: the arguments records of the
// pages that take arguments and the route objects that carry them. The route table itself is in
// route_config.

#include <nlohmann/json.hpp>

#include <optional>
#include <vector>

#include <QString>

#include "models/general/customer/customer.h"
#include "models/general/order/card_order.h"
#include "ui/shell/router.h"

struct DineInRouteArgs final : RouteArgs {
    QString floorType;  // "dinein" for the dining room, "bar" for the bar
    std::optional<QString> key;
    QString toString() const override;
};
struct DeviceRouteArgs final : RouteArgs {
    std::optional<QString> key;
    QString toString() const override;
};
struct CustomerRouteArgs final : RouteArgs {
    std::optional<QString> key;
    std::optional<QString> customerPhoneNumber;
    QString toString() const override;
};
struct CardOrderMembershipRouteArgs final : RouteArgs {
    std::optional<QString> key;
    std::optional<QString> customerId;
    QString toString() const override;
};
struct CardPaymentRouteArgs final : RouteArgs {
    CardOrder order;
    std::optional<QString> key;
    QString toString() const override;
};
struct CustomerInfoRouteArgs final : RouteArgs {
    std::optional<QString> key;
    std::optional<QString> defaultOrderType;
    QString toString() const override;
};
struct OnlineOrderRouteArgs final : RouteArgs {
    std::optional<QString> key;
    std::optional<QString> orderId;
    QString toString() const override;
};
struct OrderHistoryRouteArgs final : RouteArgs {
    std::optional<QString> key;
    Customer customer;
    QString toString() const override;
};
struct CustomerFacingRouteArgs final : RouteArgs {
    std::optional<QString> key;
    double paymentAmount = 0;
    QString toString() const override;
};

// Route objects for the pages with arguments.
RouteRequest DineInRoute(QString floorType);
RouteRequest CardPaymentRoute(CardOrder order);
RouteRequest OrderHistoryRoute(Customer customer);
RouteRequest CustomerFacingRoute(double paymentAmount);
RouteRequest CustomerInfoRoute(std::optional<QString> defaultOrderType);
RouteRequest OnlineOrderRoute(std::optional<QString> orderId);
RouteRequest CustomerRoute(std::optional<QString> customerPhoneNumber);
RouteRequest CardOrderMembershipRoute(std::optional<QString> customerId);
