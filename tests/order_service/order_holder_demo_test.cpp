/*
 * Tests the order holder in demo mode, where orders, lines, totals, sending and notes are worked
 * out in the holder's own state and no request may reach the server. Some tests call the demo
 * methods directly; others go through the operations also used with a real server, which have to
 * pick the demo work themselves. Both roads leave their result in the held order, which held() and
 * lineAt() read back. TearDown checks after each test that no request was made.
 */
#include <gtest/gtest.h>

#include "order_service/order_service_fixture.h"
#include "providers/shared_state_providers.h"
#include "providers/taking_order.h"

using namespace ordersvctest;

namespace {

class HolderDemo : public OrderServiceTest {
protected:
    void SetUp() override
    {
        OrderServiceTest::SetUp();
        LocalStorage::setIsDemoMode(true);
        // Drops any request recorded during the base setup, so TearDown counts the test's own.
        server.clear();
    }
    void TearDown() override
    {
        EXPECT_TRUE(calls().isEmpty()) << "demo mode makes no request";
        OrderServiceTest::TearDown();
    }
    static MenuMenuItem item(double price) { return menuRow(price); }
    // Reads the held order anew and returns a copy, so a line taken before a change keeps its old
    // values. It needs a first seat and an index within its lines.
    OrderDetail lineAt(int i) { return held().seatList.first().detailsList[i]; }
};

TEST_F(HolderDemo, EachHolderCountsItsOwnOrdersAndNoIdentifierRepeats)
{
    const Order first = holder->createDemoOrder();
    EXPECT_EQ(held().id, first.id);
    EXPECT_EQ(first.orderNumber, QString::number(*first.sequenceNumber));
    EXPECT_EQ(first.orderType, "to go");
    EXPECT_EQ(OrderStatusWire::text(first.orderStatus), "open");
    EXPECT_EQ(first.serverName, "Manager");
    EXPECT_EQ(first.terminal, "5");
    ASSERT_EQ(first.seatList.size(), 1);
    EXPECT_EQ(first.seatList[0].seat, 0);

    holder->addDemoItem(item(1));
    holder->addDemoItem(item(2));
    QStringList seen{first.id};
    for (const auto& l : held().detailList()) seen << *l.id;

    auto counter = window.notifier(takingOrderProvider);
    testutil::runTask(counter->createDemoOrder());
    const Order second = holder->createDemoOrder();
    EXPECT_EQ(second.sequenceNumber, *first.sequenceNumber + 1) << "the counter POS's order does not count here";
    holder->addDemoItem(item(3));
    seen << second.id << *held().detailList().first().id;
    // The list has five ids, two of orders and three of lines. A set drops repeats, so the sizes
    // match just when all five differ.
    EXPECT_EQ(QSet<QString>(seen.begin(), seen.end()).size(), seen.size()) << seen.join(',').toStdString();
    EXPECT_EQ(relay->shown, QList<QString>{window.read(takingOrderProvider)->id})
        << "only the counter POS's holder mirrors its demo order";
}

TEST_F(HolderDemo, TotalsToTheCent)
{
    holder->createDemoOrder();
    const Order added = holder->addDemoItem(item(9.99));
    const OrderDetail l = added.seatList[0].detailsList[0];
    EXPECT_EQ(l.taxAmount, 0.89);
    EXPECT_EQ(l.totalAmount, 10.88);
    EXPECT_EQ(l.subtotalAmount, 9.99);
    EXPECT_EQ(l.quantity, 1);
    EXPECT_EQ(l.sendStatus, "new");
    EXPECT_EQ(l.addedBy, "Manager");
    EXPECT_EQ(l.orderType, "to go");
    EXPECT_EQ(added.subtotalAmount, 9.99);
    EXPECT_EQ(added.preDiscountSubtotalAmount, 9.99);
    ASSERT_EQ(added.taxList.size(), 1);
    EXPECT_EQ(added.taxList[0].name, "Tax");
    EXPECT_EQ(added.taxList[0].taxRate, 8.875);
    EXPECT_EQ(added.taxList[0].amount, 0.89);
    EXPECT_FALSE(added.taxList[0].inclusiveTax);
    EXPECT_EQ(added.totalAmount, 10.88);
    EXPECT_EQ(added.balanceAmount, 10.88);

    holder->setDemoItemQuantity(lineAt(0), 3);
    // The tax is the rounded tax of one item times the quantity: 3 * 0.89 = 2.67, where rounding
    // the tax on 29.97 would give 2.66. Such products may be off in the last binary digits, hence
    // the tolerant comparison.
    EXPECT_DOUBLE_EQ(held().subtotalAmount, 29.97);
    EXPECT_DOUBLE_EQ(held().totalTaxAmount, 2.67);
    EXPECT_DOUBLE_EQ(held().totalAmount, 32.64);
    EXPECT_DOUBLE_EQ(held().balanceAmount, 32.64);
    EXPECT_EQ(lineAt(0).quantity, 3);

    // Here a line at quantity 0 stays, at no charge.
    holder->setDemoItemQuantity(lineAt(0), 0);
    ASSERT_EQ(held().seatList[0].detailsList.size(), 1);
    EXPECT_EQ(lineAt(0).quantity, 0);
    EXPECT_EQ(lineAt(0).totalAmount, 0);
    EXPECT_EQ(held().totalAmount, 0);
}

TEST_F(HolderDemo, APaidAmountStaysWhenTheOrderGrows)
{
    holder->createDemoOrder();
    holder->addDemoItem(item(9.99));
    Order paid = held();
    PaymentDetail cash;
    cash.paidAmount = 11.0;
    paid.paymentList = {cash};
    paid.paidAmount = 11.0;
    paid.orderStatus = QStringLiteral("paid");
    holder->setState(paid);
    // 2.50 brings 0.22 tax, so the total grows by 2.72 and 13.60 - 11.00 leaves 2.60 to pay.
    // Adding a line does not settle the payments again: status, paid amount and change stay as
    // they were.
    holder->addDemoItem(item(2.5));
    EXPECT_EQ(OrderStatusWire::text(held().orderStatus), "paid");
    EXPECT_EQ(held().paidAmount, 11.0);
    EXPECT_DOUBLE_EQ(held().balanceAmount, 10.88 + 2.72 - 11.0) << "not clamped and not rounded again";
    EXPECT_EQ(held().changeAmount, 0);
}

TEST_F(HolderDemo, AddingSelectsTheNewLineAndDeletingRemovesOnlyIt)
{
    holder->createDemoOrder();
    holder->addDemoItem(item(1));
    // Set to false so that the true below must come from the second add and cannot be left over
    // from the first.
    window.set(isAddingItemProvider, false);
    holder->addDemoItem(item(2));
    EXPECT_TRUE(window.read(isAddingItemProvider));
    ASSERT_EQ(selectedLines().size(), 1);
    EXPECT_EQ(selectedLines()[0].id, lineAt(1).id);

    holder->deleteDemoItem(lineAt(0));
    ASSERT_EQ(held().seatList[0].detailsList.size(), 1);
    EXPECT_EQ(lineAt(0).price, 2);
    // 2.00 + 0.18 tax; the 1.09 of the deleted line is gone.
    EXPECT_DOUBLE_EQ(held().totalAmount, 2.18);
}

TEST_F(HolderDemo, SendingMarksOnlyNewLines)
{
    holder->createDemoOrder();
    holder->addDemoItem(item(1));
    // Builds a line already sent at a known time. A send that stamped every line would show up as
    // a change of that time.
    Order order = held();
    const DateTime earlier = DateTime::parse(QStringLiteral("2026-01-02T03:04:05")).value();
    order.seatList[0].detailsList[0].sendStatus = QStringLiteral("sent");
    order.seatList[0].detailsList[0].sendTime = earlier;
    holder->setState(order);
    holder->addDemoItem(item(2));
    holder->demoSendAll();
    EXPECT_EQ(lineAt(0).sendTime, earlier);
    EXPECT_EQ(lineAt(1).sendStatus, "sent");
    EXPECT_TRUE(lineAt(1).sendTime.has_value());
    EXPECT_TRUE(held().areItemsSent());
}

// The kiosk and table-side pages call the same operations whatever the store: on the demo store
// the holder works the order out here (no request: see TearDown).
TEST_F(HolderDemo, TheOrderOperationsPickTheDemoWorkThemselves)
{
    const auto created = testutil::runTask(holder->createOrder(CreateOrderRequest{}));
    ASSERT_TRUE(created.has_value());
    EXPECT_EQ(created->orderType, "to go");
    EXPECT_EQ(held().id, created->id);

    const auto added = testutil::runTask(holder->addItem(item(1)));
    ASSERT_TRUE(added.has_value());
    testutil::runTask(holder->addItem(item(2)));
    ASSERT_EQ(held().seatList[0].detailsList.size(), 2);
    ASSERT_EQ(selectedLines().size(), 1);
    EXPECT_EQ(selectedLines()[0].id, lineAt(1).id) << "the new line is selected";

    // Neither call names a line: setQuantity works on the selected one, here the line added last,
    // and deleteItem below on the one selected by hand.
    ASSERT_TRUE(testutil::runTask(holder->setQuantity(3)));
    EXPECT_EQ(lineAt(1).quantity, 3);
    EXPECT_EQ(lineAt(0).quantity, 1);

    window.notifier(selectedOrderDetailsProvider)->setState({lineAt(0)});
    ASSERT_TRUE(testutil::runTask(holder->deleteItem()));
    ASSERT_EQ(held().seatList[0].detailsList.size(), 1);
    EXPECT_EQ(lineAt(0).price, 2);
}

}  // namespace

