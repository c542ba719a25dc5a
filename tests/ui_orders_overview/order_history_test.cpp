// A customer's order history: the one load, the status and date sort toggles, the preview with
// its money rows and the latest choice winning, continuing an open order and repeating others.

#include <QLabel>

#include "ui_orders_overview/orders_overview_fixture.h"

using namespace overviewtest;

namespace {

// The order number is the id without its first letter, so "o1" becomes number 1. The extra fields
// are merged last and can override the defaults.
QJsonObject historyRow(const QString& id, const QString& status, const QString& created, QJsonObject extra = {})
{
    return OrderJson(id).status(status).type("to go").number(id.mid(1)).created(created).total(20.0).merge(extra);
}

}  // namespace

class OrderHistoryTest : public OverviewTest {
protected:
    void openHistory()
    {
        // The answer must be set before the route is pushed, because the page loads its list on
        // opening.
        answers.insert("/api/order/customer", FakeOrderServer::Answer::json(200, compact(histories)));
        openHome();
        if (HasFatalFailure()) return;
        Customer c;
        c.id = "c-1";
        c.fName = "Ann";
        window->router().push(OrderHistoryRoute(c));
        ASSERT_TRUE(waitForRoute("/customer-order-history"));
        history = qobject_cast<OrderHistoryPage*>(window->router().currentPage());
        ASSERT_NE(history, nullptr);
        ASSERT_TRUE(testutil::waitUntil([&] { return history->isLoaded(); }));
    }
    // Reads the list as the page currently holds it, after sorting. A row without an id shows up
    // as an empty string instead of vanishing from the comparison.
    QStringList order() const
    {
        QStringList out;
        for (const auto& h : history->histories()) out << h.id.value_or(QString());
        return out;
    }
    // Statuses and dates are mixed so that the served order and both directions of both sorts give
    // five different sequences. A toggle that did nothing, or sorted by the wrong field, would be
    // noticed.
    QJsonArray histories{historyRow("o1", "paid", "2026-12-10T10:00:00"),
                         historyRow("o2", "open", "2026-12-12T10:00:00"),
                         historyRow("o3", "void", "2026-12-11T10:00:00")};
    // Owned by the window's router, so it must not be deleted here; null until openHistory has
    // run.
    OrderHistoryPage* history = nullptr;
};

TEST_F(OrderHistoryTest, LoadsOnceAndTheSortTogglesTurn)
{
    openHistory();
    EXPECT_EQ(count("GET /api/order/customer?customer_id=c-1"), 1);
    EXPECT_EQ(order(), (QStringList{"o1", "o2", "o3"}));
    ASSERT_TRUE(click("OrderHistorySortStatus"));
    EXPECT_EQ(order(), (QStringList{"o3", "o1", "o2"}));  // void, paid, open
    ASSERT_TRUE(click("OrderHistorySortStatus"));
    EXPECT_EQ(order(), (QStringList{"o2", "o1", "o3"}));
    // The third click returns to descending: the toggle has two states and does not go back to the
    // unsorted list.
    ASSERT_TRUE(click("OrderHistorySortStatus"));
    EXPECT_EQ(history->statusSort(), "desc");
    // Choosing the date sort clears the status sort, so only one of them is in force at a time. It
    // also begins with descending, newest first.
    ASSERT_TRUE(click("OrderHistorySortDate"));
    EXPECT_EQ(order(), (QStringList{"o2", "o3", "o1"}));
    EXPECT_FALSE(history->statusSort());
    EXPECT_EQ(history->dateSort(), "desc");
    ASSERT_TRUE(click("OrderHistorySortDate"));
    EXPECT_EQ(order(), (QStringList{"o1", "o3", "o2"}));
    // Sorting works on the rows already held, so five clicks cause no further request.
    EXPECT_EQ(count("GET /api/order/customer"), 1) << "fetched once";
}

TEST_F(OrderHistoryTest, TheLatestChoiceIsPreviewedWithItsMoneyRows)
{
    // Each money row has its own amount, and 18 + 2 + 3 + 1 gives the total of 24.
    orders["o1"] = QJsonObject{{"id", "o1"},
                               {"orderStatus", "paid"},
                               {"orderType", "stay"},
                               {"tableName", "T2"},
                               {"subtotalAmount", 18.0},
                               {"deliveryFee", 2.0},
                               {"gratutityAmount", 3.0},
                               {"tipsAmount", 1.0},
                               {"totalAmount", 24.0}};
    orders["o3"] = QJsonObject{
        {"id", "o3"}, {"orderStatus", "void"}, {"orderType", "to go"}, {"subtotalAmount", 5.0}, {"totalAmount", 5.0}};
    // Delays o3 by 400 ms so that o1, chosen second, is answered first.
    answers.insert("/api/order/o3", FakeOrderServer::Answer::json(200, compact(orders["o3"])).after(400));
    openHistory();
    EXPECT_NE(find("OrderHistoryNoOrder"), nullptr);
    ASSERT_TRUE(click("OrderHistoryTile-o3"));
    ASSERT_TRUE(click("OrderHistoryTile-o1"));
    ASSERT_TRUE(testutil::waitUntil([&] { return history->previewOrder().has_value(); }));
    EXPECT_EQ(history->previewOrder()->id, "o1");
    // Makes sure the o3 request really went out; otherwise the check below would pass without a
    // late answer to drop.
    ASSERT_TRUE(testutil::waitUntil([&] { return count("GET /api/order/o3") == 1; }));
    ASSERT_TRUE(testutil::waitUntilIdle());
    EXPECT_EQ(history->previewOrder()->id, "o1") << "the earlier choice's late answer is dropped";
    for (const char* name : {"OrderHistoryDeliveryFee", "OrderHistoryGratuity", "OrderHistoryTips"})
        EXPECT_NE(find(QString::fromLatin1(name)), nullptr) << name;
    EXPECT_EQ(find<QLabel>("OrderHistoryTotal")->text(), "$24.00");
    // The two helpers label the same order differently. The preview keeps the "stay" label
    // although the order has a table, while getOrderType turns "stay" with a table name into
    // dine-in.
    EXPECT_EQ(OrderHistoryPage::previewOrderType(*history->previewOrder()),
              Translator::tr("pos.summaryPage.orderType.stay"));
    EXPECT_EQ(OrderHistoryPage::getOrderType(QStringLiteral("stay"), QStringLiteral("T2")),
              Translator::tr("pos.summaryPage.orderType.dineIn"));
    screenshot("counter_customer_order_history");
}

