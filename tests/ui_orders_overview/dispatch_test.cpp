// The dispatch board: the buckets of courier codes, the counts, search, section order, progress
// steps and partner names; the board on the fake order server and cloud: placeholders until the
// first load, the join by channel order id, the refresh, the detail pane and the issue dialog.

#include <QLabel>
#include <QLineEdit>

#include "services/cloud/cloud_client.h"
#include "support/fake_cloud.h"
#include "ui/general/landscape_pos/pages/dispatch_page/dispatch_board.h"
#include "ui_orders_overview/orders_overview_fixture.h"

using namespace overviewtest;
using namespace dispatchboard;

namespace {

// Builds an engaged status that has a courier whatever the code, so callers may dereference the
// result and its courier without a check. The channel order id stays "o1" for all callers; tests
// that fill a status map tell rows apart by the map key instead.
std::optional<DispatchStatus2> withCode(std::optional<int> code, QJsonObject courier = {})
{
    DispatchStatus2 s;
    s.channelOrderId = QStringLiteral("o1");
    // The courier goes through JSON text, so names and times reach the board code as parsed
    // fields, just as a cloud answer would deliver them.
    DispatchCourier c = DispatchCourier::fromJson(parse(compact(courier)));
    // Set after parsing, so the code argument wins over a status in the JSON. With nullopt the
    // courier exists but carries no code, which is a different case from having no status at all.
    c.status = code;
    s.courier = c;
    return s;
}

}  // namespace

// Checks the code-to-bucket mapping at the edges of its ranges, where an off-by-one would show.
TEST(DispatchBoard, CourierCodesFallIntoTheirBuckets)
{
    using B = DispatchBucket;
    // Buckets do not simply rise with the code. 73 waits for a courier and 76 is an issue, while
    // their neighbours 72, 74 and 79 are still new orders. From 80 on there are ranges: 80 to 86
    // awaiting, 87 to 89 out, 90 to 99 delivered, then 100 as an issue. A missing or negative code
    // counts as new.
    const QList<std::pair<std::optional<int>, B>> cases{
        {72, B::newOrder},           {73, B::awaitingCourier}, {74, B::newOrder},        {76, B::issues},
        {79, B::newOrder},           {80, B::awaitingCourier}, {86, B::awaitingCourier}, {87, B::outForDelivery},
        {89, B::outForDelivery},     {90, B::delivered},       {99, B::delivered},       {100, B::issues},
        {std::nullopt, B::newOrder}, {-5, B::newOrder}};
    for (const auto& [code, bucket] : cases) {
        // Minus 1000 marks the case without a code in a failure message and cannot be confused
        // with the real -5 in the table.
        SCOPED_TRACE(code ? *code : -1000);
        EXPECT_EQ(dispatchBucketForStatus(withCode(code)), bucket);
    }
    // An order the cloud knows nothing about lands in the same bucket as one whose courier has no
    // code yet.
    EXPECT_EQ(dispatchBucketForStatus(std::nullopt), B::newOrder);
}

TEST(DispatchBoard, CountsLeaveDeliveredAndIssuesOutOfAllActive)
{
    QList<SimpleOrder> rows;
    DispatchStatuses statuses;
    // One code for each bucket in turn: 0 new, 81 awaiting, 87 out for delivery, 95 delivered, 100
    // issue. The first three make up the active count of 3.
    const int codes[] = {0, 81, 87, 95, 100};
    for (int i = 0; i < 5; ++i) {
        SimpleOrder o;
        o.id = QStringLiteral("o%1").arg(i);
        rows << o;
        auto s = withCode(codes[i]);
        // The map is keyed by the row's id, and this key is what joins a status to its row here,
        // since the statuses themselves all say "o1".
        statuses.insert(o.id, s);
    }
    const auto c = computeCounts(rows, statuses);
    EXPECT_EQ(c.value(DispatchBucket::allActive), 3);
    EXPECT_EQ(c.value(DispatchBucket::delivered), 1);
    EXPECT_EQ(c.value(DispatchBucket::issues), 1);
    // The values come out in bucket order: all active, new, awaiting, out for delivery, delivered,
    // issues. Six placeholders split 2, 2, 2 over the active buckets. Buckets with no rows still
    // have an entry of 0, so the list has six numbers even on an empty board.
    const auto skeleton = computeCounts(skeletonOrders(), skeletonDispatchStatuses());
    EXPECT_EQ(skeleton.values(), (QList<int>{6, 2, 2, 2, 0, 0}));
}

