// The orders overview's search panel: the date ranges it loads (New York time, from the test
// environment), the custom range, the search text, the two switches and the payment types.

#include <QCalendarWidget>
#include <QLineEdit>
#include <QUrlQuery>

#include "ui/general/landscape_pos/pages/orders_overview_page/orders_overview_page_search.h"
#include "ui/general/landscape_pos/widgets/dialogs/custom_item_view.h"
#include "ui_orders_overview/orders_overview_fixture.h"

using namespace overviewtest;

class SearchPanel : public OverviewTest {
protected:
    // The base fixture is set up first, then the process-wide clock is pointed at this fixture's
    // own FixedClock, so the ranges the panel works out are the same on every run.
    void SetUp() override
    {
        OverviewTest::SetUp();
        Clock::setCurrent(&clock);
    }
    // Clock holds the address of a member of this fixture, so it is cleared here, before that
    // member is destroyed. Otherwise later code would read a dangling pointer.
    void TearDown() override
    {
        Clock::setCurrent(nullptr);
        OverviewTest::TearDown();
    }
    // Returns void because the ASSERT macros need it. A failure leaves this helper, not the test
    // that called it.
    void openPanel()
    {
        openOverview();
        ASSERT_TRUE(click("OrdersOverviewSearchButton"));
        ASSERT_NE(waitFor("OrdersOverviewPageSearch"), nullptr);
    }
    // start and end of the newest list request.
    std::pair<QString, QString> lastRange(const QString& path = "/api/order/date") const
    {
        // Walks back from the newest request, so earlier loads of the same path are passed over.
        // With no requests the signed index starts at -1 and the loop is skipped; with no match
        // the caller gets two empty strings.
        for (qsizetype i = server.requests().size() - 1; i >= 0; --i) {
            const auto& r = server.requests()[i];
            if (QString::fromUtf8(r.rawPath) != path) continue;
            const QUrlQuery q(QString::fromUtf8(r.rawQuery));
            // FullyDecoded turns percent escapes back into plain characters, so the result
            // compares with text such as "2026-12-17 06:00:00".
            return {q.queryItemValue("start", QUrl::FullyDecoded), q.queryItemValue("end", QUrl::FullyDecoded)};
        }
        return {};
    }
    // The expected dates in this file are all worked out from this moment, 10:00 on 17 December
    // 2026. Changing it means changing them too.
    FixedClock clock{*DateTime::fromParts(2026, 12, 17, 10, 0)};
};

// One option of the date range menu: key is the part after "dateRange-" in the option's name,
// start and end are the beginnings of the two query values.
struct RangeCase {
    const char* key;
    const char* start;
    const char* end;
};
// GoogleTest prints a parameter through this operator in its messages. It has to stay in the
// namespace of RangeCase to be found.
std::ostream& operator<<(std::ostream& os, const RangeCase& c)
{
    return os << c.key;
}

class DateRange : public SearchPanel, public ::testing::WithParamInterface<RangeCase> {};

TEST_P(DateRange, LoadsItsPeriod)
{
    const RangeCase& c = GetParam();
    openPanel();
    ASSERT_TRUE(click("OrdersOverviewDateRange"));
    ASSERT_NE(waitForOverlay("OrdersOverviewDateRangeOptions"), nullptr);
    // Opening the overview already loads a list, so the log is emptied here. Otherwise the wait
    // below could be met by that older request. The "now" case also shows that choosing the range
    // already in force loads again.
    server.clear();
    ASSERT_TRUE(answer("OrdersOverviewDateRangeOptions", QStringLiteral("dateRange-") + c.key));
    ASSERT_TRUE(waitForRequest("GET /api/order/date"));
    const auto [start, end] = lastRange();
    // Only the beginning is compared, so whatever follows the seconds in the value is left open.
    EXPECT_TRUE(start.startsWith(QString::fromLatin1(c.start))) << start.toStdString();
    EXPECT_TRUE(end.startsWith(QString::fromLatin1(c.end))) << end.toStdString();
}

// Apart from "now", the ranges run from midnight to midnight: "yesterday" ends where "today"
// starts, and "last7" covers the 10th to the 16th, leaving the current day out. "now" ends exactly
// one day after the clock's 10:00. The keys double as test names, so they must be unique and made
// of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Ranges, DateRange,
                         ::testing::Values(RangeCase{"now", "2026-12-17 06:00:00", "2026-12-18 10:00:00"},
                                           RangeCase{"today", "2026-12-17 00:00:00", "2026-12-18 00:00:00"},
                                           RangeCase{"yesterday", "2026-12-16 00:00:00", "2026-12-17 00:00:00"},
                                           RangeCase{"last7", "2026-12-10 00:00:00", "2026-12-17 00:00:00"}),
                         [](const auto& info) { return std::string(info.param.key); });

