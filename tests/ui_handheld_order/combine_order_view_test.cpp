/*
 * Tests a dialog that joins other orders of a party to the held one. A case builds the order and
 * its party as JSON, opens the view over the home page, ticks rows by their button names and taps
 * Done. It then looks at the value the overlay closed with, the requests the test server recorded
 * and, where the combine fails, the toast. Routes must be set before Done is tapped, because that
 * tap sends the requests.
 */
#include <gtest/gtest.h>

#include <QJsonArray>

#include "order_page_fixture.h"
#include "ui/general/portrait_pos/widgets/combine_order_view.h"

using namespace handheldordertest;

namespace {

// The party of the held order "o-1" with its other orders: one of each status given.
Party partyWith(QStringList others)
{
    // The held order is in the party as well, so a test can see that the view leaves it out. The
    // others are counted from 1: the first is po-1 with order number 21 and a party size of 2.
    QJsonArray orders{QJsonObject{{"orderID", "o-1"}, {"orderNum", "12"}, {"orderStatus", "sent"}}};
    int n = 0;
    for (const QString& status : others) {
        ++n;
        orders.append(QJsonObject{{"orderID", QStringLiteral("po-%1").arg(n)},
                                  {"orderNum", QString::number(20 + n)},
                                  {"orderStatus", status},
                                  {"staffName", "Bo"},
                                  {"partySize", n + 1}});
    }
    const QJsonObject p{{"id", "p-1"}, {"tables", QJsonArray{"A1"}}, {"orders", orders}};
    // Party reads another JSON type than Qt's, so the object passes through text on its way.
    return Party::fromJson(Json::parse(QJsonDocument(p).toJson().toStdString()));
}

}  // namespace

class CombineOrderViewTest : public OrderPageTest {
protected:
    // The view over the held order (of that type) and its party, shown over the home page.
    std::pair<CombineOrderView*, std::shared_ptr<Shown>> open(const char* orderType, QStringList others)
    {
        // The context comes from the router, so a page must already be current. A missing dialog
        // is reported with EXPECT because ASSERT cannot be used in a function that returns a
        // value; the test goes on after it.
        const Order order = toOrder(orderDoc("o-1", "open", oneSeat({}), {{"orderType", orderType}}));
        auto* view = new CombineOrderView(window->router().currentPage()->context(), order, partyWith(others));
        auto shown = show(view);
        EXPECT_NE(waitForOverlay(QStringLiteral("CombineOrderDialog")), nullptr);
        return {view, shown};
    }
    QJsonObject bodyOf(const QByteArray& methodAndPath) const
    {
        // Later matches overwrite earlier ones, so this ends as the last request to that path.
        // With no match it stays an empty object.
        QJsonObject body;
        for (const auto& r : server.requests())
            if (r.method + ' ' + r.rawPath == methodAndPath) body = QJsonDocument::fromJson(r.body).object();
        return body;
    }
};

// Five shares go with four texts. The third is 30 and the last 5, and the other three add up to
// 65, which makes 100 in all.
TEST(CombineOrderViewRules, ColumnsAreTableOrderServerGuestsWithTheThirdWide)
{
    PartyOrder o;
    o.orderNum = QStringLiteral("21");
    o.staffName = QStringLiteral("Bo");
    o.partySize = 3;
    EXPECT_EQ(CombineOrderView::columnsOf(QStringLiteral("A1"), o), (QStringList{"A1", "21", "Bo", "3"}));
    const QList<double> shares = CombineOrderView::columnShares();
    ASSERT_EQ(shares.size(), 5);
    EXPECT_DOUBLE_EQ(shares[2], 30);
    EXPECT_DOUBLE_EQ(shares[4], 5);
    EXPECT_NEAR(shares[0] + shares[1] + shares[3], 65, 1e-9);
}

