/*
 * Tests the order holder against a fake server: what its operations send, and what the answers do
 * to the held order, the selection and the relay that mirrors orders. A test routes an answer,
 * runs an operation and reads the shared providers back. Where lines change, the order in the
 * answer replaces the held one and the selection is rebuilt from it, so both show the server's
 * values. In pos mode quantities and notes go out as bulk requests over the selected items, and
 * setQuantity and setNote return before the answer is in. The last test covers split checks, which
 * OrderService2 fetches without the holder.
 */
#include <gtest/gtest.h>

#include "models/general/customer/customer.h"
#include "order_service/order_service_fixture.h"
#include "providers/shared_state_providers.h"

using namespace ordersvctest;
using httptest::attempt;
using httptest::bodyJson;

namespace {

class OrderHolder : public OrderServiceTest {};

// The staff named in the request is overruled by the one signed in: Ann goes out, not Someone
// else. Creating also shows the order on the relay, which opening one does not.
TEST_F(OrderHolder, StartsEmptyAndCreatingTakesTheNewOrderForTheSignedInStaff)
{
    EXPECT_TRUE(held().id.isEmpty());
    EXPECT_TRUE(held().seatList.isEmpty());
    EXPECT_FALSE(holder->holdsOrder());

    route("POST /api/order", ok(order("o-1")));
    CreateOrderRequest request;
    request.orderType = QStringLiteral("to go");
    request.staff = QStringLiteral("Someone else");
    const auto created = testutil::runTask(holder->createOrder(request));
    ASSERT_TRUE(created);
    EXPECT_EQ(created->id, "o-1");
    EXPECT_EQ(held().id, "o-1");
    ASSERT_EQ(calls().size(), 1);
    EXPECT_TRUE(lastCall().rawQuery.contains("staff=Ann")) << lastCall().rawQuery.toStdString();
    EXPECT_EQ(relay->shown, QList<QString>{"o-1"});
}

TEST_F(OrderHolder, OpeningAnOrderLocksItUnlessTold)
{
    route("GET /api/order/o-5", ok(order("o-5")));
    route("GET /api/order/lock/o-5", ok(order("o-5")));
    auto opened = testutil::runTask(holder->getOrderById("o-5"));
    // The first test is for runTask's layer, the second for the holder's own result, which is
    // empty when the server sends no order.
    ASSERT_TRUE(opened && *opened);
    EXPECT_EQ(held().id, "o-5");
    EXPECT_EQ(targets(), (QList<QByteArray>{"GET /api/order/o-5", "GET /api/order/lock/o-5"}));

    server.clear();
    route("GET /api/order/o-6", ok(order("o-6", {Json::array()}, {{"orderStatus", "paid"}})));
    // The status is read from an order fetched through the holder, so merely asking swaps the held
    // order.
    EXPECT_EQ(testutil::runTask(holder->isOrderPaid("o-6")), true);
    EXPECT_EQ(held().id, "o-6") << "the order looked at becomes the held one";
    EXPECT_EQ(targets(), QList<QByteArray>{"GET /api/order/o-6"}) << "without a lock";
    EXPECT_TRUE(relay->shown.isEmpty()) << "opening does not mirror";
}

// A 204 carries no order: the inner result is empty, the lock request is skipped and the order
// held before stays. An order that does come back replaces it.
TEST_F(OrderHolder, AnOrderThatDoesNotComeBackLeavesTheLastOne)
{
    hold(order("o-1"));
    route("GET /api/order/o-9", FakeOrderServer::Answer::empty(204));
    auto missing = testutil::runTask(holder->getOrderById("o-9"));
    ASSERT_TRUE(missing);
    EXPECT_FALSE(*missing);
    EXPECT_EQ(targets(), QList<QByteArray>{"GET /api/order/o-9"}) << "nothing to lock";

    route("GET /api/order", FakeOrderServer::Answer::empty(204));
    auto none = testutil::runTask(holder->getOrderFromOrvo());
    ASSERT_TRUE(none);
    EXPECT_FALSE(*none);
    EXPECT_EQ(held().id, "o-1");

    route("GET /api/order", ok(order("o-2")));
    EXPECT_EQ(testutil::runTask(holder->getOrderFromOrvo())->value().id, "o-2");
    EXPECT_EQ(held().id, "o-2");
}

TEST_F(OrderHolder, AddingSelectsTheNewestLineOfTheCurrentSeat)
{
    // Seat numbers count from 0 and index the seat list, so 1 means the second seat, with b and c.
    // The last line there, c, is taken as the newest.
    window.notifier(seatNumberProvider)->setState(1);
    route("POST /v3/details", ok(order("o-1", {Json::array({line("a")}), Json::array({line("b"), line("c")})})));
    MenuMenuItem item;
    item.menuId = 3;
    item.menuItemId = 44;
    const auto added = testutil::runTask(holder->addItem(item, true));
    ASSERT_TRUE(added);
    EXPECT_EQ(held().id, "o-1");
    EXPECT_EQ(ids(selectedLines()), QStringList{"c"});
    EXPECT_EQ(window.read(selectedMenuItemProvider)->menuItemId, 44);
    const Json body = bodyJson(lastCall());
    EXPECT_EQ(body["staff"], "Ann");
    EXPECT_EQ(body["menuId"], 3);
    EXPECT_EQ(body["itemId"], 44);
    EXPECT_EQ(body["seat"], 1);
    EXPECT_EQ(body["ignoreGroupProductSetting"], true);
    EXPECT_EQ(body["priceOverride"], 0);
    // Nothing here gives a quantity, and it goes out as null, not as 0 or 1.
    EXPECT_TRUE(body["quantity"].is_null());
    EXPECT_TRUE(relay->shown.isEmpty());
}

// The server may answer with the deleted line still in place, marked by deletedBy. Such lines are
// passed over: of x, y and a deleted z, y gets selected, and when z is the only line the selection
// ends up empty.
TEST_F(OrderHolder, DeletingSelectsTheLastLineLeft)
{
    struct Case {
        const char* name;
        Json answerLines;
        QStringList selected;
    } cases[] = {
        {"one of several", Json::array({line("x"), line("y"), line("z", 1, {{"deletedBy", "Ann"}})}), {"y"}},
        {"the only line", Json::array({line("z", 1, {{"deletedBy", "Ann"}})}), {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        server.clear();
        relay->shown.clear();
        hold(order("o-1", {Json::array({line("x"), line("y"), line("z")})}));
        selectLines({held().seatList[0].detailsList[2]});
        route("DELETE /api/details", ok(order("o-1", {c.answerLines})));
        ASSERT_TRUE(testutil::runTask(holder->deleteItem()));
        EXPECT_EQ(ids(selectedLines()), c.selected);
        ASSERT_EQ(calls().size(), 1);
        EXPECT_EQ(bodyJson(lastCall()),
                  Json::parse(R"({"detailIDs":["z"],"deletedBy":"Ann","deleteReason":"Not a right one"})"));
        EXPECT_EQ(relay->shown, QList<QString>{"o-1"});
    }

    server.clear();
    // A line flagged breakLine is deleted through another endpoint, whose body is a list of items
    // without staff or reason.
    hold(order("o-1", {Json::array({line("x"), line("b", 1, {{"breakLine", true}})})}));
    selectLines({held().seatList[0].detailsList[1]});
    route("DELETE /v2/order/delete/items", ok(order("o-1", {Json::array({line("x")})})));
    ASSERT_TRUE(testutil::runTask(holder->deleteItem()));
    EXPECT_EQ(sentBody(lastCall()), Json::parse(R"([{"itemID":"b","itemType":"detail"}])"));
    EXPECT_EQ(ids(selectedLines()), QStringList{"x"});

    server.clear();
    selectLines({});
    // With nothing selected both calls end normally and send nothing, unlike the bulk calls of pos
    // mode below, which send an empty list.
    ASSERT_TRUE(testutil::runTask(holder->deleteItem()));
    ASSERT_TRUE(testutil::runTask(holder->setQuantity(2)));
    EXPECT_TRUE(calls().isEmpty()) << "nothing selected, nothing sent";
}

// The selected line is replaced by the one with the same id from the answer; keeping the old copy
// would still show y at its old quantity.
TEST_F(OrderHolder, SettingAQuantityKeepsTheLineSelected)
{
    hold(order("o-1", {Json::array({line("x"), line("y")})}));
    selectLines({held().seatList[0].detailsList[1]});
    route("POST /api/details/quantity", ok(order("o-1", {Json::array({line("x"), line("y", 3)})})));
    ASSERT_TRUE(testutil::runTask(holder->setQuantity(3)));
    EXPECT_TRUE(lastCall().rawQuery.contains("detail_id=y"));
    EXPECT_TRUE(lastCall().rawQuery.contains("quantity=3"));
    ASSERT_EQ(ids(selectedLines()), QStringList{"y"});
    EXPECT_EQ(selectedLines().first().quantity, 3) << "the line as the server has it now";
    EXPECT_EQ(held().seatList[0].detailsList[1].quantity, 3);
    EXPECT_TRUE(relay->shown.isEmpty());
}

// Sets pos mode and holds two lines: d1 at quantity 2, and d2 with a combo line c1, also at 2. The
// operations here work on the selected detail items, which can point at a combo line inside its
// parent.
class PosQuantities : public OrderServiceTest {
protected:
    void SetUp() override
    {
        OrderServiceTest::SetUp();
        setPosMode("pos");
        hold(order(
            "o-1",
            {Json::array({line("d1", 2),
                          line("d2", 1, {{"comboDetailsList", Json::array({{{"id", "c1"}, {"quantity", 2}}})}})})}));
    }
    OrderDetail lineAt(int i) { return held().seatList[0].detailsList[i]; }
};

// The argument is a change, not a new quantity: c1 and d1 each go from 2 to 1. Items go out in the
// order they were selected, and a combo line names its parent. The answer has another id, o-2, to
// show that the held order is replaced.
TEST_F(PosQuantities, OneLessForEachSelectedLineOrComboLine)
{
    selectItems({comboItem(lineAt(1), "c1"), detailItem(lineAt(0))});
    route("PATCH /v2/order/update/quantities",
          ok(order(
              "o-2",
              {Json::array({line("d1", 1),
                            line("d2", 1, {{"comboDetailsList", Json::array({{{"id", "c1"}, {"quantity", 1}}})}})})})));
    ASSERT_TRUE(testutil::runTask(holder->updatePosQuantity(-1)));
    EXPECT_EQ(sentBody(lastCall()), Json::parse(R"([
        {"itemID":"c1","itemType":"combo_detail","detailParentID":"d2","quantity":1},
        {"itemID":"d1","itemType":"detail","quantity":1}])"))
        << sentBody(lastCall()).dump();
    EXPECT_EQ(held().id, "o-2");
    EXPECT_EQ(relay->shown, QList<QString>{"o-2"});
    const auto items = window.read(selectedDetailItemsProvider);
    ASSERT_EQ(items.size(), 1) << "the selection shrinks to its first item";
    EXPECT_EQ(items[0].type, "combo_detail");
    EXPECT_EQ(items[0].detailId, "d2");
    EXPECT_EQ(items[0].comboDetailId, "c1");
    EXPECT_EQ(items[0].quantity, 1);
}

// Here 0 goes out as the quantity itself, for d1 at 2 and d2 at 1 alike. d1 leads the selection
// and is missing from the answer, so nothing stays selected, although d2 was selected too and is
// still there.
TEST_F(PosQuantities, ALineGoneFromTheAnswerEmptiesTheSelection)
{
    selectItems({detailItem(lineAt(0)), detailItem(lineAt(1))});
    route("PATCH /v2/order/update/quantities", ok(order("o-1", {Json::array({line("d2")})})));
    // The counter POS path starts the bulk request and returns at once.
    ASSERT_TRUE(testutil::runTask(holder->setQuantity(0)));
    // The task ends before the answer arrives, so the test waits for its effect; checking at once
    // would race with the request.
    ASSERT_TRUE(testutil::waitUntil([&] { return window.read(selectedDetailItemsProvider).isEmpty(); }));
    EXPECT_EQ(sentBody(lastCall()), Json::parse(R"([{"itemID":"d1","itemType":"detail","quantity":0},
                                                    {"itemID":"d2","itemType":"detail","quantity":0}])"));
}

// An empty selection does not stop either call: each sends the list it built, which is just [].
TEST_F(PosQuantities, AnEmptySelectionStillSendsItsEmptyList)
{
    route("PATCH /v2/order/update/quantities", ok(order("o-1")));
    route("PATCH /v2/order/update/notes", ok(order("o-1")));
    ASSERT_TRUE(testutil::runTask(holder->updatePosQuantity(4)));
    ASSERT_TRUE(testutil::runTask(holder->updatePosNotes("no ice")));
    ASSERT_EQ(calls().size(), 2);
    EXPECT_EQ(calls()[0].body, "[]");
    EXPECT_EQ(calls()[1].body, "[]");
}

// In pos mode the id given to setNote is not used; the note goes to the selected items, d1 and c1.
// Unlike a quantity change this keeps the whole selection, even c1, which the d2 in the answer
// does not list.
TEST_F(PosQuantities, NotesGoToTheSelectedItemsOfTheCurrentSeat)
{
    selectItems({detailItem(lineAt(0)), comboItem(lineAt(1), "c1")});
    route("PATCH /v2/order/update/notes",
          ok(order("o-1", {Json::array({line("d1", 2, {{"note", "no ice"}}), line("d2")})})));
    // The counter POS path of setNote is the bulk request.
    ASSERT_TRUE(testutil::runTask(holder->setNote("ignored", "no ice")));
    ASSERT_TRUE(
        testutil::waitUntil([&] { return window.read(selectedDetailItemsProvider)[0].detail.note.has_value(); }));
    EXPECT_EQ(sentBody(lastCall()), Json::parse(R"([
        {"itemID":"d1","itemType":"detail","note":"no ice","price":0.0},
        {"itemID":"c1","itemType":"combo_detail","detailParentID":"d2","note":"no ice","price":0.0}])"));
    EXPECT_EQ(window.read(selectedDetailItemsProvider).size(), 2) << "the selection is kept, its lines refreshed";
}

// Outside pos mode the id decides: x is selected, y is named, and y ends up with the note and the
// selection.
TEST_F(OrderHolder, ANoteOnTheOptionPagesReselectsTheLine)
{
    hold(order("o-1", {Json::array({line("x"), line("y")})}));
    selectLines({held().seatList[0].detailsList[0]});
    route("PATCH /v2/order/update/notes",
          ok(order("o-1", {Json::array({line("x"), line("y", 1, {{"note", "hot"}})})})));
    ASSERT_TRUE(testutil::runTask(holder->setNote("y", "hot")));
    EXPECT_EQ(sentBody(lastCall()), Json::parse(R"([{"itemID":"y","itemType":"detail","note":"hot","price":0.0}])"));
    ASSERT_EQ(ids(selectedLines()), QStringList{"y"}) << "the line named, whatever was selected";
    EXPECT_EQ(selectedLines()[0].note, "hot");
    EXPECT_EQ(relay->shown, QList<QString>{"o-1"});
}

// The server sends no order back, so the number is copied into the held order from the argument. A
// 204 ends the task without an error too, but leaves the held copy unchanged.
TEST_F(OrderHolder, ATrackingNumberChangesOnlyTheHeldCopyAndOnlyOn200)
{
    hold(order("o-1", {Json::array({line("x")})}));
    route("POST /v2/order/tracking", FakeOrderServer::Answer::empty(204));
    ASSERT_TRUE(testutil::runTask(holder->trackingNumber("T-1")));
    EXPECT_FALSE(held().trackingNumber);

    route("POST /v2/order/tracking", FakeOrderServer::Answer::empty(200));
    ASSERT_TRUE(testutil::runTask(holder->trackingNumber("T-2")));
    EXPECT_EQ(held().trackingNumber, "T-2");
    EXPECT_EQ(held().seatList[0].detailsList.size(), 1);
    EXPECT_EQ(bodyJson(lastCall()), Json::parse(R"({"trackingNumber":"T-2"})"));
    EXPECT_EQ(calls().size(), 2) << "no reload";
}

// Each piece of state is first moved off its cleared value, since a check on an untouched one
// would prove nothing. The order stays held although its lock is gone.
TEST_F(OrderHolder, ClearingReleasesTheLockAndTheSelectionButKeepsTheOrder)
{
    hold(order("o-1", {Json::array({line("x")})}));
    selectLines(held().seatList[0].detailsList);
    selectItems({detailItem(held().seatList[0].detailsList[0])});
    window.notifier(seatNumberProvider)->setState(2);
    window.set(isMultiSelectProvider, true);
    window.notifier(currentCustomerProvider)->setState(Customer{});
    route("GET /api/order/unlock", FakeOrderServer::Answer::empty(200));
    ASSERT_TRUE(testutil::runTask(holder->clearData()));
    EXPECT_EQ(targets(), QList<QByteArray>{"GET /api/order/unlock"});
    EXPECT_EQ(held().id, "o-1");
    EXPECT_EQ(window.read(seatNumberProvider), 0);
    EXPECT_TRUE(selectedLines().isEmpty());
    EXPECT_TRUE(window.read(selectedDetailItemsProvider).isEmpty());
    EXPECT_FALSE(window.read(isMultiSelectProvider));
    EXPECT_FALSE(window.read(currentCustomerProvider));
    EXPECT_EQ(relay->resets, 1);
}

// The failed void is not passed on to the caller: the task ends normally and the unlock still
// follows. If the error stopped the task, the lock would stay taken.
TEST_F(OrderHolder, VoidingReleasesTheLockEvenWhenTheVoidFails)
{
    hold(order("o-1"));
    route("POST /api/order/void", FakeOrderServer::Answer::text(500, "void refused"));
    route("GET /api/order/unlock", FakeOrderServer::Answer::empty(200));
    const auto out = attempt(holder->deleteOrder("guest left"));
    EXPECT_FALSE(out.failed());
    ASSERT_EQ(calls().size(), 2);
    const QByteArray query = calls()[0].rawQuery;
    EXPECT_TRUE(query.contains("order_id=o-1")) << query.toStdString();
    EXPECT_TRUE(query.contains("void_by=Ann"));
    EXPECT_TRUE(query.contains("void_reason=guest%20left"));
    EXPECT_EQ(calls()[1].rawPath, "/api/order/unlock");
    EXPECT_EQ(held().id, "o-1");
}

// Without staff there is no name for combinedBy, and the call fails before any request. The
// combined order o-9 is not taken over: o-1 stays held, and the result tells whether an order came
// back, so a 204 gives false.
TEST_F(OrderHolder, CombiningNeedsStaffAndLeavesTheHeldOrder)
{
    hold(order("o-1"));
    signOut();
    EXPECT_TRUE(attempt(holder->combineOrder({"o-2"})).failed());
    EXPECT_TRUE(calls().isEmpty());

    signIn();
    route("POST /v2/order/combine", ok(order("o-9")));
    EXPECT_EQ(testutil::runTask(holder->combineOrder({"o-2", "o-3"})), true);
    EXPECT_EQ(bodyJson(lastCall())["combinedBy"], "Ann");
    EXPECT_EQ(held().id, "o-1");

    route("POST /v2/order/combine", FakeOrderServer::Answer::empty(204));
    EXPECT_EQ(testutil::runTask(holder->combineOrder({"o-2"})), false);
}

// The arguments run end, search, start. All are passed as strings, so swapped dates would compile
// and ask for a range that ends before it begins.
TEST_F(OrderHolder, ListsAskByTheirOwnArgumentOrder)
{
    route("GET /api/order/date", FakeOrderServer::Answer::json(200, "[]"));
    ASSERT_TRUE(testutil::runTask(holder->getOrdersByDate("2026-12-02", "Bo", "2026-12-01")));
    const QByteArray q = lastCall().rawQuery;
    EXPECT_TRUE(q.contains("start=2026-12-01")) << q.toStdString();
    EXPECT_TRUE(q.contains("end=2026-12-02"));
    EXPECT_TRUE(q.contains("search=Bo"));
}

TEST_F(OrderHolder, SplitGroupChecksComeFromTheServerAndNoneWhenItCannotAnswer)
{
    struct Case {
        const char* what;
        bool demo;
        FakeOrderServer::Answer answer;
        QStringList ids;
        int requests;
    };
    // Builds one check as JSON text; the chained arg calls fill %1 with the id and then %2 with
    // the sequence number.
    const auto check = [](const char* id, int sequence) {
        return QString::fromLatin1(
                   R"({"id":"%1","orderStatus":"open","orderGroupID":"g-1","orderGroupSequenceNumber":%2,)"
                   R"("created":"2026-12-15T10:00:00.000","createdTimeForDisplay":"2026-12-15T10:00:00.000"})")
            .arg(QString::fromLatin1(id))
            .arg(sequence);
    };
    const QByteArray two = ("[" + check("o-1", 1) + "," + check("o-2", 2) + "]").toUtf8();
    // The order of the cases counts: moving the lost connection to the front would leave it no
    // open connection to reuse, and its count of 2 rests on that.
    const QList<Case> cases{
        {"the group's checks", false, FakeOrderServer::Answer::json(200, two), {"o-1", "o-2"}, 1},
        {"a failed request", false, FakeOrderServer::Answer::json(500, R"({"message":"down"})"), {}, 1},
        // Sent once more: it went on the connection the case before left open.
        {"a lost connection", false, FakeOrderServer::Answer::drop(), {}, 2},
        {"the demo store asks nobody", true, FakeOrderServer::Answer::json(200, two), {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        server.clear();
        route("GET /v2/order/split/g-1", c.answer);
        LocalStorage::setIsDemoMode(c.demo);
        const auto checks = testutil::runTask(OrderService2::getSplitOrders(QStringLiteral("g-1")));
        // Switched off before the assertions, because a failed ASSERT returns from the test at
        // once and would skip this line.
        LocalStorage::setIsDemoMode(false);
        ASSERT_TRUE(checks.has_value()) << "a failure ends the task with no checks, not an exception";
        QStringList got;
        for (const SimpleOrder& o : *checks) got << o.id;
        EXPECT_EQ(got, c.ids);
        EXPECT_EQ(targets().count("GET /v2/order/split/g-1"), c.requests);
    }
}

}  // namespace