// ---- the self-order roles' demo road ----

TEST_F(HolderDemo, ANewOrderIsOfTheKindChosenForTheStaffSignedIn)
{
    struct Case {
        const char* type;
        const char* table;
    } cases[] = {{"stay", "12"}, {"to go", nullptr}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        CreateOrderRequest r;
        r.orderType = QString::fromLatin1(c.type);
        if (c.table) r.tableName = QString::fromLatin1(c.table);
        r.guests = 2;
        const Order created = testutil::runTask(holder->createOrder(r)).value();
        EXPECT_FALSE(created.id.isEmpty());
        EXPECT_EQ(created.orderType, c.type);
        // A missing table must stay nullopt and not become an empty name. The branch is spelled
        // out as an optional because QString and nullopt have no common type.
        EXPECT_EQ(created.tableName, c.table ? std::optional<QString>(QString::fromLatin1(c.table)) : std::nullopt);
        EXPECT_EQ(created.numOfGuest, 2);
        // The staff signed in, whereas createDemoOrder called directly gives Manager.
        EXPECT_EQ(created.serverName, "Ann");
        EXPECT_EQ(held().id, created.id);
    }
}

TEST_F(HolderDemo, TheOptionsPagesFindTheItemAndTheCheckPasses)
{
    testutil::runTask(holder->createOrder(CreateOrderRequest{}));
    const MenuMenuItem row = item(4.5);
    testutil::runTask(holder->addItem(row, false));
    const auto chosen = window.read(selectedMenuItemProvider);
    ASSERT_TRUE(chosen);
    EXPECT_EQ(chosen->menuItemId, row.menuItemId);
    const auto answer = testutil::runTask(holder->isValidOrder());
    ASSERT_TRUE(answer);
    // Two layers: the outer one is runTask's, the inner one the holder's own answer.
    ASSERT_TRUE(*answer);
    EXPECT_FALSE((*answer)->hasInvalidReason());
}

TEST_F(HolderDemo, ALineNoteIsKeptHere)
{
    testutil::runTask(holder->createOrder(CreateOrderRequest{}));
    testutil::runTask(holder->addItem(item(4.5), false));
    const QString id = *lineAt(0).id;
    testutil::runTask(holder->setNote(id, QStringLiteral("no onion")));
    EXPECT_EQ(lineAt(0).note, "no onion");
    // The order has this one line, so the totals must still agree at 4.50 + 0.40 tax = 4.90: the
    // note adds no charge.
    EXPECT_EQ(held().totalAmount, lineAt(0).totalAmount);
}
