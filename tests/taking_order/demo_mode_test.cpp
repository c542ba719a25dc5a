/*
 * Checks that in demo mode an order is created, priced, changed, paid, sent and let go in the app
 * itself. Most tests drive the taking object and then read the result back through held(), since
 * an operation may put another order in its place. Money runs through nearly all of it: tax at
 * 8.875 percent is rounded to cents, and totals, balance, change and tips must agree with that.
 * The demo fixture watches for requests and printing around its tests, while two tests on the
 * plain fixture show the contrast with an order server. Demo mode and the order book are reached
 * through static calls, so tests set or clear them before relying on them.
 */
#include <gtest/gtest.h>

#include "taking_order/taking_order_fixture.h"

#include "extensions/cents.h"
#include "services/orvo/demo_order.h"
#include "services/orvo/demo_order_book.h"
#include "services/orvo/order_server_mode.h"

using namespace takingtest;

namespace {

// Runs a test on the demo store and checks its promise: whatever the body does, TearDown fails the
// test if a request went out or something was printed. A test that expects either belongs on the
// plain TakingOrderTest.
class DemoMode : public TakingOrderTest {
protected:
    void SetUp() override
    {
        TakingOrderTest::SetUp();
        LocalStorage::setIsDemoMode(true);
        // Comes last, so that requests recorded during setup are not held against the test body in
        // TearDown.
        server.clear();
    }
    void TearDown() override
    {
        // Both checks run before the base TearDown, while the recorded calls and the printing fake
        // are still there to read.
        EXPECT_TRUE(calls().isEmpty()) << "demo mode makes no request";
        EXPECT_TRUE(printing->steps.isEmpty()) << "demo mode prints nothing";
        TakingOrderTest::TearDown();
    }
    // Fills in only a menu, an id and a price. Tests that must tell the lines apart later pass
    // their own id; the rest share 5.
    static MenuMenuItem item(double price, int id = 5)
    {
        MenuMenuItem row;
        row.menuId = 1;
        row.menuItemId = id;
        row.defaultPrice = price;
        return row;
    }
    // Makes the selection entry for a line by its position in the first seat. It reads the held
    // order anew, so call it after a change rather than keep an old entry. There must be a held
    // order with a seat and a line at that index.
    SelectedOrderItem entryOf(int line)
    {
        return SelectedOrderItem::fromOrderDetail(0, held()->seatList.first().detailsList[line]);
    }
};

}  // namespace

TEST_F(DemoMode, NewOrdersCountUpAndNeverShareIds)
{
    testutil::runTask(taking->createDemoOrder());
    const OrderPtr first = held();
    testutil::runTask(taking->addDemoItem(item(1)));
    testutil::runTask(taking->addDemoItem(item(2)));
    testutil::runTask(taking->createDemoOrder());
    const OrderPtr second = held();
    EXPECT_EQ(second->sequenceNumber, *first->sequenceNumber + 1);
    EXPECT_EQ(second->orderNumber, QString::number(*second->sequenceNumber));
    EXPECT_EQ(first->orderType, "to go");
    EXPECT_EQ(first->serverName, "Manager");
    EXPECT_EQ(first->terminal, "5");
    ASSERT_EQ(first->seatList.size(), 1);
    testutil::runTask(taking->addDemoItem(item(3)));
    QStringList ids{first->id, second->id};
    // Two order ids and the one line of the second order make 3. All the dishes share menu item 5,
    // so the line's id cannot simply come from the menu.
    for (const auto& line : held()->detailList()) ids << *line.id;
    ids.removeDuplicates();
    EXPECT_EQ(ids.size(), 3) << "orders and lines all distinct";
    // Two orders made and three dishes added give the 5.
    EXPECT_EQ(relay->shown.size(), 5) << "every demo change reaches the customer display";
}

