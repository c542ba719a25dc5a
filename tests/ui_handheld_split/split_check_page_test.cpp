// The handheld split-check page: the tabs an order offers, the request each mode sends, what
// happens after it (the wait, the payment page, the failures) and printing every check.

#include <gtest/gtest.h>

#include "split_page_fixture.h"

using namespace handheldsplittest;

namespace {

// ---- tabs ----

struct TabCase {
    // Streamed by operator<< below, so a failing case says which order it was; the test's own name
    // carries just the index.
    const char* what;
    // Extra order keys passed to heldOrder(); here the group id and the custom mark, which decide
    // the tabs.
    QJsonObject extra;
    // Method names in the order the test probes them (evenly, byDish, custom), because the two
    // lists are compared position by position.
    QStringList shown;
    const char* chosen;
};

// GoogleTest finds this by argument-dependent lookup and prints the parameter with it; without it
// a failing case would show up as raw bytes.
std::ostream& operator<<(std::ostream& os, const TabCase& c)
{
    return os << c.what;
}

// SplitPageTest is already a fixture, so the parameter comes in through WithParamInterface;
// TestWithParam would bring a second testing::Test base.
class SplitTabs : public SplitPageTest, public ::testing::WithParamInterface<TabCase> {};

TEST_P(SplitTabs, OfferedByHowTheOrderCameAbout)
{
    const TabCase& c = GetParam();
    auto* p = openSplit(heldOrder({dish("d1", 10, 5.0)}, 5.0, c.extra));
    ASSERT_NE(p, nullptr);
    QStringList shown;
    // A tab that is not offered must still exist as a button: the null check comes first, and
    // visibility alone decides whether it is listed.
    for (const char* method : {"evenly", "byDish", "custom"}) {
        auto* tab = find<QPushButton>(QStringLiteral("SplitCheckPageTab-") + method);
        ASSERT_NE(tab, nullptr);
        if (tab->isVisible()) shown << method;
    }
    EXPECT_EQ(shown, c.shown);
    // The page's method and the look of the tab are checked separately, so a highlight out of step
    // with the method fails too.
    EXPECT_EQ(p->splitMethod(), c.chosen);
    EXPECT_EQ(find<QPushButton>(QStringLiteral("SplitCheckPageTab-") + c.chosen)->property("look").toByteArray(),
              "selected");
}

// An empty orderGroupID counts as never split. A real group keeps the two modes that divide items,
// unless isCustom is set, which leaves the split by amount alone and makes it the chosen one. Test
// names use the index because the labels contain spaces, which GoogleTest does not accept in
// names.
INSTANTIATE_TEST_SUITE_P(
    Orders, SplitTabs,
    ::testing::Values(
        TabCase{"never split", {}, {"evenly", "byDish", "custom"}, "evenly"},
        TabCase{"empty group", {{"orderGroupID", ""}}, {"evenly", "byDish", "custom"}, "evenly"},
        TabCase{"from an even split", {{"orderGroupID", "g-1"}}, {"evenly", "byDish"}, "evenly"},
        TabCase{"from a split by amount", {{"orderGroupID", "g-1"}, {"isCustom", true}}, {"custom"}, "custom"}),
    [](const auto& info) { return std::to_string(info.index); });

TEST_F(SplitPageTest, ATabStartsItsContentAfresh)
{
    auto* p = openSplit(heldOrder({dish("d1", 10, 5.0)}, 5.0));
    ASSERT_NE(p, nullptr);
    // Five differs from the starting count of two, so the check after the round trip through
    // byDish can tell a fresh content from a kept one.
    content<SplitEvenlyContent>()->setCheckCount(5);
    ASSERT_TRUE(click(QStringLiteral("SplitCheckPageTab-byDish")));
    ASSERT_NE(content<SplitDishContent>(), nullptr);
    ASSERT_TRUE(click(QStringLiteral("SplitCheckPageTab-evenly")));
    ASSERT_NE(content<SplitEvenlyContent>(), nullptr);
    EXPECT_EQ(content<SplitEvenlyContent>()->checkCount(), 2);
    EXPECT_EQ(find<QLabel>(QStringLiteral("SplitCheckPageTotal"))->text(), "$5.00");
}

// ---- the requests and what follows ----

TEST_F(SplitPageTest, EachModeSendsItsSplitThenOpensThePayment)
{
    // An ASSERT inside choose leaves the lambda alone, not the test, so after a failed click the
    // loop still goes on to confirm().
    struct Case {
        const char* mode;
        std::function<void()> choose;
        QString sent;
    };
    // evenly: one plus on the starting two gives 3. byDish: d1 goes to the first check and d2 to
    // the second, each whole, hence splits 1. custom: the keys 6, 0, 0 make 6.00, and the
    // remainder of 10.89 is 4.89.
    const std::vector<Case> cases{
        {"evenly", [this] { ASSERT_TRUE(click(QStringLiteral("SplitEvenlyPlus"))); }, R"(evenly {"splitCount":3})"},
        {"byDish",
         [this] {
             auto* c = content<SplitDishContent>();
             c->onOriginalOrderDetailTap(0);
             c->addSelectedOrderDetail();
             // Positions count from zero, so this is the second check; without it both dishes
             // would end up in one inner list.
             c->selectCheck(1);
             c->onOriginalOrderDetailTap(1);
             c->addSelectedOrderDetail();
         },
         R"(item {"splits":[[{"id":"d1","splits":1}],[{"id":"d2","splits":1}]]})"},
        {"custom",
         [this] {
             auto* c = content<SplitCustomContent>();
             for (const char* k : {"6", "0", "0"}) c->onNumber(QString::fromLatin1(k));
             c->onAdd();
             c->onRemainder();
         },
         R"(custom [6.0,4.89])"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        // Each round expects exactly one split in splitsSent(), so the requests of the mode before
        // must not be counted again.
        server.clear();
        auto* p = openSplit(heldOrder({dish("d1", 10, 5.0), dish("d2", 11, 5.0)}, 10.89));
        ASSERT_NE(p, nullptr);
        ASSERT_TRUE(click(QStringLiteral("SplitCheckPageTab-") + c.mode));
        c.choose();
        ASSERT_TRUE(confirm());
        EXPECT_TRUE(loadingShown("Please wait"));
        EXPECT_EQ(currentPath(), "/split-check") << "the page waits its second";
        // The page's second runs on the test clock, so the page stays on /split-check until this
        // advance, however long the test really takes.
        clock->advance(PortraitPosSplitCheckPage::kOutcomeMs);
        ASSERT_TRUE(waitForRoute(QStringLiteral("/payment")));
        EXPECT_EQ(splitsSent(), QStringList{c.sent});
        // The split page left the stack: back from the payment page does not come to it.
        EXPECT_FALSE(window->router().stackNames().contains(QStringLiteral("PortraitPosSplitCheckRoute")));
        // Back to a stack with just the home page, so the next mode does not open its split page
        // on top of this one's payment page.
        window->router().replaceAll(QStringLiteral("/home"));
        ASSERT_TRUE(waitForRoute(QStringLiteral("/home")));
    }
}

TEST_F(SplitPageTest, ASlowServerIsWaitedForPastTheSecond)
{
    auto* p = openSplit(heldOrder({dish("d1", 10, 5.0)}, 5.0));
    ASSERT_NE(p, nullptr);
    // A bare click, with no wait for the request: the split is still held by the debounce when the
    // clock moves on.
    ASSERT_TRUE(click(QStringLiteral("confirmSplit")));
    // The second is over before the debounce has even let the request go.
    clock->advance(PortraitPosSplitCheckPage::kOutcomeMs);
    EXPECT_TRUE(loadingShown("Please wait"));
    EXPECT_EQ(currentPath(), "/split-check");
    // The clock is not advanced again. The second has already run out, so the arrival of the
    // answer has to open the payment page by itself.
    ASSERT_TRUE(waitForRoute(QStringLiteral("/payment")));
    EXPECT_EQ(splitsSent(), QStringList{R"(evenly {"splitCount":2})"});
}

TEST_F(SplitPageTest, FromThePaymentPageTheChecksPaymentPageTakesItsPlace)
{
    // The stack is built by hand, payment first and split check on top, as when the waiter splits
    // from the payment page.
    hold(heldOrder({dish("d1", 10, 5.0)}, 5.0));
    window->router().push(QStringLiteral("/payment"));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/payment")));
    window->router().push(QStringLiteral("/split-check"));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/split-check")));
    ASSERT_TRUE(click(QStringLiteral("confirmSplit")));
    clock->advance(PortraitPosSplitCheckPage::kOutcomeMs);
    ASSERT_TRUE(waitForRoute(QStringLiteral("/payment")));
    // A payment page left below went on answering the held order: once a check was paid there it
    // locked the first check again, and the completion showed that one.
    const QStringList stack = window->router().stackNames();
    // One payment route means the old page was replaced; pushing a new one over it would count
    // two. The whole stack is printed on failure.
    EXPECT_EQ(stack.count(QStringLiteral("PortraitPosPaymentRoute")), 1) << stack.join(QLatin1Char(' ')).toStdString();
    EXPECT_FALSE(stack.contains(QStringLiteral("PortraitPosSplitCheckRoute")));
}

TEST_F(SplitPageTest, TwoTriggersWithinTheDebounceSendOneRequest)
{
    auto* p = openSplit(heldOrder({dish("d1", 10, 5.0)}, 5.0));
    ASSERT_NE(p, nullptr);
    auto* c = content<SplitEvenlyContent>();
    // The first trigger happens at the starting count of two and the second at four. The one
    // request must carry 4, so the later trigger wins and the first leaves nothing behind.
    c->onSplit();
    c->setCheckCount(4);
    c->onSplit();
    // Waits until the outcome is settled; read earlier, splitsSent() could still be empty and
    // success not yet known.
    ASSERT_TRUE(testutil::waitUntil([&] { return !p->outcome()->pending(); }));
    EXPECT_EQ(splitsSent(), QStringList{R"(evenly {"splitCount":4})"});
    EXPECT_TRUE(p->outcome()->isSplitSuccess());
}

TEST_F(SplitPageTest, ARefusedSplitLeavesThePageAsItWas)
{
    // The failing answer has to be in place before the split is confirmed.
    route("POST /v2/order/split/evenly", Answer::json(500, "{}"));
    auto* p = openSplit(heldOrder({dish("d1", 10, 5.0)}, 5.0));
    ASSERT_NE(p, nullptr);
    content<SplitEvenlyContent>()->setCheckCount(3);
    // The printing button is used on purpose: a refused split must stop the printing as well as
    // the move to the payment page.
    ASSERT_TRUE(confirm("confirmSplitPrint"));
    clock->advance(PortraitPosSplitCheckPage::kOutcomeMs);
    ASSERT_TRUE(testutil::waitUntil([&] { return window->overlays().look() != OverlayHost::Look::Loading; }));
    EXPECT_EQ(currentPath(), "/split-check");
    EXPECT_FALSE(p->outcome()->isSplitSuccess());
    // The count typed in is still there; a content built afresh would show 2.
    EXPECT_EQ(content<SplitEvenlyContent>()->checkCount(), 3);
    EXPECT_EQ(requestsTo("GET /api/order"), 0) << "nothing is printed";
}

TEST_F(SplitPageTest, AContentThatRefusesKeepsItsMessageAndSendsNothing)
{
    struct Case {
        const char* mode;
        QJsonObject order;
        const char* message;
        ToastPosition where;
    };
    // The two orders differ in the dish's sendStatus alone. The unsent one is refused in every
    // mode; the sent one gets as far as the amount check, where a custom split without amounts is
    // invalid.
    const QJsonObject unsent = heldOrder({dish("d1", 10, 5.0, {{"sendStatus", "new"}})}, 5.0);
    const QJsonObject sent = heldOrder({dish("d1", 10, 5.0)}, 5.0);
    for (const Case& c : {Case{"evenly", unsent, "Please send all items before splitting", ToastPosition::Top},
                          Case{"byDish", unsent, "Please send all items before splitting", ToastPosition::Top},
                          Case{"custom", unsent, "Please send all items before splitting", ToastPosition::Top},
                          Case{"custom", sent, "Invalid Amount", ToastPosition::Top}}) {
        SCOPED_TRACE(std::string(c.mode) + " " + c.message);
        auto* p = openSplit(c.order);
        ASSERT_NE(p, nullptr);
        ASSERT_TRUE(click(QStringLiteral("SplitCheckPageTab-") + c.mode));
        ASSERT_TRUE(click(QStringLiteral("confirmSplit")));
        EXPECT_EQ(lastToast(), c.message);
        // The refusal comes at the click itself, before the outcome starts, so there is nothing to
        // wait for here.
        EXPECT_FALSE(p->outcome()->pending());
        // Leaves the refused page so the next case opens a new one from home.
        window->router().pop();
        ASSERT_TRUE(waitForRoute(QStringLiteral("/home")));
    }
    // Checks without units: told once the debounce is over, in the middle of the screen.
    auto* p = openSplit(heldOrder({dish("d1", 10, 5.0)}, 5.0));
    ASSERT_TRUE(click(QStringLiteral("SplitCheckPageTab-byDish")));
    ASSERT_TRUE(confirm());
    EXPECT_EQ(lastToast(), SplitDishContent::kNothingAssigned);
    // Runs past the moment at which a successful split would leave the page, to show that neither
    // the route nor the message changes then.
    clock->advance(PortraitPosSplitCheckPage::kOutcomeMs);
    EXPECT_EQ(lastToast(), SplitDishContent::kNothingAssigned) << "the page does not close it";
    EXPECT_EQ(currentPath(), "/split-check");
    EXPECT_NE(p, nullptr);
    // The test never calls server.clear(), so this covers the refusals of the loop as well as the
    // last one.
    EXPECT_TRUE(splitsSent().isEmpty());
}

// ---- printing every check ----

struct PrintCase {
    const char* what;
    QStringList group;  // as the server lists the split's checks
    // Ids found in the print requests, in the order they were sent.
    QStringList printed;
};

std::ostream& operator<<(std::ostream& os, const PrintCase& c)
{
    return os << c.what;
}

class SplitPrinting : public SplitPageTest, public ::testing::WithParamInterface<PrintCase> {};

TEST_P(SplitPrinting, OneCheckEveryFourSecondsThenThePayment)
{
    const PrintCase& c = GetParam();
    // Print requests go to a port of their own; the override brings them to the test server, so
    // they land in the same log as the order requests.
    orderserver::setPortOverrideForTests(orderserver::kPrintPort, server.port());
    HandposSetting handpos;
    // Printing through the server turns each printed check into a /v3/print/order request, which
    // the end of the test reads back.
    handpos.printByServer = true;
    handpos.printerId = QStringLiteral("p-1");
    handpos.printerIp = QStringLiteral("127.0.0.1");
    LocalStorage::setHandposSetting(handpos);

    const QJsonObject held = heldOrder({dish("d1", 10, 5.0)}, 5.0);
    route("GET /api/order", json(held));
    QJsonArray listing;
    for (const QString& id : c.group) listing.append(simpleOrder(id));
    route("GET /v2/order/split/o-1", json(listing));
    route("GET /v2/order/simple/o-1", json(simpleOrder(QStringLiteral("o-1"))));
    // Each check is the held order under another id, so the id in a print request is enough to
    // tell which check was printed.
    for (const char* id : {"o-1", "o-1a", "o-1b", "o-1c"}) {
        QJsonObject check = held;
        check["id"] = id;
        route(QByteArray("GET /api/order/") + id, json(check));
        route(QByteArray("GET /api/order/lock/") + id, json(check));
    }
    // Listed by the server but impossible to load: it takes its turn and its four seconds, yet
    // must not reach the printer.
    route("GET /api/order/o-gone", Answer::empty(404));

    auto* p = openSplit(held);
    ASSERT_NE(p, nullptr);
    ASSERT_TRUE(confirm("confirmSplitPrint"));
    clock->advance(PortraitPosSplitCheckPage::kOutcomeMs);
    ASSERT_TRUE(testutil::waitUntil([&] { return loadingShown("Printing"); })) << requestLog();
    // Counts loads of single orders. Locking shares the /api/order/ prefix and is left out; a load
    // answered with 404 still counts.
    auto fetched = [&] {
        int n = 0;
        for (const auto& r : server.requests())
            if (r.method == "GET" && r.rawPath.startsWith("/api/order/") && !r.rawPath.startsWith("/api/order/lock"))
                ++n;
        return n;
    };
    // With no group listed the order itself is printed, so there is still one round to step
    // through.
    const int checks = std::max<int>(1, int(c.group.size()));
    for (int i = 1; i <= checks; ++i) {
        // The next timer must be armed before the clock moves; an advance made too early would
        // pass it by and the count below would be off by a whole gap.
        ASSERT_TRUE(testutil::waitUntil([&] { return clock->activeCount(QStringLiteral("splitPrint")) == 1; })) << i;
        EXPECT_EQ(fetched(), i - 1) << "nothing before its four seconds";
        // Stops one millisecond short of the gap and then adds the last one, which pins the load
        // to the exact end of the wait.
        clock->advance(PortraitPosSplitCheckPage::kPrintGapMs - 1);
        EXPECT_EQ(fetched(), i - 1);
        clock->advance(1);
        ASSERT_TRUE(testutil::waitUntil([&] { return fetched() == i; })) << i;
    }
    ASSERT_TRUE(waitForRoute(QStringLiteral("/payment"))) << requestLog();
    EXPECT_NE(window->overlays().lookText(), "Printing");
    QStringList printed;
    for (const auto& r : server.requests())
        if (r.rawPath == "/v3/print/order")
            printed
                << QJsonDocument::fromJson(r.body).object()["content"].toObject()["order"].toObject()["id"].toString();
    // Loads and prints may differ in number: o-1a, o-gone, o-1b makes three loads and two prints,
    // with the order kept.
    EXPECT_EQ(printed, c.printed) << requestLog();
}

INSTANTIATE_TEST_SUITE_P(
    Groups, SplitPrinting,
    ::testing::Values(
        PrintCase{"a group of three, in the server's order", {"o-1c", "o-1a", "o-1b"}, {"o-1c", "o-1a", "o-1b"}},
        PrintCase{"a check that cannot be loaded is skipped", {"o-1a", "o-gone", "o-1b"}, {"o-1a", "o-1b"}},
        PrintCase{"no group listed: the order alone", {}, {"o-1"}}),
    [](const auto& info) { return std::to_string(info.index); });

// ---- screenshots ----

TEST_F(SplitPageTest, Screenshots)
{
    // Gives four rows in the split by item: two pieces of d1, then d2, then d3 with its earlier
    // split.
    const QJsonObject order = heldOrder(
        {dish("d1", 11, 12.5,
              {{"quantity", 2}, {"modifierList", QJsonArray{QJsonObject{{"modifierItemID", 52}, {"quantity", 1}}}}}),
         dish("d2", 10, 4.0), dish("d3", 13, 9.0, {{"splitCount", 2}})},
        27.63);
    auto* p = openSplit(order);
    ASSERT_NE(p, nullptr);
    content<SplitEvenlyContent>()->setCheckCount(3);
    screenshot(QStringLiteral("handheld_split_evenly"));

    ASSERT_TRUE(click(QStringLiteral("SplitCheckPageTab-byDish")));
    auto* dishes = content<SplitDishContent>();
    dishes->onOriginalOrderDetailTap(0);
    // Row 2, the d2 dish, goes on both checks and so shows as shared; rows 0 and 1 stay whole on
    // one check each.
    dishes->onOriginalOrderDetailTap(2);
    dishes->addSelectedOrderDetail();
    dishes->selectCheck(1);
    dishes->onOriginalOrderDetailTap(1);
    dishes->onOriginalOrderDetailTap(2);
    dishes->addSelectedOrderDetail();
    // Left selected and not added, so the picture also shows a highlighted row.
    dishes->onOriginalOrderDetailTap(3);
    screenshot(QStringLiteral("handheld_split_by_item"));

    ASSERT_TRUE(click(QStringLiteral("SplitCheckPageTab-custom")));
    auto* amounts = content<SplitCustomContent>();
    // 10.00 and then 5.50 are entered; the remainder check takes the other 12.13 of 27.63.
    for (const char* k : {"1", "0", "0", "0"}) amounts->onNumber(QString::fromLatin1(k));
    amounts->onAdd();
    for (const char* k : {"5", "5", "0"}) amounts->onNumber(QString::fromLatin1(k));
    amounts->onAdd();
    amounts->onRemainder();
    screenshot(QStringLiteral("handheld_split_by_amount"));
}

}  // namespace