// Query and order fields are both reduced to bare lower-case letters and digits before they are
// compared, so a phone number matches however it is typed.
TEST(DispatchBoard, SearchIgnoresPunctuationAndCase)
{
    SimpleOrder o;
    o.orderNumber = "12";
    o.customerName = "Zoë Alvarez";
    o.customerPhone = "(555) 010-7788";
    o.customerAddress = "12 Harbor Rd";
    EXPECT_EQ(normalizeForSearch(QStringLiteral("(555) 010-77")), "55501077");
    EXPECT_EQ(normalizeForSearch(std::nullopt), "");
    struct Case {
        const char* query;
        bool matches;
    };
    // "555-010 7788" becomes 5550107788 and "#12" becomes 12, and both are then found in the
    // order. A query of punctuation alone becomes empty and matches like no query. Accents are
    // kept, so "zoe" does not find "Zoë".
    for (const Case& c : {Case{"555-010 7788", true}, Case{"#12", true}, Case{"ALVAREZ", true}, Case{"harbor", true},
                          Case{" - () ", true}, Case{"", true}, Case{"99", false}, Case{"zoe", false}}) {
        SCOPED_TRACE(c.query);
        EXPECT_EQ(dispatchOrderMatchesQuery(o, QString::fromUtf8(c.query)), c.matches);
    }
}

// Each section has its own sort key: new orders go by due time, orders on the road by the
// courier's delivery time, and delivered ones by creation time with the newest first.
TEST(DispatchBoard, SectionsOrderTheirRows)
{
    auto at = [](int hour) { return *DateTime::fromParts(2026, 12, 17, hour); };
    QList<SimpleOrder> rows;
    DispatchStatuses statuses;
    // Rows are added in an order that differs from the expected one in all three sections, so a
    // grouping that merely kept the input order would fail.
    auto add = [&](const char* id, int code, std::optional<int> due, int created, std::optional<int> delivery = {}) {
        SimpleOrder o;
        o.id = id;
        if (due) o.timeDue = at(*due);
        o.created = at(created);
        rows << o;
        auto s = withCode(code);
        // The delivery time sits on the courier, not on the order, so it has to be written into
        // the status before that is stored in the map.
        if (delivery) s->courier->deliveryTime = at(*delivery);
        statuses.insert(o.id, s);
    };
    add("n1", 0, 14, 9);
    add("n2", 0, std::nullopt, 9);  // no due time comes first
    add("n3", 0, 12, 9);
    // Both rows share due hour 10 and creation hour 9, so only the delivery hours, 15 and 13, can
    // put o2 ahead of o1.
    add("o1", 88, 10, 9, 15);
    add("o2", 88, 10, 9, 13);
    // Due hours are equal here too; creation at 11 against 8 puts d2 first.
    add("d1", 95, 10, 8);
    add("d2", 95, 10, 11);
    const auto groups = groupOrders(rows, statuses, {});
    auto ids = [](const QList<SimpleOrder>& list) {
        QStringList out;
        for (const auto& o : list) out << o.id;
        return out;
    };
    EXPECT_EQ(ids(groups.value(DispatchBucket::newOrder)), (QStringList{"n2", "n3", "n1"}));
    EXPECT_EQ(ids(groups.value(DispatchBucket::outForDelivery)), (QStringList{"o2", "o1"}));
    EXPECT_EQ(ids(groups.value(DispatchBucket::delivered)), (QStringList{"d2", "d1"}));
    // Unlike the counts, the groups have no key for a bucket without rows, so readers need a
    // lookup with a default.
    EXPECT_FALSE(groups.contains(DispatchBucket::issues));
    // The all-active choice is not a section of its own. It expands to the three active buckets in
    // display order, while a single bucket shows just itself.
    EXPECT_EQ(bucketsToShow(DispatchBucket::allActive),
              (QList<DispatchBucket>{DispatchBucket::newOrder, DispatchBucket::awaitingCourier,
                                     DispatchBucket::outForDelivery}));
    EXPECT_EQ(bucketsToShow(DispatchBucket::delivered), QList<DispatchBucket>{DispatchBucket::delivered});
}