TEST_F(DemoMode, TotalsToTheCent)
{
    testutil::runTask(taking->createDemoOrder());
    testutil::runTask(taking->addDemoItem(item(9.99)));
    const OrderDetail line = held()->detailList().first();
    // 8.875 percent of 9.99 is 0.8866, rounded to 0.89, and 9.99 + 0.89 = 10.88.
    EXPECT_EQ(line.taxAmount, 0.89);
    EXPECT_EQ(line.totalAmount, 10.88);
    EXPECT_EQ(line.sendStatus, "new");
    EXPECT_EQ(held()->subtotalAmount, 9.99);
    ASSERT_EQ(held()->taxList.size(), 1);
    EXPECT_EQ(held()->taxList.first().name, "Tax");
    EXPECT_EQ(held()->taxList.first().taxRate, 8.875);
    EXPECT_EQ(held()->taxList.first().amount, 0.89);
    EXPECT_EQ(held()->totalAmount, 10.88);
    EXPECT_EQ(held()->balanceAmount, 10.88);

    testutil::runTask(taking->setDemoItemQuantity({{entryOf(0), 3}}));
    EXPECT_DOUBLE_EQ(held()->subtotalAmount, 29.97);
    // The tax is rounded for one dish and then multiplied: 3 x 0.89 = 2.67. Rounding once on 29.97
    // would give 2.66, so this value pins which of the two ways is used.
    EXPECT_DOUBLE_EQ(held()->totalTaxAmount, 2.67);
    EXPECT_DOUBLE_EQ(held()->totalAmount, 32.64);

    testutil::runTask(taking->setDemoItemQuantity({{entryOf(0), 0}}));
    EXPECT_TRUE(held()->detailList().isEmpty()) << "quantity 0 drops the line";
    EXPECT_EQ(held()->totalAmount, 0.0);
}

// A demo line's quantity multiplies the item with its options and combo choices, not the item alone.
TEST(DemoLines, AQuantityKeepsTheOptionsAndComboChoicesInThePrice)
{
    OrderDetail line;
    line.price = 10.0;
    line.quantity = 1;
    OrderModifierDetail hot;
    hot.subtotalAmount = 2.0;
    line.modifierList = {hot};
    OrderComboDetail soup;
    soup.subtotalAmount = 3.0;
    line.comboDetailsList = {soup};
    // One helping costs 10 + 2 + 3 = 15, so two cost 30; multiplying the dish alone would give 25.
    // Pricing the result again must still give 30, which fails if the extras are dropped or
    // multiplied a second time. The amounts are whole, so both rounding modes must agree.
    for (const bool rounded : {false, true}) {
        const OrderDetail two = demoorder::withQuantity(line, 2, rounded);
        EXPECT_DOUBLE_EQ(two.subtotalAmount, 30.0);
        EXPECT_DOUBLE_EQ(demoorder::repriced(two).subtotalAmount, 30.0);
    }
}

TEST_F(DemoMode, PaymentsSettleTheBalanceAndShowTheChange)
{
    // One payment and the state expected right after it. The steps build on each other, so their
    // order matters.
    struct Step {
        double pay;
        const char* status;
        double balance;
        double change;
    };
    testutil::runTask(taking->createDemoOrder());
    testutil::runTask(taking->addDemoItem(item(9.99)));
    // Of the 10.88 due, 5.00 leaves 5.88. Then 6.00 covers that, and 6.00 - 5.88 = 0.12 is the
    // change.
    const Step steps[] = {{5.00, "open", 5.88, 0}, {6.00, "paid", 0, 0.12}};
    for (const auto& s : steps) {
        EXPECT_EQ(testutil::runTask(taking->demoPay("cash", s.pay)), true);
        EXPECT_EQ(OrderStatusWire::text(held()->orderStatus), s.status);
        EXPECT_NEAR(held()->balanceAmount, s.balance, 1e-9);
        EXPECT_GE(held()->balanceAmount, 0.0);
        EXPECT_EQ(held()->changeAmount, s.change);
    }
    // The paid amount is what was handed over, 5 + 6 = 11, with the 0.12 of change still in it.
    EXPECT_EQ(held()->paidAmount, 11.0);
    EXPECT_EQ(held()->paymentList.size(), 2);
    // More items after paying: status and paid amount stay, the balance grows.
    testutil::runTask(taking->addDemoItem(item(2)));
    EXPECT_EQ(OrderStatusWire::text(held()->orderStatus), "paid");
    EXPECT_EQ(held()->paidAmount, 11.0);
    // The new dish costs 2.00 + 0.18 tax, so 13.06 - 11.00 leaves 2.06 due. With something due
    // again there is no change left to show.
    EXPECT_NEAR(held()->balanceAmount, 10.88 + 2.18 - 11.0, 1e-9);
    EXPECT_EQ(held()->changeAmount, 0.0);
}

