/*
 * Runs the same table side steps on a server store and on the demo store, and checks where the
 * order changes. On the server store each step sends requests and the answer becomes the held
 * order; on the demo store the held order is changed in place and the list of calls must stay
 * empty. Both go through the same holder, with the demo flag in local storage choosing the way.
 * That flag outlives a test, so TearDown resets it.
 */
#include <gtest/gtest.h>

#include <QUrlQuery>

#include "order_service/order_service_fixture.h"

using namespace ordersvctest;

namespace {

// The table side's steps are one call whichever store holds the order: on a server store the
// order server's answer is held; on the demo store the order changes here and nothing is asked.
class TableSideSteps : public OrderServiceTest {
protected:
    void TearDown() override
    {
        LocalStorage::setIsDemoMode(false);
        OrderServiceTest::TearDown();
    }
    void onTheDemoStore()
    {
        LocalStorage::setIsDemoMode(true);
        // The base SetUp ran before the switch, so its requests are dropped and an empty list
        // means that the demo sent none.
        server.clear();
    }
    QString queryValue(const char* key) const
    {
        // Decoded fully, so that a value with a space compares as plain text, "to go" and not
        // to%20go.
        return QUrlQuery(QString::fromUtf8(lastCall().rawQuery))
            .queryItemValue(QString::fromLatin1(key), QUrl::FullyDecoded);
    }
};

TEST_F(TableSideSteps, OnAServerStoreALineChangeIsTheServersAnswerWithTheLineSelected)
{
    hold(order("o-1", {Json::array({line("x", 2), line("y")})}));
    route("POST /api/details/quantity", ok(order("o-1", {Json::array({line("x", 3), line("y")})})));
    // The removed line comes back still in the list, marked with deletedBy.
    route("DELETE /api/details", ok(order("o-1", {Json::array({line("x", 3), line("y", 1, {{"deletedBy", "Ann"}})})})));

    // The second argument is a step and not the new quantity: 2 held plus 1 sends 3. A step of 0
    // deletes the line, as the next call shows.
    ASSERT_TRUE(testutil::runTask(holder->changeLine(QStringLiteral("x"), 1)));
    ASSERT_EQ(calls().size(), 1);
    EXPECT_EQ(queryValue("detail_id"), "x");
    EXPECT_EQ(queryValue("quantity"), "3") << "raised from the quantity the order holds";
    EXPECT_EQ(ids(selectedLines()), QStringList{"x"});
    EXPECT_EQ(held().seatList[0].detailsList[0].quantity, 3);

    server.clear();
    ASSERT_TRUE(testutil::runTask(holder->changeLine(QStringLiteral("y"), 0)));
    ASSERT_EQ(calls().size(), 1);
    EXPECT_EQ(bodyJson(lastCall()),
              Json::parse(R"({"detailIDs":["y"],"deletedBy":"Ann","deleteReason":"Not a right one"})"));

    server.clear();
    // An unknown line counts as success, so a caller does not see it as a failure.
    ASSERT_TRUE(testutil::runTask(holder->changeLine(QStringLiteral("gone"), 1)));
    EXPECT_TRUE(calls().isEmpty()) << "a line the order no longer holds is left alone";
}

TEST_F(TableSideSteps, OnAServerStoreTheGuestsOrderAndItsReloadAreRequests)
{
    EXPECT_TRUE(holder->offersGuestChoices());
    EXPECT_TRUE(holder->asksBeforeDelete());

    route("POST /api/order", ok(order("o-1")));
    ASSERT_TRUE(testutil::runTask(holder->startSelfOrder()));
    EXPECT_EQ(held().id, "o-1");
    ASSERT_EQ(calls().size(), 1);
    EXPECT_EQ(queryValue("order_type"), "to go");
    EXPECT_EQ(queryValue("staff"), "Ann");

    server.clear();
    // A reload reads the order and then asks for its lock, in that order, and both answers carry
    // line x while the held order has none yet.
    route("GET /api/order/o-1", ok(order("o-1", {Json::array({line("x")})})));
    route("GET /api/order/lock/o-1", ok(order("o-1", {Json::array({line("x")})})));
    ASSERT_TRUE(testutil::runTask(holder->reloadHeld()));
    EXPECT_EQ(targets(), (QList<QByteArray>{"GET /api/order/o-1", "GET /api/order/lock/o-1"}));
    EXPECT_EQ(ids(held().detailList()), QStringList{"x"});
}

TEST_F(TableSideSteps, OnTheDemoStoreTheStepsChangeTheOrderHereAndAskNothing)
{
    onTheDemoStore();
    EXPECT_FALSE(holder->offersGuestChoices()) << "the guest's order starts at once";
    EXPECT_FALSE(holder->asksBeforeDelete());

    ASSERT_TRUE(testutil::runTask(holder->startSelfOrder()));
    const Order started = held();
    // Fatal, because the lines below build on an order having been started.
    ASSERT_FALSE(started.id.isEmpty());
    EXPECT_EQ(started.orderNumber, QString::number(*started.sequenceNumber)) << "the demo's own count";
    // Both rows are menu item 5 but differ in price, and they become two separate lines.
    holder->addDemoItem(menuRow(4));
    holder->addDemoItem(menuRow(6));
    const QString first = *held().detailList()[0].id;
    // Selects the line that is not changed below, so a selection moved to the changed line would
    // be noticed.
    selectLines({held().detailList()[1]});

    ASSERT_TRUE(testutil::runTask(holder->changeLine(first, 2)));
    // A quantity of 1 plus a step of 2 gives 3, and 3 at a price of 4 gives the subtotal of 12.
    EXPECT_EQ(held().detailList()[0].quantity, 3);
    EXPECT_EQ(held().detailList()[0].subtotalAmount, 12.0);
    EXPECT_EQ(ids(selectedLines()), QStringList{*held().detailList()[1].id}) << "the demo leaves the selection";

    ASSERT_TRUE(testutil::runTask(holder->changeLine(first, 0)));
    // Here a deleted line leaves the list at once, whereas the server's answer above keeps it with
    // a mark.
    ASSERT_EQ(held().detailList().size(), 1);
    EXPECT_NE(held().detailList()[0].id, first);

    // The order is compared as a whole in JSON form, so a change to any field it writes would
    // show.
    const Json before = held().toJson();
    ASSERT_TRUE(testutil::runTask(holder->reloadHeld()));
    EXPECT_EQ(held().toJson(), before) << "the demo's order lives here only";
    EXPECT_TRUE(calls().isEmpty()) << "the demo makes no request";
}

}  // namespace
