#pragma once

// Where the table side's Confirm leads, whichever mode the tablet is in: the guest's own order
// (self order) goes to payment, a waiter's order (staff order) sends its new lines or takes its
// check-out, and a table-side order confirms new lines with a waiter's passcode and asks a waiter
// to check out. The page gathers the inputs, then draws and runs what comes back.

#include <QString>

#include "models/general/order/order.h"
#include "models/general/terminal/tablet_order_setting.h"

namespace tablesidecheckout {

struct Inputs {
    TableSideMode mode = TableSideMode::SelfOrder;
    bool sendsOnly = false;   // no order server (the demo): nothing is paid, Confirm sends
    bool localServer = true;  // an order server takes payments here
    bool tableTrackerMode = false;
    bool acceptCash = false;  // the self-order setting's cash payment
    bool acceptCard = false;  // the tablet's card payment
    bool directSendKitchen = false;
};

enum class Next {
    None,                // a mode that takes no orders here
    CartEmpty,           // the cart is empty (or, in the demo, holds nothing new): the guest is told
    SendToKitchen,       // the new lines go to the kitchen
    ServerPasscode,      // a waiter confirms the new lines with a passcode first
    SettleInCashToHome,  // no payments here: settled as cash, then the start page
    TrackingNumber,      // a dine-in order in table-tracker mode asks its table first
    ChoosePayment,       // card or cash
    CardPayment,
    SettleInCash,         // cash only: settled as cash, then the attract page
    PayAtCounter,         // a waiter's order with no card payment here
    AskServerToCheckOut,  // the guest asks a waiter to come and check out
};

Next next(const Inputs& in, const Order& order);

// This terminal's part of the inputs (whether an order server is there and takes payments
// here); the page adds its mode and settings.
Inputs terminalInputs();

}  // namespace tablesidecheckout