TEST_F(DemoMode, SendingAndDeletingLines)
{
    // A clock that stands still until the test moves it, so that send times can be compared
    // exactly.
    FixedClock clock(*DateTime::fromParts(2026, 3, 1, 12, 0));
    Clock::setCurrent(&clock);
    // A shared_ptr given a deleter runs it even when it holds null, so the current clock is reset
    // on every way out of the test. It is declared after clock and so destroyed before it, which
    // keeps the global from pointing at a dead object.
    const std::shared_ptr<void> restore(nullptr, [](void*) { Clock::setCurrent(nullptr); });
    testutil::runTask(taking->createDemoOrder());
    testutil::runTask(taking->addDemoItem(item(1)));
    testutil::runTask(taking->demoSendAll());
    const auto firstSent = held()->detailList().first().sendTime;
    // Half an hour later, so that a refreshed time on the first line would differ from the one
    // noted above.
    clock.set(*DateTime::fromParts(2026, 3, 1, 12, 30));
    testutil::runTask(taking->addDemoItem(item(2)));
    testutil::runTask(taking->demoSendAll());
    const auto lines = held()->detailList();
    EXPECT_EQ(lines[0].sendTime, firstSent) << "already sent: the old time stays";
    EXPECT_EQ(lines[1].sendStatus, "sent");
    EXPECT_EQ(lines[1].sendTime, clock.now());

    // Deleting takes the selected lines that the order list still shows.
    auto selection = window.notifier(selectedOrderItemsProvider);
    // This pointer keeps the order alive through the delete, so drawn can still be read
    // afterwards.
    const OrderPtr order = held();
    const auto& drawn = order->seatList.first().detailsList;
    selection->replaceSelectionWithOne(SelectedOrderItem::fromOrderDetail(0, drawn[1]));
    // The aliasing constructor of shared_ptr is used here: the reference points at one line but
    // shares ownership of the whole order, so the line stays valid as long as the reference does.
    selection->upsertReference<OrderDetail>(*drawn[1].id, std::shared_ptr<const OrderDetail>(order, &drawn[1]));
    testutil::runTask(taking->deleteDemoItem());
    ASSERT_EQ(held()->detailList().size(), 1);
    EXPECT_EQ(held()->detailList().first().id, drawn[0].id);
    // The 1.00 line stays with its 0.09 tax; the 2.00 line no longer counts.
    EXPECT_EQ(held()->totalAmount, 1.09);
}

// The order page calls the same operations whatever the store: on the demo store they work the
// order out here (no request: see TearDown).
TEST_F(DemoMode, TheOrderOperationsPickTheDemoWorkThemselves)
{
    // Apart from adding dishes, the general operations are called from here on, not the demo ones.
    // With no order server they must end in the same local work.
    EXPECT_FALSE(hasOrderServer());
    const OrderPtr created = testutil::runTask(taking->createOrder(QStringLiteral("to go"))).value_or(nullptr);
    ASSERT_TRUE(created);
    // Compares pointers, not contents: the caller gets the very order that is held.
    EXPECT_EQ(created, held());
    EXPECT_EQ(created->orderNumber, QString::number(*created->sequenceNumber));
    testutil::runTask(taking->addDemoItem(item(1)));
    // Menu item 6 instead of 5, so that the line left after the delete can be recognised.
    testutil::runTask(taking->addDemoItem(item(2, 6)));

    const OrderPtr raised = testutil::runTask(taking->setItemQuantity({{entryOf(0), 3}})).value_or(nullptr);
    ASSERT_TRUE(raised);
    EXPECT_EQ(raised->detailList()[0].quantity, 3);
    EXPECT_EQ(raised, held());

    const auto validity = testutil::runTask(taking->validateOrder());
    // Two layers can be empty, the task's result and the answer inside it, so both are checked
    // before the answer is read.
    ASSERT_TRUE(validity.has_value() && validity->has_value());
    EXPECT_FALSE((*validity)->hasInvalidReason());

    const OrderPtr sent = testutil::runTask(taking->sendNew()).value_or(nullptr);
    ASSERT_TRUE(sent);
    for (const auto& line : sent->detailList()) EXPECT_EQ(line.sendStatus, "sent") << line.id->toStdString();

    // A sent line goes without the permission and the reason a kitchen line needs.
    const QList<SelectedOrderItem> first{entryOf(0)};
    EXPECT_FALSE(deleteNeedsApproval(*held(), first));
    const OrderPtr left = testutil::runTask(taking->deleteItems(first)).value_or(nullptr);
    ASSERT_TRUE(left);
    ASSERT_EQ(left->detailList().size(), 1);
    EXPECT_EQ(left->detailList()[0].menuItemID, 6);
    EXPECT_TRUE(testutil::runTask(taking->unsubscribeFromOrder()).value_or(false));
}

