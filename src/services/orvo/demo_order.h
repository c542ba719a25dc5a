#pragma once

#include <QList>

#include "models/general/menu/menu.h"
#include "models/general/order/order.h"
#include "models/orvo/order_detail/order_detail_req_body.h"
#include "models/orvo/order_detail/update_detail_request.h"
#include "utils/date_time.h"

// Orders computed on this terminal when no order server is configured: one seat, one exclusive
// tax line. The order holders keep their own counters and call these.
namespace demoorder {

constexpr double kTaxRate = 8.875;  // a percentage

// A process-wide identifier for a demo order or line: two never share one.
QString nextId();

// An open, empty "to go" order with its sums (a zero tax line among them).
Order newOrder(qint64 number);
// The new order as the request asks it: its kind, table, guests and customer, and the staff
// member's name when the request names one.
Order opened(Order order, const CreateOrderRequest& request, const DateTime& now);
// A new line of one unit of the row, in the order's type and server's name.
OrderDetail newLine(const MenuMenuItem& row, const Order& order, const DateTime& now);
// The line at quantity q, a unit being the item with its options and combo choices: tax and total
// rounded per unit; subtotal rounded to the cent on request.
OrderDetail withQuantity(const OrderDetail& line, int q, bool roundSubtotal);

// What the order's payments paid, in cents.
qint64 paidCents(const Order& order);
// Balance and change from the total and the payments: paid beyond the total leaves no balance,
// and the excess is the change due.
void settleBalance(Order& order);
// The order with a payment of `cents` plus a tip of `tipCents` by the tender (no terminal, no
// order server), paid once nothing is due. A tip beyond the order's own tips is added to its tips
// and its total.
Order withPayment(const Order& order, const QString& tender, qint64 cents, qint64 tipCents, const DateTime& now);

// The current order with these lines as its one seat and the totals summed from them.
Order recalculated(const Order& current, const QList<OrderDetail>& lines);
// Every "new" line marked sent now, all lines into the one seat; totals untouched.
Order allSent(const Order& current, const DateTime& now);

// The checks an item split makes of the order: one per list of line shares, in order, then one
// more for the units no list takes. A unit on s checks gives each an s-th of it, the odd cents
// on the first; the checks' totals add up to the order's. The first check keeps the order's id
// and its payments; every check carries the group (the order's id and number) and its place.
QList<Order> splitByItem(const Order& order, const QList<QList<SplitItemRequest>>& checks);
// `count` checks, each an even share of every unit of every line.
QList<Order> splitEvenly(const Order& order, int count);

}  // namespace demoorder

// ---- menu panel edits ----
struct ComboItem;
struct ModifierItem;

namespace demoorder {

// The line's totals again from its unit price with its modifiers and combo choices.
OrderDetail repriced(const OrderDetail& line);
// The options with the modifier taken off when present, else added (one of it, at its price).
QList<OrderModifierDetail> toggled(const QList<OrderModifierDetail>& modifiers, const ModifierItem& modifier,
                                   const QString& ownerId);
// One of the choice, priced at the amount (none: the choice's own price).
OrderComboDetail newComboPart(const ComboItem& choice, std::optional<double> amount, const QString& lineId,
                              const DateTime& now);

// Edits of one line by the store's menu; the holder reprices the line after each.
void setVariant(OrderDetail& line, int variantId);
void setPartVariant(OrderDetail& line, const QString& partId, int variantId);
void toggleModifier(OrderDetail& line, int modifierItemId);
void togglePartModifier(OrderDetail& line, const QString& partId, int modifierItemId);
// The line's own modifier at that quantity; none at 0.
void setModifierQuantity(OrderDetail& line, int modifierItemId, int quantity);
void removePart(OrderDetail& line, const QString& partId);

// The line an options page composed, built from the store's menu as the order server would: its
// size, options and combo choices, in one unit's price, at the body's quantity; under `lineId` when
// it replaces that line. None when the menu has no such row.
std::optional<OrderDetail> lineOfBody(const OrderDetailReqBody& body, const Order& order, const DateTime& now,
                                      const QString& lineId = {});

// The order with the line an options page composed: added after its lines, or in place of the
// line `lineId`, which keeps its send status and when and by whom it was added. None when the
// menu has no such row.
struct Composed {
    Order order;
    QString lineId;
};
std::optional<Composed> withComposedLine(const Order& order, const OrderDetailReqBody& body, const DateTime& now,
                                         const QString& lineId = {});

}  // namespace demoorder
