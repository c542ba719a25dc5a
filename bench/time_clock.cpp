// The clock-out tip sharing, offscreen at the counter POS's 2048 x 1536 design size.
//   BM_TipTotalToFirstFrame:  the tips declared over 2,000 of the member's orders (among 4,000),
//                             then the sharing dialog built with 12 colleagues and 3 pools and painted
//   BM_TipTotalAlone:         the same total summed alone, for comparison
// A frame at 60 Hz is about 16.7 ms.
#include <benchmark/benchmark.h>

#include <QPixmap>
#include <QTemporaryDir>

#include "bench_screens.h"
#include "bench_support.h"
#include "models/general/order/simple_order.h"
#include "models/general/tip_sharing/tip_distribution.h"
#include "platform/provider/provider.h"
#include "ui/general/landscape_pos/pages/clockIO_page/clock_io_page.h"
#include "ui/general/landscape_pos/pages/clockIO_page/clock_out_tip_distribution_dialog.h"
#include "utils/screen_scaling.h"
#include "widget_bench.h"

namespace {

// Test data shared by both benchmarks, added to the base's container. It is filled once, in the
// constructor, and the benchmarks only pass it on, so each pass sees the same input.
struct Screens : benchsupport::Screens {
    QList<SimpleOrder> orders;
    QList<TipDistribution> colleagues;
    QList<TipDistribution> pools;
    Screens() : benchsupport::Screens({2048, 1536})
    {
        for (int i = 0; i < 4000; ++i) {
            SimpleOrder o;
            o.id = QStringLiteral("o-%1").arg(i);
            // Odd orders go to one server and even ones to the other, 2,000 each. Order 17 is an
            // odd one: paid (17 % 7 = 3), tips 1.00 (4 * 0.25) and gratuity 1.00 (2 * 0.5).
            // Quarters and halves are exact in binary, so summing them adds no rounding error.
            o.serverName = i % 2 ? QStringLiteral("Anne") : QStringLiteral("Bo");
            o.orderStatus = i % 7 ? QStringLiteral("paid") : QStringLiteral("open");
            o.tipsAmount = (i % 13) * 0.25;
            o.gratutityAmount = (i % 5) * 0.5;
            orders << o;
        }
        for (int i = 0; i < 12; ++i) {
            TipDistribution d;
            d.name = QStringLiteral("Colleague %1").arg(i);
            d.staffId = 10 + i;
            colleagues << d;
        }
        for (int i = 0; i < 3; ++i) {
            TipDistribution d;
            d.name = QStringLiteral("Pool %1").arg(i);
            // Pools are told apart by this flag and a text id; staffId is left as the type sets
            // it.
            d.isPool = true;
            d.tipPoolId = QStringLiteral("tp-%1").arg(i);
            pools << d;
        }
    }
};
// Built on the first call, which each benchmark makes before its loop, so filling the lists is not
// timed. runOffscreen() ends what was kept before the application goes, so don't call this after
// that.
Screens& screens()
{
    static Screens& s = benchsupport::keptUntilEnd<Screens>();
    return s;
}

void BM_TipTotalToFirstFrame(benchmark::State& state)
{
    Screens& s = screens();
    for (auto _ : state) {
        const double total = ClockIOPage::tipsDeclared(s.orders, QStringLiteral("Anne"));
        // The dialog lives for one pass, so its destruction is timed along with the total, the
        // building and the painting.
        ClockOutTipDistributionDialog dialog(PageContext{&s.container, nullptr, nullptr}, QStringLiteral("Anne Archer"),
                                             1, total, s.colleagues, s.pools);
        // The dialog is never shown; grab() paints it into a pixmap, at the size it asks for
        // itself.
        dialog.resize(dialog.sizeHint());
        QPixmap drawn = dialog.grab();
        benchmark::DoNotOptimize(drawn);
    }
}
BENCHMARK(BM_TipTotalToFirstFrame)->Unit(benchmark::kMillisecond);

void BM_TipTotalAlone(benchmark::State& state)
{
    Screens& s = screens();
    for (auto _ : state) {
        // The same call as in BM_TipTotalToFirstFrame, so the difference between the two is the
        // dialog's share.
        double total = ClockIOPage::tipsDeclared(s.orders, QStringLiteral("Anne"));
        benchmark::DoNotOptimize(total);
    }
}
BENCHMARK(BM_TipTotalAlone)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    // No minimum time is passed, so the library's default applies unless the command line sets
    // one.
    return widgetbench::runOffscreen(argc, argv);
}
