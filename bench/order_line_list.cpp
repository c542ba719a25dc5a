// The order-entry page's line list, offscreen: an order answer of 200 lines (8 seats of 25,
// every second line with a modifier, a special request and a discount) taken by the order holder
// and the whole list laid out and painted, against setting and painting 200 plain QLabels.
//   BM_OrderAnswerToListDrawn:  the held order replaced -> the list laid out and drawn as seen
//   BM_OrderAnswerToAllRowsPainted: the same with every row painted, in view or not
//   BM_PlainLabels:             200 QLabels given new texts -> all of them painted
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QPixmap>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include "bench_support.h"
#include "local_storage/local_storage.h"
#include "local_storage/sp_util.h"
#include "models/general/branch/branch.h"
#include "models/general/order/order.h"
#include "platform/provider/provider.h"
#include "providers/taking_order.h"
#include "services/orvo/data_service.h"
#include "services/orvo/store_snapshot_provider.h"
#include "ui/general/landscape_pos/pages/taking_order_page/widgets/order_detail_list.h"
#include "ui/general/landscape_pos/pages/taking_order_page/widgets/taking_order_page_state.h"
#include "utils/screen_scaling.h"
#include "widget_bench.h"

namespace {

constexpr int kSeats = 8;
constexpr int kLinesPerSeat = 25;
constexpr int kLines = kSeats * kLinesPerSeat;

struct World {
    QTemporaryDir prefs;
    ProviderContainer container;
    TakingOrderPageState state;
    OrderDetailList* list = nullptr;
    QList<int> itemIds;

    World()
    {
        benchsupport::openPreferences(prefs.path() + QStringLiteral("/preferences.json"));
        LocalStorage::setIsDemoMode(true);
        LocalStorage::setCompanyId(QString::fromLatin1(DataService::kDemoCompanyId));
        LocalStorage::setBranchId(QString::fromLatin1(DataService::kDemoBranchId));
        Branch branch;
        branch.id = QString::fromLatin1(DataService::kDemoBranchId);
        branch.companyID = QString::fromLatin1(DataService::kDemoCompanyId);
        branch.name = QString::fromLatin1(DataService::kDemoBranchName);
        LocalStorage::setBranch(branch);
        ScreenScaling::setScreenSize(ScreenScaling::kCounterPosDesignSize);
        bool done = false;
        auto loading = [](ProviderContainer* c, bool* flag) -> QCoro::Task<> {
            auto l = c->notifier(dataServiceProvider)->loadDemoData();
            co_await l;
            *flag = true;
        }(&container, &done);
        QElapsedTimer waited;
        waited.start();
        while (!done && waited.elapsed() < 20000) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        if (const auto snapshot = currentStoreSnapshot())
            for (const auto& row : snapshot->menuBookItems())
                if (row->menuItemId) itemIds << *row->menuItemId;
        if (itemIds.isEmpty()) itemIds << 1;
        list = new OrderDetailList(PageContext{&container, nullptr, nullptr}, &state);
        list->resize(340, 1300);
        list->show();
        QCoreApplication::processEvents();
    }

    // A fresh order answer: new ids on every call, as every server answer is a new record.
    OrderPtr answer(int generation) const
    {
        Order order;
        order.id = QStringLiteral("bench-order");
        order.orderType = QStringLiteral("to go");
        for (int s = 0; s < kSeats; ++s) {
            OrderSeat seat;
            seat.seat = s;
            for (int i = 0; i < kLinesPerSeat; ++i) {
                const int n = s * kLinesPerSeat + i;
                OrderDetail line;
                line.id = QStringLiteral("d-%1-%2").arg(generation).arg(n);
                line.orderType = order.orderType;
                line.menuItemID = itemIds[n % itemIds.size()];
                line.quantity = 1 + n % 3;
                line.subtotalAmount = 4.5 * line.quantity;
                line.sendStatus = n % 4 == 0 ? QStringLiteral("sent") : QStringLiteral("new");
                if (n % 2 == 0) {
                    OrderModifierDetail m;
                    m.id = QStringLiteral("m-%1-%2").arg(generation).arg(n);
                    m.quantity = 1;
                    line.modifierList << m;
                    OrderSpecialRequest request;
                    request.id = QStringLiteral("r-%1-%2").arg(generation).arg(n);
                    request.name = QStringLiteral("No onions");
                    line.specialRequestList << request;
                    OrderDiscount discount;
                    discount.name = QStringLiteral("Happy hour");
                    discount.amount = 0.45;
                    line.discountList << discount;
                }
                seat.detailsList << line;
            }
            order.seatList << seat;
        }
        return std::make_shared<const Order>(std::move(order));
    }
};

World& world()
{
    static World& w = benchsupport::keptUntilEnd<World>();
    return w;
}

// `whole`: every row painted (the full canvas, about 20 000 pixels high), else the list as it
// stands on the screen (the rows in view).
void answerToList(benchmark::State& state, bool whole)
{
    World& w = world();
    auto holder = w.container.notifier(takingOrderProvider);
    QWidget* target = whole ? w.list->canvas() : static_cast<QWidget*>(w.list);
    int generation = 0;
    qsizetype rows = 0;
    for (auto _ : state) {
        state.PauseTiming();
        OrderPtr order = w.answer(++generation);
        state.ResumeTiming();
        holder->setState(std::move(order));
        QPixmap drawn = target->grab();
        benchmark::DoNotOptimize(drawn);
        rows = w.list->rows().size();
    }
    state.counters["rows"] = double(rows);
    state.counters["lines"] = kLines;
}
void BM_OrderAnswerToListDrawn(benchmark::State& state)
{
    answerToList(state, false);
}
void BM_OrderAnswerToAllRowsPainted(benchmark::State& state)
{
    answerToList(state, true);
}
BENCHMARK(BM_OrderAnswerToListDrawn)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OrderAnswerToAllRowsPainted)->Unit(benchmark::kMillisecond);

void BM_PlainLabels(benchmark::State& state)
{
    world();
    widgetbench::plainLabelsPainted(
        state, kLines, 340, 24, [](int round, int i) { return QStringLiteral("%1 Item %2 $4.50").arg(round).arg(i); });
}
BENCHMARK(BM_PlainLabels)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    return widgetbench::runOffscreen(argc, argv);
}