// The five flags are worked out separately and need not form an unbroken run from the left.
TEST(DispatchBoard, ProgressStepsStandOnTheirOwn)
{
    // Code 76 lights the first and last step with a gap between them, and 73 lights the second
    // although the higher 80 does not. 85 reaches three steps, 86 four and 100 all five. The first
    // step is lit even without a code.
    const QList<std::pair<std::optional<int>, QList<bool>>> cases{{std::nullopt, {true, false, false, false, false}},
                                                                  {80, {true, false, false, false, false}},
                                                                  {73, {true, true, false, false, false}},
                                                                  {76, {true, false, false, false, true}},
                                                                  {85, {true, true, true, false, false}},
                                                                  {86, {true, true, true, true, false}},
                                                                  {100, {true, true, true, true, true}}};
    for (const auto& [code, steps] : cases) {
        SCOPED_TRACE(code ? *code : -1);
        EXPECT_EQ(dispatchProgressSteps(withCode(code)), steps);
    }
}

// Partner names arrive in mixed spelling, so case, underscores and outer spaces must not matter:
// "Uber_Eats " and "uber_eats" are the same partner. An unknown name such as "x" passes through,
// capitalised for display, and a blank or missing one gives empty texts rather than a placeholder.
TEST(DispatchBoard, PartnerTagsAndNames)
{
    struct Case {
        std::optional<QString> partner;
        const char* tag;
        const char* name;
    };
    for (const Case& c :
         {Case{QStringLiteral("Uber_Eats "), "uber", "Uber Eats"}, Case{QStringLiteral("DOORDASH"), "dd", "DoorDash"},
          Case{QStringLiteral("grub_hub"), "gh", "Grubhub"}, Case{QStringLiteral("postmates"), "pm", "Postmates"},
          Case{QStringLiteral("RELAY"), "relay", "Relay"}, Case{QStringLiteral("x"), "x", "X"},
          Case{QStringLiteral("  "), "", ""}, Case{std::nullopt, "", ""}}) {
        SCOPED_TRACE(c.partner.value_or("none").toStdString());
        EXPECT_EQ(formatDispatchSourceTag(c.partner), c.tag);
        EXPECT_EQ(formatDispatchSourceDisplayName(c.partner), c.name);
    }
}

