/*
 * Checks what answers do to the held order: when one replaces it, leaves it or lets it go, and
 * what then reaches the display, the printers, the selection and the seat. A test holds an order,
 * gives routes for the paths it cares about, runs a call and reads the state again. Calls are
 * awaited one by one, except where a late answer has to meet a newer state. Routes stay until they
 * are set again, and paths without one get the fallback, o-1 open and without lines.
 */
#include <gtest/gtest.h>

#include <functional>

#include "services/flows/card_journal.h"
#include "taking_order/taking_order_fixture.h"

using namespace httptest;
using namespace takingtest;
using Answer = FakeOrderServer::Answer;

namespace {

class TakingOrderState : public TakingOrderTest {
protected:
    // Answers each path with the order of that id; anything else with the fallback.
    void answerWith(QList<std::pair<QByteArray, Answer>> routes)
    {
        // The routes are copied into the handler, which is called long after this function has
        // returned. Paths must match in full, and the query is not looked at. With no match the
        // fallback answers, so answerWith({}) goes back to it for every path.
        server.setHandler([routes](const FakeOrderServer::Request& r) -> std::optional<Answer> {
            for (const auto& [path, a] : routes)
                if (r.rawPath == path) return a;
            return std::nullopt;
        });
    }
};

}  // namespace