TEST_F(TakingOrderTest, ADeleteNeedsApprovalWhenItTouchesALineTheKitchenHas)
{
    EXPECT_TRUE(hasOrderServer());
    // Built by hand, as the rule is given the order and needs nothing held.
    Order order;
    OrderSeat seat;
    // One line for each state, with an id that names it. The break line is marked sent on purpose:
    // it shows that being a break line outweighs the status.
    for (const auto& [id, status, breakLine] : {std::tuple{"new", "new", false}, std::tuple{"sent", "sent", false},
                                                std::tuple{"hold", "hold", false}, std::tuple{"break", "sent", true}}) {
        OrderDetail line;
        line.id = QString::fromLatin1(id);
        line.sendStatus = QString::fromLatin1(status);
        line.breakLine = breakLine;
        seat.detailsList.append(line);
    }
    order.seatList = {seat};
    // Picks a line by its id alone, which lets a case name one the order does not have.
    auto entry = [](const char* id) {
        SelectedOrderItem e;
        e.type = QStringLiteral("detail");
        e.id = QString::fromLatin1(id);
        return e;
    };
    // asks is the answer for the whole selection. One line the kitchen has is enough to need
    // approval, even beside a new one; an unknown id or an empty selection needs none.
    struct Case {
        const char* what;
        QList<SelectedOrderItem> entries;
        bool asks;
    };
    const Case cases[] = {
        {"a new line", {entry("new")}, false},
        {"a sent line", {entry("sent")}, true},
        {"a held line", {entry("hold")}, true},
        {"a break line", {entry("break")}, false},
        {"a new and a sent line", {entry("new"), entry("sent")}, true},
        {"no line of the order", {entry("gone")}, false},
        {"nothing", {}, false},
    };
    for (const Case& c : cases) EXPECT_EQ(deleteNeedsApproval(order, c.entries), c.asks) << c.what;
    // The sent line needed approval above, so only the mode can turn the answer to no. The mode is
    // put back afterwards because this fixture began with an order server.
    LocalStorage::setIsDemoMode(true);
    EXPECT_FALSE(deleteNeedsApproval(order, {entry("sent")})) << "the demo store";
    LocalStorage::setIsDemoMode(false);
}

