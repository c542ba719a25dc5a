// The counter POS orders overview over 5,000 (and 20,000) orders, offscreen at its 2048 x 1536
// design size:
//   BM_OverviewFilterAlone:      the rows filtered and sorted from scratch for one search text (the
//                                rows' index made, then walked), the baseline
//   BM_OverviewSearchKeystroke:  a search text given to the overview's list state (its index kept
//                                from the load), then the first 25 rows given to the grid's tiles
//                                (kept from round to round, as the page keeps them) and painted
//   BM_OverviewStatusTap:        a status filter given to it, then the tiles given their rows and painted
//   BM_DispatchBucketing:        500 dispatch rows counted, grouped into buckets and sorted
// Each should stay under one 60 Hz frame (16.7 ms).
#include <benchmark/benchmark.h>

#include <QPixmap>
#include <QRandomGenerator>
#include <QWidget>

#include "bench_screens.h"
#include "providers/all_order_provider.h"
#include "ui/general/landscape_pos/pages/dispatch_page/dispatch_board.h"
#include "ui/general/landscape_pos/pages/orders_overview_page/orders_overview_page_order.h"
#include "utils/screen_scaling.h"
#include "widget_bench.h"

namespace {

constexpr int kTiles = 25;

QList<SimpleOrder> rows(int count)
{
    QRandomGenerator rng(17);
    const QStringList statuses = {"paid", "open", "void", "open"};
    const QStringList types = {"stay", "bar", "to go", "pickup", "delivery"};
    QList<SimpleOrder> out;
    for (int i = 0; i < count; ++i) {
        SimpleOrder o;
        o.id = QStringLiteral("o%1").arg(i);
        o.orderNumber = QString::number(rng.bounded(9000) + 1);
        o.customerName = QStringLiteral("Guest %1").arg(i);
        o.customerPhone = QStringLiteral("(555) %1").arg(1000 + i);
        o.customerAddress = QStringLiteral("%1 Main St").arg(i);
        o.serverName = QStringLiteral("Ann");
        o.orderStatus = statuses[int(rng.bounded(statuses.size()))];
        o.orderType = types[int(rng.bounded(types.size()))];
        o.totalAmount = rng.bounded(100.0);
        o.payments = QStringLiteral("cash");
        out.append(o);
    }
    return out;
}

DisplayFormatSets allFormats()
{
    DisplayFormatSets sets;
    for (const char* t : {"stay", "bar", "to go", "pickup", "delivery"})
        sets[QString::fromLatin1(t)] = {1, 6, 7, 2, 4, 5, 3, 9};
    return sets;
}

using Screens = benchsupport::Screens;
Screens& screens()
{
    static Screens& s = benchsupport::keptUntilEnd<Screens>(QSize(2048, 1536));
    return s;
}

// The overview's list state with `count` orders loaded, as after the page's load.
auto loaded(int count)
{
    auto orders = screens().container.notifier(allOrderProviderProvider);
    orders->applyFilters({.newOrders = rows(count)});
    return orders;
}

// The page's grid step: the shown rows given to the tiles (kept from the last round, as the page
// keeps them), laid out and painted.
struct Grid {
    QWidget host;
    QList<OrdersOverviewPageOrder*> tiles;
    QList<SimpleOrder> shown;
    Grid()
    {
        host.resize(1950, 1200);
        host.show();
    }
    ~Grid() { qDeleteAll(tiles); }
    void draw(const PickedOrders& filtered, const DisplayFormatSets& formats)
    {
        const QList<SimpleOrder> rows = filtered.mid(0, kTiles);
        qsizetype same = 0;
        while (same < rows.size() && same < shown.size() && rows[same] == shown[same]) ++same;
        OrdersOverviewPageOrder::showRows(tiles, rows, same, &host, [&](const SimpleOrder& row) {
            OrdersOverviewPageOrder::Inputs in;
            in.order = row;
            in.formats = &formats;
            in.onTap = [](const QString&) {};
            return in;
        });
        shown = rows;
        int x = 0, y = 0, rowHeight = 0;
        for (auto* tile : tiles) {
            if (x + tile->width() > host.width()) {
                x = 0;
                y += rowHeight + 8;
                rowHeight = 0;
            }
            tile->move(x, y);
            x += tile->width() + 8;
            rowHeight = std::max(rowHeight, tile->height());
        }
        QPixmap drawn = host.grab();
        benchmark::DoNotOptimize(drawn);
    }
};

void BM_OverviewFilterAlone(benchmark::State& state)
{
    const auto all = rows(int(state.range(0)));
    OrdersOverviewDTO s;
    int round = 0;
    for (auto _ : state) {
        s.search = QString::number(10 + (++round % 80));
        auto shown = AllOrderProvider::filterAndSort(s, all, {});
        benchmark::DoNotOptimize(shown);
    }
}
BENCHMARK(BM_OverviewFilterAlone)->Arg(1000)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond);

