// The table-side ordering pages with the generated catalogue of bench/catalogue_generator.h (500
// self-order items in two categories of 250), offscreen at the tablet's 2048x1536 design size:
//   BM_MenuFirstDrawn:       "/menu" built (menus, categories, the first category's grid) and painted;
//   BM_MenuCategoryChange:   a category tapped to its grid laid out and painted;
//   BM_ViewOrder60Lines:     "/view-order" built over an order of 60 cart lines and painted;
//   BM_Plain250Labels:       250 plain QLabels given new texts and painted (a category's items);
//   BM_Plain60LineLabels:    60 x 4 plain QLabels (a line's name, details, quantity and price).
// A 60 Hz frame is 16.7 ms.

#include <benchmark/benchmark.h>

#include <QAbstractAnimation>
#include <QApplication>
#include <QPropertyAnimation>
#include <QScrollBar>
#include <QStandardPaths>

#include "emenu_scene.h"
#include "services/orvo/order_service.h"
#include "ui/general/tablet_order/pages/menu_page/tablet_order_menu_page.h"
#include "ui/general/tablet_order/pages/view_order_page/tablet_order_view_order_page.h"
#include "widget_bench.h"

namespace {

constexpr int kItems = 500;
constexpr int kPerCategory = kItems / 2;
constexpr int kLines = 60;

struct Scene : benchsupport::TabletScene {
    Scene()
        : TabletScene({{QStringLiteral("/menu"),
                        QStringLiteral("TabletOrderMenuRoute"),
                        [this](const RouteInfo&, const PageContext& c) -> Page* {
                            menu = new TabletOrderMenuPage(c);
                            return menu;
                        },
                        {},
                        false},
                       {QStringLiteral("/view-order"),
                        QStringLiteral("TabletOrderViewOrderRoute"),
                        [this](const RouteInfo&, const PageContext& c) -> Page* {
                            viewOrder = new TabletOrderViewOrderPage(c, std::nullopt);
                            return viewOrder;
                        },
                        {},
                        false}},
                      benchgen::makeSelfOrderDocument(kItems))
    {
    }
    TabletOrderMenuPage* menu = nullptr;
    TabletOrderViewOrderPage* viewOrder = nullptr;
};

Scene& scene()
{
    static Scene& s = benchsupport::keptUntilEnd<Scene>();
    return s;
}

void BM_MenuFirstDrawn(benchmark::State& state)
{
    Scene& s = scene();
    for (auto _ : state) {
        s.open(QStringLiteral("/menu"));
        state.PauseTiming();
        state.counters["cards"] = double(s.menu->cards().size());
        s.close();
        state.ResumeTiming();
    }
}

void BM_MenuCategoryChange(benchmark::State& state)
{
    Scene& s = scene();
    s.open(QStringLiteral("/menu"));
    const auto rows = s.menu->categoryRows();
    int which = 0;
    for (auto _ : state) {
        which = 1 - which;
        s.menu->tapCategory(rows.value(which)->link());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        s.window->repaint();
        state.PauseTiming();
        Scene::settle();
        state.ResumeTiming();
    }
    state.counters["cards"] = double(s.menu->cards().size());
    s.close();
}

// One frame of the item area's page turn, and of the grid's scroll to its top: each should stay
// within a frame (16.7 ms).
void BM_MenuTurnStep(benchmark::State& state)
{
    Scene& s = scene();
    s.open(QStringLiteral("/menu"));
    s.menu->openDetail(0);
    QAbstractAnimation* turn = s.menu->turnAnimation();
    turn->pause();
    int t = 0;
    for (auto _ : state) {
        t = (t + 16) % TabletOrderMenuPage::kTurnMs;
        turn->setCurrentTime(t);
        s.window->repaint();
    }
    turn->stop();
    s.close();
}

void BM_MenuScrollStep(benchmark::State& state)
{
    Scene& s = scene();
    s.open(QStringLiteral("/menu"));
    const auto rows = s.menu->categoryRows();
    s.menu->tapCategory(rows.value(0)->link());
    auto* scroll = static_cast<QPropertyAnimation*>(s.menu->scrollAnimation());
    auto* bar = static_cast<QScrollBar*>(scroll->targetObject());
    scroll->stop();
    scroll->setStartValue(bar->maximum());
    scroll->setEndValue(0);
    scroll->start();
    scroll->pause();
    int t = 0;
    for (auto _ : state) {
        t = (t + 16) % TabletOrderMenuPage::kScrollMs;
        scroll->setCurrentTime(t);
        s.window->repaint();
    }
    state.counters["range"] = double(bar->maximum());
    scroll->stop();
    s.close();
}

void BM_ViewOrder60Lines(benchmark::State& state)
{
    Scene& s = scene();
    s.window->container().notifier(orderServiceProvider)->setState(benchsupport::cartOrder(kLines));
    for (auto _ : state) {
        s.open(QStringLiteral("/view-order"));
        state.PauseTiming();
        state.counters["rows"] = double(s.viewOrder->rows().size());
        s.close();
        state.ResumeTiming();
    }
}

void BM_Plain250Labels(benchmark::State& state)
{
    widgetbench::plainLabelsPainted(
        state, kPerCategory, 2048, 60, [](int round, int i) { return QStringLiteral("Item %1 %2").arg(i).arg(round); },
        QRect(0, 0, 2048, 1536));
}

void BM_Plain60LineLabels(benchmark::State& state)
{
    widgetbench::plainLabelsPainted(
        state, kLines * 4, 2048, 40, [](int round, int i) { return QStringLiteral("Line %1 %2").arg(i).arg(round); },
        QRect(0, 0, 2048, 1536));
}

BENCHMARK(BM_MenuFirstDrawn)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MenuCategoryChange)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MenuTurnStep)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MenuScrollStep)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ViewOrder60Lines)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Plain250Labels)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Plain60LineLabels)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    QStandardPaths::setTestModeEnabled(true);
    return widgetbench::runOffscreen(argc, argv, 1.0);
}
