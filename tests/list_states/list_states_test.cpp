/*
 * Exercises the rules behind the back-office lists: sales summary, all orders, online orders,
 * close-out, reservations and tip pools. Pure rules, such as totals, filters, sort order and
 * period arithmetic, are called directly on small hand-built rows whose expected numbers can be
 * added up by hand. The loading tests script a fake order server, run a notifier inside a
 * ProviderContainer, and then check both the published state and the requests the server recorded.
 * Tests that depend on the time of day install a fixed clock before they create their container,
 * so that periods and query strings come out exact.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <QUrlQuery>

#include "http/http_test_fixture.h"
#include "providers/all_order_provider.h"
#include "providers/close_out_report.h"
#include "providers/online_order.h"
#include "providers/reservations.h"
#include "providers/summary_report.h"
#include "providers/tip_pools.h"
#include "services/orvo/staff_service.h"
#include "state/state_test_util.h"
#include "support/test_paths.h"

namespace {

using httptest::attempt;
using httptest::OrderServerTest;

// Builds a moment from its parts and dereferences the result unchecked, so the parts must form a
// real date and time.
DateTime local(int y, int m, int d, int h = 0, int min = 0)
{
    return *DateTime::fromParts(y, m, d, h, min);
}

// Points the global clock at its own member for as long as the scope lives. The destructor sets
// the clock back to null, not to whatever was current before, so scopes must not be nested.
// Declaring it first in a test makes it the last local destroyed, after the container whose
// providers may still read the time.
class ClockScope {
public:
    explicit ClockScope(DateTime t) : clock(t) { Clock::setCurrent(&clock); }
    ~ClockScope() { Clock::setCurrent(nullptr); }
    FixedClock clock;
};

// --- sales summary ---

SummaryOrder row(const char* number, const char* status, double total, double paid = 0, QList<SummaryOrder> subs = {})
{
    SummaryOrder r;
    r.orderNumber = QString::fromLatin1(number);
    r.orderStatus = QString::fromLatin1(status);
    r.orderType = QStringLiteral("stay");
    r.total = total;
    r.paid = paid;
    // Each row carries a tip of exactly 1, so an expected tips amount is also the number of rows
    // or sub-orders whose money was counted.
    r.tip = 1;
    r.amountDue = total - paid;
    r.guestNum = 2;
    // An empty list leaves the field as constructed, so a plain row differs from one that was
    // given sub-orders.
    if (!subs.isEmpty()) r.orders = subs;
    return r;
}

// Pins how a row with sub-orders is counted. With two or more, the sub-orders replace the parent;
// with just one, the parent's own figures are used and the sub-order is ignored.
TEST(SummaryReport, TotalsFollowTheSubOrderAndCombinedRules)
{
    struct Case {
        const char* name;
        QList<SummaryOrder> rows;
        int all, paidCount, open, voids;
        double totals, paid, tips, unpaid, voidAmount;
    };
    // In the first case the sub-order's 99 must not show, so totals stay 10. In the second, 12
    // paid and 18 open give totals 30, paid 12, unpaid 18, and tips 1 + 1 = 2. A combined order or
    // sub-order raises the order count alone, so 5 combined plus 15 paid totals 15 with one tip. A
    // payment of 30 on a total of 25 counts as 25. A void of 9 leaves unpaid at 0, although its
    // row has 9 due.
    const QList<Case> cases = {
        {"one sub-order counts as itself",
         {row("1", "paid", 10, 10, {row("1", "paid", 99, 99)})},
         1,
         1,
         0,
         0,
         10,
         10,
         1,
         0,
         0},
        {"two sub-orders count twice with their money",
         {row("2", "open", 30, 0, {row("2-1", "paid", 12, 12), row("2-2", "open", 18, 0)})},
         2,
         1,
         1,
         0,
         30,
         12,
         2,
         18,
         0},
        {"combined counts but adds no money", {row("3", "combined", 40, 40)}, 1, 0, 0, 0, 0, 0, 0, 0, 0},
        {"combined sub-order adds no money",
         {row("4", "paid", 20, 20, {row("4-1", "combined", 5, 5), row("4-2", "paid", 15, 15)})},
         2,
         1,
         0,
         0,
         15,
         15,
         1,
         0,
         0},
        {"paid above total is capped", {row("5", "paid", 25, 30)}, 1, 1, 0, 0, 25, 25, 1, 0, 0},
        {"void adds only to the void amount", {row("6", "void", 9, 0)}, 1, 0, 0, 1, 0, 0, 0, 0, 9},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Summary s = SummaryReport::summarise(c.rows);
        EXPECT_EQ(s.allOrderCount, c.all);
        EXPECT_EQ(s.closeOrderCount, c.paidCount);
        EXPECT_EQ(s.openOrderCount, c.open);
        EXPECT_EQ(s.voidOrderCount, c.voids);
        EXPECT_DOUBLE_EQ(*s.orderTotals, c.totals);
        EXPECT_DOUBLE_EQ(*s.paidAmount, c.paid);
        EXPECT_DOUBLE_EQ(*s.tipsAmount, c.tips);
        EXPECT_DOUBLE_EQ(*s.unpaidAmount, c.unpaid);
        EXPECT_DOUBLE_EQ(*s.voidAmount, c.voidAmount);
        // No row sets a surcharge, yet the field must hold a value of 0, because it is
        // dereferenced here.
        EXPECT_DOUBLE_EQ(*s.surchargeAmount, 0);
    }
}

TEST(SummaryReport, OrderTypesTablesAndGuests)
{
    // No table name is set, so this "stay" order counts as stay. The next one has the same type
    // but a table, and that alone makes it dine-in.
    SummaryOrder counter = row("1", "paid", 5, 5);
    SummaryOrder table = row("2", "paid", 5, 5);
    table.tableName = QStringLiteral("T1");
    SummaryOrder bar = row("3", "paid", 5, 5);
    bar.orderType = QStringLiteral("bar");
    bar.tableName = QStringLiteral("B1");
    // The sub-orders are classified one by one: one dine-in and one stay, which brings both counts
    // to 2. Guests are not split that way: four listed rows of 2 give 8, whereas counting the two
    // sub-orders in place of their parent would give 10.
    SummaryOrder split = row("4", "paid", 5, 5, {table, counter});
    const Summary s = SummaryReport::summarise({counter, table, bar, split});
    EXPECT_EQ(s.stayOrderCount, 2);
    EXPECT_EQ(s.dineInOrderCount, 2);
    EXPECT_EQ(s.barOrderCount, 1);
    EXPECT_EQ(s.numberOfGuests, 8);  // the listed rows only
}

TEST(SummaryReport, FiltersSortAndTimeRanges)
{
    const ClockScope now(local(2025, 5, 2, 15, 0));
    ProviderContainer c;
    auto report = c.notifier(summaryReportProvider);
    SummaryOrder a = row("10", "paid", 10, 10);
    a.terminal = QStringLiteral("Bar 1");
    a.payments = QList<QString>{QStringLiteral("cash")};
    a.orderTime = local(2025, 5, 2, 12, 30);
    SummaryOrder b = row("9", "void", 7);
    b.terminal = QStringLiteral("Bar 2");
    b.orderTime = local(2025, 5, 1, 12, 30);
    // This order has no order time, which matters for the time ranges at the end of the test.
    SummaryOrder d = row("100", "paid", 3, 3);
    d.payments = QList<QString>{QStringLiteral("credit"), QStringLiteral("cash")};
    d.platform = QStringLiteral("web");
    report->setLoadedOrders({a, b, d});

    // Reads the order numbers in their published sequence, so every comparison below checks the
    // sort as well as the filter.
    const auto numbers = [&] {
        QStringList out;
        const auto state = c.read(summaryReportProvider);  // kept: the loop reads into it
        for (const auto& r : *state.orders) out << *r.orderNumber;
        return out;
    };
    report->filterReport();
    // Sorted by numeric value: the rows were loaded as 10, 9, 100, and a text sort would put 9
    // last.
    EXPECT_EQ(numbers(), QStringList({"9", "10", "100"}));

    c.notifier(summaryOrderStatusFilterProvider)->set(QStringLiteral("void"));
    report->filterReport();
    EXPECT_EQ(numbers(), QStringList({"9"}));
    // The summary is worked out again from the filtered rows. Only the void order is left, so its
    // 7 shows as void amount while its tip of 1 is not counted.
    const Summary voids = *c.read(summaryReportProvider).summary;
    EXPECT_DOUBLE_EQ(*voids.orderTotals, 0);
    EXPECT_DOUBLE_EQ(*voids.tipsAmount, 0);
    EXPECT_DOUBLE_EQ(*voids.voidAmount, 7);
    // Each filter keeps its value between calls of filterReport, so it has to be put back before
    // the next one is tried by itself.
    c.notifier(summaryOrderStatusFilterProvider)->set(QStringLiteral("all"));

    // One matching payment is enough: order 100 was paid by credit and cash and still passes.
    c.notifier(summaryPaymentFilterProvider)->set({QStringLiteral("cash")});
    report->filterReport();
    EXPECT_EQ(numbers(), QStringList({"10", "100"}));
    // The cash filter is still set, so a row must now pass both. Order 10 is cash but has no
    // platform and drops out.
    c.notifier(summaryPlatformFilterProvider)->set({QStringLiteral("web")});
    report->filterReport();
    EXPECT_EQ(numbers(), QStringList({"100"}));
    c.notifier(summaryPlatformFilterProvider)->set({});
    c.notifier(summaryPaymentFilterProvider)->set({});
    c.notifier(summaryTerminalFilterProvider)->set({QStringLiteral("Bar 2")});
    report->filterReport();
    EXPECT_EQ(numbers(), QStringList({"9"}));
    c.notifier(summaryTerminalFilterProvider)->set({});

    // 11:00 to 14:00 on today's date, whatever day the range was stored on.
    TimeRange lunch;
    // Only the time of day counts. With the clock on 2 May 2025 the range covers 11:00 to 14:00 of
    // that day: order 10 at 12:30 is inside, order 9 at 12:30 the day before is outside, and order
    // 100 has no time and is left out.
    lunch.start = local(2020, 1, 1, 11, 0);
    lunch.end = local(2020, 1, 1, 14, 0);
    report->filterReport(QList<TimeRange>{lunch});
    EXPECT_EQ(numbers(), QStringList({"10"}));
    // A range with no end stops the time filter from excluding anything, even next to a complete
    // range: the order from the day before and the one without a time both come back.
    TimeRange open;
    open.start = local(2020, 1, 1, 11, 0);
    report->filterReport(QList<TimeRange>{lunch, open});
    EXPECT_EQ(numbers(), QStringList({"9", "10", "100"}));
}

class SummaryLoad : public OrderServerTest {
protected:
    // As a fixture member this outlives the containers that the test bodies create as locals.
    statetest::PreferenceStore prefs;
};

TEST_F(SummaryLoad, LoadsThePeriodSinceTheLastCloseOutAndTheDaysPayouts)
{
    const ClockScope now(local(2025, 5, 2, 15, 0));
    // Answers by path and gives 404 for anything else, so a request to an unexpected route fails.
    // Both lists are sent in the opposite order to the one expected in the state, which makes the
    // two sorts visible.
    server.setHandler([](const FakeOrderServer::Request& r) -> std::optional<FakeOrderServer::Answer> {
        using A = FakeOrderServer::Answer;
        // The close-out time arrives as bare text, not as JSON.
        if (r.rawPath == "/api/report/last-closeout-time") return A::text(200, "2025-05-02T06:00:00");
        if (r.rawPath == "/api/report/summary/orders")
            return A::json(200, R"([{"orderNumber":"10","orderStatus":"paid","total":5,"paid":5},
                                   {"orderNumber":"9","orderStatus":"open","total":4,"amountDue":4}])");
        if (r.rawPath == "/api/payout")
            return A::json(
                200,
                R"([{"id":"p2","payoutTime":"2025-05-02T12:00:00"},{"id":"p1","payoutTime":"2025-05-02T09:00:00"}])");
        return A::json(404, "{}");
    });
    ProviderContainer c;
    auto report = c.notifier(summaryReportProvider);
    ASSERT_TRUE(testutil::runTask(report->loadReport()));
    // The period begins at the last close-out and ends 24 hours after the fixed clock, so 15:00 on
    // 2 May gives 15:00 on 3 May.
    EXPECT_EQ(report->periodStart(), "2025-05-02 06:00:00.000");
    EXPECT_EQ(report->periodEnd(), "2025-05-03 15:00:00.000");
    const SummaryData data = c.read(summaryReportProvider);
    // Stops the test here if a part is absent, since the lines below dereference all three.
    ASSERT_TRUE(data.orders && data.payouts && data.summary);
    EXPECT_EQ((*data.orders)[0].orderNumber, "9");
    EXPECT_EQ(data.summary->allOrderCount, 2);
    EXPECT_DOUBLE_EQ(*data.summary->unpaidAmount, 4);
    ASSERT_EQ(data.payouts->size(), 2);
    EXPECT_EQ((*data.payouts)[0].id, "p1");  // oldest first
    for (const auto& r : calls())
        if (r.rawPath == "/api/report/summary/orders")
            EXPECT_EQ(QUrlQuery(QString::fromLatin1(r.rawQuery)).queryItemValue("start_time", QUrl::FullyDecoded),
                      "2025-05-02 06:00:00.000");
}

// --- all orders ---

SimpleOrder simple(const char* number, const char* name = "", const char* phone = "", const char* status = "open")
{
    SimpleOrder o;
    o.orderNumber = QString::fromLatin1(number);
    o.customerName = QString::fromLatin1(name);
    o.customerPhone = QString::fromLatin1(phone);
    o.orderStatus = QString::fromLatin1(status);
    o.orderType = QStringLiteral("to go");
    return o;
}

// Goes through getAdjustedOrderNumber and not the raw field, so an expectation for a split order
// has to be built with the same method.
QStringList numbersOf(const QList<SimpleOrder>& rows)
{
    QStringList out;
    for (const auto& r : rows) out << r.getAdjustedOrderNumber();
    return out;
}

TEST(AllOrders, SearchFiltersAndTextSort)
{
    // The punctuation differs from the search text used below: both "(555) 0101" and "555-0101"
    // reduce to 5550101.
    SimpleOrder ann = simple("9", "Ann Lee", "(555) 0101");
    SimpleOrder bob = simple("10", "bob", "555-0202", "paid");
    // Payments are a single joined string here, unlike the list in the sales summary, so the
    // filter for "credit" has to find one type inside it.
    bob.payments = QStringLiteral("cash, credit");
    SimpleOrder online = simple("11", "", "");
    // The order type stays "to go". It is the origin that makes this row match the "online" type.
    online.origin = QStringLiteral("Online Order");
    SimpleOrder split = simple("12", "Cy");
    split.orderGroupParent = QStringLiteral("p1");
    SimpleOrder combined = simple("13", "Di", "", "combined");
    const QList<SimpleOrder> rows = {ann, bob, online, split, combined};

    // Each call starts from a new state, so filters never add up from one expectation to the next.
    // Ascending order is set explicitly because the default is descending, as the last expectation
    // of this test shows with 9 before 10.
    const auto view = [&](auto change, AllOrderProvider::Viewer viewer = {}) {
        OrdersOverviewDTO s;
        s.isDescending = false;
        change(s);
        return numbersOf(AllOrderProvider::filterAndSort(s, rows, viewer));
    };
    EXPECT_EQ(view([](OrdersOverviewDTO&) {}), QStringList({"10", "11", "9"}));  // text order
    EXPECT_EQ(view([](OrdersOverviewDTO& s) { s.isDescending = true; }), QStringList({"9", "11", "10"}));
    EXPECT_EQ(view([](OrdersOverviewDTO& s) { s.search = "555-0101"; }), QStringList({"9"}));
    EXPECT_EQ(view([](OrdersOverviewDTO& s) { s.search = "ANN l"; }), QStringList({"9"}));
    // Normalising leaves nothing of this text, and an empty search lets the rows through instead
    // of matching none.
    EXPECT_EQ(view([](OrdersOverviewDTO& s) { s.search = "--"; }), QStringList({"10", "11", "9"}));
    EXPECT_EQ(view([](OrdersOverviewDTO& s) { s.orderStatus = "paid"; }), QStringList({"10"}));
    EXPECT_EQ(view([](OrdersOverviewDTO& s) { s.nameFilter = QStringLiteral("b"); }), QStringList({"10"}));
    EXPECT_EQ(view([](OrdersOverviewDTO& s) { s.orderType = "online"; }), QStringList({"11"}));
    EXPECT_EQ(view([](OrdersOverviewDTO& s) { s.orderType = "bar"; }), QStringList());
    EXPECT_EQ(view([](OrdersOverviewDTO& s) { s.paymentTypes = {"credit"}; }), QStringList({"10"}));
    // The viewer's third field lets in split and combined orders, which every view above left out.
    // The second field limits the list to the viewer's own orders.
    EXPECT_EQ(view([](OrdersOverviewDTO&) {}, {std::nullopt, false, true}),
              QStringList({"10", "11", "13", "9", split.getAdjustedOrderNumber()}));

    // Own orders only, unless the staff member has full order access.
    ann.serverName = QStringLiteral("kim");
    // A new list is needed because rows holds copies taken before the server name was set.
    const QList<SimpleOrder> served = {ann, bob};
    Staff kim;
    kim.nickName = QStringLiteral("kim");
    OrdersOverviewDTO s;
    EXPECT_EQ(numbersOf(AllOrderProvider::filterAndSort(s, served, {kim, true, false})), QStringList({"9"}));
    // With the limit on and no staff member, nothing is shown; a missing name must not open the
    // whole list.
    EXPECT_EQ(numbersOf(AllOrderProvider::filterAndSort(s, served, {std::nullopt, true, false})), QStringList());
    EXPECT_EQ(numbersOf(AllOrderProvider::filterAndSort(s, served, {kim, false, false})), QStringList({"9", "10"}));
}

// Periods run from midnight to midnight whatever the time of day: at 15:20 on 8 May, "today" is 8
// May 00:00 to 9 May 00:00. "now" yields no bounds at all, so its period has to be settled
// elsewhere.
TEST(AllOrders, PeriodsOfTheDateRangeChoices)
{
    const DateTime now = local(2025, 5, 8, 15, 20);
    struct Case {
        const char* choice;
        std::optional<DateTime> start, end;
    };
    const QList<Case> cases = {
        {"today", local(2025, 5, 8), local(2025, 5, 9)},
        {"yesterday", local(2025, 5, 7), local(2025, 5, 8)},
        {"last7", local(2025, 5, 1), local(2025, 5, 8)},  // seven whole days, today left out
        {"now", std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.choice);
        const auto [start, end] = AllOrderProvider::periodOf(c.choice, now);
        EXPECT_EQ(start, c.start);
        EXPECT_EQ(end, c.end);
    }
}

TEST(AllOrders, NormalisedSearchText)
{
    EXPECT_EQ(AllOrderProvider::normaliseSearch("(555) 01-01"), "5550101");
    // Letters outside ASCII are dropped, not turned into their base letter, so "Ünï" shrinks to
    // "n". Spaces and signs go too.
    EXPECT_EQ(AllOrderProvider::normaliseSearch("Ünï Ann#7"), "nann7");
    EXPECT_EQ(AllOrderProvider::normaliseSearch(QStringLiteral("İSTANBUL 34")), "istanbul34");
    EXPECT_EQ(AllOrderProvider::normaliseSearch(""), "");
}

class AllOrdersLoad : public OrderServerTest {
protected:
    statetest::PreferenceStore prefs;
    ProviderContainer lists;
    // The one source for both load() and fresh(). A test that changes it must load it again before
    // comparing the two.
    QList<SimpleOrder> rows;

    // The list state with `rows` loaded.
    auto load()
    {
        auto orders = lists.notifier(allOrderProviderProvider);
        // Only the rows are named here. Filters left out of such a call keep their present values,
        // which the tests rely on when they change one at a time.
        orders->applyFilters({.newOrders = rows});
        return orders;
    }
    // What a fresh filter of `rows` gives for the state's filters, and what the state shows.
    QStringList fresh()
    {
        // Runs the static filter over all rows with the filters now in the state and a default
        // viewer, so nothing the provider has kept can influence the result.
        return numbersOf(AllOrderProvider::filterAndSort(lists.read(allOrderProviderProvider), rows, {}));
    }
    QStringList shown() { return numbersOf(lists.read(allOrderProviderProvider).filteredOrders); }
};

// The provider keeps its rows' index between filter changes: each change gives what a fresh
// filter gives, and a new load is searched, never the rows before it.
TEST_F(AllOrdersLoad, KeptIndexFiltersAsAFreshOneAndFollowsANewLoad)
{
    // Every seventh row gets the number 7, so six rows tie in the sort and the kept index must
    // order them just as a fresh sort does. Names, phones and statuses repeat at different steps,
    // which makes each filter cut the list differently.
    for (int i = 0; i < 40; ++i)
        rows << simple(QByteArray::number(i % 7 ? 100 + i : 7).constData(), i % 3 ? "Ann" : "Bob",
                       QByteArray("555-01").append(QByteArray::number(i)).constData(), i % 2 ? "paid" : "open");
    auto orders = load();
    EXPECT_EQ(shown(), fresh());
    orders->applyFilters({.search = QStringLiteral("01-1")});
    EXPECT_EQ(shown(), fresh());
    // "01-1" becomes "011". The phones are 55501 followed by i, so it matches i = 1 and 10 to 19,
    // which is 11 rows.
    EXPECT_EQ(shown().size(), 11);
    orders->applyFilters({.orderStatus = QStringLiteral("paid")});
    EXPECT_EQ(shown(), fresh());
    orders->toggleSortOrder();
    EXPECT_EQ(shown(), fresh());
    orders->applyFilters({.nameFilter = std::optional<QString>(QStringLiteral("b"))});
    EXPECT_EQ(shown(), fresh());

    // As many rows again, other numbers and phones: the search looks at these.
    for (auto& r : rows) {
        // The row count stays at 40, so an index rebuilt only when the size changes would still
        // hold the old phones and find no 777.
        r.orderNumber.prepend(QLatin1Char('9'));
        r.customerPhone = QStringLiteral("777");
    }
    // An empty optional clears the name filter, while leaving the field out would keep it. The
    // status "paid" is not named and stays, so the 20 odd rows remain; with the name filter still
    // on there would be 7.
    orders->applyFilters({.nameFilter = std::optional<QString>(), .newOrders = rows, .search = QStringLiteral("777")});
    EXPECT_EQ(shown(), fresh());
    EXPECT_EQ(shown().size(), 20);
    EXPECT_TRUE(shown().first().startsWith(QLatin1Char('9')));
}

// A search that extends the last one walks only what the last one let through; any other change
// walks every row. Either way the rows are what a fresh filter gives.
TEST_F(AllOrdersLoad, AGrowingSearchNarrowsTheLastRowsAndAnyOtherChangeWalksThemAll)
{
    // Numbers run from 200 to 259 and phones are 5550 followed by i. Every fourth name is "Ümit"
    // (15 rows) and every third order is open (20 rows).
    for (int i = 0; i < 60; ++i)
        rows << simple(QByteArray::number(200 + i).constData(), i % 4 ? "Ann" : "Ümit",
                       QByteArray("555-0").append(QByteArray::number(i)).constData(), i % 3 ? "paid" : "open");
    auto orders = load();
    struct Step {
        const char* search;
        const char* status;
        bool flipSort;
        qsizetype count;
    };
    // "555-01" finds i = 1 and 10 to 19, so 11 rows, and "555-011" only i = 11. With "paid", "01"
    // loses 12, 15 and 18 and leaves 8. Going on to "011" while the status returns to "all" must
    // not narrow those 8, since rows hidden by the old status may match. "20" finds 200 to 209 and
    // 220, again 11. "mit" finds the 15 names whose Ü was dropped.
    const Step steps[] = {
        {"5", "all", false, 60},      {"55", "all", false, 60},   {"555-01", "all", false, 11},
        {"555-011", "all", false, 1}, {"01", "all", false, 11},  // shorter: all rows again
        {"01", "paid", false, 8},     {"011", "all", false, 1},  // longer, but the status changed
        {"20", "all", true, 11},      {"205", "all", false, 1},   {"mit", "all", false, 15},
        {"MIT2", "all", false, 0},  // a name and a number never run together
        {"", "open", false, 20},      {"555", "open", false, 20},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.search);
        // The direction is flipped before the search changes, so the narrowing steps that follow
        // start from rows in the new order.
        if (step.flipSort) orders->toggleSortOrder();
        orders->applyFilters(
            {.orderStatus = QString::fromLatin1(step.status), .search = QString::fromLatin1(step.search)});
        EXPECT_EQ(shown(), fresh());
        // The provider and the fresh filter could be wrong in the same way, so the size is also
        // checked against a count made by hand.
        EXPECT_EQ(shown().size(), step.count) << shown().join(",").toStdString();
    }
}

TEST_F(AllOrdersLoad, CustomRangeIsKeptAndShown)
{
    const ClockScope now(local(2025, 5, 8, 15, 20));
    answer("/api/report/last-closeout-time", FakeOrderServer::Answer::text(200, "2025-05-08T06:00:00"));
    // Every path without an answer of its own returns an empty list, so the order loads succeed
    // and only the period is of interest.
    server.setFallback(FakeOrderServer::Answer::json(200, "[]"));
    ProviderContainer c;
    auto orders = c.notifier(allOrderProviderProvider);
    ASSERT_TRUE(testutil::runTask(orders->loadOrdersByDate(local(2025, 5, 1), local(2025, 5, 4))));
    // The end is stored as noon of the last day asked for, while the label below names the day
    // after it.
    EXPECT_EQ(c.read(allOrderProviderProvider).endDate, local(2025, 5, 4, 12));
    EXPECT_EQ(orders->getCustomDateRange(), "May 01, 2025 - May 05, 2025");
    // reset() keeps a custom range; it takes resetDateRange() to return to "now" and empty the
    // label.
    ASSERT_TRUE(testutil::runTask(orders->reset()));
    EXPECT_EQ(c.read(allOrderProviderProvider).dateRange, "custom");
    orders->resetDateRange();
    EXPECT_EQ(c.read(allOrderProviderProvider).dateRange, "now");
    EXPECT_EQ(orders->getCustomDateRange(), "");

    // A sign-out puts a chosen period back to "now", quietly.
    ASSERT_TRUE(testutil::runTask(orders->loadOrdersByDateRange(QStringLiteral("today"))));
    // Sets one more filter, so the sign-out below has something besides the period to clear.
    c.notifier(allOrderProviderProvider)->applyFilters({.paymentTypes = QStringList{"cash"}});
    Staff kim;
    kim.nickName = QStringLiteral("kim");
    ASSERT_TRUE(testutil::runTask(c.notifier(staffServiceProvider)->setStaff(kim)));
    // Signing in leaves the period alone. Only the step from a staff member to none resets it.
    EXPECT_EQ(c.read(allOrderProviderProvider).dateRange, "today");
    ASSERT_TRUE(testutil::runTask(c.notifier(staffServiceProvider)->setStaff(std::nullopt)));
    EXPECT_EQ(c.read(allOrderProviderProvider).dateRange, "now");
    EXPECT_TRUE(c.read(allOrderProviderProvider).paymentTypes.isEmpty());
    EXPECT_FALSE(c.read(allOrderProviderProvider).startDate);

    // No period: from the last close-out to 24 hours from now.
    ASSERT_TRUE(testutil::runTask(orders->loadOrdersByDateRange(std::nullopt)));
    const auto q = QUrlQuery(QString::fromLatin1(lastCall().rawQuery));
    EXPECT_EQ(lastCall().rawPath, "/api/order/date");
    EXPECT_EQ(q.queryItemValue("start", QUrl::FullyDecoded), "2025-05-08 06:00:00.000");
    EXPECT_EQ(q.queryItemValue("end", QUrl::FullyDecoded), "2025-05-09 15:20:00.000");
}

// --- online orders, close-out ---

TEST(OnlineOrders, CombinedOrdersLeaveOnlyTheActiveBuckets)
{
    // The two orders differ only in status, so a row missing from a bucket can only be missing
    // because of that.
    OnlineOrder live;
    live.orderStatus = QStringLiteral("new");
    OnlineOrder merged;
    merged.orderStatus = QStringLiteral("combined");
    OnlineOrders server;
    server.newOrders = {live, merged};
    server.readyOrders = {merged};
    server.cateringOrders = {merged, live};
    server.completedOrders = {merged};
    server.voidOrders = {merged};
    // New, ready and catering lose their combined orders. Completed and void keep them.
    const OnlineOrders shown = OnlineOrderNotifier::fromServer(server);
    EXPECT_EQ(shown.newOrders, QList<OnlineOrder>{live});
    EXPECT_TRUE(shown.readyOrders.isEmpty());
    EXPECT_EQ(shown.cateringOrders, QList<OnlineOrder>{live});
    EXPECT_EQ(shown.completedOrders.size(), 1);
    EXPECT_EQ(shown.voidOrders.size(), 1);
    ProviderContainer c;
    EXPECT_EQ(c.read(onlineOrderProvider), OnlineOrders{});
}

class OnlineOrdersLoad : public OrderServerTest {
protected:
    statetest::PreferenceStore prefs;
};

TEST_F(OnlineOrdersLoad, FetchPublishesTheBucketsAndAFailureKeepsThem)
{
    answer("/v2/external-order",
           FakeOrderServer::Answer::json(
               200, R"({"newOrders":[{"id":"a","orderStatus":"new"},{"id":"b","orderStatus":"combined"}],
                                                 "completedOrders":[{"id":"c","orderStatus":"combined"}]})"));
    ProviderContainer c;
    auto online = c.notifier(onlineOrderProvider);
    const auto fetched = attempt(online->fetchOrders());
    ASSERT_TRUE(fetched.value);
    ASSERT_EQ(fetched.value->newOrders.size(), 1);
    EXPECT_EQ(fetched.value->newOrders[0].id, "a");
    // The fetch returns the same buckets it publishes, already filtered: the combined order "b" is
    // gone from the new orders, while "c" stays among the completed ones.
    EXPECT_EQ(c.read(onlineOrderProvider), *fetched.value);
    EXPECT_EQ(c.read(onlineOrderProvider).completedOrders.size(), 1);

    // The same path now fails. The error reaches the caller, and the state must still equal the
    // earlier result instead of being emptied.
    answer("/v2/external-order", FakeOrderServer::Answer::text(500, "down"));
    EXPECT_TRUE(attempt(online->fetchOrders()).failed());
    EXPECT_EQ(c.read(onlineOrderProvider), *fetched.value);
}

// When start and end are the same day, the hour of asking decides which day is meant: before 06:00
// the day before, from 06:00 on the day itself. For 2 May, 03:00 gives 1 to 2 May, while 06:00 and
// 10:00 give 2 to 3 May. Asking on 9 May at 03:00 shifts it as well, so only the hour counts and
// not the date.
TEST(CloseOut, OneDayRequestsAndTheSixOClockRule)
{
    const DateTime day = local(2025, 5, 2);
    struct Case {
        DateTime askedAt;
        DateTime start, end;
    };
    const QList<Case> cases = {
        {local(2025, 5, 2, 3, 0), local(2025, 5, 1), local(2025, 5, 2)},
        {local(2025, 5, 9, 3, 0), local(2025, 5, 1), local(2025, 5, 2)},
        {local(2025, 5, 2, 10, 0), local(2025, 5, 2), local(2025, 5, 3)},
        {local(2025, 5, 2, 6, 0), local(2025, 5, 2), local(2025, 5, 3)},
    };
    for (const auto& c : cases) {
        const auto [start, end] = CloseOutReport::periodOf(day, day, c.askedAt);
        EXPECT_EQ(start, c.start) << c.askedAt.toIso8601String().toStdString();
        EXPECT_EQ(end, c.end);
    }
    // Two different moments are used exactly as given, even when asked for at 03:00.
    const auto [s, e] = CloseOutReport::periodOf(local(2025, 5, 1, 6), local(2025, 5, 2, 6), local(2025, 5, 2, 3));
    EXPECT_EQ(s, local(2025, 5, 1, 6));
    EXPECT_EQ(e, local(2025, 5, 2, 6));
}

// Stands in for the real drawing: it records each report it is given and returns one small image,
// so a test can count renders without painting. The pixels are never filled, so only the number of
// images means anything.
class FakeRenderer : public CloseoutImageRenderer {
public:
    QCoro::Task<QList<QImage>> getCloseoutImage(Closeout report) override
    {
        seen.append(report);
        co_return QList<QImage>{QImage(4, 4, QImage::Format_RGB32)};
    }
    QList<Closeout> seen;
};

class BackOfficeStates : public OrderServerTest {
protected:
    statetest::PreferenceStore prefs;
};

TEST_F(BackOfficeStates, CloseOutFetchesRendersAndRecords)
{
    // At 03:00 the one-day request for 2 May becomes 1 to 2 May, which the query values below
    // confirm.
    const ClockScope now(local(2025, 5, 2, 3, 0));
    auto renderer = std::make_shared<FakeRenderer>();
    // The renderer is shared by the whole program, so it is taken out again at the end of the
    // test.
    CloseOutReport::setImageRenderer(renderer);
    QFile fixture(testutil::testDataPath("settings/closeout.json"));
    ASSERT_TRUE(fixture.open(QIODevice::ReadOnly));
    const Json sample = Json::parse(fixture.readAll().toStdString())["Closeout"][0];
    answer("/api/report/closeout", FakeOrderServer::Answer::json(200, QByteArray::fromStdString(sample.dump())));
    ProviderContainer c;
    auto hold = c.listen(closeOutReportProvider, [](const QList<QImage>&) {});
    auto report = c.notifier(closeOutReportProvider);
    ASSERT_TRUE(
        testutil::runTask(report->getCloseout(local(2025, 5, 2), local(2025, 5, 2), "kim", QStringLiteral("ann"))));
    const auto q = QUrlQuery(QString::fromLatin1(lastCall().rawQuery));
    EXPECT_EQ(q.queryItemValue("start", QUrl::FullyDecoded), "2025-05-01 00:00:00.000");
    EXPECT_EQ(q.queryItemValue("end", QUrl::FullyDecoded), "2025-05-02 00:00:00.000");
    EXPECT_EQ(q.queryItemValue("closeout_by"), "kim");
    EXPECT_EQ(q.queryItemValue("closeout_for_staff"), "ann");
    EXPECT_EQ(c.read(closeOutReportProvider).size(), 1);
    EXPECT_EQ(renderer->seen.size(), 1);
    // Besides the images, the report is kept as the JSON the server sent and compared with the
    // fixture entry as a whole.
    EXPECT_EQ(CloseOutReport::lastReport(), sample);

    answer("/api/report/last-closeout-time", FakeOrderServer::Answer::json(200, "{}"));
    EXPECT_EQ(attempt(report->doCloseOut()).value, true);
    EXPECT_EQ(lastCall().method, "POST");
    // A 204 is an ordinary "no" and not an error: the call completes and returns false, where the
    // 200 above returned true.
    answer("/api/report/last-closeout-time", FakeOrderServer::Answer::json(204, ""));
    EXPECT_EQ(attempt(report->doCloseOut()).value, false);
    CloseOutReport::setImageRenderer(nullptr);
}

// --- reservations ---

Reservation reservation(const char* id, const char* name, const char* phone, double deposit = 0,
                        const char* status = "new")
{
    Reservation r;
    r.id = QString::fromLatin1(id);
    r.name = QString::fromLatin1(name);
    r.customerPhone = QString::fromLatin1(phone);
    r.deposit = deposit;
    r.status = QString::fromLatin1(status);
    return r;
}

TEST(Reservations, SecondsSearchAndDeposits)
{
    // Any moment within a month maps to the first of that month at 00:00, given in whole seconds.
    EXPECT_EQ(ReservationsNotifier::periodSeconds(local(2025, 5, 17, 15), ReservationViewMode::month),
              local(2025, 5, 1).microsecondsSinceEpoch() / 1000000);
    // Midnight in New York on this date is 04:00 UTC, so the literal holds only when the tests run
    // in that time zone.
    EXPECT_EQ(ReservationsNotifier::periodSeconds(local(2025, 5, 17), ReservationViewMode::day),
              1747454400);  // 00:00 New York
    EXPECT_EQ(toString(ReservationViewMode::month), "ReservationViewMode.month");

    // Searching for "55" finds Ann by id and Bob by a phone with 55 in the middle, once the spaces
    // around the text are trimmed. For deposits only r-3 qualifies: r-4 is completed, r-5 is
    // cancelled, and the others have a deposit of 0.
    const QList<Reservation> book = {reservation("r-55", "Ann", "111"),
                                     reservation("r-2", "Bob", "2553"),
                                     reservation("r-3", "Cy", "999", 20),
                                     reservation("r-4", "Di", "999", 20, "completed"),
                                     reservation("r-5", "Ed", "999", 20, "cancelled"),
                                     reservation("r-6", "Fay", "999", 0)};
    QStringList found;
    for (const auto& r : ReservationsNotifier::filterReservations(book, "  55 ")) found << *r.id;
    EXPECT_EQ(found, QStringList({"r-55", "r-2"}));
    EXPECT_EQ(ReservationsNotifier::filterReservations(book, "BOB").size(), 1);
    EXPECT_EQ(ReservationsNotifier::filterReservations(book, "").size(), book.size());
    const auto deposits = ReservationsNotifier::depositOptions(book);
    ASSERT_EQ(deposits.size(), 1);
    EXPECT_EQ(deposits[0].id, "r-3");

    Staff s;
    EXPECT_EQ(ReservationsNotifier::reservationStaffName(std::nullopt), std::nullopt);
    // A staff member without a nickname yields no name, the same as no staff member at all.
    EXPECT_EQ(ReservationsNotifier::reservationStaffName(s), std::nullopt);
    s.nickName = QStringLiteral("kim");
    EXPECT_EQ(ReservationsNotifier::reservationStaffName(s), "kim");
}

TEST_F(BackOfficeStates, ReservationsLoadTheShownPeriodAndFilter)
{
    const ClockScope now(local(2025, 5, 17, 15));
    // Matches on the start of the path because the period's first second is its last part; the
    // test checks that part separately.
    server.setHandler([](const FakeOrderServer::Request& r) -> std::optional<FakeOrderServer::Answer> {
        if (r.rawPath.startsWith("/v2/reservation/range/"))
            return FakeOrderServer::Answer::json(
                200,
                R"([{"id":"r1","name":"Ann","customerPhone":"555","reservationTime":"2025-05-17T19:00:00"},{"id":"r2","name":"Bob","reservationTime":"2025-05-18T19:00:00"}])");
        return FakeOrderServer::Answer::json(404, "{}");
    });
    ProviderContainer c;
    auto hold = c.listen(filteredReservationsProvider, [](const AsyncValue<QList<Reservation>>&) {});
    c.set(reservationViewModeProvider, ReservationViewMode::month);
    ASSERT_TRUE(testutil::waitUntil([&] { return c.read(filteredReservationsProvider).hasData(); }));
    EXPECT_EQ(lastCall().rawPath,
              "/v2/reservation/range/" + QByteArray::number(local(2025, 5, 1).microsecondsSinceEpoch() / 1000000));
    EXPECT_EQ(lastCall().rawQuery, "query_period=month");
    // The result is read at once, without waiting: a new search text filters the rows already
    // loaded. "bo" matches Bob, who has no phone number.
    c.set(reservationSearchProvider, QStringLiteral("bo"));
    const auto filtered = c.read(filteredReservationsProvider);
    ASSERT_TRUE(filtered.hasData());
    ASSERT_EQ(filtered.value()->size(), 1);
    EXPECT_EQ((*filtered.value())[0].id, "r2");

    // A refused change reloads nothing.
    server.clear();
    const auto made =
        attempt(c.notifier(reservationsProvider)
                    ->createReservation(NewReservationRequest("kim", local(2025, 5, 17, 19), "Ann", "", "", "")));
    // Two levels are checked: the call itself completed, and the inner optional is empty because
    // the server refused. The single recorded call is the refused request, with no fetch of the
    // list after it.
    ASSERT_TRUE(made.value);
    EXPECT_FALSE(made.value->has_value());
    EXPECT_EQ(calls().size(), 1);
}

// --- tip pools ---

TEST(TipPools, SelectionFallsBackToTheFirstPool)
{
    TipPool a;
    a.id = QStringLiteral("a");
    TipPool b;
    b.id = QStringLiteral("b");
    // An unknown id and no id both fall back to the first pool. An empty list gives none, and so
    // does a loading state, even when it carries a list with the wanted id.
    const auto data = AsyncValue<QList<TipPool>>::data({a, b});
    EXPECT_EQ(TipPoolsNotifier::selectedOf(data, QStringLiteral("b"))->id, "b");
    EXPECT_EQ(TipPoolsNotifier::selectedOf(data, QStringLiteral("gone"))->id, "a");
    EXPECT_EQ(TipPoolsNotifier::selectedOf(data, std::nullopt)->id, "a");
    EXPECT_FALSE(TipPoolsNotifier::selectedOf(AsyncValue<QList<TipPool>>::data({}), QStringLiteral("a")));
    EXPECT_FALSE(
        TipPoolsNotifier::selectedOf(AsyncValue<QList<TipPool>>::loading(QList<TipPool>{a}), QStringLiteral("a")));
}

TEST_F(BackOfficeStates, DeletingTheSelectedPoolSelectsTheFirstRemaining)
{
    // The handler captures this text by reference. The delete branch rewrites it, so the next
    // fetch of the list returns only pool "a".
    QByteArray pools =
        R"([{"id":"a","name":"A","created":"2025-01-01T00:00:00"},{"id":"b","name":"B","created":"2025-01-01T00:00:00"}])";
    server.setHandler([&pools](const FakeOrderServer::Request& r) -> std::optional<FakeOrderServer::Answer> {
        if (r.method == "GET" && r.rawPath == "/v2/tippooling") return FakeOrderServer::Answer::json(200, pools);
        // Only a new pool named "Patio" is accepted. Every other create or edit falls through to
        // the 400 at the end.
        if (r.method == "POST" && r.rawPath == "/v2/tippooling" && r.body.contains("Patio"))
            return FakeOrderServer::Answer::json(200, R"({"id":"p","name":"Patio","created":"2025-01-01T00:00:00"})");
        if (r.method == "DELETE" && r.rawPath == "/v2/tippooling/b") {
            pools = R"([{"id":"a","name":"A","created":"2025-01-01T00:00:00"}])";
            return FakeOrderServer::Answer::json(200, "{}");
        }
        return FakeOrderServer::Answer::json(400, "{}");
    });
    ProviderContainer c;
    auto hold = c.listen(selectedTipPoolProvider, [](const std::optional<TipPool>&) {});
    ASSERT_TRUE(testutil::waitUntil([&] { return c.read(tipPoolsProvider).hasData(); }));
    c.set(selectedTipPoolIdProvider, std::optional<QString>(QStringLiteral("b")));
    EXPECT_EQ(c.read(selectedTipPoolProvider)->id, "b");
    auto notifier = c.notifier(tipPoolsProvider);

    // Clearing drops the recorded calls but leaves the handler in place, so the counts below start
    // from zero.
    server.clear();
    EXPECT_EQ(attempt(notifier->editTipPool("a", "A2", "")).value, false);
    EXPECT_EQ(attempt(notifier->createTipPool("C", "")).value->has_value(), false);
    EXPECT_EQ(calls().size(), 2);  // refused: no reload

    // A change the server took reloads the list.
    EXPECT_EQ(attempt(notifier->createTipPool("Patio", "")).value->value().id, "p");
    // The two refused calls are followed by the accepted create and one fetch of the list, which
    // makes four.
    ASSERT_EQ(calls().size(), 4);
    EXPECT_EQ(calls()[3].method, "GET");

    server.clear();
    EXPECT_EQ(attempt(notifier->deleteTipPool("b", "kim")).value, true);
    EXPECT_EQ(httptest::bodyJson(calls()[0]), Json({{"deletedBy", "kim"}}));
    // Deleting the chosen pool also clears the stored id, and the selection then falls back to the
    // first pool in the reloaded list.
    EXPECT_EQ(c.read(selectedTipPoolIdProvider), std::nullopt);
    EXPECT_EQ(c.read(selectedTipPoolProvider)->id, "a");
}

}  // namespace
