/*
 * Runs the even, by-item and by-amount splits, and the reading of an order, against a server store
 * and a demo store. One table of splits feeds the first two tests: a row holds the call, the
 * request a server store must send, and whether the demo carries the split out. The server test
 * compares path and body and then repeats the call against an error answer. The demo test expects
 * no request at all, and looks for the result in the held order and the demo book. Book and demo
 * mode are reached through statics, so the fixture resets both after each test.
 */
#include <gtest/gtest.h>

#include <functional>

#include "taking_order/taking_order_fixture.h"

#include "services/http/client/network_guard.h"
#include "services/orvo/demo_order_book.h"

using namespace takingtest;

namespace {

// The handheld's splits and its read of an order are one call whichever store holds the order:
// the order server is asked on a server store, the demo's order is split here (or the split
// refused with its words) on the demo store, and nothing is sent.
class HeldSplits : public TakingOrderTest {
protected:
    void TearDown() override
    {
        // The book is one shared instance, so orders left in it would be met by the next test.
        demoorder::Book::instance().clear();
        LocalStorage::setIsDemoMode(false);
        TakingOrderTest::TearDown();
    }
    void holdADemoOrder()
    {
        // Demo mode goes on before the order is created. The request log is emptied at the end, so
        // a test counts just the calls it makes itself.
        LocalStorage::setIsDemoMode(true);
        demoorder::Book::instance().clear();
        testutil::runTask(taking->createDemoOrder());
        // Two different items at 10 each make 20, which the by-amounts row divides as 1050 + 950
        // hundredths, 10.5 and 9.5.
        for (int id : {5, 6}) {
            MenuMenuItem row;
            row.menuId = 1;
            row.menuItemId = id;
            row.defaultPrice = 10;
            testutil::runTask(taking->addDemoItem(row));
        }
        server.clear();
    }
    QList<QList<SplitItemRequest>> oneLineEach()
    {
        QList<QList<SplitItemRequest>> checks;
        // Line ids are read when the split runs, so the same row works for l-1 and l-2 of the
        // server order and for the ids of the demo order.
        for (const auto& line : held()->detailList()) {
            SplitItemRequest share;
            share.id = line.id;
            share.splits = 1;
            checks.append({share});
        }
        return checks;
    }

    struct Split {
        const char* name;
        // Takes the fixture as an argument because the table is static: the held order and its
        // lines are looked up at the call, not when the table is built.
        std::function<TakingOrder::SplitAnswer(HeldSplits&)> run;
        QByteArray path;
        const char* body;  // what the order server is sent for the order of lines l-1 and l-2
        bool demoSplits;   // the demo splits so (else it refuses with its words)
    };
    static QList<Split> splits()
    {
        // A failed request is a split not done.
        const auto done = [](const httptest::Outcome<bool>& o) {
            // These two splits give a plain yes or no. It is wrapped with no refusal text, so that
            // all rows can be checked alike.
            return TakingOrder::SplitAnswer{o.value.value_or(false), std::nullopt};
        };
        return {
            {"evenly", [done](HeldSplits& t) { return done(httptest::attempt(t.taking->splitEvenly(2))); },
             "/v2/order/split/evenly", R"({"splitCount":2})", true},
            {"by item",
             [done](HeldSplits& t) { return done(httptest::attempt(t.taking->splitByItem(t.oneLineEach()))); },
             "/v2/order/split/item", R"({"splits":[[{"id":"l-1","splits":1}],[{"id":"l-2","splits":1}]]})", true},
            {"by amounts",
             [](HeldSplits& t) {
                 // This split gives a SplitAnswer itself. When the request fails there is no
                 // value, and the default answer stands in, which must read as not done.
                 return httptest::attempt(t.taking->splitByAmounts({1050, 950}))
                     .value.value_or(TakingOrder::SplitAnswer{});
             },
             "/v2/order/split/custom", "[10.5,9.5]", false},
        };
    }
};

TEST_F(HeldSplits, OnAServerStoreEachSplitIsTheOrderServersRequest)
{
    for (const Split& s : splits()) {
        SCOPED_TRACE(s.name);
        server.clear();
        hold(order("o-1", R"({"id":"l-1","quantity":1},{"id":"l-2","quantity":1})"));
        server.setFallback(FakeOrderServer::Answer::json(200, "[" + orderJson("o-1") + "," + orderJson("o-2") + "]"));
        const TakingOrder::SplitAnswer answer = s.run(*this);
        EXPECT_TRUE(answer.done);
        EXPECT_FALSE(answer.refusal);
        ASSERT_EQ(calls().size(), 1);
        EXPECT_EQ(lastCall().method, "POST");
        EXPECT_EQ(lastCall().rawPath, s.path);
        // Both sides are parsed before comparing, so spacing and key order in the body do not
        // matter.
        EXPECT_EQ(bodyJson(lastCall()), Json::parse(s.body));

        server.clear();
        server.setFallback(FakeOrderServer::Answer::json(500, R"({"message":"no"})"));
        EXPECT_FALSE(s.run(*this).done) << "a refused split is not done";
    }
}

TEST_F(HeldSplits, OnTheDemoStoreTheOrderIsSplitHereOrTheSplitRefusedWithItsWords)
{
    for (const Split& s : splits()) {
        SCOPED_TRACE(s.name);
        // A new order for each row: a split leaves a group id on the held order, which would spoil
        // the check that a refused order stays whole.
        holdADemoOrder();
        const QString before = held()->id;
        const TakingOrder::SplitAnswer answer = s.run(*this);
        EXPECT_TRUE(calls().isEmpty()) << "the demo asks no order server";
        if (s.demoSplits) {
            EXPECT_TRUE(answer.done);
            EXPECT_FALSE(answer.refusal);
            ASSERT_TRUE(held()->orderGroupID.has_value()) << "the first check is held";
            // Both demo splits ask for two checks: splitEvenly(2), and one check for each of the
            // two lines.
            EXPECT_EQ(demoorder::Book::instance().invoicesOf(*held()).size(), 2);
        } else {
            EXPECT_FALSE(answer.done);
            EXPECT_EQ(answer.refusal, networkguard::refusalText());
            EXPECT_EQ(held()->id, before);
            EXPECT_FALSE(held()->orderGroupID.has_value()) << "the order stays whole";
        }
    }
}

TEST_F(HeldSplits, AnOrderIsReadWithoutItsLockFromTheOrderServerOnly)
{
    answer("/api/order/o-9", FakeOrderServer::Answer::json(200, orderJson("o-9")));
    EXPECT_EQ(httptest::attempt(taking->holdToRead(QStringLiteral("o-9"))).value, true);
    ASSERT_TRUE(held());
    EXPECT_EQ(held()->id, "o-9");
    ASSERT_EQ(calls().size(), 1) << "read, not locked";
    EXPECT_EQ(lastCall().method, "GET");

    server.clear();
    // An answer without an order gives false, and the order read before, o-9, stays held.
    answer("/api/order/o-8", FakeOrderServer::Answer::empty(204));
    EXPECT_EQ(httptest::attempt(taking->holdToRead(QStringLiteral("o-8"))).value, false);
    EXPECT_EQ(held()->id, "o-9");

    holdADemoOrder();
    const QString demo = held()->id;
    // The id is one the demo book does not have. The call gives false without asking the server,
    // and the demo order stays held.
    EXPECT_EQ(httptest::attempt(taking->holdToRead(QStringLiteral("o-9"))).value, false)
        << "the demo's orders are all held here";
    EXPECT_EQ(held()->id, demo);
    EXPECT_TRUE(calls().isEmpty());
}

}  // namespace
