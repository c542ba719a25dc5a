/*
 * Chooses the step that follows checkout from the terminal's settings and the order's lines,
 * without carrying it out. next() picks a rule set by mode, and in each set unsent lines or an
 * empty cart are dealt with before payment.
 */
#include "services/tablet_order/table_side_checkout.h"

#include <algorithm>

#include "local_storage/local_storage.h"
#include "services/kiosk/kiosk_checkout.h"
#include "services/orvo/order_server_mode.h"

namespace tablesidecheckout {

namespace {

// One unsent line among sent ones is enough.
bool anyNew(const Order& order)
{
    const QList<OrderDetail> lines = kioskcheckout::cartLines(order);
    return std::any_of(lines.begin(), lines.end(),
                       [](const OrderDetail& line) { return line.sendStatus == QLatin1String("new"); });
}

Next selfOrder(const Inputs& in, const Order& order)
{
    // Such a terminal never reaches payment, so a cart whose lines were all sent counts as empty.
    if (in.sendsOnly) return anyNew(order) ? Next::SendToKitchen : Next::CartEmpty;
    if (!kioskcheckout::hasLines(order)) return Next::CartEmpty;
    if (!in.localServer) return Next::SettleInCashToHome;
    // Tested before the payment choice, so a tracked stay order gets its number first.
    if (order.orderType == QLatin1String("stay") && in.tableTrackerMode) return Next::TrackingNumber;
    if (in.acceptCash) return in.acceptCard ? Next::ChoosePayment : Next::SettleInCash;
    return Next::CardPayment;
}

Next waiterOrTableSide(const Inputs& in, const Order& order)
{
    // New lines go out before any payment; only table-side use without direct sending asks for the
    // passcode.
    if (anyNew(order))
        return in.mode == TableSideMode::StaffOrder || in.directSendKitchen ? Next::SendToKitchen
                                                                            : Next::ServerPasscode;
    if (in.mode == TableSideMode::UseTableSide) return Next::AskServerToCheckOut;
    // acceptCard matters only when cash is accepted.
    if (!in.acceptCash) return Next::CardPayment;
    return in.acceptCard ? Next::ChoosePayment : Next::PayAtCounter;
}

}  // namespace

Inputs terminalInputs()
{
    // Fills only these two inputs; the caller must set the mode and payment settings before
    // calling next().
    Inputs in;
    in.sendsOnly = !hasOrderServer();
    in.localServer = LocalStorage::enableLocalServer();
    return in;
}

Next next(const Inputs& in, const Order& order)
{
    switch (in.mode) {
        case TableSideMode::SelfOrder:
            return selfOrder(in, order);
        case TableSideMode::StaffOrder:
        case TableSideMode::UseTableSide:
            return waiterOrTableSide(in, order);
        case TableSideMode::Unknown:
        case TableSideMode::DigitalMenu:
            break;
    }
    return Next::None;
}

}  // namespace tablesidecheckout
