// The held order's invoices as the handheld's payment page reads them through its holder: the
// order server's list of the split group (or of the order itself), the order alone when it lists
// none or cannot list, and the demo's checks from its book.
#include <gtest/gtest.h>

#include "taking_order/taking_order_fixture.h"

#include <QJsonDocument>

#include "services/orvo/demo_order_book.h"
#include "support/ui/order_json.h"

using namespace httptest;
using namespace takingtest;

namespace {

// A check of group g-1 as the order server lists it.
QByteArray simpleJson(const QString& id, int sequence = 0)
{
    const QJsonObject row =
        OrderJson(id).status("open").group("g-1").groupSequence(sequence).createdShown("2026-03-10T09:00:00");
    return QJsonDocument(row).toJson(QJsonDocument::Compact);
}

// Cuts the rows down to their ids in order, so that one comparison covers which checks came back,
// how many and in what order.
QStringList idsOf(const QList<SimpleOrder>& list)
{
    QStringList ids;
    for (const SimpleOrder& row : list) ids << row.id;
    return ids;
}

// Lets a test choose both answers a read may need and see which requests were made to get them.
class HeldInvoices : public TakingOrderTest {
protected:
    // The split list answers `split`, the order's own row `single`.
    void answerWith(FakeOrderServer::Answer split, FakeOrderServer::Answer single)
    {
        // The answers are captured by value, because the handler runs after answerWith has
        // returned.
        server.setHandler([split, single](const FakeOrderServer::Request& r) -> std::optional<FakeOrderServer::Answer> {
            if (r.rawPath.startsWith("/v2/order/split/")) return split;
            if (r.rawPath.startsWith("/v2/order/simple/")) return single;
            return std::nullopt;
        });
    }
    QList<QByteArray> paths() const
    {
        QList<QByteArray> out;
        // Kept in the order the requests were made, so that a test can tell a fallback from a
        // single read.
        for (const auto& r : calls()) out << r.method + " " + r.rawPath;
        return out;
    }
};

}  // namespace

TEST_F(HeldInvoices, TheGroupsListOrTheOrderAlone)
{
    // paths matters as much as ids: a listed group must cost one request, and the order's own row
    // is asked for only after the list came back empty or failed.
    struct Case {
        const char* name;
        QString group;  // the held order's split group; empty when never split
        FakeOrderServer::Answer split;
        QStringList ids;
        QList<QByteArray> paths;
    };
    const auto two = FakeOrderServer::Answer::json(200, "[" + simpleJson("o-1", 1) + "," + simpleJson("o-2", 2) + "]");
    const auto none = FakeOrderServer::Answer::json(200, "[]");
    const auto single = FakeOrderServer::Answer::json(200, simpleJson("o-1"));
    // An order never split is looked up under its own id, o-1, where the others use g-1. An empty
    // list, a 500 and a 404 all end the same way, with the order alone.
    const QList<Case> cases{
        {"a split check", "g-1", two, {"o-1", "o-2"}, {"GET /v2/order/split/g-1"}},
        {"never split", "", none, {"o-1"}, {"GET /v2/order/split/o-1", "GET /v2/order/simple/o-1"}},
        {"a group the server does not list",
         "g-1",
         FakeOrderServer::Answer::json(500, R"({"message":"Order server unavailable"})"),
         {"o-1"},
         {"GET /v2/order/split/g-1", "GET /v2/order/simple/o-1"}},
        {"a group the server does not find",
         "g-1",
         FakeOrderServer::Answer::json(404, "{}"),
         {"o-1"},
         {"GET /v2/order/split/g-1", "GET /v2/order/simple/o-1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The group is passed as an extra piece of JSON, left empty when the case has none.
        hold(order("o-1", QString(),
                   c.group.isEmpty() ? QString() : QStringLiteral(R"("orderGroupID":"%1")").arg(c.group)));
        answerWith(c.split, single);
        // Cleared once the order is held, so that only the requests of the read itself are
        // compared. The handler set just before goes on answering.
        server.clear();
        const auto read = attempt(taking->invoices());
        ASSERT_TRUE(read.value.has_value()) << read.otherError.toStdString() << (read.error ? read.error->what() : "");
        EXPECT_EQ(idsOf(*read.value), c.ids);
        EXPECT_EQ(paths(), c.paths);
        EXPECT_EQ(held()->id, "o-1") << "reading the invoices changes nothing held";
    }
}

TEST_F(HeldInvoices, NothingHeldReadsNothingAndTheOrderUnreadFailsTheRead)
{
    ASSERT_FALSE(held());
    server.clear();
    // With no order there is no id to ask about, so the read succeeds with an empty list instead
    // of failing.
    const auto read = attempt(taking->invoices());
    ASSERT_TRUE(read.value.has_value());
    EXPECT_TRUE(read.value->isEmpty());
    EXPECT_TRUE(calls().isEmpty());

    hold(order("o-1"));
    // The list is empty and the fallback fails as well. That must come out as an error, since an
    // empty list already means that nothing is held.
    answerWith(FakeOrderServer::Answer::json(200, "[]"),
               FakeOrderServer::Answer::json(500, R"({"message":"Order server unavailable"})"));
    EXPECT_TRUE(attempt(taking->invoices()).failed()) << "the page says it could not read them";
}

TEST_F(HeldInvoices, TheDemosChecksComeFromItsBookInTheirPlace)
{
    LocalStorage::setIsDemoMode(true);
    demoorder::Book::instance().clear();
    MenuMenuItem row;
    row.menuId = 1;
    row.menuItemId = 5;
    row.defaultPrice = 9;
    testutil::runTask(taking->createDemoOrder());
    testutil::runTask(taking->addDemoItem(row));
    const QString first = held()->id;
    // An order that was never split gives one check, itself.
    const auto alone = testutil::runTask(taking->invoices());
    ASSERT_TRUE(alone.has_value());
    EXPECT_EQ(idsOf(*alone), QStringList{first});

    ASSERT_EQ(testutil::runTask(taking->splitEvenly(3)), std::optional(true));
    server.clear();
    const auto checks = testutil::runTask(taking->invoices());
    ASSERT_TRUE(checks.has_value());
    ASSERT_EQ(checks->size(), 3);
    // Places in the group count from 1, and the list comes in that order.
    for (int i = 0; i < 3; ++i) EXPECT_EQ((*checks)[i].orderGroupSequenceNumber, i + 1);
    // After the split the first check is the one held.
    EXPECT_EQ(checks->first().id, held()->id) << "the held check, as it is held";
    EXPECT_TRUE(calls().isEmpty()) << "the demo asks no order server";
    demoorder::Book::instance().clear();
    LocalStorage::setIsDemoMode(false);
}