TEST(DispatchBoard, EnRouteLineAndDueText)
{
    const QJsonObject named{{"courierName", "Sam"}};
    const QJsonObject namedWithTime{{"courierName", "Sam"}, {"deliveryTime", "2026-12-17T14:05:00"}};
    // With both a name and a time the line has three parts, hence two separators. Without the time
    // one separator goes too, so no dangling dot is left at the end.
    const QString onWay = enRouteText(withCode(86, namedWithTime));
    EXPECT_EQ(onWay.count(QStringLiteral(" · ")), 2) << onWay.toStdString();
    EXPECT_TRUE(onWay.contains("Sam"));
    EXPECT_TRUE(onWay.contains("2:05 PM"));
    EXPECT_EQ(enRouteText(withCode(85, named)).count(QStringLiteral(" · ")), 1);
    // At code 80 the courier has a name but is not yet on the way, so the line stays empty.
    EXPECT_TRUE(enRouteText(withCode(80, named)).isEmpty());

    SimpleOrder row;
    row.timeDue = *DateTime::fromParts(2026, 12, 17, 18, 30);
    // The delivery time replaces the order's due time only in the out-for-delivery section, and
    // only when the courier has one. The next two checks remove one condition each and get 6:30 PM
    // back.
    EXPECT_TRUE(dueText(row, withCode(88, namedWithTime), DispatchBucket::outForDelivery).contains("2:05 PM"));
    EXPECT_TRUE(dueText(row, withCode(88, named), DispatchBucket::outForDelivery).contains("6:30 PM"));
    EXPECT_TRUE(dueText(row, withCode(88, namedWithTime), DispatchBucket::newOrder).contains("6:30 PM"));
    // Neither a due time nor a status: the text falls back to the translated "as soon as possible"
    // label.
    SimpleOrder asap;
    EXPECT_EQ(dueText(asap, std::nullopt, DispatchBucket::newOrder), Translator::tr("dispatchPage.asap"));
}

TEST(DispatchBoard, IssueTextPrefersTheCourierReason)
{
    // The courier's reason has outer spaces that must be trimmed. The test then removes one source
    // at a time: courier reason, then the status's own reason, then the translated text for no
    // reason.
    auto s = withCode(100, {{"reason", " Courier cancelled "}});
    s->reason = "Other";
    EXPECT_EQ(issueText(s), "Courier cancelled");
    s->courier->reason.reset();
    EXPECT_EQ(issueText(s), "Other");
    s->reason.reset();
    EXPECT_EQ(issueText(s), Translator::tr("dispatchPage.issueDialog.empty"));
}

TEST(DispatchBoard, ItemLinesSkipDeletedLinesAndPriceBareOnes)
{
    // The first line has a subtotal of 0, so its amount has to come from price times quantity: 3.5
    // × 2 gives $7.00.
    const QJsonObject order{
        {"id", "o1"},
        {"seatList", QJsonArray{QJsonObject{{"seat", 0},
                                            {"detailsList", QJsonArray{QJsonObject{{"id", "d1"},
                                                                                   {"name", "Dumplings"},
                                                                                   {"quantity", 2},
                                                                                   {"price", 3.5},
                                                                                   {"subtotalAmount", 0}},
                                                                       QJsonObject{{"id", "d2"},
                                                                                   {"name", "Gone"},
                                                                                   {"quantity", 1},
                                                                                   {"price", 9},
                                                                                   {"isDeleted", true},
                                                                                   {"status", "deleted"}}}}}}}};
    const Order o = Order::fromJson(parse(compact(order)));
    const auto lines = itemLines(o, StoreLookups{});
    // Fatal on purpose, because calling first() on an empty list below would crash the run.
    ASSERT_GE(lines.size(), 1);
    EXPECT_EQ(lines.first().quantity, "2×");
    EXPECT_EQ(lines.first().amount, "$7.00");
}

// ---- the board ----

