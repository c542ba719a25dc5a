// The party actions of the shared-order dialog: clearing a party and undoing its splits.

#include "ui/general/landscape_pos/widgets/dialogs/share_table_dialogs.h"
#include "ui_dine_in/dine_in_fixture.h"

using namespace dineintest;

namespace {

QJsonObject splitOrder(const QString& id, const QString& group, const QString& created)
{
    QJsonObject o{{"id", id}, {"orderType", "stay"}, {"orderStatus", "open"}, {"tableName", "T1"}, {"created", created}};
    if (!group.isEmpty()) o["orderGroupID"] = group;
    return o;
}

}  // namespace

class PartyActions : public DineInTest {
protected:
    // T1 holds one party p1 with two orders; its orders dialog is open.
    void openOrders(const QJsonArray& partyOrders, const QString& floorType = "dinein")
    {
        const QString table = floorType == "bar" ? "B1" : "T1";
        parties[table] = QJsonArray{party("p1", partyOrders)};
        if (floorType == "bar") live["b1"] = sections[1].toObject();
        openFloor(floorType);
        ASSERT_TRUE(counterpostest::signInAs(window->container(), "Ann"));
        ASSERT_TRUE(click(QStringLiteral("TableButton_") + table));
        ASSERT_TRUE(pressInTop(ShowShareTable::partyName(0)));
        ASSERT_NE(waitForOverlay(QStringLiteral("ShowShareOrder")), nullptr);
        server.clear();
    }

    std::optional<FakeOrderServer::Answer> partyRoute(const FakeOrderServer::Request& r)
    {
        if (QString::fromUtf8(r.rawPath) == "/v2/order/orders-in-party/p1")
            return FakeOrderServer::Answer::json(200, compact(inParty));
        if (QString::fromUtf8(r.rawPath) == "/v2/order/combine") {
            combines << QString::fromUtf8(r.body);
            return FakeOrderServer::Answer::json(200, compact(splitOrder("a1", "", "2026-12-15T12:00:00")));
        }
        return route(r);
    }
    void SetUp() override
    {
        DineInTest::SetUp();
        server.setHandler([this](const FakeOrderServer::Request& r) { return partyRoute(r); });
        for (const char* id : {"a1", "a2", "b1", "b2", "c1"}) orders[id] = splitOrder(id, "", "2026-12-15T12:00:00");
    }

    QJsonArray inParty;
    QStringList combines;
};

TEST_F(PartyActions, UndoSplitCombinesEachGroupOldestFirst)
{
    inParty = {splitOrder("a2", "g1", "2026-12-15T12:05:00"), splitOrder("b1", "g2", "2026-12-15T12:01:00"),
               splitOrder("a1", "g1", "2026-12-15T12:00:00"), splitOrder("b2", "g2", "2026-12-15T12:02:00"),
               splitOrder("c1", "g3", "2026-12-15T12:03:00")};
    openOrders({partyOrder("a1", "sent"), partyOrder("a2", "sent")});
    ASSERT_TRUE(pressInTop(ShowShareOrder::actionName(ShareOrderAction::undoSplit)));
    ASSERT_TRUE(waitForRequest("GET /api/order/unlock")) << requests().join(" | ").toStdString();
    EXPECT_EQ(count("GET /api/order/lock/a2"), 1) << "the first order of the list is held";
    ASSERT_EQ(combines.size(), 2);
    EXPECT_TRUE(combines[0].contains(R"(["a1","a2"])")) << combines[0].toStdString();
    EXPECT_TRUE(combines[1].contains(R"(["b1","b2"])")) << combines[1].toStdString();
}

TEST_F(PartyActions, UndoSplitWithoutSharedGroupsCombinesNothingAndAnEmptyListStops)
{
    inParty = {splitOrder("a1", "g1", "2026-12-15T12:00:00"), splitOrder("a2", "g2", "2026-12-15T12:01:00")};
    openOrders({partyOrder("a1", "sent"), partyOrder("a2", "sent")});
    ASSERT_TRUE(pressInTop(ShowShareOrder::actionName(ShareOrderAction::undoSplit)));
    ASSERT_TRUE(waitForRequest("GET /api/order/unlock"));
    EXPECT_TRUE(combines.isEmpty());
}

TEST_F(PartyActions, ClearPartyAsksUnlessEveryOrderIsPaidAndUsesTheFloorsRequest)
{
    openOrders({partyOrder("a1", "paid"), partyOrder("a2", "paid")}, "bar");
    ASSERT_TRUE(pressInTop(ShowShareOrder::actionName(ShareOrderAction::clearParty)));
    ASSERT_TRUE(waitForRequest("POST /v2/party/bar/clear?party_id=p1")) << requests().join(" | ").toStdString();
    EXPECT_EQ(window->overlays().top(), nullptr);

    window.reset();
    openOrders({partyOrder("a1", "paid"), partyOrder("a2", "sent")});
    ASSERT_TRUE(pressInTop(ShowShareOrder::actionName(ShareOrderAction::clearParty)));
    ASSERT_NE(waitForOverlay(QStringLiteral("NoticeDialog")), nullptr);
    EXPECT_EQ(count("POST /v2/party/clear"), 0);
}
