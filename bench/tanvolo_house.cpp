// The TanvoloHouse menu page over the generated catalogue (500 self-order items in 20 categories
// of 25), offscreen at the tablet's 2048x1536 design size:
//   BM_TanvoloHouseFirstDrawn:   "/tanvolo-house-menu" built (all categories, the banner, the grid's
//                                places and the cards of the first screen) and painted;
//   BM_TanvoloHouseScrollStep:   the grid scrolled by one row of cards, the selected category worked
//                                out from the cards' places, and painted;
//   BM_TanvoloHouseSync:         the selected category worked out alone;
//   BM_TanvoloHouseCategoryTap:  a category tapped in the panel, its move run to the end, painted;
//   BM_Plain500Labels:           500 plain QLabels given new texts and painted on one screen.
// A 60 Hz frame is 16.7 ms.

#include <benchmark/benchmark.h>

#include <QScrollBar>
#include <QStandardPaths>
#include <QVariantAnimation>

#include "emenu_scene.h"
#include "local_storage/local_storage.h"
#include "services/theme/theme_service.h"
#include "ui/general/tablet_order/pages/tanvolo_house_menu_page/tanvolo_house_category_nav.h"
#include "ui/general/tablet_order/pages/tanvolo_house_menu_page/tanvolo_house_menu_items.h"
#include "ui/general/tablet_order/pages/tanvolo_house_menu_page/tanvolo_house_menu_page.h"
#include "widget_bench.h"

namespace {

constexpr int kItems = 500;
constexpr int kCategories = 20;

using Scene = benchsupport::EMenuScene<TanvoloHouseMenuPage>;

Scene& scene()
{
    static Scene& s = benchsupport::keptUntilEnd<Scene>(
        QStringLiteral("/tanvolo-house-menu"), QStringLiteral("TanvoloHouseMenuRoute"), kItems, kCategories,
        [] { LocalStorage::setCompanyId(ThemeService::kTanvoloCompanyA); });
    return s;
}

void BM_TanvoloHouseFirstDrawn(benchmark::State& state)
{
    Scene& s = scene();
    for (auto _ : state) {
        s.open();
        state.PauseTiming();
        state.counters["cards"] = double(s.page->grid()->cards().size());
        state.counters["categories"] = double(s.page->nav()->shownCategories().size());
        s.close();
        state.ResumeTiming();
    }
}

void BM_TanvoloHouseScrollStep(benchmark::State& state)
{
    Scene& s = scene();
    s.open();
    QScrollBar* bar = s.page->grid()->scrollBar();
    const QList<QRect> places = s.page->grid()->places();
    const int step = places.size() > 3 ? places[3].top() - places[0].top() : 300;
    int direction = 1;
    int changes = 0;
    std::optional<int> last = s.page->nav()->selectedCategory();
    for (auto _ : state) {
        // Down the whole list and back.
        if (bar->value() + step > bar->maximum()) direction = -1;
        if (bar->value() - step < 0) direction = 1;
        bar->setValue(bar->value() + direction * step);
        s.window->repaint();
        if (s.page->nav()->selectedCategory() != last) {
            last = s.page->nav()->selectedCategory();
            ++changes;
        }
    }
    state.counters["cards"] = double(s.page->grid()->cards().size());
    state.counters["categoryChanges"] = double(changes);
    s.close();
}

void BM_TanvoloHouseSync(benchmark::State& state)
{
    Scene& s = scene();
    s.open();
    QScrollBar* bar = s.page->grid()->scrollBar();
    bar->setValue(bar->maximum() / 2);
    for (auto _ : state) s.page->nav()->syncSelectedCategory();
    s.close();
}

void BM_TanvoloHouseCategoryTap(benchmark::State& state)
{
    Scene& s = scene();
    s.open();
    const auto categories = s.page->nav()->shownCategories();
    QVariantAnimation* motion = s.page->grid()->scrollAnimation();
    int which = 0;
    for (auto _ : state) {
        // Far apart: the first and the last but one, so most of the list is passed.
        which = which == 0 ? int(categories.size()) - 2 : 0;
        s.page->nav()->onSelectCategory(categories.value(which));
        motion->setCurrentTime(motion->duration());
        s.window->repaint();
    }
    state.counters["cards"] = double(s.page->grid()->cards().size());
    s.close();
}

void BM_Plain500Labels(benchmark::State& state)
{
    widgetbench::plainLabelsPainted(
        state, kItems, 2048, 60, [](int round, int i) { return QStringLiteral("Item %1 %2").arg(i).arg(round); },
        QRect(0, 0, 2048, 1536));
}

BENCHMARK(BM_TanvoloHouseFirstDrawn)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TanvoloHouseScrollStep)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TanvoloHouseSync)->Unit(benchmark::kMicrosecond)->MinTime(0.5);
BENCHMARK(BM_TanvoloHouseCategoryTap)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Plain500Labels)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    QStandardPaths::setTestModeEnabled(true);
    return widgetbench::runOffscreen(argc, argv, 1.0);
}
