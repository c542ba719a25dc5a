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
#include <QTemporaryDir>

#include "bench_support.h"
#include "catalogue_generator.h"
#include "route_config/overlay_ui_feedback.h"
#include "route_config/tablet_order_config/tablet_order.h"
#include "services/orvo/data_service.h"
#include "ui/general/tablet_order/pages/emenu_menu_page.h"
#include "ui/general/tablet_order/widgets/emenu_item_grid.h"
#include "ui/shell/role_window.h"
#include "utils/screen_scaling.h"
#include "widget_bench.h"

namespace {

using benchsupport::runToEnd;

constexpr int kItems = 500;
constexpr int kPerCategory = kItems / 2;

struct Scene {
    Scene()
    {
        benchsupport::openBranchStore(dir.filePath(QStringLiteral("prefs.json")));
        std::vector<RouteEntry> routes{
            {QStringLiteral("/"), QStringLiteral("Blank"), [](const RouteInfo&, const PageContext& c) -> Page* { return new Page(c); }, {}, true},
            {QStringLiteral("/em-v1-menu"), QStringLiteral("EMenuV1TabletOrderMenuRoute"),
             [this](const RouteInfo&, const PageContext& c) -> Page* {
                 menu = new EMenuV1TabletOrderMenuPage(c);
                 return menu;
             },
             {}, false}};
        ScreenScaling::setDesignSize(TabletOrder::kDesignSize);
        ScreenScaling::setScreenSize(TabletOrder::kDesignSize);
        window = std::make_unique<RoleWindow>(Role::TabletOrder, TabletOrder::kDesignSize, routes, overlayUiFeedback);
        runToEnd(window->container().notifier(dataServiceProvider)
                     ->applyFetchedData(DataService::readData(QByteArray::fromStdString(benchgen::makeSelfOrderDocument(kItems).dump()))));
        window->resize(TabletOrder::kDesignSize.toSize());
        window->show();
        window->start();
        settle();
    }
    static void settle()
    {
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QCoreApplication::processEvents();
        }
    }
    void open()
    {
        window->router().push(QStringLiteral("/em-v1-menu"));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        window->repaint();
    }
    void close()
    {
        window->router().pop();
        settle();
    }
    QTemporaryDir dir;
    std::unique_ptr<RoleWindow> window;
    EMenuV1TabletOrderMenuPage* menu = nullptr;
};

Scene& scene()
{
    static Scene s;
    return s;
}

void BM_EMenuFirstDrawn(benchmark::State& state)
{
    Scene& s = scene();
    for (auto _ : state) {
        s.open();
        state.PauseTiming();
        state.counters["cards"] = double(s.menu->grid()->cards().size());
        s.close();
        state.ResumeTiming();
    }
}

void BM_EMenuScrollStep(benchmark::State& state)
{
    Scene& s = scene();
    s.open();
    QScrollBar* bar = s.menu->grid()->scrollArea()->verticalScrollBar();
    const QList<QRect> places = s.menu->grid()->places();
    const int step = places.size() > 3 ? places[3].height() + 16 : 300;
    int direction = 1;
    for (auto _ : state) {
        // Down to near the end of the category and back, never past its ends.
        if (bar->value() + step > bar->maximum() - step) direction = -1;
        if (bar->value() - step < step) direction = 1;
        bar->setValue(bar->value() + direction * step);
        s.window->repaint();
    }
    state.counters["cards"] = double(s.menu->grid()->cards().size());
    s.close();
}

void BM_EMenuCategoryJump(benchmark::State& state)
{
    Scene& s = scene();
    s.open();
    const auto categories = s.menu->categories();
    int which = 0;
    for (auto _ : state) {
        which = 1 - which;
        s.menu->onSelectMenuCategory(categories.value(which));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        s.window->repaint();
        state.PauseTiming();
        Scene::settle();
        state.ResumeTiming();
    }
    state.counters["cards"] = double(s.menu->grid()->cards().size());
    s.close();
}

void BM_Plain250Labels(benchmark::State& state)
{
    widgetbench::plainLabelsPainted(state, kPerCategory, 2048, 60,
                                    [](int round, int i) { return QStringLiteral("Item %1 %2").arg(i).arg(round); },
                                    QRect(0, 0, 2048, 1536));
}

BENCHMARK(BM_EMenuFirstDrawn)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_EMenuScrollStep)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_EMenuCategoryJump)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_Plain250Labels)->Unit(benchmark::kMillisecond)->MinTime(1.0);

}  // namespace

int main(int argc, char** argv)
{
    QStandardPaths::setTestModeEnabled(true);
    return widgetbench::runOffscreen(argc, argv);
}