TEST_F(OrderHistoryTest, AnOpenOrderIsContinuedOnlyOnceItIsLocked)
{
    orders["o2"] = QJsonObject{{"id", "o2"}, {"orderStatus", "open"}, {"orderType", "to go"}};
    openHistory();
    ASSERT_TRUE(click("OrderHistoryTile-o2"));
    ASSERT_TRUE(testutil::waitUntil([&] { return history->previewOrder().has_value(); }));
    // The lock is refused with a 409, so the page must stay where it is and leave the order
    // closed.
    answers.insert("/api/order/lock/o2", FakeOrderServer::Answer::empty(409));
    ASSERT_TRUE(click("OrderHistoryAction"));
    ASSERT_TRUE(waitForRequest("GET /api/order/lock/o2"));
    ASSERT_TRUE(testutil::waitUntilIdle());
    EXPECT_EQ(currentPath(), "/customer-order-history") << "a refused lock opens nothing";
    // Without the canned refusal the fake server's normal answer applies, and the same button now
    // gets its lock.
    answers.remove("/api/order/lock/o2");
    ASSERT_TRUE(click("OrderHistoryAction"));
    ASSERT_TRUE(waitForRoute("/taking-order"));
    // The history page has left the stack, so going back from the order leads to the main screen.
    EXPECT_EQ(window->router().stackNames(), (QStringList{"MainRoute", "TakingOrderRoute"}));
}

TEST_F(OrderHistoryTest, RepeatAsksAboutRemarks)
{
    orders["o1"] = QJsonObject{{"id", "o1"}, {"orderStatus", "paid"}, {"orderType", "to go"}};
    answers.insert("/api/order/reorder/o1",
                   FakeOrderServer::Answer::json(200, compact(QJsonObject{{"id", "n1"}, {"orderStatus", "open"}})));
    openHistory();
    ASSERT_TRUE(click("OrderHistoryTile-o1"));
    ASSERT_TRUE(testutil::waitUntil([&] { return history->previewOrder().has_value(); }));
    struct Case {
        const char* button;
        const char* request;  // "" none
    };
    // Both cases must end on the history page, so they can share one window. Cancel sends nothing,
    // and the items-only repeat is made to fail.
    for (const Case& c : {Case{"RepeatOrderCancel", ""},
                          Case{"RepeatOrderItemsOnly", "GET /api/order/reorder/o1?staff=Ann&remark=false"}}) {
        SCOPED_TRACE(c.button);
        // Forgets the earlier requests so that the counts below concern this round alone.
        server.clear();
        ASSERT_TRUE(click("OrderHistoryAction"));
        ASSERT_NE(waitForOverlay("OrderHistoryPageRepeatOrderAlert"), nullptr);
        // During the cancel round the successful answer is still in place, so a request sent by
        // mistake would open an order and be caught by the path check.
        if (QString::fromLatin1(c.button) == "RepeatOrderItemsOnly")
            answers.insert("/api/order/reorder/o1", FakeOrderServer::Answer::empty(500));
        ASSERT_TRUE(answer("OrderHistoryPageRepeatOrderAlert", QString::fromLatin1(c.button)));
        if (*c.request)
            EXPECT_TRUE(waitForRequest(QString::fromLatin1(c.request))) << requests().join(" | ").toStdString();
        ASSERT_TRUE(testutil::waitUntilIdle());
        if (!*c.request) EXPECT_EQ(count("GET /api/order/reorder"), 0);
        EXPECT_EQ(currentPath(), "/customer-order-history") << "no order came back";
    }
    // Puts the successful answer back after the failing round, so this last repeat returns an
    // order and can open it.
    answers.insert("/api/order/reorder/o1",
                   FakeOrderServer::Answer::json(200, compact(QJsonObject{{"id", "n1"}, {"orderStatus", "open"}})));
    server.clear();
    ASSERT_TRUE(click("OrderHistoryAction"));
    ASSERT_TRUE(answer("OrderHistoryPageRepeatOrderAlert", "RepeatOrderWithRemarks"));
    EXPECT_TRUE(waitForRequest("GET /api/order/reorder/o1?staff=Ann&remark=true"))
        << requests().join(" | ").toStdString();
    EXPECT_TRUE(waitForRoute("/taking-order"));
}
