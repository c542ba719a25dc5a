/*
 * Checks which requests the party and floor plan services send, and what they do on the demo
 * store, where they send none. Two orders can influence a party request: the counter POS's order
 * in takingOrderProvider picks the dine-in or bar variant, while the order in the base fixture's
 * holder matters when a table is cleared. The table-driven tests therefore set that state for each
 * case, clear the server's record, run one call and compare the requests. Demo mode and the demo
 * book are shared by the whole process, so the demo test sets them up and puts them back itself.
 */
#include <gtest/gtest.h>

#include "order_service/order_service_fixture.h"
#include "providers/taking_order.h"
#include "services/orvo/demo_order_book.h"
#include "services/orvo/party_service.h"

using namespace ordersvctest;

namespace {

class Parties : public OrderServiceTest {
protected:
    void SetUp() override
    {
        OrderServiceTest::SetUp();
        // The party calls read lists, so the fallback is an empty list here in place of the base
        // fixture's empty order.
        server.setFallback(FakeOrderServer::Answer::json(200, "[]"));
        parties = window.notifier(partyServiceProvider);
    }
    void TearDown() override
    {
        parties = {};
        OrderServiceTest::TearDown();
    }
    // The counter POS's open order, none for no order.
    void openAtCounter(std::optional<const char*> orderType)
    {
        // For a case without an order the provider is left untouched, so the caller has to reset
        // it beforehand.
        if (!orderType) return;
        testutil::runTask(window.notifier(takingOrderProvider)
                              ->setOrder(orderOf(order("t-1", {Json::array()}, {{"orderType", *orderType}}))));
    }
    NotifierHandle<PartyService> parties;
};

TEST_F(Parties, TheVariantFollowsTheArgumentOrTheCounterPosOrder)
{
    // A type passed to the call wins over the counter's order: "dinein" at a bar order still asks
    // /v2/party. Without one the order decides, and "bar" leads to the bar paths while "stay" or
    // no order leads to the others. The floor plan calls go by their own argument alone, and there
    // "dinein" is the special value: "patio" ends up on the bar path.
    const QList<QString> others{QStringLiteral("p-2")};
    struct Case {
        const char* name;
        std::optional<const char*> counterOrder;
        std::function<QCoro::Task<>()> call;
        // Method and target as sent. Names in the path are percent-encoded, so the table "T 4" is
        // expected as T%204.
        QByteArray request;
    } cases[] = {
        {"parties, no order open", std::nullopt, [&]() -> QCoro::Task<> { co_await parties->getParties(); },
         "GET /v2/party"},
        {"parties, a bar order open", "bar", [&]() -> QCoro::Task<> { co_await parties->getParties(); },
         "GET /v2/party/bar"},
        {"parties asked for the bar", std::nullopt,
         [&]() -> QCoro::Task<> { co_await parties->getParties(QString::fromLatin1("bar")); }, "GET /v2/party/bar"},
        {"parties asked for dine-in at a bar order", "bar",
         [&]() -> QCoro::Task<> { co_await parties->getParties(QString::fromLatin1("dinein")); }, "GET /v2/party"},
        {"by table name", "bar", [&]() -> QCoro::Task<> { co_await parties->getPartiesByTableName("T 4"); },
         "GET /v2/party/table/T%204"},
        {"by bar name", std::nullopt,
         [&]() -> QCoro::Task<> { co_await parties->getPartiesByTableName("Bo", QString::fromLatin1("bar")); },
         "GET /v2/party/bar/Bo"},
        {"new table", "stay", [&]() -> QCoro::Task<> { co_await parties->createPartyTable("p-1", "T4"); },
         "POST /v2/party/table"},
        {"new bar table", "bar", [&]() -> QCoro::Task<> { co_await parties->createPartyTable("p-1", "Bo"); },
         "POST /v2/party/bar"},
        {"combine by the open order", "bar", [&]() -> QCoro::Task<> { co_await parties->combineParty("p-1", others); },
         "POST /v2/party/bar/combine"},
        {"combine by the given type", "bar",
         [&]() -> QCoro::Task<> { co_await parties->combineParty("p-1", others, QString::fromLatin1("stay")); },
         "POST /v2/party/combine"},
        {"floor plan, dine-in", std::nullopt,
         []() -> QCoro::Task<> { co_await FloorPlanService::getFloorPlanById("s1", "dinein"); }, "GET /api/floor/s1"},
        {"floor plan, any other kind", std::nullopt,
         []() -> QCoro::Task<> { co_await FloorPlanService::getFloorPlanById("s1", "patio"); }, "GET /v2/floor/bar/s1"},
        {"tables, dine-in", std::nullopt,
         []() -> QCoro::Task<> { co_await FloorPlanService::getFloorPlanTables("dinein"); }, "GET /api/floor/tables"},
        {"tables, bar", std::nullopt, []() -> QCoro::Task<> { co_await FloorPlanService::getFloorPlanTables("bar"); },
         "GET /v2/floor/bar/tables"},
        {"live section, dine-in", std::nullopt,
         []() -> QCoro::Task<> { co_await FloorPlanService::liveSection("s1", "dinein", {}); }, "GET /api/floor/s1"},
        {"live section, bar", std::nullopt,
         []() -> QCoro::Task<> { co_await FloorPlanService::liveSection("s1", "bar", {}); }, "GET /v2/floor/bar/s1"},
        {"a temporary table's order", std::nullopt,
         []() -> QCoro::Task<> { co_await FloorPlanService::temporaryTableOrder("o-9"); }, "GET /api/order/o-9"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share one window. Without this reset, a case with no order would still see the
        // one opened by the case before it.
        window.invalidate(takingOrderProvider);
        openAtCounter(c.counterOrder);
        // Cleared after the order is opened, so that the count below covers the call under test
        // and nothing from the preparation.
        server.clear();
        testutil::runTask(httptest::ignoreResult(c.call()));
        // Has to be an ASSERT, since the next line indexes the list.
        ASSERT_EQ(targets().size(), 1);
        EXPECT_EQ(targets()[0], c.request);
    }
}

TEST_F(Parties, ClearingAlwaysAsksTheServerOnThePartysOwnFloor)
{
    // p-3 and p-4 come without a tableType, so only the list they stand in tells their floor. p-9
    // is in neither list, which leaves the held order's type to decide.
    route("GET /v2/party", FakeOrderServer::Answer::json(200, R"([{"id":"p-1","tableType":"dinein"},{"id":"p-3"}])"));
    route("GET /v2/party/bar", FakeOrderServer::Answer::json(200, R"([{"id":"p-2","tableType":"bar"},{"id":"p-4"}])"));
    // Asked when clearTable gets an empty id: the held order o-1 leads to p-2, a bar party,
    // although the order itself is "to go".
    route("GET /v2/order/party/o-1", FakeOrderServer::Answer::json(200, R"({"id":"p-2","tableType":"bar"})"));
    route("POST /v2/party/clear", FakeOrderServer::Answer::empty(200));
    route("POST /v2/party/bar/clear", FakeOrderServer::Answer::empty(200));
    struct Case {
        const char* name;
        // Chosen to disagree with the party's floor where that floor is known. A bar order is held
        // while p-3 is cleared, and the dine-in path is still expected.
        const char* heldType;
        const char* partyId;
        QByteArray clear;
    } cases[] = {
        {"a dine-in party while a to-go order is held", "to go", "p-1", "POST /v2/party/clear?party_id=p-1"},
        {"a bar party while a dine-in order is held", "stay", "p-2", "POST /v2/party/bar/clear?party_id=p-2"},
        {"a party of the bar list without its type", "to go", "p-4", "POST /v2/party/bar/clear?party_id=p-4"},
        {"a party of the dine-in list without its type", "bar", "p-3", "POST /v2/party/clear?party_id=p-3"},
        {"a party the server does not know, at a bar order", "bar", "p-9", "POST /v2/party/bar/clear?party_id=p-9"},
        {"no id: the held order's party", "to go", "", "POST /v2/party/bar/clear?party_id=p-2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        hold(order("o-1", {Json::array()}, {{"orderType", c.heldType}}));
        server.clear();
        EXPECT_EQ(testutil::runTask(parties->clearTable(c.partyId)), true);
        ASSERT_FALSE(targets().isEmpty());
        // Lookups come before the clear and their number is not fixed here, so only the last
        // request is compared.
        EXPECT_EQ(targets().last(), c.clear);
        // Holds in both directions: an empty id must start with the lookup of the order's party,
        // and a given id must not.
        EXPECT_EQ(QString::fromLatin1(c.partyId).isEmpty(), targets().first() == "GET /v2/order/party/o-1");
    }

    hold(order("o-1"));
    // A 204 here means the order has no party. The clear is still sent, with an empty party_id,
    // and on the dine-in path because the held order has the default type "to go".
    route("GET /v2/order/party/o-1", FakeOrderServer::Answer::empty(204));
    route("POST /v2/party/clear", FakeOrderServer::Answer::empty(204));
    server.clear();
    EXPECT_EQ(testutil::runTask(parties->clearTable("")), false) << "the server's flag, not a made-up true";
    // The whole list is compared, which also shows that neither party list is fetched when no id
    // was given.
    EXPECT_EQ(targets(), (QList<QByteArray>{"GET /v2/order/party/o-1", "POST /v2/party/clear?party_id="}));
    const auto value = window.read(partyServiceProvider).value();
    // Two layers: the provider must have a value, and the flag inside that value must be unset.
    ASSERT_TRUE(value);
    EXPECT_FALSE(*value) << "the holder's value stays none";
}

}  // namespace

// Without an order server the floor and its temporary tables are the configuration's and the
// demo's book's, and nobody is asked.
TEST_F(Parties, OnTheDemoStoreTheFloorIsTheConfigurationsWithTheBooksOrders)
{
    LocalStorage::setIsDemoMode(true);
    // The book is one shared instance. An order left in it by another test could make a table look
    // seated.
    demoorder::Book::instance().clear();
    server.clear();
    auto opened = [](const char* id, const char* table) {
        return orderOf(
            order(id, {Json::array()}, {{"orderType", "stay"}, {"tableName", table}, {"orderStatus", "open"}}));
    };
    // T1 is a table of the section built below and Patio is not, so d-1 should seat a table while
    // d-2 belongs to a temporary one.
    demoorder::Book::instance().keep(opened("d-1", "T1"));
    demoorder::Book::instance().keep(opened("d-2", "Patio"));
    FloorSection section;
    section.id = QStringLiteral("s1");
    for (const char* name : {"T1", "T2"}) {
        auto table = std::make_shared<FloorSectionTable>();
        table->name = QString::fromLatin1(name);
        // A status that the book would not give, so that one carried over from the configuration
        // is noticed.
        table->tableStatus = QStringLiteral("stale");
        section.tableList.append(table);
    }

    const auto live = testutil::runTask(FloorPlanService::liveSection("s1", "dinein", {section}));
    // The outer check is that the call gave an answer, the inner one that a section was found. For
    // the unknown "s9" below only the outer one holds.
    ASSERT_TRUE(live && *live);
    ASSERT_EQ((*live)->tableList.size(), 2);
    EXPECT_EQ((*live)->tableList[0]->tableStatus, QStringLiteral("seated")) << "the book's order sits at T1";
    EXPECT_EQ((*live)->tableList[1]->tableStatus, std::nullopt) << "nobody at T2";
    // Tables are shared pointers, so this compares addresses. The live section must hold its own
    // table objects, or setting "seated" would write into the configuration.
    EXPECT_NE((*live)->tableList[0], section.tableList[0]) << "the configuration's tables are left as they are";
    EXPECT_EQ(section.tableList[0]->tableStatus, QStringLiteral("stale"));
    const auto missing = testutil::runTask(FloorPlanService::liveSection("s9", "dinein", {section}));
    ASSERT_TRUE(missing);
    EXPECT_FALSE(missing->has_value()) << "no such section on the demo store";

    const auto order = testutil::runTask(FloorPlanService::temporaryTableOrder("d-2"));
    ASSERT_TRUE(order && *order);
    EXPECT_EQ((*order)->tableName, QStringLiteral("Patio"));
    const auto standing = testutil::runTask(FloorPlanService::temporaryTableOrders());
    ASSERT_TRUE(standing);
    QStringList ids;
    for (const SimpleOrder& o : *standing) ids << o.id;
    // Only d-2 is looked for; the check says nothing about whether d-1 is listed too.
    EXPECT_TRUE(ids.contains(QStringLiteral("d-2")));

    EXPECT_TRUE(calls().isEmpty()) << "the demo store asks nobody";
    // Demo mode and the book outlive the fixture, so both are put back for the tests that follow.
    demoorder::Book::instance().clear();
    LocalStorage::setIsDemoMode(false);
}
