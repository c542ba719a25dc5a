// The e-menu's menu page with the generated catalogue of bench/catalogue_generator.h (500
// self-order items in two categories of 250), offscreen at the tablet's 2048x1536 design size:
//   BM_EMenuFirstDrawn:     "/em-v1-menu" built (menus, categories, the first category's grid) and painted;
//   BM_EMenuScrollStep:     the item list scrolled by one row of small cards and painted;
//   BM_EMenuCategoryJump:   the move to the other category (a new list laid out) and painted;
//   BM_Plain250Labels:      250 plain QLabels given new texts and painted (a category's items).
// A 60 Hz frame is 16.7 ms.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QScrollArea>
#include <QScrollBar>
#include <QStandardPaths>

#include "emenu_scene.h"
#include "ui/general/tablet_order/pages/emenu_menu_page/emenu_menu_page.h"
#include "ui/general/tablet_order/widgets/emenu/emenu_item_grid.h"
#include "widget_bench.h"

namespace {

constexpr int kItems = 500;
constexpr int kPerCategory = kItems / 2;

using Scene = benchsupport::EMenuScene<EMenuV1TabletOrderMenuPage>;

Scene& scene()
{
    static Scene& s = benchsupport::keptUntilEnd<Scene>(QStringLiteral("/em-v1-menu"),
                                                        QStringLiteral("EMenuV1TabletOrderMenuRoute"), kItems);
    return s;
}

void BM_EMenuFirstDrawn(benchmark::State& state)
{
    Scene& s = scene();
    for (auto _ : state) {
        s.open();
        state.PauseTiming();
        state.counters["cards"] = double(s.page->grid()->cards().size());
        s.close();
        state.ResumeTiming();
    }
}

void BM_EMenuScrollStep(benchmark::State& state)
{
    Scene& s = scene();
    s.open();
    QScrollBar* bar = s.page->grid()->scrollArea()->verticalScrollBar();
    const QList<QRect> places = s.page->grid()->places();
    const int step = places.size() > 3 ? places[3].height() + 16 : 300;
    int direction = 1;
    for (auto _ : state) {
        // Down to near the end of the category and back, never past its ends.
        if (bar->value() + step > bar->maximum() - step) direction = -1;
        if (bar->value() - step < step) direction = 1;
        bar->setValue(bar->value() + direction * step);
        s.window->repaint();
    }
    state.counters["cards"] = double(s.page->grid()->cards().size());
    s.close();
}

void BM_EMenuCategoryJump(benchmark::State& state)
{
    Scene& s = scene();
    s.open();
    const auto categories = s.page->categories();
    int which = 0;
    for (auto _ : state) {
        which = 1 - which;
        s.page->onSelectMenuCategory(categories.value(which));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        s.window->repaint();
        state.PauseTiming();
        Scene::settle();
        state.ResumeTiming();
    }
    state.counters["cards"] = double(s.page->grid()->cards().size());
    s.close();
}

void BM_Plain250Labels(benchmark::State& state)
{
    widgetbench::plainLabelsPainted(
        state, kPerCategory, 2048, 60, [](int round, int i) { return QStringLiteral("Item %1 %2").arg(i).arg(round); },
        QRect(0, 0, 2048, 1536));
}

BENCHMARK(BM_EMenuFirstDrawn)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EMenuScrollStep)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EMenuCategoryJump)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Plain250Labels)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    QStandardPaths::setTestModeEnabled(true);
    return widgetbench::runOffscreen(argc, argv, 1.0);
}