TEST_F(SearchPanel, ACustomRangeRunsToNoonOfTheDayAfterTo)
{
    struct Case {
        QDate from, to;
        const char* start;
        const char* end;
    };
    // The end is the day after To at 12:00, so To = 3 December gives 4 December 12:00. The second
    // case has From equal to To and still gets a range, of 36 hours.
    const QList<Case> cases{{QDate(2026, 12, 1), QDate(2026, 12, 3), "2026-12-01 00:00:00", "2026-12-04 12:00:00"},
                            {QDate(2026, 12, 5), QDate(2026, 12, 5), "2026-12-05 00:00:00", "2026-12-06 12:00:00"}};
    openPanel();
    // Both cases use one open panel, so the second also shows that a custom range can be replaced
    // by another.
    for (const Case& c : cases) {
        ASSERT_TRUE(click("OrdersOverviewDateRange"));
        ASSERT_NE(waitForOverlay("OrdersOverviewDateRangeOptions"), nullptr);
        ASSERT_TRUE(answer("OrdersOverviewDateRangeOptions", "dateRange-custom"));
        auto* picker = qobject_cast<CustomDatePicker*>(waitForOverlay("CustomDatePicker"));
        ASSERT_NE(picker, nullptr);
        server.clear();
        // The flag tells the two days apart: true sets From, false sets To. The request is
        // expected only once both are in.
        picker->onDateSelected(true, c.from);
        EXPECT_FALSE(picker->isFinished()) << "waits for both days";
        picker->onDateSelected(false, c.to);
        ASSERT_TRUE(waitForRequest("GET /api/order/date"));
        const auto [start, end] = lastRange();
        EXPECT_TRUE(start.startsWith(QString::fromLatin1(c.start))) << start.toStdString();
        EXPECT_TRUE(end.startsWith(QString::fromLatin1(c.end))) << end.toStdString();
    }
    // The label shows the days as chosen, not the noon of the following day that the request runs
    // to.
    EXPECT_EQ(find<QAbstractButton>("OrdersOverviewDateRange")->text(), "Dec 05, 2026 - Dec 05, 2026");
}

TEST_F(SearchPanel, AHalfChosenCustomRangeChangesNothing)
{
    openPanel();
    ASSERT_TRUE(click("OrdersOverviewDateRange"));
    ASSERT_NE(waitForOverlay("OrdersOverviewDateRangeOptions"), nullptr);
    ASSERT_TRUE(answer("OrdersOverviewDateRangeOptions", "dateRange-custom"));
    auto* picker = qobject_cast<CustomDatePicker*>(waitForOverlay("CustomDatePicker"));
    ASSERT_NE(picker, nullptr);
    server.clear();
    picker->onDateSelected(true, QDate(2026, 12, 1));
    picker->finish();
    // A count of zero means nothing while work is still pending, so the test waits for idle first.
    ASSERT_TRUE(testutil::waitUntilIdle());
    EXPECT_EQ(count("GET /api/order/date"), 0);
    // Picking "custom" in the menu does not change the stored range by itself; "now" stays until
    // both days are known.
    EXPECT_EQ(window->container().read(allOrderProviderProvider).dateRange, "now");
}

TEST_F(SearchPanel, TheSearchTextFiltersAndAnEmptyOneShowsAllAgain)
{
    rows = {row("o1", "open", "to go", {{"customerName", "Alice"}}),
            row("o2", "open", "to go", {{"customerPhone", "(555) 010-7788"}}), row("o3")};
    openPanel();
    struct Case {
        QString typed;
        QStringList shown;
    };
    // The cases run in order on one panel, so each text must replace the one before it:
    // "5550107788" could not find o2 if "alice" still applied. They also show that letter case and
    // the punctuation in "(555) 010-7788" do not matter. The empty text comes last, so that it has
    // a filter to remove.
    for (const Case& c :
         QList<Case>{{"alice", {"o1"}}, {"5550107788", {"o2"}}, {"3", {"o3"}}, {"", {"o3", "o2", "o1"}}}) {
        SCOPED_TRACE(c.typed.toStdString());
        ASSERT_TRUE(click("OrdersOverviewSearchText"));
        auto* dialog = qobject_cast<CustomItemView*>(waitForOverlay("CustomItemView"));
        ASSERT_NE(dialog, nullptr);
        dialog->answer(CustomItemEntry{c.typed, 0});
        EXPECT_TRUE(waitForShown(c.shown)) << shownIds().join(",").toStdString();
    }
}

