// The party actions of the shared-order dialog: clearing a party, undoing its splits and combining it
// with other parties.

#include <QJsonDocument>
#include <QLabel>

#include "ui/general/landscape_pos/widgets/dialogs/share_table_dialogs.h"
#include "ui/shared_widgets/combine_party_view.h"
#include "ui_dine_in/dine_in_fixture.h"

using namespace dineintest;

namespace {

// Opens a party's shared-order dialog against a fake order server, presses one of its party
// actions and checks the requests that follow. PartyActions seats party p1, routes the server's
// answers through partyRoute and keeps the combine bodies for the undo tests. CombineParties
// builds on it: openCombine goes on from the orders dialog to the combine view, whose ticks and
// Done button the tests then press. The server's record is cleared once the orders dialog is up,
// so counts cover only what the action sent. Tests that run several scenarios reset the window
// before opening the next one.
QJsonObject splitOrder(const QString& id, const QString& group, const QString& created)
{
    OrderJson o(id);
    o.type("stay").status("open").table("T1").created(created);
    if (!group.isEmpty()) o.group(group);
    return o;
}

}  // namespace

class PartyActions : public DineInTest {
protected:
    // T1 holds one party p1 with two orders; its orders dialog is open.
    void openOrders(const QJsonArray& partyOrders, const QString& floorType = "dinein")
    {
        // The floor type decides the table: "bar" seats p1 at B1, anything else at T1. Parties and
        // live data are filled in before openFloor.
        const QString table = floorType == "bar" ? "B1" : "T1";
        QJsonObject seated = party("p1", partyOrders);
        seated["tables"] = QJsonArray{table};
        parties[table] = QJsonArray{seated};
        if (floorType == "bar") live["b1"] = sections[1].toObject();
        openFloor(floorType);
        ASSERT_TRUE(counterpostest::signInAs(window->container(), "Ann"));
        ASSERT_TRUE(tapTable(QStringLiteral("TableButton_") + table));
        ASSERT_TRUE(pressInTop(ShowShareTable::partyName(0)));
        ASSERT_NE(waitForOverlay(QStringLiteral("ShowShareOrder")), nullptr);
        // Drops the requests made while signing in and opening the dialogs; openCombine relies on
        // this when it waits for exactly one party list request.
        server.clear();
    }

    std::optional<FakeOrderServer::Answer> partyRoute(const FakeOrderServer::Request& r)
    {
        // The path must match exactly, so only p1's orders are answered from inParty; other
        // parties fall through to route.
        if (QString::fromUtf8(r.rawPath) == "/v2/order/orders-in-party/p1")
            return FakeOrderServer::Answer::json(200, compact(inParty));
        if (QString::fromUtf8(r.rawPath) == "/v2/order/combine") {
            // Bodies are kept in order of arrival, so combines[0] is the first group combined. The
            // answer is the same order a1 for every group.
            combines << QString::fromUtf8(r.body);
            return FakeOrderServer::Answer::json(200, compact(splitOrder("a1", "", "2026-12-15T12:00:00")));
        }
        return route(r);
    }
    void SetUp() override
    {
        DineInTest::SetUp();
        // The handler looks at inParty when a request comes in, not now, so a test can fill it
        // after SetUp. Requests partyRoute doesn't know go on to the fixture's route.
        server.setHandler([this](const FakeOrderServer::Request& r) { return partyRoute(r); });
        for (const char* id : {"a1", "a2", "b1", "b2", "c1"}) orders[id] = splitOrder(id, "", "2026-12-15T12:00:00");
    }

    QJsonArray inParty;
    QStringList combines;
};

TEST_F(PartyActions, UndoSplitCombinesEachGroupOldestFirst)
{
    // Three groups in mixed order: g1 arrives as a2, a1 although a1 is five minutes older, g2 is
    // already in order, and g3 has c1 alone.
    inParty = {splitOrder("a2", "g1", "2026-12-15T12:05:00"), splitOrder("b1", "g2", "2026-12-15T12:01:00"),
               splitOrder("a1", "g1", "2026-12-15T12:00:00"), splitOrder("b2", "g2", "2026-12-15T12:02:00"),
               splitOrder("c1", "g3", "2026-12-15T12:03:00")};
    openOrders({partyOrder("a1", "sent"), partyOrder("a2", "sent")});
    ASSERT_TRUE(pressInTop(ShowShareOrder::actionName(ShareOrderAction::undoSplit)));
    // The unlock marks the end of the run; combines is read only after it.
    ASSERT_TRUE(waitForRequest("GET /api/order/unlock")) << requests().join(" | ").toStdString();
    // a2 leads the server's answer, while a1 is older and comes first in the dialog. A lock on a2
    // therefore shows that the answer's order decides.
    EXPECT_EQ(count("GET /api/order/lock/a2"), 1) << "the first order of the list is held";
    // Five orders in three groups give two requests, because c1 has nothing to be combined with.
    ASSERT_EQ(combines.size(), 2);
    // The match is on the compact JSON array, so it checks the order of the ids as well: a1 from
    // 12:00 must come before a2 from 12:05.
    EXPECT_TRUE(combines[0].contains(R"(["a1","a2"])")) << combines[0].toStdString();
    EXPECT_TRUE(combines[1].contains(R"(["b1","b2"])")) << combines[1].toStdString();
}

