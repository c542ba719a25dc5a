/*
 * Checks where confirming an order leads on a table-side device, depending on the mode, the state
 * of the cart and the store's settings. One table runs through the modes, and a second test varies
 * the order type. Each case fills an Inputs value, builds a small order and compares the single
 * result of next(), so cases do not affect one another. Many rows switch on more than one
 * condition, which fixes the order in which the conditions are decided.
 */
#include <gtest/gtest.h>

#include "services/tablet_order/table_side_checkout.h"

namespace {

using Where = tablesidecheckout::Next;

// The cart states the rules tell apart: no lines, a line already sent, or a line still to be sent.
enum class Cart { Empty, Sent, New };

Order orderWith(Cart cart, const char* type = "stay")
{
    Order order;
    order.orderType = QString::fromLatin1(type);
    // An empty cart has no seat at all, but it does keep its order type.
    if (cart == Cart::Empty) return order;
    OrderSeat seat;
    OrderDetail line;
    line.sendStatus = cart == Cart::New ? QStringLiteral("new") : QStringLiteral("sent");
    seat.detailsList << line;
    order.seatList << seat;
    return order;
}

// The rows fill these fields by position, and six of them are adjacent bools, so a new field in
// the middle would shift values without a compile error.
struct Row {
    const char* name;
    TableSideMode mode;
    Cart cart;
    bool demo = false;
    bool localServer = true;
    bool tracker = false;
    bool cash = false;
    bool card = false;
    bool direct = false;
    Where next = Where::None;
};

// Several rows show precedence. In self order, a missing local server wins over the tracker, and a
// lack of cash leads to the card even with cards off. For staff, new lines go to the kitchen
// before payment is considered. At the table side, direct sending replaces the waiter's passcode.
TEST(TableSideCheckout, WhereConfirmLeadsInEachMode)
{
    const TableSideMode self = TableSideMode::SelfOrder;
    const TableSideMode staff = TableSideMode::StaffOrder;
    const TableSideMode side = TableSideMode::UseTableSide;
    const Row rows[] = {
        // The guest's own order.
        {"self: an empty cart", self, Cart::Empty, false, true, false, true, true, false, Where::CartEmpty},
        {"self: the demo sends new lines", self, Cart::New, true, false, false, true, true, false,
         Where::SendToKitchen},
        {"self: the demo with nothing new", self, Cart::Sent, true, false, false, true, true, false, Where::CartEmpty},
        {"self: no payments here", self, Cart::New, false, false, true, true, true, false, Where::SettleInCashToHome},
        {"self: dine-in asks its table", self, Cart::New, false, true, true, true, true, false, Where::TrackingNumber},
        {"self: card or cash", self, Cart::New, false, true, false, true, true, false, Where::ChoosePayment},
        {"self: cash only", self, Cart::New, false, true, false, true, false, false, Where::SettleInCash},
        {"self: no cash: card", self, Cart::Sent, false, true, false, false, false, false, Where::CardPayment},
        // A waiter's order.
        {"staff: new lines go to the kitchen", staff, Cart::New, false, true, false, true, true, false,
         Where::SendToKitchen},
        {"staff: no cash: card", staff, Cart::Sent, false, true, false, false, true, false, Where::CardPayment},
        {"staff: card or cash", staff, Cart::Sent, false, true, false, true, true, false, Where::ChoosePayment},
        {"staff: cash and no card here", staff, Cart::Sent, false, true, false, true, false, false,
         Where::PayAtCounter},
        // A table-side order.
        {"table side: a waiter confirms new lines", side, Cart::New, false, true, false, true, true, false,
         Where::ServerPasscode},
        {"table side: sent straight to the kitchen", side, Cart::New, false, true, false, true, true, true,
         Where::SendToKitchen},
        {"table side: a waiter checks out", side, Cart::Sent, false, true, false, true, true, false,
         Where::AskServerToCheckOut},
        // A menu that takes no orders.
        {"digital menu", TableSideMode::DigitalMenu, Cart::New, false, true, false, true, true, false, Where::None},
    };
    for (const Row& row : rows) {
        // Adds the row's name to a failure, since the rows share one expectation.
        SCOPED_TRACE(row.name);
        tablesidecheckout::Inputs in;
        in.mode = row.mode;
        // The rows marked as demo set this flag: new lines are sent, and a cart with nothing new
        // counts as empty even though card and cash are both on.
        in.sendsOnly = row.demo;
        in.localServer = row.localServer;
        in.tableTrackerMode = row.tracker;
        in.acceptCash = row.cash;
        in.acceptCard = row.card;
        in.directSendKitchen = row.direct;
        EXPECT_EQ(tablesidecheckout::next(in, orderWith(row.cart)), row.next);
    }
}

TEST(TableSideCheckout, OnlyADineInOrderAsksForItsTable)
{
    // The mode and the local server flag keep their defaults, so the two results differ by the
    // order type alone.
    tablesidecheckout::Inputs in;
    in.tableTrackerMode = true;
    in.acceptCash = true;
    in.acceptCard = true;
    EXPECT_EQ(tablesidecheckout::next(in, orderWith(Cart::New, "stay")), Where::TrackingNumber);
    // Tracking is on here too, but a to-go order passes over it to the payment choice, as both
    // cash and card are accepted.
    EXPECT_EQ(tablesidecheckout::next(in, orderWith(Cart::New, "to go")), Where::ChoosePayment);
}

}  // namespace