TEST_F(SearchPanel, OnlyMyOrdersIsKeptAndIgnoredForFullAccess)
{
    rows = {row("o1", "open", "to go", {{"serverName", "Ann"}}), row("o2", "open", "to go", {{"serverName", "Bob"}})};
    openPanel();
    ASSERT_TRUE(click("OnlyShowMyOrdersSwitch"));
    EXPECT_TRUE(LocalStorage::showCurrentStaffOrdersOnly());
    EXPECT_TRUE(waitForShown({"o2", "o1"})) << "Ann holds fullAccessOrder";
    // The switch stays on while the user changes, so the different result comes from Bob's rights
    // alone. The filters are then run again explicitly, and o2, the row with his name, is left.
    ASSERT_TRUE(counterpostest::signInAs(window->container(), "Bob"));
    window->container().notifier(allOrderProviderProvider)->applyFilters();
    EXPECT_TRUE(waitForShown({"o2"}));
}

TEST_F(SearchPanel, ScheduledOnlyFetchesTheScheduledListForTheSameRange)
{
    openPanel();
    // Read before the log is cleared, since lastRange looks in that same log.
    const auto dateRange = lastRange();
    server.clear();
    ASSERT_TRUE(click("ScheduledOrdersOnlySwitch"));
    ASSERT_TRUE(waitForRequest("GET /v3/order/scheduled"));
    // Both values are compared whole here, not just their beginnings.
    EXPECT_EQ(lastRange("/v3/order/scheduled"), dateRange);
    window->container().notifier(showScheduledOrdersOnlyProvider)->setState(false);
}

TEST_F(SearchPanel, PaymentOptionsAndTheirFilter)
{
    // Cash is offered although the store data does not list it. The two types with typeID 10 merge
    // into one option that takes the later name, "House", under the key "house account". typeID 42
    // comes out with the key "cash" but keeps its own label, so labels tell options apart where
    // keys do not.
    extraData = QJsonObject{{"paymentTypesBranch", QJsonArray{QJsonObject{{"name", "Credit Card"}, {"typeID", 3}},
                                                              QJsonObject{{"name", "Account"}, {"typeID", 10}},
                                                              QJsonObject{{"name", "House"}, {"typeID", 10}},
                                                              QJsonObject{{"name", "Other"}, {"typeID", 42}}}}};
    // An order's payments are one comma-separated text, so o2 can match by either of its two
    // types. o3 has none.
    rows = {row("o1", "open", "to go", {{"payments", "cash"}}),
            row("o2", "open", "to go", {{"payments", "credit,house account"}}), row("o3")};
    openPanel();
    const auto options = OrdersOverviewPageSearch::paymentOptions(currentStoreData().get());
    QStringList keys, labels;
    for (const auto& o : options) {
        keys << o.key;
        labels << o.label;
    }
    EXPECT_EQ(labels, (QStringList{"Cash", "Credit Card", "House", "Other"}));
    EXPECT_EQ(keys, (QStringList{"cash", "credit", "house account", "cash"}));
    ASSERT_TRUE(click("OrdersOverviewPaymentFilter"));
    ASSERT_NE(waitForOverlay("OrdersOverviewPaymentOptions"), nullptr);
    ASSERT_TRUE(answer("OrdersOverviewPaymentOptions", "payment-cash"));
    EXPECT_TRUE(waitForShown({"o1"}));
    screenshot("counter_orders_overview_search");
    // Choices add up and an order needs to match just one of them: cash keeps o1, house account
    // brings in o2, and o3 stays hidden until the choice is cleared.
    ASSERT_TRUE(answer("OrdersOverviewPaymentOptions", "payment-house account"));
    EXPECT_TRUE(waitForShown({"o2", "o1"}));
    ASSERT_TRUE(answer("OrdersOverviewPaymentOptions", "OrdersOverviewPaymentClear"));
    EXPECT_TRUE(waitForShown({"o3", "o2", "o1"}));
    auto* search = find<QLineEdit>("OrdersOverviewPaymentSearch");
    ASSERT_NE(search, nullptr);
    // No option label contains this text, so the menu has to show its "none" entry instead of an
    // empty list.
    search->setText("zzz");
    EXPECT_NE(waitFor("OrdersOverviewPaymentNone"), nullptr);
}

TEST_F(SearchPanel, TheChosenPaymentTypesComeBackWhenThePanelOpensAgain)
{
    rows = {row("o1", "open", "to go", {{"payments", "cash"}}), row("o2", "open", "to go", {{"payments", "credit"}})};
    openPanel();
    ASSERT_TRUE(click("OrdersOverviewPaymentFilter"));
    ASSERT_TRUE(answer("OrdersOverviewPaymentOptions", "payment-cash"));
    ASSERT_TRUE(answer("OrdersOverviewPaymentOptions", "OrdersOverviewPaymentSave"));
    page->setSearchVisible(false);
    page->setSearchVisible(true);
    // Looked up after the panel was hidden and shown, so the test reads the one now in the page.
    // The choice is polled for because it need not be back at once.
    auto* panel = page->findChild<OrdersOverviewPageSearch*>();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(testutil::waitUntil([&] { return panel->selectedPayments() == QStringList{"cash"}; }));
    EXPECT_TRUE(waitForShown({"o1"}));
}
