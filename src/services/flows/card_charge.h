#pragma once

// What every screen's card road answers with: the kiosk's and the table side's, the counter's
// tender, its customer-facing pages and customer display, the card orders and the handheld.

#include <optional>

#include <QString>

#include "models/general/order/card_order.h"
#include "models/general/order/order.h"
#include "services/flows/card_sale.h"

struct Charge {
    CardSale::Result result = CardSale::Result::NotSent;
    QString message;  // the terminal's message on a decline (the counter's roads: on any failure)
    DeclineKind decline = DeclineKind::None;  // what the terminal's driver read of a decline
    std::optional<CardSale::Approval> approval;
    std::optional<Order> order;          // the held order after the sale
    std::optional<CardOrder> cardOrder;  // a card order's road: the card order the order server answered with
    // Recorded and the order is paid; Recorded without it is "recorded, order not paid": the
    // approval is on the order and the balance is what is left.
    bool paid = false;
    // The approval waits for `recordApproval` (after the guest's signature or name).
    bool awaitingRecord = false;
};
