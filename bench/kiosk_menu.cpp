// The kiosk menu page with 500 self-order items (the generated catalogue of
// bench/catalogue_generator.h, its items in two categories of 250), offscreen at the kiosk's
// 1080x1920 design size:
//   BM_KioskCategoryChangeDrawn: a category chosen to the item grid laid out and painted (the
//                                page gives its tiles the category's items);
//   BM_KioskScrollStepDrawn:     the item grid scrolled one step and painted;
//   BM_PlainLabelsDrawn:         250 plain QLabels given new texts and painted (the baseline).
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
#include "services/orvo/data_service.h"
#include "ui/general/portrait_kiosk/pages/menu_page/kiosk_menu_page.h"
#include "ui/shell/role_window.h"
#include "widget_bench.h"

namespace {

using benchsupport::runToEnd;

constexpr int kKioskItems = 500;
// The baseline draws this many labels, to match the tiles of one category. It assumes the
// generator's even split over two categories and does not follow a change made there.
constexpr int kPerCategory = kKioskItems / 2;

Json kioskDocument()
{
    Json doc = benchgen::makeSelfOrderDocument(kKioskItems);
    // The reference matters: with a copy, the flag would be set on a temporary and the document
    // would keep the generator's value.
    for (auto& item : doc["menuItems"]) item["useScale"] = false;
    return doc;
}

// Loads the catalogue first and only then builds the window, so the menu page finds its items when
// it starts. The route's lambda stores the page through this, so a Scene must not be moved.
struct Scene {
    Scene()
    {
        benchsupport::openBranchStore(dir.filePath(QStringLiteral("prefs.json")));
        // Used for loading only and gone when the constructor ends. The window is never handed
        // this container.
        ProviderContainer loader;
        runToEnd(loader.notifier(dataServiceProvider)
                     ->applyFetchedData(DataService::readData(QByteArray::fromStdString(kioskDocument().dump()))));
        std::vector<RouteEntry> routes{{QStringLiteral("/"),
                                        QStringLiteral("KioskMenuRoute"),
                                        [this](const RouteInfo&, const PageContext& c) -> Page* {
                                            menu = new KioskMenuPage(c);
                                            return menu;
                                        },
                                        {},
                                        true}};
        window = std::make_unique<RoleWindow>(Role::Kiosk, QSizeF(1080, 1920), routes, overlayUiFeedback);
        window->resize(1080, 1920);
        window->show();
        // menu stays null until the route's lambda has run, so it is tested before isLoaded() is
        // asked.
        window->start();
        while (!menu || !menu->isLoaded()) QCoreApplication::processEvents();
        settle();
        // Found by object name, so the name here has to match the one the page sets; findChild
        // gives null otherwise.
        grid = menu->findChild<QScrollArea*>(QStringLiteral("KioskMenuPageItemGrid"));
    }
    // Deferred deletions are sent explicitly because processEvents() called outside an event loop
    // does not deliver them. They go first, so layout requests caused by vanished children are
    // handled in the second step.
    static void settle()
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
    QTemporaryDir dir;
    std::unique_ptr<RoleWindow> window;
    KioskMenuPage* menu = nullptr;
    QScrollArea* grid = nullptr;
};

// Both page benchmarks share this one scene, so the chosen category and scroll position carry over
// from one to the next.
Scene& scene()
{
    static Scene& s = benchsupport::keptUntilEnd<Scene>();
    return s;
}

void BM_KioskCategoryChangeDrawn(benchmark::State& state)
{
    Scene& s = scene();
    int category = 0;
    for (auto _ : state) {
        // Flips between 1 and 0, so each pass after the first leaves the category the previous
        // pass chose.
        category = 1 - category;
        s.menu->_categoryOnChanged(category);
        // Delivers only the queued layout requests. Without this the repaint would show the tiles
        // before they are laid out, and other queued events stay out of the timing.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        s.grid->viewport()->repaint();
        // Clearing up after the change is not timed, but has to happen here or it would spill into
        // the next pass.
        state.PauseTiming();
        Scene::settle();
        state.ResumeTiming();
    }
    state.counters["tiles"] = double(s.menu->itemTiles().size());
}

void BM_KioskScrollStepDrawn(benchmark::State& state)
{
    Scene& s = scene();
    // Sets a known category whatever ran before; this is untimed, as the clock starts with the
    // loop.
    s.menu->_categoryOnChanged(0);
    Scene::settle();
    QScrollBar* bar = s.grid->verticalScrollBar();
    const int step = 120;
    for (auto _ : state) {
        // Jumps back to the top when a full step no longer fits: with a maximum of 1000 the values
        // run 0, 120, up to 960, then 0 again.
        const int next = bar->value() + step > bar->maximum() ? 0 : bar->value() + step;
        bar->setValue(next);
        // repaint() draws the whole viewport immediately, where update() would only queue it.
        s.grid->viewport()->repaint();
    }
    state.counters["tiles"] = double(s.menu->itemTiles().size());
}

void BM_PlainLabelsDrawn(benchmark::State& state)
{
    widgetbench::plainLabelsPainted(
        state, kPerCategory, 1080, 60, [](int round, int i) { return QStringLiteral("Item %1 %2").arg(i).arg(round); },
        QRect(0, 0, 1080, 1400));
}

BENCHMARK(BM_KioskCategoryChangeDrawn)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_KioskScrollStepDrawn)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainLabelsDrawn)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    // Set before anything asks for a standard path, so writable locations resolve to Qt's test
    // directories and not the user's own.
    QStandardPaths::setTestModeEnabled(true);
    return widgetbench::runOffscreen(argc, argv, 1.0);
}
