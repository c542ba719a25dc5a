#pragma once

#include <QList>

struct Order;
struct SelectedOrderItem;

// False on the demo store: there is no order server, and the order notifiers (TakingOrder,
// OrderService) work orders out here instead. The one place that decides it; screens ask it only
// for what they offer.
bool hasOrderServer();

// A delete of these entries asks for the deleteItem permission and a reason: some touch a line
// the kitchen has (never on the demo store).
bool deleteNeedsApproval(const Order& order, const QList<SelectedOrderItem>& entries);
