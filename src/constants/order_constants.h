#pragma once

#include <optional>

#include <QString>

#include "constants/order_status.h"

// Order types ("delivery", "pickup", "to go", "bar", "stay", "sale"), statuses and platforms.
namespace OrderConstants {

// 1..6 in the order above; any other text throws std::invalid_argument("Not a valid order type").
int getOrderTypeID(const QString& orderType);
QString translateOrderType(const QString& orderType, bool dineInWording = false);
QString translateOrderStatus(const QString& status);
QString translateOrderStatus(const OrderStatusText& status);
// The status in words as the order server gives it, first letter capitalised ("Paid").
QString shownOrderStatus(const OrderStatusText& status);
QString shownOrderStatus(const std::optional<OrderStatusText>& status);
QString translateOriginStatus(const QString& status);
// Not ours (Korvessa, QR order, catering) and not blank; compared upper-cased.
bool isThirdPartyOnlineOrderPlatform(const std::optional<QString>& platform);
// The platform's glyph in the KorIcons font (case-sensitive; 0xF3F3 for anything else).
char32_t getPlatformIconValue(const QString& platform);

}  // namespace OrderConstants

namespace TableStatusColor {
// "RRGGBB" of a table tile's status, none for any other status.
std::optional<QString> fromValue(const QString& status);
inline std::optional<QString> fromValue(const OrderStatusText& status)
{
    return fromValue(OrderStatusWire::text(status));
}
}  // namespace TableStatusColor

namespace OrderStatusColor {
// The colour text of an order status badge on the handheld's order list ("71C9CA", "#E2E8F0");
// none for any other status.
std::optional<QString> fromValue(const QString& status);
inline std::optional<QString> fromValue(const OrderStatusText& status)
{
    return fromValue(OrderStatusWire::text(status));
}
}  // namespace OrderStatusColor

namespace PartyOrderStatusColor {
// "RRGGBB" of an order card of the handheld's share-table sheet: "sent" and any other status
// green, "check" blue, "paid" grey, "seated" amber.
QString fromValue(const QString& status);
}  // namespace PartyOrderStatusColor