// Sums of reals drift (7.57 + 9.74 is 17.310000000000002): paying the balance shown must settle it.
TEST_F(DemoMode, PayingExactlyTheBalanceCompletesTheOrder)
{
    struct Case {
        const char* name;
        QList<double> prices;
        QList<double> payments;  // the last one is exactly what is left
        double total;
    };
    // Tax is rounded on each line, so 6.95 becomes 7.57 and 8.95 becomes 9.74, together 17.31. The
    // small lines become 0.11, 0.22, 0.38 and 8.24, together 8.95.
    const Case cases[] = {
        {"spring rolls and dumplings", {6.95, 8.95}, {17.31}, 17.31},
        {"small lines", {0.10, 0.20, 0.35, 7.57}, {3.00, 5.95}, 8.95},
        {"cash then card", {6.95, 8.95, 2.95}, {10.00, 10.52}, 20.52},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testutil::runTask(taking->createDemoOrder());
        int id = 1;
        for (const double price : c.prices) testutil::runTask(taking->addDemoItem(item(price, id++)));
        // Compared exactly, without a tolerance: a total off by a tiny fraction could leave a
        // remainder that keeps the order open after the last payment.
        EXPECT_EQ(held()->totalAmount, c.total) << "the total is whole cents";
        for (qsizetype i = 0; i < c.payments.size(); ++i) {
            EXPECT_EQ(OrderStatusWire::text(held()->orderStatus), "open");
            // Only the last payment goes by card; the ones before it are cash and must leave the
            // order open.
            testutil::runTask(taking->demoPay(i + 1 == c.payments.size() ? "credit" : "cash", c.payments[i]));
        }
        EXPECT_EQ(OrderStatusWire::text(held()->orderStatus), "paid");
        EXPECT_EQ(held()->balanceAmount, 0.0);
        EXPECT_EQ(held()->changeAmount, 0.0);
        EXPECT_EQ(held()->paidAmount, c.total);
    }
}

