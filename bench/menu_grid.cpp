// The order-entry menu grid with the large generated configuration (bench/catalogue_generator.h:
// 150 categories of about 33 items in 10 menu books), offscreen at the counter POS design size:
//   BM_CategoryTapToGridDrawn: a category tab tapped to the item grid laid out and painted;
//   BM_PlainLabelsDrawn:       the same number of plain QLabels made, laid out in the same grid
//                              and painted (the baseline).
// Both alternate between two categories, so every iteration replaces the whole grid.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "bench_support.h"
#include "catalogue_generator.h"
#include "local_storage/local_storage.h"
#include "local_storage/sp_util.h"
#include "models/general/branch/branch.h"
#include "route_config/overlay_ui_feedback.h"
#include "services/orvo/data_service.h"
#include "services/theme/responsive_utils.h"
#include "ui/general/landscape_pos/pages/taking_order_page/widgets/item_button.h"
#include "ui/general/landscape_pos/pages/taking_order_page/widgets/menu_view_widget.h"
#include "ui/general/landscape_pos/pages/taking_order_page/widgets/taking_order_page_right.h"
#include "ui/general/landscape_pos/pages/taking_order_page/widgets/taking_order_page_state.h"
#include "ui/shared_widgets/wrap_layout.h"
#include "ui/shell/role_window.h"
#include "utils/log_service.h"
#include "utils/screen_scaling.h"
#include "widget_bench.h"

namespace {

using benchsupport::runToEnd;

// The code times a switch of menu category against plain labels laid out in a grid of the same
// size, both inside one window that is built once. The first call of scene() applies the generated
// store, opens the window and runs the event loop until the route builder has made the page. Both
// benchmarks then reach the menu through host->right->menuView(). The label benchmark takes its
// count and cell size from the grid as it stands at that moment, so what ran before it decides the
// baseline. Old widgets are deleted while the timer is paused.
class HostPage : public Page {
public:
    explicit HostPage(const PageContext& c) : Page(c)
    {
        state = new TakingOrderPageState(this);
        auto* row = new QHBoxLayout(this);
        // The left margin adds up to 432 pixels, so a page 2048 wide leaves 2048 - 432 - 8 = 1608
        // pixels for the menu area. Changing it changes how many buttons fit in a row, and with
        // that the measured work.
        row->setContentsMargins(8 + 340 + 72 + 12, 8, 8, 8);
        right = new TakingOrderPageRight(c, state, this);
        row->addWidget(right);
    }
    TakingOrderPageState* state;
    TakingOrderPageRight* right;
};

// The large configuration applied and the menu area shown in a counter POS window.
struct Scene {
    Scene()
    {
        benchsupport::openBranchStore(dir.filePath(QStringLiteral("prefs.json")));
        ResponsiveUtils::getMenuWidthByScreenSize(ScreenScaling::kCounterPosDesignSize);
        Json doc = benchgen::makeStoreDocument("br", "co", "Bench Branch");
        // The terminal shows every category of the generated books.
        for (auto& category : doc["menuCategories"]) category["localVisible"] = true;
        const std::string text = doc.dump();
        ProviderContainer loader;
        runToEnd(loader.notifier(dataServiceProvider)
                     ->applyFetchedData(DataService::readData(QByteArray::fromStdString(text))));
        std::vector<RouteEntry> routes{{QStringLiteral("/"),
                                        QStringLiteral("HomeRoute"),
                                        [this](const RouteInfo&, const PageContext& c) -> Page* {
                                            // The builder writes to host through the captured
                                            // this, so the Scene must stay at one address from
                                            // here on.
                                            host = new HostPage(c);
                                            return host;
                                        },
                                        {},
                                        true}};
        window =
            std::make_unique<RoleWindow>(Role::Pos, ScreenScaling::kCounterPosDesignSize, routes, overlayUiFeedback);
        window->resize(2048, 1536);
        window->show();
        // The page may be built later from the event loop, so the loop below runs until host is
        // set, without a time limit. Nothing before that point may use host.
        window->start();
        while (!host) QCoreApplication::processEvents();
        settle();
    }
    // Objects given to deleteLater() are not reliably deleted by processEvents() when it is called
    // outside a running event loop, so their events are sent by type first. Without this, widgets
    // dropped in earlier iterations would pile up and slow the later ones.
    static void settle()
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
    // Declared before window, so the window is destroyed first, while the preferences folder still
    // exists.
    QTemporaryDir dir;
    std::unique_ptr<RoleWindow> window;
    // Null until the route builder has run. The constructor waits for it, so users of scene() find
    // it set.
    HostPage* host = nullptr;
};

Scene& scene()
{
    // The static is only a reference, so leaving the program does not destroy the Scene through
    // it; keptUntilEnd decides when it goes.
    static Scene& s = benchsupport::keptUntilEnd<Scene>();
    return s;
}

void BM_CategoryTapToGridDrawn(benchmark::State& state)
{
    Scene& s = scene();
    MenuViewWidget* menu = s.host->right->menuView();
    // Looked up once and used in every iteration, which relies on the menu refilling this widget
    // and not replacing it.
    QWidget* grid = menu->findChild<QWidget*>(QStringLiteral("MenuItemGrid"));
    int category = 0;
    qsizetype buttons = 0;
    for (auto _ : state) {
        // Gives 1, 0, 1, 0 and so on, so two switches in a row never name the same category.
        category = 1 - category;
        menu->_categoryOnSelected(category);
        // The layout is done now and not on a later turn of the event loop; otherwise the repaint
        // would draw the buttons at places not yet computed. repaint() paints before it returns,
        // where update() would only schedule it.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        grid->repaint();
        state.PauseTiming();
        buttons = menu->itemButtons().size();
        Scene::settle();
        state.ResumeTiming();
    }
    state.counters["buttons"] = double(buttons);
}

void BM_PlainLabelsDrawn(benchmark::State& state)
{
    Scene& s = scene();
    MenuViewWidget* menu = s.host->right->menuView();
    const qsizetype count = menu->itemButtons().size();
    // Needs at least one button in the grid, as first() may not be called on an empty list.
    const QSize cell = menu->itemButtons().first()->size();
    QWidget* grid = menu->findChild<QWidget*>(QStringLiteral("MenuItemGrid"));
    // A sibling grid of the same size over the real one.
    QWidget board(grid->parentWidget());
    board.setGeometry(grid->geometry());
    auto* layout = new WrapLayout(8, &board);
    // A child added to a parent that is already visible stays hidden until it is shown, and a
    // hidden board would paint nothing.
    board.show();
    board.raise();
    int round = 0;
    for (auto _ : state) {
        ++round;
        layout->clearWidgets();
        for (qsizetype i = 0; i < count; ++i) {
            auto* label = new QLabel(QStringLiteral("Item %1 %2").arg(i).arg(round), &board);
            // With the size of a real button, the labels wrap into rows as the buttons do.
            label->setFixedSize(cell);
            label->setAlignment(Qt::AlignCenter);
            layout->addWidget(label);
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        board.repaint();
        state.PauseTiming();
        Scene::settle();
        state.ResumeTiming();
    }
    state.counters["labels"] = double(count);
}

BENCHMARK(BM_CategoryTapToGridDrawn)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainLabelsDrawn)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    // Set before anything asks for a standard path, so that the run uses test folders and not the
    // user's own settings.
    QStandardPaths::setTestModeEnabled(true);
    return widgetbench::runOffscreen(argc, argv, 1.0);
}
