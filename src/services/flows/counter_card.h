#pragma once

// The counter's card roads: the payment page's card tender, the customer-facing pages and the
// card orders. Each is one call that takes a card through the order's CardSale in the window (one
// sale at a time, a kept approval recorded again, a sale of unknown outcome sent again), records
// it and prints its slip, and answers with the Charge every card road gives. The screen draws
// what comes back and chooses its words.

#include <functional>
#include <memory>
#include <optional>

#include <QPointer>
#include <QString>

#include <qcorotask.h>

#include "models/general/order/card_order.h"
#include "models/general/order/order.h"
#include "models/general/pos_terminal_setting/pos_terminal_setting.h"
#include "services/flows/card_charge.h"
#include "services/flows/card_sale.h"

class HeldOrder;
class ProviderContainer;

namespace countercard {

// The Charge of a sale's outcome: the terminal's message whenever no approval came (empty on an
// answer that reads as a success), paid unless the record left a balance.
Charge chargeOf(const CardSale::Outcome& outcome, std::optional<Order> order);

// What the payment page's card tender takes: the order, its amount (capped at the balance) and
// the terminal it runs on.
struct Tender {
    std::shared_ptr<HeldOrder> held;
    Order order;
    qint64 amountCents = 0;
    PosTerminalSetting setting;
};
// The way the tender takes its card.
CardSale::Way way(ProviderContainer& container, const Tender& tender);
// The tender where the held order takes the card itself, with no terminal, display or
// customer-facing page in it (the store without an order server): paid on the order, true;
// false, and nothing done, where the card goes another way (`charge` takes it there).
QCoro::Task<bool> chargeOnTheOrder(QPointer<ProviderContainer> container, Tender tender);

// What the tender's screen does on the way.
struct TenderScreen {
    std::function<bool()> present;       // the tender is still shown
    std::function<void()> dismiss;       // its dialogs go before the card is taken
    std::function<void()> showProgress;  // the terminal's progress layer
    std::function<void()> approved;      // an approval came, before its record
    // The customer-facing pages take the card; true when they report the payment done.
    std::function<QCoro::Task<bool>()> customerFacing;
    // A recorded sale, before its slip prints.
    std::function<QCoro::Task<>()> beforeSlip;
};
// The card tender: the demo order, an approval recorded again, the customer display window, the
// customer-facing pages, the terminal or an offline payment, as `way` says. Refused also when
// the customer display or the customer-facing pages took the card (they speak for themselves)
// or the tender went away before the sale.
QCoro::Task<Charge> charge(QPointer<ProviderContainer> container, Tender tender, TenderScreen screen);

// The customer-facing pages: the sale the next attempt sends for the chosen tip (the one of
// unknown outcome again, else a new one), and its charge on the held order.
CardSale::Sale facingSale(ProviderContainer& container, const Order& order, qint64 paymentCents, bool isPartialPayment,
                          qint64 chosenTipCents);
QCoro::Task<Charge> chargeFacing(QPointer<ProviderContainer> container, std::shared_ptr<HeldOrder> held,
                                 CardSale::Sale sale);

// A card order's card tender of `tenderedCents`: its tips in the amount, no tip asked on the
// terminal; an offline payment without a terminal. `started` runs once the sale goes ahead (not
// while another is out). The answer carries the card order the order server answered with.
QCoro::Task<Charge> chargeCardOrder(QPointer<ProviderContainer> container, CardOrder order, qint64 tenderedCents,
                                    bool offline, std::function<void()> started = {});

}  // namespace countercard