void BM_OverviewSearchKeystroke(benchmark::State& state)
{
    auto orders = loaded(int(state.range(0)));
    const auto formats = allFormats();
    Grid grid;
    int round = 0;
    for (auto _ : state) {
        orders->applyFilters({.search = QString::number(10 + (++round % 80))});
        grid.draw(orders->state().filteredOrders, formats);
    }
    orders->applyFilters({.newOrders = QList<SimpleOrder>(), .search = QString()});
}
BENCHMARK(BM_OverviewSearchKeystroke)->Arg(1000)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond);

void BM_OverviewStatusTap(benchmark::State& state)
{
    auto orders = loaded(int(state.range(0)));
    const auto formats = allFormats();
    Grid grid;
    const QStringList statuses = {"open", "paid", "void", "all"};
    int round = 0;
    for (auto _ : state) {
        orders->applyFilters({.orderStatus = statuses[++round % statuses.size()]});
        grid.draw(orders->state().filteredOrders, formats);
    }
    orders->applyFilters({.newOrders = QList<SimpleOrder>(), .orderStatus = QStringLiteral("all")});
}
BENCHMARK(BM_OverviewStatusTap)->Arg(5000)->Unit(benchmark::kMillisecond);

void BM_DispatchBucketing(benchmark::State& state)
{
    QRandomGenerator rng(23);
    QList<SimpleOrder> dispatched;
    DispatchStatuses statuses;
    const int codes[] = {0, 73, 81, 85, 87, 90, 100, 76};
    for (int i = 0; i < 500; ++i) {
        SimpleOrder o;
        o.id = QStringLiteral("d%1").arg(i);
        o.orderNumber = QString::number(1000 + i);
        o.customerName = QStringLiteral("Guest %1").arg(i);
        o.customerPhone = QStringLiteral("(555) %1").arg(2000 + i);
        o.timeDue = DateTime::fromMillisecondsSinceEpoch(1'700'000'000'000 + qint64(rng.bounded(86'400'000)));
        o.created = DateTime::fromMillisecondsSinceEpoch(1'700'000'000'000 + qint64(rng.bounded(86'400'000)));
        DispatchStatus2 s;
        s.channelOrderId = o.id;
        DispatchCourier c;
        c.status = codes[rng.bounded(8)];
        s.courier = c;
        statuses.insert(o.id, s);
        dispatched << o;
    }
    int round = 0;
    for (auto _ : state) {
        const QString query = round++ % 2 ? QStringLiteral("55520") : QString();
        auto counts = dispatchboard::computeCounts(dispatched, statuses);
        auto groups = dispatchboard::groupOrders(dispatched, statuses, query);
        benchmark::DoNotOptimize(counts);
        benchmark::DoNotOptimize(groups);
    }
}
BENCHMARK(BM_DispatchBucketing)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    return widgetbench::runOffscreen(argc, argv);
}
