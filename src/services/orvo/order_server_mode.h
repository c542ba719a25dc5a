#pragma once

#include <QList>

struct Order;
struct SelectedOrderItem;

// False on the demo store: there is no order server, and the order notifiers (TakingOrder,
// OrderService) work orders out here instead. The one place that decides it: the holders, the
// data sources and where the world is set ask it (.ci/money_allowed/demo_question.txt), a flow
// asks its holder and a screen never asks.
bool hasOrderServer();

// A delete of these entries asks for the deleteItem permission and a reason: some touch a line
// the kitchen has (never on the demo store).
bool deleteNeedsApproval(const Order& order, const QList<SelectedOrderItem>& entries);
