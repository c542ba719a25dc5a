// The e-menu's options popup offscreen at the tablet's 2048x1536 design size, over an item with
// four pages (a variant group, two modifier groups and a combo section):
//   BM_PopupOpened:     the line request set, the popup built over the window and painted;
//   BM_PopupNextPage:   Next (its pause included) to the following page, laid out and painted;
//   BM_Plain40Labels:   40 plain QLabels given new texts and painted (about what the popup shows).
// A 60 Hz frame is 16.7 ms.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "bench_support.h"
#include "catalogue_generator.h"
#include "models/orvo/store_snapshot.h"
#include "providers/order_detail_request.h"
#include "providers/taking_order.h"
#include "route_config/overlay_ui_feedback.h"
#include "route_config/tablet_order_config/tablet_order.h"
#include "services/orvo/data_service.h"
#include "services/orvo/store_snapshot_provider.h"
#include "ui/general/tablet_order/widgets/emenu/emenu_options_popup.h"
#include "ui/general/tablet_order/widgets/emenu/emenu_options_slides.h"
#include "ui/kit/debounce.h"
#include "ui/shell/role_window.h"
#include "utils/screen_scaling.h"
#include "widget_bench.h"

namespace {

using benchsupport::runToEnd;

// Builds a small store in JSON, loads it into a tablet window and times the options popup over one
// item of it. The document goes through the data service into a store snapshot, and opening the
// popup reads the item and its menu link back from there by id. Both popup benchmarks share one
// window, so whatever one opens it must close again before it returns. Opening sets the line
// request first, then shows the popup, lays it out and paints it; closing finishes the popup and
// lets the events it leaves behind run out.
constexpr int kItem = 1;

// A name list with a single entry for language 1. The same text fills both name fields.
Json names(const char* english)
{
    return Json::array({{{"languageID", 1}, {"localName", english}, {"fullName", english}}});
}

// Ids count up from `first` and prices rise by 0.5 from zero: options(9100, 8) gives ids 9100 to
// 9107 at 0.0 to 3.5. Callers keep their ranges apart so that ids do not collide between groups.
Json options(int first, int count)
{
    Json out = Json::array();
    for (int i = 0; i < count; ++i)
        out.push_back({{"id", first + i},
                       {"price", 0.5 * i},
                       {"isSelfOrder", true},
                       {"orderIndex", i},
                       {"nameList", names("Option")}});
    return out;
}

// Rewrites parts of a generated document so that item kItem gets its four pages. The parts refer
// to each other by id (group 90 with variants 900 to 903, groups 91 and 92, section "s1"), so an
// id changed in one place must be changed in the others too.
Json popupDocument()
{
    Json doc = benchgen::makeStoreDocument("br", "co", "Bench Branch", 20);
    Json variants = Json::array();
    for (int v = 0; v < 4; ++v)
        variants.push_back({{"id", 900 + v}, {"variantGroupID", 90}, {"orderIndex", v}, {"nameList", names("Size")}});
    // Assigning the array, here and for the modifier groups below, drops the generated groups,
    // which leaves just the ones defined here.
    doc["variantGroups"] =
        Json::array({{{"id", 90}, {"isActive", true}, {"nameList", names("Size")}, {"variantList", variants}}});
    doc["modificationGroups"] = Json::array({{{"id", 91},
                                              {"type", "1"},
                                              {"isSelfOrder", true},
                                              {"isActive", true},
                                              {"minSelections", 0},
                                              {"maxSelections", 3},
                                              {"nameList", names("Sauce")},
                                              {"modifierItems", options(9100, 8)}},
                                             {{"id", 92},
                                              {"type", "1"},
                                              {"isSelfOrder", true},
                                              {"isActive", true},
                                              {"minSelections", 0},
                                              {"maxSelections", 1},
                                              {"nameList", names("Sides")},
                                              {"modifierItems", options(9200, 6)}}});
    Json choices = Json::array();
    // Items 2 to 7 are the choices, six in number, which keeps kItem out of its own combo section.
    for (int i = 2; i <= 7; ++i) choices.push_back({{"sectionId", "s1"}, {"menuItemId", i}, {"price", 1.0}});
    for (auto& item : doc["menuItems"]) {
        // These two flags are set before the `continue` below, so the combo's choices get them as
        // well as kItem.
        item["isForSelfOrder"] = true;
        item["active"] = true;
        if (item["id"].get<int>() != kItem) continue;
        item["variantGroups"] = Json::array({{{"menuItemID", kItem}, {"variantGroupID", 90}}});
        item["modifierGroups"] = Json::array({{{"menuItemID", kItem}, {"modifierGroupID", 91}, {"orderIndex", 0}},
                                              {{"menuItemID", kItem}, {"modifierGroupID", 92}, {"orderIndex", 1}}});
        item["comboSections"] = Json::array({{{"id", "s1"},
                                              {"menuItemId", kItem},
                                              {"sectionName", "Side"},
                                              {"minSelections", 0},
                                              {"maxSelections", 2},
                                              {"orderIndex", 1},
                                              {"items", choices}}});
    }
    // A copy, not a reference: it is edited on its own and then replaces the whole menu list, so
    // the document ends up with one menu.
    Json menu = doc["menus"][0];
    menu["isForSelfOrder"] = true;
    menu["active"] = true;
    menu["isUsingSchedule"] = false;
    Json prices = Json::array();
    // One price for each variant id made above: 900 costs 8.0, 901 costs 9.0, 902 costs 10.0 and
    // 903 costs 11.0.
    for (int v = 0; v < 4; ++v) prices.push_back({{"variantId", 900 + v}, {"price", 8.0 + v}, {"isActived", true}});
    menu["menuCategories"] = Json::array({{{"menuID", menu["id"]},
                                           {"menuCategoryID", 1},
                                           {"orderIndex", 1},
                                           {"items", Json::array({{{"menuId", menu["id"]},
                                                                   {"menuItemId", kItem},
                                                                   {"menuCategoryId", 1},
                                                                   {"orderIndex", 1},
                                                                   {"defaultPrice", 8.0},
                                                                   {"prices", prices}}})}}});
    doc["menus"] = Json::array({menu});
    return doc;
}

// Members are destroyed in reverse order: the popup tasks go first, then the window, and the
// temporary directory with the preferences file last.
struct Scene {
    Scene()
    {
        benchsupport::openBranchStore(dir.filePath(QStringLiteral("prefs.json")));
        // The blank page at "/" is there to be the current page, whose context open() hands to the
        // popup.
        std::vector<RouteEntry> routes{{QStringLiteral("/"),
                                        QStringLiteral("Blank"),
                                        [](const RouteInfo&, const PageContext& c) -> Page* { return new Page(c); },
                                        {},
                                        true}};
        ScreenScaling::setDesignSize(TabletOrder::kDesignSize);
        ScreenScaling::setScreenSize(TabletOrder::kDesignSize);
        window = std::make_unique<RoleWindow>(Role::TabletOrder, TabletOrder::kDesignSize, routes, overlayUiFeedback);
        const Json doc = popupDocument();
        // Taken from the same document that is loaded, so that open() looks the item up under the
        // menu id the store really has.
        menuId = doc["menus"][0]["id"].get<int>();
        runToEnd(window->container()
                     .notifier(dataServiceProvider)
                     ->applyFetchedData(DataService::readData(QByteArray::fromStdString(doc.dump()))));
        window->resize(TabletOrder::kDesignSize.toSize());
        window->show();
        window->start();
        settle();
        Order order;
        order.id = QStringLiteral("o-1");
        // The lambda's captures live in the closure, not in the coroutine's frame. The closure is
        // a temporary that lasts to the end of this statement, so the task has to finish inside
        // runToEnd and must not be stored for later.
        runToEnd([this, order]() -> QCoro::Task<> {
            auto setting = window->container().notifier(takingOrderProvider)->setOrder(order);
            co_await setting;
        }());
    }
    // Deferred deletions are sent by hand because processEvents alone does not deliver them
    // outside a running event loop. Three rounds are made since handling one event can post
    // another.
    static void settle()
    {
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QCoreApplication::processEvents();
        }
    }
    // Needs kItem in the current snapshot and linked in menu menuId, because both lookups are
    // dereferenced. Returns null when the topmost overlay is not an options popup.
    emenu::EMenuV1OptionsPopup* open()
    {
        const auto store = currentStoreSnapshot();
        const MenuItemPtr item = store->menuItemMap().value(kItem);
        const MenuMenuItemPtr link = store->getMenuBookItem(menuId, kItem);
        window->container()
            .notifier(orderDetailRequestProvider)
            ->setReqBodyWithoutOrderDetail(menuId, *item, link->prices);
        Page* page = qobject_cast<Page*>(window->router().currentPage());
        // The task is kept instead of awaited, so this function can return while the popup is
        // still up; close() drops it.
        showing.push_back(emenu::showOptionsPopup(page->context(), {item, menuId, {}, std::nullopt, false}));
        // Delivers the pending layout now, so that it falls within the measured time and the
        // synchronous repaint draws the final geometry.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        window->repaint();
        return qobject_cast<emenu::EMenuV1OptionsPopup*>(window->overlays().top());
    }
    void close(emenu::EMenuV1OptionsPopup* popup)
    {
        // A null popup skips this step, but the events and the stored task are still cleared.
        // Settling comes before the clear so that what finish() posted runs while the task is
        // still held.
        if (popup) popup->finish();
        settle();
        showing.clear();
    }
    QTemporaryDir dir;
    std::unique_ptr<RoleWindow> window;
    int menuId = 0;
    std::vector<QCoro::Task<bool>> showing;
};