class DispatchPageTest : public OverviewTest {
protected:
    // The base fixture comes first, then the cloud fake must be listening before its URL is handed
    // to the cloud client.
    void SetUp() override
    {
        OverviewTest::SetUp();
        realDispatch = true;
        ASSERT_TRUE(cloud.start());
        cloud::setBaseUrlOverride(cloud::Host::Zapiro, cloud.url());
        // The handler reads cloudStatuses when a request arrives, so a test can fill the array
        // after SetUp as long as it does so before opening the board.
        cloud.setHandler([this](const FakeOrderServer::Request&) -> std::optional<FakeOrderServer::Answer> {
            return FakeOrderServer::Answer::json(200, compact(cloudStatuses));
        });
    }
    void TearDown() override
    {
        // The override lives outside the fixture while the fake cloud dies with it, so it must be
        // cleared or later tests would call a server that is gone.
        cloud::setBaseUrlOverride(cloud::Host::Zapiro, std::nullopt);
        OverviewTest::TearDown();
    }
    // Set the dispatch answer and the cloud statuses before calling this, because the page starts
    // loading as soon as it is opened.
    void openBoard()
    {
        openHome();
        // A fatal assertion inside openHome only leaves openHome, so it has to be checked here
        // before the window is used.
        if (HasFatalFailure()) return;
        window->router().push(QStringLiteral("/dispatch"));
        ASSERT_TRUE(waitForRoute("/dispatch"));
        board = qobject_cast<DispatchPage*>(window->router().currentPage());
        ASSERT_NE(board, nullptr);
    }
    // Replaces the earlier answer for the path, so a second call sets what the next refresh will
    // see. The delay keeps a request under way long enough to look at the board meanwhile.
    void dispatched(QJsonArray list, int delayMs = 0)
    {
        answers.insert("/v3/order/dispatch", FakeOrderServer::Answer::json(200, compact(list)).after(delayMs));
    }
    // The orderId is deliberately different from the row id, so a status can only find its row
    // through channelOrderId.
    static QJsonObject status(const QString& id, int code, QJsonObject courier = {})
    {
        courier["status"] = code;
        return {{"channelOrderId", id}, {"orderId", "server-" + id}, {"courier", courier}};
    }
    // Only useful for the first load. During a refresh isLoading() is already false, so tests of a
    // refresh wait for the rows instead.
    bool loaded()
    {
        return testutil::waitUntil([&] { return !board->isLoading(); });
    }

    FakeCloud cloud;
    QJsonArray cloudStatuses;
    // Borrowed from the window's router and null until openBoard has succeeded.
    DispatchPage* board = nullptr;
};

TEST_F(DispatchPageTest, PlaceholdersUntilTheFirstLoadThenTheJoinedStatuses)
{
    dispatched({row("o1", "open", "delivery", {{"customerName", "Ann Lee"}}), row("o2", "open", "delivery"),
                row("o3", "open", "delivery")},
               400);
    // Two entries must have no effect: "zz" belongs to no row, and the last one names o1 only by
    // orderId. Had either been joined or counted, the issues count would not be 0.
    cloudStatuses = {status("o2", 88, {{"dispatchPartner", "DOORDASH"}}), status("o3", 95), status("zz", 100),
                     QJsonObject{{"orderId", "o1"}, {"courier", QJsonObject{{"status", 100}}}}};
    openBoard();
    ASSERT_TRUE(board->isLoading());
    EXPECT_EQ(board->counts().values(), (QList<int>{6, 2, 2, 2, 0, 0}));
    EXPECT_FALSE(find<QWidget>("dispatch_bucket_delivered")->isEnabled()) << "no taps while loading";
    screenshot("counter_dispatch_skeleton");
    ASSERT_TRUE(loaded());
    // o1 has no joined status and counts as new, o2 with 88 is out and o3 with 95 is delivered.
    // That gives 2 active, and the delivered o3 is absent from the rows shown.
    EXPECT_EQ(board->counts().values(), (QList<int>{2, 1, 0, 1, 1, 0}));
    EXPECT_EQ(board->shownRowIds(), (QStringList{"o1", "o2"}));
    // One batch request covers all three rows.
    ASSERT_EQ(cloud.requests().size(), 1);
    EXPECT_TRUE(QString::fromUtf8(cloud.requests().first().rawPath).endsWith("/orders/batch"));
    EXPECT_NE(find("dispatch_tag_o2"), nullptr);
}

TEST_F(DispatchPageTest, NoRowsNoCloudCallAndTheEmptyState)
{
    dispatched({});
    openBoard();
    ASSERT_TRUE(loaded());
    // Without rows there are no ids to ask about, so the cloud is not called at all.
    EXPECT_TRUE(cloud.requests().isEmpty());
    EXPECT_EQ(board->counts().values(), (QList<int>{0, 0, 0, 0, 0, 0}));
    EXPECT_NE(waitFor("dispatch_empty"), nullptr);
}

