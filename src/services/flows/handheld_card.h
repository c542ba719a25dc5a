#pragma once

// The handheld's card tender in one call: what the sale charges, its reference and ticket, the
// sale through the window's CardSale of the held order (so a second sale is refused while one is
// out, and a kept sale or approval is settled first), its record with the handheld's terminal
// fields, and what follows a recorded approval: the order read again and the receipt step with
// the order's last card transaction.

#include <functional>
#include <memory>
#include <optional>

#include <QList>
#include <QPointer>

#include <qcorotask.h>

#include "models/general/order/order.h"
#include "models/orvo/payment/cc_transaction_response.h"
#include "services/flows/card_charge.h"
#include "services/flows/handheld_amounts.h"

class HeldOrder;
class ProviderContainer;

namespace HandheldCard {

// What the tender takes from its page.
struct Tender {
    QPointer<ProviderContainer> container;  // the window: its order's CardSale and the store's tips
    std::shared_ptr<HeldOrder> held;        // the order `TakingOrder` holds
    qint64 enteredCents = 0;                // the amount entered; 0 for the balance
    std::optional<qint64> tipCents;         // the tip chosen on the tip page
};

// What the page does along the way.
struct Screen {
    // The terminal approved: its own screen took over, the page takes its progress down.
    std::function<void()> approved;
    // A recorded approval's receipt step: the approved total and the order's last card
    // transaction (none when the order server's list could not be read).
    std::function<QCoro::Task<>(double total, QList<CcTransactionResponse> last)> chooseReceipt;
};

// Whether the tip page comes before the sale: not once a payment on the order carried a tip, nor
// while the order's CardSale keeps an approval waiting for its record or a sale of unknown
// outcome (its tip was chosen already).
bool asksForTip(ProviderContainer& window, const Order& order);

// Takes a card for the held order; without an order server the demo order takes it (no
// approval, no receipt step). The terminal's message comes back on a decline, and on a sale that
// never reached the terminal.
QCoro::Task<Charge> charge(Tender tender, Screen screen);

}  // namespace HandheldCard