Scene& scene()
{
    // The first call builds the window. The benchmarks call scene() ahead of their loops, which
    // keeps that cost out of the timings.
    static Scene& s = benchsupport::keptUntilEnd<Scene>();
    return s;
}

void BM_PopupOpened(benchmark::State& state)
{
    Scene& s = scene();
    for (auto _ : state) {
        auto* popup = s.open();
        // Closing is left out of the time, and so is the page count, which reads 0 if no popup was
        // found.
        state.PauseTiming();
        state.counters["pages"] = popup ? double(popup->session().pages().count()) : 0;
        s.close(popup);
        state.ResumeTiming();
    }
}

void BM_PopupNextPage(benchmark::State& state)
{
    Scene& s = scene();
    auto* popup = s.open();
    for (auto _ : state) {
        // Forward through the first three pages, then back to the start untimed.
        if (popup->session().model().pageIndex() >= 2) {
            // With Next moving one page on, a popup gives two timed steps, 0 to 1 and 1 to 2. At
            // index 2 it is replaced by a fresh one at the start, so `popup` must be reassigned
            // here.
            state.PauseTiming();
            s.close(popup);
            popup = s.open();
            state.ResumeTiming();
        }
        // Next acts through a debouncer, so the loop below keeps events running until nothing is
        // pending under that key. Laying out earlier would measure the old page.
        popup->onNext();
        while (Debouncer::isPending(QStringLiteral("onNext"))) QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        s.window->repaint();
    }
    s.close(popup);
}

void BM_Plain40Labels(benchmark::State& state)
{
    // 40 times 30 is 1200, the height of the painted rectangle.
    widgetbench::plainLabelsPainted(
        state, 40, 1000, 30, [](int round, int i) { return QStringLiteral("Option %1 %2").arg(i).arg(round); },
        QRect(0, 0, 1000, 1200));
}

BENCHMARK(BM_PopupOpened)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PopupNextPage)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Plain40Labels)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    // Comes first so that standard locations looked up later resolve to Qt's test directories and
    // not the user's own.
    QStandardPaths::setTestModeEnabled(true);
    return widgetbench::runOffscreen(argc, argv, 1.0);
}