TEST_F(PartyActions, UndoSplitWithoutSharedGroupsCombinesNothingAndAnEmptyListStops)
{
    inParty = {splitOrder("a1", "g1", "2026-12-15T12:00:00"), splitOrder("a2", "g2", "2026-12-15T12:01:00")};
    openOrders({partyOrder("a1", "sent"), partyOrder("a2", "sent")});
    ASSERT_TRUE(pressInTop(ShowShareOrder::actionName(ShareOrderAction::undoSplit)));
    // The unlock comes even when there is nothing to combine, and waiting for it keeps the empty
    // check below from running too early.
    ASSERT_TRUE(waitForRequest("GET /api/order/unlock"));
    EXPECT_TRUE(combines.isEmpty());
}

TEST_F(PartyActions, ClearPartyAsksUnlessEveryOrderIsPaidAndUsesTheFloorsRequest)
{
    // Both orders are paid, so the clear request goes out without a question, and on the bar's own
    // path.
    openOrders({partyOrder("a1", "paid"), partyOrder("a2", "paid")}, "bar");
    ASSERT_TRUE(pressInTop(ShowShareOrder::actionName(ShareOrderAction::clearParty)));
    ASSERT_TRUE(waitForRequest("POST /v2/party/bar/clear?party_id=p1")) << requests().join(" | ").toStdString();
    EXPECT_EQ(window->overlays().top(), nullptr);

    window.reset();
    // One order that is only sent is enough to bring up the question. This half runs on the
    // dine-in floor, so its count uses the path without "bar".
    openOrders({partyOrder("a1", "paid"), partyOrder("a2", "sent")});
    ASSERT_TRUE(pressInTop(ShowShareOrder::actionName(ShareOrderAction::clearParty)));
    ASSERT_NE(waitForOverlay(QStringLiteral("NoticeDialog")), nullptr);
    // The notice is still unanswered here, so nothing may have been cleared yet.
    EXPECT_EQ(count("POST /v2/party/clear"), 0);
}

// ---- combining parties ----

class CombineParties : public PartyActions {
protected:
    // Opens the combine view of p1 on a floor of `floorType` that lists `listed` (p1 among them).
    CombinePartyView* openCombine(const QString& floorType, const QStringList& listed)
    {
        QJsonArray all;
        for (const QString& id : listed) all.append(party(id, {partyOrder(id + "-o", "sent")}));
        // The party list has a path for each floor, and its answer must be in place before
        // combineParty is pressed. Each listed party gets one order, such as p2-o for p2.
        answers[floorType == "bar" ? "/v2/party/bar" : "/v2/party"] = FakeOrderServer::Answer::json(200, compact(all));
        openOrders({partyOrder("a1", "sent"), partyOrder("a2", "sent")}, floorType);
        // A failed ASSERT in openOrders leaves only that helper, so the failure has to be checked
        // here before going on. This function returns a pointer and can't use ASSERT itself;
        // callers test for nullptr.
        if (HasFatalFailure()) return nullptr;
        if (!pressInTop(ShowShareOrder::actionName(ShareOrderAction::combineParty))) return nullptr;
        auto* view = qobject_cast<CombinePartyView*>(waitForOverlay(QStringLiteral("CombinePartyView")));
        if (!view) return nullptr;
        // p1 is left out of the offered rows: p1, p2, p3 gives 2, while p1 alone and an empty list
        // both give 0.
        const int others = int(listed.size()) - (listed.contains("p1") ? 1 : 0);
        // The request is awaited before the rows. With no other party the row count is 0 from the
        // start, so the second wait alone would pass before the list was even asked for.
        testutil::waitUntil([&] { return count(floorType == "bar" ? "GET /v2/party/bar" : "GET /v2/party") == 1; });
        testutil::waitUntil([&] { return view->listed().size() == others; });
        return view;
    }
    // Adds up both floors' paths, so a combine sent to the wrong floor is counted too.
    int combineRequests() const { return count("POST /v2/party/combine") + count("POST /v2/party/bar/combine"); }
    // Takes the newest request whatever its path, so call it only after waitForRequest has seen
    // the combine.
    QJsonObject lastBody() const { return QJsonDocument::fromJson(server.requests().last().body).object(); }
};