TEST_F(DispatchPageTest, BucketsAndSearchFilterTheSections)
{
    dispatched({row("o1", "open", "delivery", {{"customerName", "Ann Lee"}, {"customerPhone", "(555) 010-1111"}}),
                row("o2", "open", "delivery", {{"customerName", "Bo"}}), row("o3", "open", "delivery")});
    cloudStatuses = {status("o2", 95), status("o3", 100, {{"reason", "Courier cancelled"}})};
    openBoard();
    ASSERT_TRUE(loaded());
    EXPECT_EQ(board->shownRowIds(), QStringList{"o1"});
    ASSERT_TRUE(click("dispatch_bucket_delivered"));
    EXPECT_EQ(board->shownRowIds(), QStringList{"o2"});
    ASSERT_TRUE(click("dispatch_bucket_issues"));
    EXPECT_EQ(board->shownRowIds(), QStringList{"o3"});
    ASSERT_TRUE(click("dispatch_view_issue_o3"));
    ASSERT_NE(waitForOverlay("dispatch_issue_dialog_o3"), nullptr);
    EXPECT_EQ(find<QLabel>("dispatch_issue_text")->text(), "Courier cancelled");
    // The dialog is closed before the test goes on to use the board behind it.
    ASSERT_TRUE(answer("dispatch_issue_dialog_o3", "dispatch_issue_close"));
    ASSERT_TRUE(click("dispatch_bucket_allActive"));
    // Reduced to 55501011, this is the start of the stored 5550101111, so the differing
    // punctuation does not matter.
    find<QLineEdit>("dispatch_search")->setText("555 010-11");
    EXPECT_EQ(board->shownRowIds(), QStringList{"o1"});
    find<QLineEdit>("dispatch_search")->setText("nobody");
    EXPECT_EQ(board->shownRowIds(), QStringList{});
    EXPECT_NE(waitFor("dispatch_empty"), nullptr);
}

TEST_F(DispatchPageTest, ARefreshShowsNoPlaceholdersAndATickDuringALoadIsSkipped)
{
    dispatched({row("o1", "open", "delivery")});
    openBoard();
    ASSERT_TRUE(loaded());
    // The timer runs once a minute, so the test calls tick() itself rather than waiting for it.
    EXPECT_EQ(board->refreshTimer().interval(), 60000);
    // The 400 ms delay makes sure the second tick falls inside the first one's load.
    dispatched({row("o1", "open", "delivery"), row("o2", "open", "delivery")}, 400);
    const int before = count("GET /v3/order/dispatch");
    board->tick();
    board->tick();  // while the first is under way
    EXPECT_FALSE(board->isLoading()) << "no placeholders on a refresh";
    EXPECT_EQ(board->shownRowIds(), QStringList{"o1"}) << "the old rows stay until the new ones arrive";
    // Waits on the row count because the loading flag never rises during a refresh.
    ASSERT_TRUE(testutil::waitUntil([&] { return board->rows().size() == 2; }));
    EXPECT_EQ(count("GET /v3/order/dispatch"), before + 1);
}

