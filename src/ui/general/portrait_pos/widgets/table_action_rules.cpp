/*
 * Decides from an order's status and its party which table actions a handheld may offer, and opens
 * the table actions of the held order or leaves it. The status and party checks work on their
 * arguments alone, and the availability is built from them. The two handpos functions instead read
 * the held order, the doors and the read-only flag from the context's container, so what they do
 * depends on its state at the call.
 */
#include "ui/general/portrait_pos/widgets/table_action_rules.h"

#include <algorithm>

#include "constants/order_status.h"
#include "platform/run_for.h"
#include "providers/taking_order.h"
#include "services/http/client/http_client.h"
#include "ui/general/portrait_pos/widgets/order_line_sheet.h"
#include "ui/general/portrait_pos/widgets/order_opening.h"
#include "ui/shell/router.h"

const StateProvider<HandposOrderDoors> handposOrderDoorsProvider(QStringLiteral("handposOrderDoorsProvider"),
                                                                 HandposOrderDoors{
                                                                     &PortraitPosTakingOrderDetailModal::open,
                                                                     &PortraitPosTableActions::show});

bool PortraitPosTableActions::isAllowToEdit(const Order& order)
{
    const OrderStatus s = orderStatusOf(order);
    return s != OrderStatus::Combined && s != OrderStatus::Paid && s != OrderStatus::Void;
}

bool PortraitPosTableActions::isPartyPaid(const std::optional<Party>& party)
{
    if (!party) return false;
    return std::all_of(party->orders.begin(), party->orders.end(), [](const PartyOrder& o) { return orderPaid(o); });
}

// For a paid order in a fully paid party, sharing, transfer and combining are off while clearing
// and voiding are on. Without a party, clearing, transfer and combining are off whatever the
// status.
PortraitPosTableActionsAvailability PortraitPosTableActions::availability(const Order& order,
                                                                          const std::optional<Party>& party)
{
    const bool editable = isAllowToEdit(order);
    const bool known = party.has_value();
    PortraitPosTableActionsAvailability a;
    a.canShareTable = editable;
    a.canTransferTable = editable && known;
    a.canClearTable = known && isPartyPaid(party);
    a.canCombineTable = editable && known;
    a.canVoidOrder = orderStatusOf(order) != OrderStatus::Void;
    return a;
}

void handpos::openHeldTableActions(QObject* owner, TableActionsOpening opening)
{
    const OrderPtr order = opening.context.container->read(takingOrderProvider);
    const HandposOrderDoors doors = opening.context.container->read(handposOrderDoorsProvider);
    if (!order || !doors.showTableActions) return;
    // The menu works on a copy, so a later change of the held order does not reach an opening
    // under way.
    opening.order = *order;
    runFor(owner, doors.showTableActions(std::move(opening)), {}, {}, {.what = QStringLiteral("table actions")});
}

void handpos::leaveAndRelease(const PageContext& context, bool forceUnlock)
{
    // Read before the pop, so leaving the page cannot change the answer.
    const bool lockedHere = !context.container->read(handposOrderReadOnlyProvider);
    auto orders = context.container->notifier(takingOrderProvider);
    if (context.router) context.router->pop();
    if (!lockedHere) return;
    // The lambda captures nothing: its arguments are copied into the coroutine frame, while
    // captures would go with the lambda object at the end of this statement.
    detachTask(
        [](auto orders, bool force) -> QCoro::Task<> {
            auto releasing = orders->unsubscribeFromOrder(force);
            co_await releasing;  // unguarded: not a member; the page is gone, the notifier handle keeps the order
                                 // holder
        }(orders, forceUnlock),
        "release the order");
}