TEST_F(CombineParties, TheTickedPartiesAreCombinedWithTheChosenOneOnTheFloorsRequest)
{
    struct Case {
        QString floorType;
        QString request;
    };
    for (const Case& c : {Case{"dinein", "POST /v2/party/combine"}, Case{"bar", "POST /v2/party/bar/combine"}}) {
        SCOPED_TRACE(c.floorType.toStdString());
        window.reset();
        // Removes the party list left by the previous floor; openCombine adds the one for this
        // floor.
        answers.clear();
        answers["/v2/party/combine"] = FakeOrderServer::Answer::empty(200);
        answers["/v2/party/bar/combine"] = FakeOrderServer::Answer::empty(200);
        CombinePartyView* view = openCombine(c.floorType, {"p1", "p2", "p3"});
        ASSERT_NE(view, nullptr);
        ASSERT_EQ(view->listed().size(), 2);  // the chosen party is not offered
        const QString table = c.floorType == "bar" ? "B1" : "T1";
        EXPECT_TRUE(view->findChild<QLabel*>("CombinePartyTable")->text().contains(table));
        ASSERT_TRUE(pressInTop("CombinePartyRow-p3"));
        if (c.floorType == "dinein") screenshot(QStringLiteral("dine_in_combine_party"));
        ASSERT_TRUE(pressInTop("CombinePartyDone"));
        ASSERT_TRUE(waitForRequest(c.request)) << requests().join(" | ").toStdString();
        // p2 was offered but not ticked, so it must be missing from the body. The whole object is
        // compared, which rules out extra fields.
        EXPECT_EQ(lastBody(), (QJsonObject{{"mainParty", "p1"}, {"combiningParties", QJsonArray{"p3"}}}));
        ASSERT_TRUE(testutil::waitUntil([&] { return window->overlays().top() == nullptr; }));
        EXPECT_EQ(combineRequests(), 1);
    }
}

TEST_F(CombineParties, AnEmptyChoiceOrAnEmptyListSendsNothingAndKeepsTheView)
{
    // The first list offers p2 but leaves it unticked; the other two offer no row at all.
    for (const QStringList& listed : {QStringList{"p1", "p2"}, QStringList{"p1"}, QStringList{}}) {
        SCOPED_TRACE(listed.join(",").toStdString());
        window.reset();
        answers.clear();
        answers["/v2/party/combine"] = FakeOrderServer::Answer::empty(200);
        CombinePartyView* view = openCombine("dinein", listed);
        ASSERT_NE(view, nullptr);
        ASSERT_TRUE(pressInTop("CombinePartyDone"));
        ASSERT_TRUE(testutil::waitUntilIdle());  // what the tap set off is done
        EXPECT_EQ(combineRequests(), 0);
        EXPECT_EQ(window->overlays().top(), view);
        // Only the first list has a row that can be ticked.
        if (listed.size() < 2) continue;
        // Ticked afterwards, the party goes alone in the one request.
        ASSERT_TRUE(pressInTop("CombinePartyRow-p2"));
        ASSERT_TRUE(pressInTop("CombinePartyDone"));
        ASSERT_TRUE(waitForRequest("POST /v2/party/combine"));
        EXPECT_EQ(lastBody(), (QJsonObject{{"mainParty", "p1"}, {"combiningParties", QJsonArray{"p2"}}}));
        // The record was not cleared after the first Done, so a total of 1 also proves that the
        // empty choice sent nothing late.
        EXPECT_EQ(combineRequests(), 1);
    }
}

TEST_F(CombineParties, ARefusedCombineKeepsTheViewAndItsChoice)
{
    answers["/v2/party/combine"] =
        FakeOrderServer::Answer::json(500, compact(QJsonObject{{"message", "Combine failed"}}));
    CombinePartyView* view = openCombine("dinein", {"p1", "p2"});
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(pressInTop("CombinePartyRow-p2"));
    ASSERT_TRUE(pressInTop("CombinePartyDone"));
    ASSERT_TRUE(waitForRequest("POST /v2/party/combine"));
    // The server has the request before the view has its answer, so the view is given time to
    // leave its busy state.
    ASSERT_TRUE(testutil::waitUntil([&] { return !view->isBusy(); }));
    ASSERT_TRUE(testutil::waitUntilIdle());
    EXPECT_EQ(combineRequests(), 1);
    // Looks through the whole overlay stack instead of its top, since a failure message may lie
    // over the view.
    EXPECT_TRUE(window->overlays().overlays().contains(view)) << "the view stays for another try";
    EXPECT_EQ(view->selected(), QList<QString>{"p2"});
}