// A card's tip goes on the order as the order server answers a tipped sale: its tips and its
// total, so what the guest agreed to is what the order shows paid.
TEST_F(DemoMode, ACardTipGoesOnTheOrdersTipsAndTotal)
{
    // amount is without the tip: 7.57 with a tip of 1.00 takes 8.57 from the guest.
    struct Pay {
        const char* tender;
        double amount;
        double tip;
    };
    struct Case {
        const char* name;
        QList<double> prices;
        QList<Pay> payments;
        double tips, total, paid, balance;
        const char* status;
    };
    // Without tips the dishes come to 7.57 or 17.31. The last case shows the tip growing both
    // sides: the total is 7.57 + 1.00 = 8.57 and the paid amount 5.00 + 1.00 = 6.00, so 2.57 stays
    // due, just as it would without the tip.
    const Case cases[] = {
        {"no tip", {6.95}, {{"credit", 7.57, 0}}, 0, 7.57, 7.57, 0, "paid"},
        {"a tip", {6.95}, {{"credit", 7.57, 1.00}}, 1.00, 8.57, 8.57, 0, "paid"},
        {"a tip on a partly paid order",
         {6.95, 8.95},
         {{"cash", 10.00, 0}, {"credit", 7.31, 2.50}},
         2.50,
         19.81,
         19.81,
         0,
         "paid"},
        {"two tipped cards",
         {6.95, 8.95},
         {{"credit", 10.00, 1.10}, {"credit", 7.31, 0.90}},
         2.00,
         19.31,
         19.31,
         0,
         "paid"},
        {"a tip on a card short of the balance", {6.95}, {{"credit", 5.00, 1.00}}, 1.00, 8.57, 6.00, 2.57, "open"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testutil::runTask(taking->createDemoOrder());
        int id = 1;
        for (const double price : c.prices) testutil::runTask(taking->addDemoItem(item(price, id++)));
        for (const Pay& p : c.payments)
            testutil::runTask(taking->demoPay(QString::fromLatin1(p.tender), p.amount, p.tip));
        // Whole cents are compared, so that drift in sums of doubles cannot fail a right answer.
        EXPECT_EQ(Cents::fromAmount(held()->tipsAmount), Cents::fromAmount(c.tips));
        EXPECT_EQ(Cents::fromAmount(held()->totalAmount), Cents::fromAmount(c.total));
        EXPECT_EQ(Cents::fromAmount(held()->paidAmount), Cents::fromAmount(c.paid));
        EXPECT_EQ(Cents::fromAmount(held()->balanceAmount), Cents::fromAmount(c.balance));
        EXPECT_EQ(OrderStatusWire::text(held()->orderStatus), QString::fromLatin1(c.status));
        // A payment keeps its own tip apart from the order's sum: with two tipped cards it is 0.90
        // here against 2.00 on the order.
        EXPECT_EQ(Cents::fromAmount(held()->paymentList.constLast().tipsAmount),
                  Cents::fromAmount(c.payments.constLast().tip));
    }
}

// A tip already on the order (in its total) is paid by the card's tip, not added again.
TEST_F(DemoMode, ACardPayingTheOrdersOwnTipAddsNoTip)
{
    // Built by hand, so that the tip is on the order before any card is: 10.00 and the tip of 2.00
    // make up the 12.00.
    Order order;
    order.orderStatus = QStringLiteral("open");
    order.totalAmount = 12.00;
    order.tipsAmount = 2.00;
    order.balanceAmount = 12.00;
    // Amount and tip are whole cents here, while demoPay takes decimals. 1000 + 200 settles the
    // 12.00; adding the tip again would raise the total to 14.00 and leave 2.00 due.
    const Order paid = demoorder::withPayment(order, QStringLiteral("credit"), 1000, 200, DateTime{});
    EXPECT_EQ(Cents::fromAmount(paid.tipsAmount), 200);
    EXPECT_EQ(Cents::fromAmount(paid.totalAmount), 1200);
    EXPECT_EQ(Cents::fromAmount(paid.balanceAmount), 0);
    EXPECT_EQ(OrderStatusWire::text(paid.orderStatus), "paid");
}

TEST_F(DemoMode, EveryOrderTypeStaysLocalWithItsTableAndCustomer)
{
    // An order type with the arguments it is made with. What a case leaves at its default must
    // come back on the order as that same default.
    struct Case {
        const char* type;
        CreateOrderArgs args;
    };
    CreateOrderArgs table;
    table.tableName = QStringLiteral("T4");
    table.guests = 3;
    CreateOrderArgs customer;
    customer.customerId = QStringLiteral("demo-customer-1");
    customer.customerName = QStringLiteral("Amy Chen");
    customer.customerPhone = QStringLiteral("415-555-0101");
    // A delivery is the same customer with an address added.
    CreateOrderArgs delivery = customer;
    delivery.customerAddress = QStringLiteral("88 Grant Ave, San Francisco, CA 94108");
    CreateOrderArgs bar;
    bar.customerName = QStringLiteral("Tab");
    CreateOrderArgs temporary;
    temporary.tableName = QStringLiteral("Patio Extra");
    const Case cases[] = {{"to go", {}},          {"stay", {}}, {"stay", table},    {"pickup", customer},
                          {"delivery", delivery}, {"bar", bar}, {"stay", temporary}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        const OrderPtr made =
            testutil::runTask(taking->createOrder(QString::fromLatin1(c.type), c.args)).value_or(nullptr);
        ASSERT_TRUE(made);
        EXPECT_EQ(made, held());
        EXPECT_EQ(made->orderType, c.type);
        EXPECT_EQ(made->tableName, c.args.tableName);
        EXPECT_EQ(made->numOfGuest, c.args.guests);
        EXPECT_EQ(made->customerName, c.args.customerName);
        EXPECT_EQ(made->customerPhone, c.args.customerPhone);
        EXPECT_EQ(made->customerAddress, c.args.customerAddress);
        testutil::runTask(taking->addDemoItem(item(4.00)));
        // The line takes its type from the order it joins; the dish itself carries none here.
        EXPECT_EQ(held()->detailList().first().orderType, c.type);
        EXPECT_TRUE(testutil::runTask(taking->unsubscribeFromOrder()).value_or(false));
        EXPECT_EQ(held(), nullptr) << "let go, so the next road starts its own order";
    }
}

// The fee the customer page gives a delivery is on the demo order and in what it costs.
TEST_F(DemoMode, ADeliveryFeeIsInTheTotalAndTheBalance)
{
    CreateOrderArgs delivery;
    delivery.customerName = QStringLiteral("Amy Chen");
    delivery.customerAddress = QStringLiteral("88 Grant Ave");
    delivery.deliveryFee = 4.5;
    ASSERT_TRUE(testutil::runTask(taking->createOrder(QStringLiteral("delivery"), delivery)).value_or(nullptr));
    EXPECT_EQ(held()->deliveryFee, 4.5);
    EXPECT_EQ(held()->totalAmount, 4.5) << "the fee alone before any dish";
    testutil::runTask(taking->addDemoItem(item(9.99)));
    EXPECT_EQ(held()->subtotalAmount, 9.99) << "the fee is not a line";
    EXPECT_EQ(held()->totalTaxAmount, 0.89) << "nor taxed";
    // 9.99 + 0.89 + 4.50 = 15.38.
    EXPECT_DOUBLE_EQ(held()->totalAmount, 15.38);
    EXPECT_DOUBLE_EQ(held()->balanceAmount, 15.38);
    testutil::runTask(taking->setDemoItemQuantity({{entryOf(0), 0}}));
    EXPECT_EQ(held()->totalAmount, 4.5) << "still due when the dishes go";
}

TEST_F(DemoMode, OrderSettingsAndSpecialRequestsChangeTheDemoOrder)
{
    testutil::runTask(taking->createOrder(QStringLiteral("to go")));
    testutil::runTask(taking->addDemoItem(item(10.00)));
    testutil::runTask(taking->setOrderNote(QStringLiteral("No peanuts")));
    testutil::runTask(taking->setGuests(4));
    testutil::runTask(taking->setCustomerDetails(QStringLiteral("c-1"), QStringLiteral("Amy"),
                                                 QStringLiteral("4155550101"), std::nullopt));
    // The dish was added while the order was to go, so this must also change the type of a line
    // already there.
    testutil::runTask(taking->setOrderType(QStringLiteral("pickup"), std::nullopt));
    testutil::runTask(taking->addSpecialRequest({entryOf(0)}, QStringLiteral("1"), 401, 0.50));
    // Taken after the last change, because a plain reference does not keep an order alive once
    // another one is held.
    const Order& order = *held();
    EXPECT_EQ(order.note, "No peanuts");
    EXPECT_EQ(order.numOfGuest, 4);
    EXPECT_EQ(order.customerName, "Amy");
    EXPECT_EQ(order.orderType, "pickup");
    EXPECT_EQ(order.detailList().first().orderType, "pickup");
    ASSERT_EQ(order.detailList().first().specialRequestList.size(), 1);
    EXPECT_EQ(order.detailList().first().specialRequestList.first().requestID, 401);
    EXPECT_EQ(order.subtotalAmount, 10.50) << "a priced request is part of the line";
    // 8.875 percent of 10.50 is 0.93, so the request's 0.50 is taxed along with the dish.
    EXPECT_EQ(order.totalAmount, 11.43);
}

TEST_F(DemoMode, ADemoOrderLetGoWithUnpaidLinesSaysItIsNotKept)
{
    // What happens to the order before it is let go, and whether the user is told. Only lines that
    // are neither paid nor voided lead to the message.
    struct Case {
        const char* name;
        bool lines;
        bool paid;
        bool voided;
        bool told;
    };
    for (const Case& c : {Case{"empty", false, false, false, false}, Case{"unpaid lines", true, false, false, true},
                          Case{"paid", true, true, false, false}, Case{"voided", true, false, true, false}}) {
        SCOPED_TRACE(c.name);
        // Messages gather from case to case, so each case starts with none.
        ui->messages.clear();
        testutil::runTask(taking->createDemoOrder());
        if (c.lines) testutil::runTask(taking->addDemoItem(item(3.00)));
        // 3.00 + 0.27 tax is exactly the total, which makes the order paid.
        if (c.paid) testutil::runTask(taking->demoPay("cash", 3.27));
        if (c.voided) {
            // Voided here, printed nowhere, sent nowhere.
            testutil::runTask(taking->voidOrder(QStringLiteral("Left"), std::nullopt, true));
            ASSERT_NE(held(), nullptr);
            EXPECT_EQ(OrderStatusWire::text(held()->orderStatus), "void");
            EXPECT_EQ(held()->voidReason, "Left");
        }
        // Read now, since nothing is held after the next call.
        const QString number = held()->orderNumber;
        EXPECT_TRUE(testutil::runTask(taking->unsubscribeFromOrder()).value_or(false));
        EXPECT_EQ(held(), nullptr);
        EXPECT_EQ(
            ui->messageTexts(),
            c.told ? QStringList{QStringLiteral("Demo order #%1 was not kept: demo orders are not saved").arg(number)}
                   : QStringList{});
    }
    // A new order over an unpaid one says the same.
    testutil::runTask(taking->createDemoOrder());
    testutil::runTask(taking->addDemoItem(item(3.00)));
    // Cleared after the dish is added, so that the one message counted comes from createOrder
    // replacing the unpaid order.
    ui->messages.clear();
    testutil::runTask(taking->createOrder(QStringLiteral("stay")));
    EXPECT_EQ(ui->messageTexts().size(), 1);
}

// The counter's screens ask the held order what it offers and let it open its tables: on the demo
// store it answers with its own roads, asking nobody (see TearDown).
TEST_F(DemoMode, TheHeldOrderOpensItsTablesAndOffersItsOwnRoads)
{
    // The book is one shared instance and may still have orders from other tests. Emptying it
    // keeps them from being found by table below.
    demoorder::Book::instance().clear();
    EXPECT_FALSE(taking->offersOrderActions());
    EXPECT_EQ(taking->uncheckedSendNumber(), QStringLiteral("Demo #1"));
    EXPECT_TRUE(taking->floorFollowsHeldOrder());

    CreateOrderArgs atTable;
    atTable.tableName = QStringLiteral("T1");
    const OrderPtr seated = testutil::runTask(taking->createOrder(QStringLiteral("stay"), atTable)).value_or(nullptr);
    ASSERT_TRUE(seated);
    using Opening = TakingOrder::TableOpening;
    // The cases run in this order on the same state: the first needs the seated order still held,
    // the later two put a to-go order in its place.
    struct Case {
        const char* what;
        bool holdAnother;  // a to-go order is held when the table is tapped
        QString table;
        Opening opening;
        bool seatedHeld;  // the table's order is held afterwards
    };
    const Case cases[] = {
        {"the held order's own table", false, QStringLiteral("T1"), Opening::Held, true},
        {"a table left with its order in the book", true, QStringLiteral("T1"), Opening::Held, true},
        {"a table nobody sits at", true, QStringLiteral("T9"), Opening::NewOrder, false},
    };
    for (const Case& c : cases) {
        if (c.holdAnother) testutil::runTask(taking->createDemoOrder());
        EXPECT_EQ(testutil::runTask(taking->openTable(c.table)), std::optional(c.opening)) << c.what;
        ASSERT_TRUE(held()) << c.what;
        // Some order must be held for T9 too, only not the one seated at T1.
        EXPECT_EQ(held()->id == seated->id, c.seatedHeld) << c.what;
    }

    // A temporary table's order is held again straight away: no preview to act from.
    testutil::runTask(taking->createDemoOrder());
    // Takes the order's id, not a table name. True goes with the order being held again, as the
    // next lines check.
    EXPECT_EQ(testutil::runTask(taking->openTemporaryTable(seated->id)), std::optional(true));
    ASSERT_TRUE(held());
    EXPECT_EQ(held()->id, seated->id);
    demoorder::Book::instance().clear();
}

TEST_F(TakingOrderTest, WithAnOrderServerTheHeldOrderLeavesItsTablesToTheServersRoads)
{
    EXPECT_TRUE(taking->offersOrderActions());
    EXPECT_EQ(taking->uncheckedSendNumber(), std::nullopt);
    EXPECT_FALSE(taking->floorFollowsHeldOrder());
    // Setup requests are not cleared here as they are in DemoMode, so the count is compared with
    // the one before the calls.
    const qsizetype before = calls().size();
    EXPECT_EQ(testutil::runTask(taking->openTable(QStringLiteral("T1"))),
              std::optional(TakingOrder::TableOpening::Listed));
    // Like Listed above, false goes with nothing being opened here: no order is held afterwards.
    EXPECT_EQ(testutil::runTask(taking->openTemporaryTable(QStringLiteral("o1"))), std::optional(false));
    EXPECT_EQ(calls().size(), before) << "the page's own road asks the order server";
    EXPECT_FALSE(held());
}
