#include <gtest/gtest.h>

#include "services/tablet_order/table_side_checkout.h"

using tablesidecheckout::Inputs;
using tablesidecheckout::Next;

namespace {

enum class Cart { Empty, Sent, New };

Order orderWith(Cart cart, const char* type = "stay")
{
    Order order;
    order.orderType = QString::fromLatin1(type);
    if (cart == Cart::Empty) return order;
    OrderSeat seat;
    OrderDetail line;
    line.sendStatus = cart == Cart::New ? QStringLiteral("new") : QStringLiteral("sent");
    seat.detailsList << line;
    order.seatList << seat;
    return order;
}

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
    Next next = Next::None;
};

TEST(TableSideCheckout, WhereConfirmLeadsInEachMode)
{
    const TableSideMode self = TableSideMode::SelfOrder;
    const TableSideMode staff = TableSideMode::StaffOrder;
    const TableSideMode side = TableSideMode::UseTableSide;
    const Row rows[] = {
        // The guest's own order.
        {"self: an empty cart", self, Cart::Empty, false, true, false, true, true, false, Next::CartEmpty},
        {"self: the demo sends new lines", self, Cart::New, true, false, false, true, true, false, Next::SendToKitchen},
        {"self: the demo with nothing new", self, Cart::Sent, true, false, false, true, true, false, Next::CartEmpty},
        {"self: no payments here", self, Cart::New, false, false, true, true, true, false, Next::SettleInCashToHome},
        {"self: dine-in asks its table", self, Cart::New, false, true, true, true, true, false, Next::TrackingNumber},
        {"self: card or cash", self, Cart::New, false, true, false, true, true, false, Next::ChoosePayment},
        {"self: cash only", self, Cart::New, false, true, false, true, false, false, Next::SettleInCash},
        {"self: no cash: card", self, Cart::Sent, false, true, false, false, false, false, Next::CardPayment},
        // A waiter's order.
        {"staff: new lines go to the kitchen", staff, Cart::New, false, true, false, true, true, false, Next::SendToKitchen},
        {"staff: no cash: card", staff, Cart::Sent, false, true, false, false, true, false, Next::CardPayment},
        {"staff: card or cash", staff, Cart::Sent, false, true, false, true, true, false, Next::ChoosePayment},
        {"staff: cash and no card here", staff, Cart::Sent, false, true, false, true, false, false, Next::PayAtCounter},
        // A table-side order.
        {"table side: a waiter confirms new lines", side, Cart::New, false, true, false, true, true, false,
         Next::ServerPasscode},
        {"table side: sent straight to the kitchen", side, Cart::New, false, true, false, true, true, true,
         Next::SendToKitchen},
        {"table side: a waiter checks out", side, Cart::Sent, false, true, false, true, true, false, Next::AskServerToCheckOut},
        // A menu that takes no orders.
        {"digital menu", TableSideMode::DigitalMenu, Cart::New, false, true, false, true, true, false, Next::None},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Inputs in;
        in.mode = row.mode;
        in.demo = row.demo;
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
    Inputs in;
    in.tableTrackerMode = true;
    in.acceptCash = true;
    in.acceptCard = true;
    EXPECT_EQ(tablesidecheckout::next(in, orderWith(Cart::New, "stay")), Next::TrackingNumber);
    EXPECT_EQ(tablesidecheckout::next(in, orderWith(Cart::New, "to go")), Next::ChoosePayment);
}

}  // namespace
