// The back-office lists over a busy day: the sales summary's totals and the all-orders search and
// sort over 5,000 orders, each beside a plain pass over the same list. Each should stay well
// under one 60 Hz frame (16.7 ms).

#include <benchmark/benchmark.h>

#include <QRandomGenerator>

#include "providers/all_order_provider.h"
#include "providers/summary_report.h"

namespace {

// The code times list functions on plain data, with no window or event loop. Each benchmark builds
// its 5,000 rows before the timed loop and then passes the same unchanged list on every iteration.
// The plain passes show what merely walking the rows costs, as a floor for the real functions.
// Results go through DoNotOptimize, since the compiler could otherwise drop work whose result is
// unused.
constexpr int kOrders = 5000;

QList<SummaryOrder> summaryRows()
{
    // The fixed seed gives the same rows on every run, so timings can be compared.
    QRandomGenerator rng(7);
    const QStringList statuses = {"paid", "open", "void", "combined"};
    const QStringList types = {"stay", "bar", "to go", "pickup", "delivery"};
    QList<SummaryOrder> rows;
    for (int i = 0; i < kOrders; ++i) {
        SummaryOrder r;
        // Numbers run down from 5000 to 1, so these rows start in descending order.
        r.orderNumber = QString::number(kOrders - i);
        r.orderStatus = statuses[int(rng.bounded(statuses.size()))];
        r.orderType = types[int(rng.bounded(types.size()))];
        r.total = rng.bounded(100.0);
        r.paid = rng.bounded(100.0);
        r.tip = rng.bounded(10.0);
        r.amountDue = rng.bounded(50.0);
        r.guestNum = int(rng.bounded(6));
        // Every tenth row, 500 in all, gets two copies of itself as sub-orders. They are copied
        // while r.orders is still unset, so the nesting stops at one level.
        if (i % 10 == 0) r.orders = QList<SummaryOrder>{r, r};
        rows.append(r);
    }
    return rows;
}

QList<SimpleOrder> simpleRows()
{
    QRandomGenerator rng(11);
    QList<SimpleOrder> rows;
    for (int i = 0; i < kOrders; ++i) {
        SimpleOrder o;
        // Numbers from 1 to 9000 in random order, with repeats possible, give the sort real work
        // and ties to settle.
        o.orderNumber = QString::number(rng.bounded(9000) + 1);
        o.customerName = QStringLiteral("Guest %1").arg(i);
        // Phones run from (555) 1000 to (555) 5999.
        o.customerPhone = QStringLiteral("(555) %1").arg(1000 + i);
        o.orderStatus = i % 3 ? QStringLiteral("paid") : QStringLiteral("open");
        o.orderType = QStringLiteral("to go");
        o.payments = QStringLiteral("cash");
        rows.append(o);
    }
    return rows;
}

void BM_PlainPassSummaryRows(benchmark::State& state)
{
    const auto rows = summaryRows();
    for (auto _ : state) {
        double total = 0;
        // The total is optional, and a row without one counts as zero.
        for (const auto& r : rows) total += r.total.value_or(0);
        benchmark::DoNotOptimize(total);
    }
}
BENCHMARK(BM_PlainPassSummaryRows)->Unit(benchmark::kMicrosecond);

void BM_SummaryTotals(benchmark::State& state)
{
    const auto rows = summaryRows();
    for (auto _ : state) benchmark::DoNotOptimize(SummaryReport::summarise(rows));
}
BENCHMARK(BM_SummaryTotals)->Unit(benchmark::kMicrosecond);

void BM_PlainPassSimpleRows(benchmark::State& state)
{
    const auto rows = simpleRows();
    for (auto _ : state) {
        int n = 0;
        // Adds one per match. Each phone holds 555, so the search succeeds near the start of the
        // text and n ends at 5000.
        for (const auto& r : rows) n += r.customerPhone.contains(QLatin1String("55"));
        benchmark::DoNotOptimize(n);
    }
}
BENCHMARK(BM_PlainPassSimpleRows)->Unit(benchmark::kMicrosecond);

void BM_AllOrdersSearchAndSort(benchmark::State& state)
{
    const auto rows = simpleRows();
    OrdersOverviewDTO s;
    // Written with a dash, while row 200 reads (555) 1200, so phones match only if filterAndSort
    // looks past the punctuation.
    s.search = QStringLiteral("555-12");
    for (auto _ : state) benchmark::DoNotOptimize(AllOrderProvider::filterAndSort(s, rows, {}));
}
BENCHMARK(BM_AllOrdersSearchAndSort)->Unit(benchmark::kMicrosecond);

void BM_AllOrdersSortOnly(benchmark::State& state)
{
    const auto rows = simpleRows();
    // No search text is set, so the difference from the benchmark above is the cost and the effect
    // of the search.
    OrdersOverviewDTO s;
    for (auto _ : state) benchmark::DoNotOptimize(AllOrderProvider::filterAndSort(s, rows, {}));
}
BENCHMARK(BM_AllOrdersSortOnly)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