TEST_F(TakingOrderState, AnswersReplaceOrKeepTheHeldOrder)
{
    // A call can end in three ways: with an order, without one but not failed, or failed. That is
    // why fails and heldAfter are separate columns; a refused delivery fee does not fail and still
    // keeps o-1.
    struct Case {
        const char* name;
        std::function<QCoro::Task<OrderPtr>(TakingOrder&)> call;
        QByteArray path;
        Answer answer;
        bool fails;
        QString heldAfter;  // "" for none
    };
    const Case cases[] = {
        {"an order replaces the state", [](TakingOrder& t) { return t.payCash(5); }, "/v2/payment/cash",
         Answer::json(200, orderJson("o-1", {}, R"("paidAmount":5.0)")), false, "o-1"},
        {"a refusal as text fails and keeps the state", [](TakingOrder& t) { return t.payCash(5); }, "/v2/payment/cash",
         Answer::text(400, "Order is locked"), true, "o-1"},
        // The server's refusal in its JSON form reads as an order of no id: nothing to take.
        {"an item discount refused in JSON keeps the order",
         [](TakingOrder& t) { return t.discountItems({}, QStringLiteral("Staff"), QStringLiteral("percent"), 0.1); },
         "/v2/order/update/discounts", Answer::json(400, R"({"message":"The order cannot be changed so."})"), false,
         "o-1"},
        {"a new order refused in JSON keeps the order",
         [](TakingOrder& t) { return t.createOrder(QStringLiteral("to go")); }, "/api/order",
         Answer::json(400, R"({"message":"No."})"), false, "o-1"},
        {"delivery fee refused: no order, state kept", [](TakingOrder& t) { return t.setDeliveryFee(3); },
         "/api/order/delivery-fee", Answer::text(409, "closed"), false, "o-1"},
        // Money moved or not: a 202 is no clear answer, so the tender fails as not known (kept for a look-up).
        {"gift card answered 202: not known, state kept", [](TakingOrder& t) { return t.payGiftCard("G1", 3); },
         "/v2/payment/gift-card", Answer::json(202, orderJson("o-1", {}, R"("paidAmount":9.0)")), true, "o-1"},
        {"reload answered otherwise: no order", [](TakingOrder& t) { return t.getOrderFromOrvo(); }, "/api/order",
         Answer::text(404, "none"), false, ""},
        {"reorder refused clears the state", [](TakingOrder& t) { return t.reorder(QStringLiteral("o-0"), true); },
         "/api/order/reorder/o-0", Answer::text(500, "gone"), false, ""},
        {"combine refused keeps the order", [](TakingOrder& t) { return t.combineOrder({"o-2"}); }, "/v2/order/combine",
         Answer::text(400, "no"), false, "o-1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        hold(order("o-1"));
        // The pointer is kept, not a copy, so the check below can tell the same order object from
        // an equal one read anew.
        const OrderPtr before = held();
        answerWith({{c.path, c.answer}});
        auto out = attempt(c.call(*taking));
        EXPECT_EQ(out.failed(), c.fails);
        const OrderPtr after = held();
        EXPECT_EQ(after ? after->id : QString(), c.heldAfter);
        // With no order expected there is nothing left to compare, and reading from after would go
        // through a null pointer.
        if (c.heldAfter.isEmpty()) continue;
        // Only the first case is a cash payment that succeeds, so only there may the held order be
        // a new one, with 5.0 paid. In the other cases it must be the very object held before.
        if (c.fails || c.path != "/v2/payment/cash")
            EXPECT_EQ(after, before) << "the same order, untouched";
        else
            EXPECT_EQ(after->paidAmount, 5.0);
    }
    // The tender not known leaves the program's journal for the next test.
    const auto journal = CardJournal::shared();
    // Only entries of the kind Posting are removed; other kinds stay in the journal.
    for (const CardJournal::Entry& e : journal->load())
        if (e.kind == CardJournal::Kind::Posting) journal->remove(e.id);
}

// Calls that must name a staff member fail with a "signed in" message before they reach the
// server, so the request log stays empty through the whole list.
TEST_F(TakingOrderState, NobodySignedInFailsBeforeAnyRequest)
{
    signOut();
    // An order is held, so the failures below cannot come from having none.
    hold(order("o-1"));
    server.clear();
    const std::function<QCoro::Task<OrderPtr>(TakingOrder&)> needStaff[] = {
        [](TakingOrder& t) { return t.createOrder(QStringLiteral("to go")); },
        [](TakingOrder& t) { return t.combineOrder({"o-2"}); },
        [](TakingOrder& t) { return t.deleteItems({SelectedOrderItem{.id = "L1", .type = "detail"}}); },
        [](TakingOrder& t) { return t.discountOrder("Order Discount", "percent", 0.1); },
        [](TakingOrder& t) { return t.payHouseAccount("h", 1); },
        [](TakingOrder& t) { return t.voidOrder("x"); },
        [](TakingOrder& t) { return t.unassignReservations({}); },
    };
    for (const auto& call : needStaff) {
        // The failure comes as another error, not as a server refusal, and its text has to say
        // what is missing.
        auto out = attempt(call(*taking));
        EXPECT_TRUE(out.failed());
        EXPECT_TRUE(out.otherError.contains("signed in")) << out.otherError.toStdString();
    }
    EXPECT_TRUE(calls().isEmpty());
    // Some go on without anybody: an approver given, or no staff sent at all.
    EXPECT_FALSE(
        attempt(taking->priceOverrideItems({SelectedOrderItem{.id = "L1", .type = "detail"}}, 1, QStringLiteral("Bob")))
            .failed());
    EXPECT_FALSE(attempt(taking->paySavedCC("T1", 10, 0.3)).failed());
    // The saved card payment goes through without a staff member, and no name is put in its place.
    EXPECT_EQ(bodyJson(lastCall())["staff"], nullptr);
}

// Keeps count of what the display is shown: one for the lock, two more for the cash and the note,
// a fourth for the refused delivery fee. The failed payment leaves it at four, and the release
// adds a reset instead of an order.
TEST_F(TakingOrderState, EveryUpdateIsMirroredOnce)
{
    attempt(taking->subscribeToOrder("o-1"));
    EXPECT_EQ(relay->shown, QList<QString>{"o-1"});
    attempt(taking->payCash(2));
    attempt(taking->setOrderNote("x"));
    EXPECT_EQ(relay->shown.size(), 3);
    // Kept state (no order in the answer) is mirrored too.
    answerWith({{"/api/order/delivery-fee", Answer::text(409, "no")}});
    attempt(taking->setDeliveryFee(1));
    EXPECT_EQ(relay->shown.size(), 4);
    // A failed request mirrors nothing.
    answerWith({{"/v2/payment/cash", Answer::text(400, "no")}});
    // The same call was mirrored above; this time it fails, so neither shown nor resets may
    // change.
    attempt(taking->payCash(1));
    EXPECT_EQ(relay->shown.size(), 4);
    EXPECT_EQ(relay->resets, 0);
    // Takes the refusing route away, so the release gets the fallback's good answer.
    answerWith({});
    ASSERT_EQ(attempt(taking->unsubscribeFromOrder()).value, true);
    EXPECT_EQ(relay->resets, 1);
    EXPECT_EQ(relay->shown.size(), 4);
}

// Goes through the release in turn: nothing held, forced, refused by the server and in demo mode.
// The steps build on each other, since the order held for the refusal is the one the demo step
// lets go.
TEST_F(TakingOrderState, ReleasingTheHeldOrder)
{
    auto selection = window.notifier(selectedOrderItemsProvider);
    auto seat = window.notifier(seatNumberProvider);
    // Nothing held, nothing forced: no request.
    EXPECT_EQ(attempt(taking->unsubscribeFromOrder()).value, false);
    EXPECT_TRUE(calls().isEmpty());
    // Forced: the server releases whatever it still holds for this terminal.
    seat->setState(2);
    // There is still no order held, but force sends the request all the same. When it succeeds the
    // seat goes from 2 back to 0.
    EXPECT_EQ(attempt(taking->unsubscribeFromOrder(true)).value, true);
    EXPECT_EQ(calls().size(), 1);
    EXPECT_EQ(window.read(seatNumberProvider), 0);
    // Refused: the order stays.
    hold(order("o-1"));
    answerWith({{"/api/order/unlock", Answer::text(409, "busy")}});
    // False means the server did not release the order. It must stay held here as well, or the
    // terminal would lose sight of an order it still has locked.
    EXPECT_EQ(attempt(taking->unsubscribeFromOrder()).value, false);
    EXPECT_EQ(held()->id, "o-1");
    // Demo mode: true at once, and no server keeps the order it lets go.
    LocalStorage::setIsDemoMode(true);
    server.clear();
    // The unlock route still answers 409, so true can only mean that the server was not asked.
    EXPECT_EQ(attempt(taking->unsubscribeFromOrder()).value, true);
    EXPECT_TRUE(calls().isEmpty());
    EXPECT_EQ(held(), nullptr);
    (void)selection;
}

// An answer is taken only if its order is still the one held. Otherwise a slow payment on o-1
// would put o-1 back on the screen after the terminal has moved on to o-2.
TEST_F(TakingOrderState, AnAnswerForAnOrderLetGoMeanwhileIsDropped)
{
    hold(order("o-1"));
    // The cash answer comes late; meanwhile the terminal releases o-1 and locks o-2.
    answerWith({{"/v2/payment/cash", Answer::json(200, orderJson("o-1", {}, R"("paidAmount":5.0)")).after(300)},
                {"/api/order/lock/o-2", Answer::json(200, orderJson("o-2"))}});
    // Shared, because the payment is still running when the test goes on: if an ASSERT ends the
    // test early, the outcome still exists when the answer is written to it.
    auto cash = std::make_shared<Outcome<OrderPtr>>();
    // Starts the payment without waiting for it, so that the release and the new lock are done
    // while its answer is outstanding.
    runInto(cash, taking->payCash(5));
    ASSERT_EQ(attempt(taking->unsubscribeFromOrder()).value, true);
    ASSERT_TRUE(attempt(taking->subscribeToOrder("o-2")).value);
    ASSERT_TRUE(testutil::waitUntil([&] { return cash->finished; }));
    EXPECT_EQ(held()->id, "o-2");
    // The late answer had 5.0 paid. 0.0 shows that o-2 took over nothing from it.
    EXPECT_EQ(held()->paidAmount, 0.0);
    // Two edits of the same order: the later answer wins, as they arrive.
    answerWith({{"/api/order/guests", Answer::json(200, orderJson("o-2", {}, R"("numOfGuest":3)")).after(200)},
                {"/api/order/note", Answer::json(200, orderJson("o-2", {}, R"("note":"VIP")"))}});
    auto guests = std::make_shared<Outcome<OrderPtr>>();
    // Sent first and answered last. The order is still o-2, so this answer is taken although the
    // note's came in before it.
    runInto(guests, taking->setGuests(3));
    attempt(taking->setOrderNote("VIP"));
    EXPECT_EQ(held()->note, "VIP");
    ASSERT_TRUE(testutil::waitUntil([&] { return guests->finished; }));
    EXPECT_EQ(held()->numOfGuest, 3);
}

// Leaving an order and opening it again at once (the floor plan after a send): the release's
// answer comes after the new lock's, and the order opened again stays held.
TEST_F(TakingOrderState, AReleaseAnsweredAfterTheOrderIsLockedAgainLeavesItHeld)
{
    // Once the same order and once another. With o-1 the ids are equal, so comparing ids is not
    // enough to see that the order held is a later lock than the one being released.
    for (const char* again : {"o-1", "o-2"}) {
        SCOPED_TRACE(again);
        hold(order("o-1"));
        const QByteArray lockPath = QByteArray("/api/order/lock/") + again;
        answerWith({{"/api/order/unlock", Answer::empty(200).after(300)},
                    {lockPath, Answer::json(200, orderJson(QString::fromLatin1(again)))}});
        auto released = std::make_shared<Outcome<bool>>();
        runInto(released, taking->unsubscribeFromOrder());
        ASSERT_TRUE(attempt(taking->subscribeToOrder(QString::fromLatin1(again))).value);
        ASSERT_TRUE(testutil::waitUntil([&] { return released->finished; }));
        // The release itself did succeed, and says so, even though an order is held again by then.
        EXPECT_TRUE(released->value.value_or(false));
        ASSERT_NE(held(), nullptr);
        EXPECT_EQ(held()->id, again);
    }
    // With no lock in between, the release lets the order go as before.
    answerWith({});
    ASSERT_EQ(attempt(taking->unsubscribeFromOrder()).value, true);
    EXPECT_EQ(held(), nullptr);
}

// Some requests are answered with yes or no and not with the order, so the change is made on the
// held copy. The fallback's order in the answer must not be taken for the new state.
TEST_F(TakingOrderState, LocalCopiesOfServerYesOrNo)
{
    hold(order("o-1", {}, R"("serverName":"Ann","totalAmount":12.5)"));
    attempt(taking->setStaff("Bob"));
    EXPECT_EQ(held()->serverName, "Bob");
    // The fallback's order has no total. 12.5 still standing shows that only the server name was
    // changed on the held order.
    EXPECT_EQ(held()->totalAmount, 12.5);
    EXPECT_EQ(calls().last().rawQuery, "staff=Bob");

    // A dine-in order moves table through its party; a bar tab through the bar request.
    struct TableCase {
        const char* name;
        QString extra;
        Answer party;
        QByteArray request;  // "" for none
        // The table on the held order afterwards: the new one if a party could be moved, the old
        // one otherwise, and no value for an order that never had one.
        std::optional<QString> tableAfter;
    };
    const TableCase cases[] = {
        {"dine-in", R"("orderType":"stay","tableName":"T4")", Answer::json(200, R"({"id":"p-1"})"), "/v2/party/table",
         "T9"},
        {"bar tab", R"("orderType":"bar","tableName":"B1")", Answer::json(200, R"({"id":"p-1"})"), "/v2/party/bar",
         "T9"},
        {"to go: nothing sent", R"("orderType":"to go","tableName":null)", Answer::json(200, "{}"), "", std::nullopt},
        {"no party", R"("orderType":"stay","tableName":"T4")", Answer::empty(204), "", "T4"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Built by hand and not with orderJson, so that each case alone decides the order type and
        // the table.
        Order o = Order::fromJson(Json::parse(QStringLiteral(R"({"id":"o-1",%1})").arg(c.extra).toStdString()));
        hold(o);
        server.clear();
        // Only the party look-up has a route. The table request that follows gets the fallback's
        // good answer.
        answerWith({{"/v2/order/party/o-1", c.party}});
        attempt(taking->setTable("T9"));
        QList<QByteArray> paths;
        for (const auto& r : calls()) paths.append(r.rawPath);
        if (c.request.isEmpty()) {
            // Rules out the two table requests but not the look-up of the party, which must be
            // asked before it can be known that there is none.
            EXPECT_FALSE(paths.contains("/v2/party/table") || paths.contains("/v2/party/bar"));
        } else {
            // The look-up comes first and gives the id p-1, which the last request then sends as
            // partyId.
            EXPECT_EQ(paths.last(), c.request);
            EXPECT_EQ(bodyJson(calls().last()), Json({{"partyId", "p-1"}, {"tableName", "T9"}}));
        }
        EXPECT_EQ(held()->tableName, c.tableAfter);
    }
}

// A void with printing changes the held order, opens the drawer for the cash paid, prints the
// packer tickets and last asks the server to print.
TEST_F(TakingOrderState, VoidMarksTheOrderAndPrintsInOrder)
{
    // The order already has an approver's name, Zed. The void is approved by Bob, so Zed staying
    // shows that the name was left alone.
    const QString cashPaid = R"("authorizedVoidName":"Zed","paymentList":[{"paymentType":"cash","paidAmount":5.0}])";
    hold(order("o-1", R"({"id":"L1"})", cashPaid));
    const OrderPtr voided = *attempt(taking->voidOrder("Guest left", QStringLiteral("Bob"), true)).value;
    EXPECT_EQ(OrderStatusWire::text(voided->orderStatus), "void");
    EXPECT_EQ(voided->voidedByName, "Ann");
    EXPECT_EQ(voided->voidReason, "Guest left");
    EXPECT_EQ(voided->authorizedVoidName, "Zed") << "not fetched again";
    // The ticket reads "void", so the order must be marked before the packer is called. The drawer
    // comes first.
    EXPECT_EQ(printing->steps, (QStringList{"drawer", "packer void 1 lines"}));
    EXPECT_EQ(calls().last().rawPath, "/v2/order/print");
    EXPECT_EQ(bodyJson(calls().last()), Json({{"orderID", "o-1"}}));

    // Refused: nothing changes, nothing prints.
    printing->steps.clear();
    hold(order("o-2"));
    answerWith({{"/api/order/void", Answer::text(400, "paid")}});
    server.clear();
    // Printing is asked for here too, so the empty step list comes from the refusal. The call does
    // not fail but gives the order back, still open.
    EXPECT_EQ(OrderStatusWire::text((*attempt(taking->voidOrder("x", std::nullopt, true)).value)->orderStatus), "open");
    EXPECT_TRUE(printing->steps.isEmpty());
    // Just the void request: after a refusal, the print request must not follow.
    EXPECT_EQ(calls().size(), 1);
}

TEST_F(TakingOrderState, DeletingWithAReasonPrintsThePackerTickets)
{
    const SelectedOrderItem line{.id = "L1", .type = "detail"};
    answerWith({{"/v2/order/delete/items", Answer::json(200, orderJson("o-1", R"({"id":"L2"})"))}});
    // Null and empty text both count as no reason, so only the third delete prints.
    const std::optional<QString> reasons[] = {std::nullopt, QString(), QStringLiteral("Wrong item")};
    for (const auto& reason : reasons) {
        hold(order("o-1"));
        // Emptied for each reason, so the list after the loop holds the steps of the last one
        // only.
        printing->steps.clear();
        attempt(taking->deleteItems({line}, reason));
        EXPECT_EQ(printing->steps.size(), reason && !reason->isEmpty() ? 1 : 0);
    }
    EXPECT_EQ(printing->steps, QStringList{"packer open 1 lines unchecked"});
    // Empty input: nothing sent, the order returned as it was.
    server.clear();
    // Pointers are compared: with nothing to change, the call gives back the held order itself and
    // not a new one.
    EXPECT_EQ(*attempt(taking->deleteItems({})).value, held());
    EXPECT_EQ(*attempt(taking->setItemQuantity({})).value, held());
    EXPECT_TRUE(calls().isEmpty());
}

// Tips go to one path while the order is open and to another once it is paid, and a void order
// takes none. Gratuity is sent for the open order only.
TEST_F(TakingOrderState, TipsAndGratuityFollowTheOrderStatus)
{
    struct Case {
        const char* status;
        QByteArray tipsPath;  // "" for none
        bool gratuitySent;
    };
    const Case cases[] = {
        {"open", "/api/order/tips", true}, {"paid", "/v2/payment/adjust/cash-tips", false}, {"void", "", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.status);
        hold(order("o-1", {}, QStringLiteral(R"("orderStatus":"%1")").arg(c.status)));
        // Later keys win in the reader: the status above replaces "open".
        ASSERT_EQ(OrderStatusWire::text(held()->orderStatus), c.status);
        server.clear();
        attempt(taking->setTips(1.5));
        // No request reads as an empty path, which is how the void case is written in the table.
        EXPECT_EQ(calls().isEmpty() ? QByteArray() : calls().first().rawPath, c.tipsPath);
        // Held again, because the tips answer is the fallback's open order. After it a paid order
        // would no longer be paid, and the gratuity would be sent.
        hold(order("o-1", {}, QStringLiteral(R"("orderStatus":"%1")").arg(c.status)));
        server.clear();
        attempt(taking->setGratuity(0.2));
        EXPECT_EQ(!calls().isEmpty(), c.gratuitySent);
    }
}

TEST_F(TakingOrderState, PromotionCodeRefusal)
{
    hold(order("o-1"));
    answerWith({{"/v2/promotion", Answer::text(400, "Code expired")}});
    // The second argument decides who hears of a refusal. With true the call fails and carries the
    // server's words; without it the same refusal passes quietly and the order stays.
    auto manual = attempt(taking->setPromotionCode("SPRING", true));
    EXPECT_TRUE(manual.failed());
    EXPECT_TRUE(manual.otherError.contains("Code expired")) << manual.otherError.toStdString();
    auto quiet = attempt(taking->setPromotionCode("SPRING"));
    EXPECT_FALSE(quiet.failed());
    EXPECT_EQ(held()->id, "o-1");
    answerWith({{"/v2/promotion", Answer::json(200, orderJson("o-1", {}, R"("promotionCode":"SPRING")"))}});
    attempt(taking->setPromotionCode("SPRING"));
    EXPECT_EQ(held()->promotionCode, "SPRING");
}

// News of a save reloads the held order: the selection and seat stay while the selected lines are
// still on it (this terminal's own change coming back), and go when a line selected is gone.
TEST_F(TakingOrderState, ASavedOrderReloadKeepsTheSelectionOnLinesStillThere)
{
    struct Case {
        const char* name;
        QString reloadedLines;
        // Stands for the selection and the seat together: both stay, or both are cleared.
        bool kept;
    };
    const QList<Case> cases = {
        {"same lines", R"({"id":"L1"},{"id":"L2"})", true},
        {"a line more", R"({"id":"L1"},{"id":"L2"},{"id":"L3"})", true},
        {"the selected line gone", R"({"id":"L2"})", false},
    };
    auto selection = window.notifier(selectedOrderItemsProvider);
    auto seat = window.notifier(seatNumberProvider);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        hold(order("o-1", R"({"id":"L1"},{"id":"L2"})"));
        // An option of line L1: it stands or goes with its line.
        OrderDetail line;
        line.id = QStringLiteral("L1");
        SelectedOrderItem option = SelectedOrderItem::fromOrderDetail(0, line);
        option.id = QStringLiteral("M1");
        // M1 is not among the order's lines in any case, so whether the selection stays has to be
        // decided by its parent, L1.
        option.parentIds = QStringLiteral("L1");
        option.type = QStringLiteral("modifier");
        selection->replaceSelectionWithOne(option);
        // Seat 1 differs from the 0 a cleared seat reads as, so the check below can tell kept from
        // reset.
        seat->setState(1);
        answerWith({{"/api/order", Answer::json(200, orderJson("o-1", c.reloadedLines))}});
        // Waits until the reload is through; the state read below is the one after the answer.
        ASSERT_FALSE(attempt(taking->refreshFromOrvo()).failed());
        // Counts the "id" keys in the case's text, one per line: three for "a line more". This
        // shows that the new lines did arrive, so a selection that stays is not just the sign of a
        // reload that did nothing.
        EXPECT_EQ(held()->detailList().size(), c.reloadedLines.count(QStringLiteral("\"id\"")));
        EXPECT_EQ(window.read(selectedOrderItemsProvider).size(), c.kept ? 1 : 0);
        EXPECT_EQ(window.read(seatNumberProvider), c.kept ? 1 : 0);
    }
}