// The second tick on the same row takes it off again. Done with nothing selected still answers
// true.
TEST_F(CombineOrderViewTest, TickingTwiceLeavesNothingAndDoneClosesWithoutACall)
{
    auto [view, shown] = open("stay", {"sent"});
    ASSERT_EQ(view->listed().size(), 1);  // the current order is not listed
    EXPECT_EQ(view->listed()[0].orderID, "po-1");
    ASSERT_TRUE(click(QStringLiteral("CombineOrderButton_po-1")));
    EXPECT_EQ(view->selected().size(), 1);
    EXPECT_EQ(find<QLabel>(QStringLiteral("CombineOrderTable"))->text(), "Table A1, Order #12");
    screenshot(QStringLiteral("handheld_combine_order"));
    ASSERT_TRUE(click(QStringLiteral("CombineOrderButton_po-1")));
    EXPECT_TRUE(view->selected().isEmpty());
    ASSERT_TRUE(click(QStringLiteral("CombineOrderDoneButton")));
    ASSERT_TRUE(testutil::waitUntil([&] { return shown->closed; }));
    ASSERT_TRUE(shown->result);
    EXPECT_TRUE(shown->result->toBool());
    EXPECT_EQ(requestsTo("POST /v2/order/combine"), 0);
}

TEST_F(CombineOrderViewTest, DoneCombinesInTickOrderAndCopiesTheTableExceptForBar)
{
    struct Case {
        const char* orderType;
        int copies;
    };
    for (const Case& c : {Case{"stay", 1}, Case{"bar", 0}}) {
        SCOPED_TRACE(c.orderType);
        // Recorded requests are dropped between cases; otherwise the one copy of the stay case
        // would be counted in the bar case, which expects none.
        server.clear();
        route("POST /v2/order/combine", json(orderDoc("o-1", "open", oneSeat({}))));
        route("POST /v2/party/table/copy", Answer::empty(200));
        auto [view, shown] = open(c.orderType, {"sent", "paid", "check"});
        ASSERT_EQ(view->listed().size(), 3);  // a paid order is listed too
        // Row 3 is ticked before row 2, the reverse of the list, so the expected po-3, po-2 shows
        // that the order of ticks is kept. The unticked po-1 must not be sent.
        ASSERT_TRUE(click(QStringLiteral("CombineOrderButton_po-3")));
        ASSERT_TRUE(click(QStringLiteral("CombineOrderButton_po-2")));
        ASSERT_TRUE(click(QStringLiteral("CombineOrderDoneButton")));
        ASSERT_TRUE(testutil::waitUntil([&] { return shown->closed; }));
        ASSERT_TRUE(shown->result);
        EXPECT_TRUE(shown->result->toBool());
        EXPECT_EQ(bodyOf("POST /v2/order/combine")["orderIds"].toArray(), (QJsonArray{"po-3", "po-2"}));
        EXPECT_EQ(requestsTo("POST /v2/party/table/copy"), c.copies);
        if (c.copies)
            EXPECT_EQ(bodyOf("POST /v2/party/table/copy"),
                      (QJsonObject{{"partyId", "p-1"}, {"tableNames", QJsonArray{"A1"}}}));
    }
}

// A 500 closes the view with true, so a caller cannot take true as proof that the orders were
// combined. The table copy follows a combine that worked, so neither case here sends one.
TEST_F(CombineOrderViewTest, ARefusedCombineClosesWithFalseAndAnErrorWithTrue)
{
    struct Case {
        int status;
        bool result;
    };
    for (const Case& c : {Case{204, false}, Case{500, true}}) {
        SCOPED_TRACE(c.status);
        server.clear();
        // Overlays left from the previous case are closed first, so that the wait inside open()
        // finds the new dialog.
        window->overlays().closeAll();
        route("POST /v2/order/combine", Answer::json(c.status, "{}"));
        auto [view, shown] = open("stay", {"sent"});
        ASSERT_TRUE(click(QStringLiteral("CombineOrderButton_po-1")));
        ASSERT_TRUE(click(QStringLiteral("CombineOrderDoneButton")));
        ASSERT_TRUE(testutil::waitUntil([&] { return shown->closed; }));
        ASSERT_TRUE(shown->result);
        EXPECT_EQ(shown->result->toBool(), c.result);
        EXPECT_EQ(requestsTo("POST /v2/party/table/copy"), 0);
        // A refusal says so; an error shows its own message.
        if (!c.result)
            ASSERT_TRUE(testutil::waitUntil([&] { return lastToast() == "The orders could not be combined"; }));
        else
            ASSERT_TRUE(testutil::waitUntil([&] { return !lastToast().isEmpty(); }));
    }
}