TEST_F(DispatchPageTest, OnlyTheLatestDetailCountsAndAClosedPaneStaysClosed)
{
    dispatched({row("o1", "open", "delivery"), row("o2", "open", "delivery")});
    cloudStatuses = {status(
        "o2", 86, {{"courierName", "Sam"}, {"dispatchPartner", "uber_eats"}, {"deliveryTime", "2026-12-17T14:05:00"}})};
    QJsonObject a{{"id", "o1"}, {"customerName", "Alice"}, {"subtotalAmount", 10.0}, {"totalAmount", 11.0}};
    QJsonObject b{
        {"id", "o2"},         {"customerName", "Bob"}, {"customerPhone", "555 0102"}, {"subtotalAmount", 1234.5},
        {"deliveryFee", 4.0}, {"tipsAmount", 0.0},     {"totalAmount", 1238.5},       {"note", "Ring twice"}};
    // o1 is asked for first but answers at 500 ms, o2 at 50 ms, so the stale answer arrives after
    // the wanted one.
    answers.insert("/api/order/o1", FakeOrderServer::Answer::json(200, compact(a)).after(500));
    answers.insert("/api/order/o2", FakeOrderServer::Answer::json(200, compact(b)).after(50));
    openBoard();
    ASSERT_TRUE(loaded());
    ASSERT_TRUE(click("dispatch_row_tap_o1"));
    ASSERT_NE(waitFor("dispatch_detail_o1"), nullptr);
    // The handler is called directly, with o2 as the last row, so that the choice changes while o1
    // is still being fetched.
    board->_onOrderActionPressed(board->rows().last());  // B before A's answer
    ASSERT_NE(waitFor("dispatch_detail_o2"), nullptr);
    ASSERT_TRUE(testutil::waitUntil([&] { return board->fullOrder().has_value(); }));
    EXPECT_EQ(board->fullOrder()->id, "o2");
    ASSERT_NE(waitFor("dispatch_total_total"), nullptr);
    EXPECT_EQ(find<QLabel>("dispatch_total_subtotal")->text(), "$1,234.50");
    EXPECT_NE(find("dispatch_total_delivery"), nullptr);
    // A tip of 0 gets no row, whereas the delivery fee of 4.0 does.
    EXPECT_EQ(find("dispatch_total_tip"), nullptr);
    EXPECT_NE(find("dispatch_driver_name"), nullptr);
    EXPECT_NE(find("dispatch_detail_badge"), nullptr);
    EXPECT_EQ(find<QLabel>("dispatch_detail_badge")->text(), "Uber Eats");
    EXPECT_NE(find("dispatch_customer_notes"), nullptr);
    screenshot("counter_dispatch_detail");
    // A's late answer changes nothing.
    ASSERT_TRUE(testutil::waitUntil([&] { return count("GET /api/order/o1") == 1; }));
    ASSERT_TRUE(testutil::waitUntilIdle());
    EXPECT_EQ(board->fullOrder()->id, "o2");

    // Closing while a fetch is under way leaves the pane closed.
    ASSERT_TRUE(click("dispatch_detail_scrim"));
    EXPECT_FALSE(board->selectedRow());
    // The pane is opened and closed before the delayed answer can arrive. That answer must neither
    // select the row again nor bring the pane back.
    board->_onOrderActionPressed(board->rows().first());
    board->_closeDetail();
    ASSERT_TRUE(testutil::waitUntil([&] { return count("GET /api/order/o1") == 2; }));
    ASSERT_TRUE(testutil::waitUntilIdle());
    EXPECT_FALSE(board->selectedRow());
    EXPECT_EQ(find("dispatch_detail_o1"), nullptr);
}

TEST_F(DispatchPageTest, AFailedDetailOffersARetry)
{
    dispatched({row("o1", "open", "delivery")});
    answers.insert("/api/order/o1", FakeOrderServer::Answer::empty(500));
    openBoard();
    ASSERT_TRUE(loaded());
    ASSERT_TRUE(click("dispatch_row_tap_o1"));
    ASSERT_NE(waitFor("LoadStateRetry"), nullptr);
    EXPECT_TRUE(board->detailError());
    // The good answer must be in place before the click, since the retry asks for the same path
    // again.
    answers.insert("/api/order/o1", FakeOrderServer::Answer::json(200, compact(QJsonObject{{"id", "o1"}})));
    ASSERT_TRUE(click("LoadStateRetry"));
    ASSERT_TRUE(testutil::waitUntil([&] { return board->fullOrder().has_value(); }));
    EXPECT_FALSE(board->detailError());
    // The order holds nothing but an id, so a successful load with no items shows its own notice
    // rather than an error.
    EXPECT_NE(waitFor("dispatch_no_items"), nullptr);
}
