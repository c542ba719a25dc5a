#pragma once

// The customer display's card road: the guest's sale on the terminal with the tip chosen on the
// display, its record on the order server (at once, or after the signature), and what a guest
// leaving the run leaves behind. One call each, answering with the Charge every card road
// gives; the run's page draws the steps.
//
// It sits beside CardRun rather than with the other flows: CardRun builds on the flows, and the
// display's record goes through it.

#include <memory>
#include <optional>

#include <QString>

#include <qcorotask.h>

#include "models/general/order/order.h"
#include "models/general/pos_terminal_setting/pos_terminal_setting.h"
#include "models/general/setting/tips_setting.h"
#include "services/customer_display/card_run.h"
#include "services/flows/card_charge.h"
#include "services/flows/card_sale.h"

class DisplayWindowLink;
class ProviderContainer;

namespace displaycard {

// What the run of `sale` asks of the guest, as the terminal's payment settings say; where the order
// takes the card itself (no order server) the run asks for the tip and takes no signature.
PosTerminalPaymentSetting paymentSetting(const std::optional<PosTerminalSetting>& terminal, const CardSale& sale);

// The display window's CardSale of an order, numbering its sales the display's way: a new run
// settles what an earlier one left (an approval not yet recorded) instead of charging again.
std::shared_ptr<CardSale> saleFor(ProviderContainer& container, const QString& orderId);

// One card run of an order: its sale, the surcharge set when it began and the terminal.
struct Run {
    std::shared_ptr<CardSale> sale;
    Order order;
    qint64 surchargeCents = 0;
    QString terminalType;
};

// The guest's sale of the order's total and `tipCents`. With `signatureFirst` an approval waits
// for `record` (awaitingRecord); otherwise it is recorded at once. Where the order takes the card
// itself the run is approved at once (window 0's order takes the payment).
QCoro::Task<Charge> charge(Run run, std::optional<TipsSetting> tips, qint64 tipCents, bool signatureFirst);
// Records the approval waiting for the signature; nothing is charged. Refused when none waits.
QCoro::Task<Charge> record(Run run, std::optional<QString> signature);
// The guest leaves the run while the card may be charged (CardRun::settleForLeaving).
QCoro::Task<CardRun::Left> leave(Run run, std::shared_ptr<DisplayWindowLink> link);

}  // namespace displaycard
