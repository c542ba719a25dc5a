// The handheld's taking-order screens with the large generated configuration
// (bench/catalogue_generator.h: 150 categories of about 33 items in 10 menu books), offscreen at
// the handheld's 720 x 1280 design size:
//   BM_CategoryTapItemsDrawn:   a category chip tapped to the item cards made and painted
//   BM_PlainItemLabels:         as many plain QLabels given new texts and painted
//   BM_OrderAnswer200Lines:     an order answer of 200 lines to the line list redrawn and painted
//   BM_Plain200Labels:          200 QLabels given new texts and a screenful painted
//   BM_OptionsSheet6x20:        the options sheet built, its modifier panel started and the sheet
//                               painted, for an item of 6 groups of 20
//   BM_Plain120Labels:          120 QLabels given new texts and painted
//   BM_LineSheetOn200Lines:     the order-line sheet of a line built and painted on a 200-line order
//   BM_Plain20Buttons:          as many plain buttons as the sheet has, given new texts and painted
//   BM_SpecialRequestPage:      "/special-request" built and painted with 40 prefixes, 30 groups
//                               and 400 requests in the group shown
//   BM_Plain470Buttons:         as many plain buttons as that page has tiles, given new texts and painted
// A frame at 60 Hz is about 16.7 ms.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include "bench_support.h"
#include "catalogue_generator.h"
#include "local_storage/local_storage.h"
#include "models/general/order/order.h"
#include "providers/order_detail_request.h"
#include "providers/selected_order_items.h"
#include "providers/taking_order.h"
#include "route_config/overlay_ui_feedback.h"
#include "services/orvo/data_service.h"
#include "services/orvo/store_snapshot_provider.h"
#include "ui/general/portrait_pos/pages/special_request_page/portrait_pos_special_request_page.h"
#include "ui/general/portrait_pos/pages/taking_order_page/order_details.h"
#include "ui/general/portrait_pos/pages/taking_order_page/taking_order_menu.h"
#include "ui/general/portrait_pos/widgets/options_modal.h"
#include "ui/general/portrait_pos/widgets/order_line_sheet.h"
#include "ui/shell/role_window.h"
#include "utils/screen_scaling.h"
#include "widget_bench.h"

namespace {

using benchsupport::runToEnd;

// Loads a large store, opens a handheld window on it and times the order screens, each next to
// plain widgets of similar number. The scene is built once: the document is extended with a wide
// item and special requests, loaded, and then shown through a page holding the order lines and the
// menu. Benchmarks put an order into the window's provider container, and some add a selection or
// a line request, before building the sheet or page that reads it. That state stays behind for
// later benchmarks, so each one sets what it depends on.
constexpr int kWideItem = 900001;

// Puts the two parts of the taking-order screen on one page without the rest of it. The lines have
// stretch 1 and take the height the menu leaves. Both pointers refer to children that the page
// owns.
class HostPage : public Page {
public:
    explicit HostPage(const PageContext& c) : Page(c)
    {
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(0, 0, 0, 0);
        lines = new PortraitPosTakingOrderOrderDetails(c, this);
        column->addWidget(lines, 1);
        menu = new PortraitPosTakingOrderMenu(c, this);
        column->addWidget(menu);
    }
    PortraitPosTakingOrderOrderDetails* lines;
    PortraitPosTakingOrderMenu* menu;
};

// 6 groups of 20 options on one more item, in the first book's first category.
void addWideItem(Json& doc)
{
    Json links = Json::array();
    for (int g = 0; g < 6; ++g) {
        // Option ids are derived from the group id, so they are unique across groups: group 1,
        // option 2 is 800001 * 100 + 2 = 80000102. Its price is 1.0, while options 0, 3, 6 and so
        // on cost nothing.
        const int groupId = 800000 + g;
        Json options = Json::array();
        for (int o = 0; o < 20; ++o)
            options.push_back(
                {{"id", groupId * 100 + o},
                 {"price", o % 3 ? 0.5 * o : 0.0},
                 {"nameList", benchgen::names("localName", "Option", groupId * 100 + o, "modifierItemID")}});
        // The limits vary on purpose of coverage: groups 1, 3 and 5 have a minimum of 1, groups 0
        // and 3 a maximum of 0 and the others 3. Group 1 alone has allowSameOption set.
        doc["modificationGroups"].push_back(
            {{"id", groupId},
             {"type", "1"},
             {"isActive", true},
             {"minSelections", g % 2},
             {"maxSelections", g % 3 ? 3 : 0},
             {"allowSameOption", g == 1},
             {"nameList", benchgen::names("localName", "Group", groupId, "modifierGroupID")},
             {"modifierItems", options}});
        links.push_back({{"menuItemID", kWideItem}, {"modifierGroupID", groupId}, {"orderIndex", g}});
    }
    doc["menuItems"].push_back({{"id", kWideItem},
                                {"active", true},
                                {"defaultPrice", 12.0},
                                {"nameList", benchgen::names("localName", "Wide", kWideItem, "menuItemID")},
                                {"modifierGroups", links}});
    // The link carries menu id 1, the same id the options-sheet benchmark passes, so the two have
    // to change together.
    doc["menus"][0]["menuCategories"][0]["items"].push_back(
        {{"menuId", 1}, {"menuItemId", kWideItem}, {"orderIndex", 0}, {"defaultPrice", 12.0}});
}

// Makes 4 seats of 50 lines. `round` alters the totals and quantities but not the line ids, so two
// rounds look like two answers for the same order.
Order bigOrder(int round)
{
    Order order;
    order.id = QStringLiteral("o-1");
    order.orderStatus = QStringLiteral("open");
    order.orderNumber = QStringLiteral("57");
    order.subtotalAmount = 2000 + round;
    order.totalAmount = 2100 + round;
    for (int s = 0; s < 4; ++s) {
        OrderSeat seat;
        seat.seat = s;
        for (int i = 0; i < 50; ++i) {
            OrderDetail line;
            line.id = QStringLiteral("d%1-%2").arg(s).arg(i);
            line.menuItemID = 1 + (i * 37 + s) % 500;
            line.quantity = 1 + (i + round) % 3;
            line.index = i;
            line.sendStatus = i % 3 ? QStringLiteral("sent") : QStringLiteral("new");
            line.subtotalAmount = 9.5 + i;
            if (i % 4 == 0) {
                OrderModifierDetail m;
                m.modifierItemID = 101 + i;
                m.quantity = 1 + i % 2;
                m.totalAmount = 0.5;
                line.modifierList << m;
            }
            seat.detailsList << line;
        }
        order.seatList << seat;
    }
    return order;
}

// 40 special-request prefixes and 30 special-request groups, the first of 400 requests.
void addSpecialRequests(Json& doc)
{
    // The inner Json is spelled out so that the pairs form one object inside the array.
    auto names = [](const std::string& en) { return Json::array({Json{{"languageID", 1}, {"localName", en}}}); };
    Json prefixes = Json::array();
    for (int i = 0; i < 40; ++i)
        prefixes.push_back(Json{{"id", 7000 + i},
                                {"type", std::to_string(i)},
                                {"enabled", true},
                                {"nameList", names("Prefix " + std::to_string(i))}});
    doc["specialRequestPrefixes"] = prefixes;
    // The generated special-request groups make way for these.
    Json groups = Json::array();
    for (int g = 0; g < 30; ++g) {
        Json items = Json::array();
        // 400 requests in the first group and 10 in each of the other 29 make 690.
        const int count = g == 0 ? 400 : 10;
        for (int i = 0; i < count; ++i)
            items.push_back(Json{
                {"id", 800000 + g * 1000 + i}, {"price", 0.5}, {"nameList", names("Request " + std::to_string(i))}});
        groups.push_back(Json{{"id", 80000 + g},
                              {"type", "2"},
                              {"isActive", true},
                              {"color", "#388E3C"},
                              {"nameList", names("Group " + std::to_string(g))},
                              {"modifierItems", items}});
    }
    // Groups of other types are kept, the wide item's among them, and follow the new ones. A group
    // without a type counts as another type and stays. The old array is read here, so it can be
    // replaced only after this loop.
    for (const Json& g : doc["modificationGroups"])
        if (g.value("type", std::string()) != "2") groups.push_back(g);
    doc["modificationGroups"] = groups;
}

// The window and what it stands on. `dir` is declared first and therefore destroyed last, after
// the window that may still use the preferences in it.
struct Scene {
    Scene()
    {
        // Preferences have to be open before the POS mode is stored in them, and both come before
        // the window is made.
        benchsupport::openBranchStore(dir.filePath(QStringLiteral("prefs.json")));
        LocalStorage::setPosMode(QStringLiteral("handpos"));
        Json doc = benchgen::makeStoreDocument("br", "co", "Bench Branch");
        for (auto& category : doc["menuCategories"]) category["localVisible"] = true;
        // Without schedules, which menu books are offered cannot depend on the hour at which the
        // benchmark runs.
        for (auto& menu : doc["menus"]) menu.erase("schedules");
        addWideItem(doc);
        addSpecialRequests(doc);
        // A container of its own does the loading, because the window and its container do not
        // exist yet. It ends with this constructor; the benchmark reads the result through
        // currentStoreSnapshot(), which takes no container.
        ProviderContainer loader;
        runToEnd(loader.notifier(dataServiceProvider)
                     ->applyFetchedData(DataService::readData(QByteArray::fromStdString(doc.dump()))));
        const QSizeF size(720, 1280);
        std::vector<RouteEntry> routes{{QStringLiteral("/"),
                                        QStringLiteral("HomeRoute"),
                                        [this](const RouteInfo&, const PageContext& c) -> Page* {
                                            // Saves the page so that the benchmarks can reach its
                                            // parts. The lambda holds `this`, so the scene must
                                            // stay at its address while the window can build the
                                            // route.
                                            host = new HostPage(c);
                                            return host;
                                        },
                                        {},
                                        true}};
        window = std::make_unique<RoleWindow>(Role::HandPos, size, routes, overlayUiFeedback);
        window->resize(720, 1280);
        window->show();
        window->start();
        while (!host) QCoreApplication::processEvents();
        settle();
    }
    // Sends deferred deletions by hand, as processEvents alone leaves them waiting outside a
    // running event loop.
    static void settle()
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
    QTemporaryDir dir;
    std::unique_ptr<RoleWindow> window;
    // Null until the route has been built; the constructor runs events until it is set.
    HostPage* host = nullptr;
};

Scene& scene()
{
    static Scene& s = benchsupport::keptUntilEnd<Scene>();
    return s;
}

void BM_CategoryTapItemsDrawn(benchmark::State& state)
{
    Scene& s = scene();
    PortraitPosTakingOrderMenu* menu = s.host->menu;
    // Looked up by object name, so the string must match the name the menu gives its item area.
    // The pointer is used unchecked in the loop.
    auto* items = menu->findChild<QScrollArea*>(QStringLiteral("PortraitPosTakingOrderMenuItems"));
    int category = 0;
    for (auto _ : state) {
        // Alternates 1, 0, 1, so successive taps change the category instead of choosing the one
        // already shown.
        category = 1 - category;
        menu->categoryOnSelected(category);
        // Makes the new cards take their places before the viewport is painted at once by
        // repaint().
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        items->viewport()->repaint();
        // Deleting the replaced cards is left out of the time.
        state.PauseTiming();
        Scene::settle();
        state.ResumeTiming();
    }
    state.counters["cards"] = double(menu->visibleItems().size());
}
BENCHMARK(BM_CategoryTapItemsDrawn)->Unit(benchmark::kMillisecond);

void BM_PlainItemLabels(benchmark::State& state)
{
    Scene& s = scene();
    // Follows the category the menu is showing. After the tap benchmark in the same run that is
    // the number in its "cards" counter; run alone, it is the number in the category shown at the
    // start.
    const int count = int(s.host->menu->visibleItems().size());
    widgetbench::plainLabelsPainted(
        state, count, 720, 50, [](int round, int i) { return QStringLiteral("Item %1 %2").arg(i).arg(round); },
        QRect(0, 0, 720, 570));
}
BENCHMARK(BM_PlainItemLabels)->Unit(benchmark::kMillisecond);

void BM_OrderAnswer200Lines(benchmark::State& state)
{
    Scene& s = scene();
    auto orders = s.window->container().notifier(takingOrderProvider);
    // Both answers are built beforehand, so the loop times what the screen does with them and not
    // their making.
    const OrderPtr a = std::make_shared<const Order>(bigOrder(0));
    const OrderPtr b = std::make_shared<const Order>(bigOrder(1));
    int round = 0;
    for (auto _ : state) {
        // Takes a, b, a in turn. The state is a different order each time, with other quantities
        // and totals, so the lines have something to update.
        orders->setState(++round % 2 ? a : b);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        s.host->lines->scrollArea()->viewport()->repaint();
        state.PauseTiming();
        Scene::settle();
        state.ResumeTiming();
    }
    state.counters["lines"] = 200;
}
BENCHMARK(BM_OrderAnswer200Lines)->Unit(benchmark::kMillisecond);

void BM_Plain200Labels(benchmark::State& state)
{
    // The result is not needed: the call makes sure the window exists, so the yardstick runs under
    // the same conditions even when it is selected alone.
    scene();
    widgetbench::plainLabelsPainted(
        state, 200, 720, 44, [](int round, int i) { return QStringLiteral("%1 Line %2 $9.50").arg(round).arg(i); },
        QRect(0, 0, 720, 700));
}
BENCHMARK(BM_Plain200Labels)->Unit(benchmark::kMillisecond);

void BM_OptionsSheet6x20(benchmark::State& state)
{
    Scene& s = scene();
    auto& container = s.window->container();
    // Has to be found, since it is dereferenced for the request below; addWideItem puts it into
    // the store.
    const MenuItemPtr item = currentStoreSnapshot()->menuItemMap().value(kWideItem);
    container.notifier(takingOrderProvider)->setState(std::make_shared<const Order>(bigOrder(0)));
    // The order and the request are in place before a sheet is made over them. The 1 is the menu
    // id that addWideItem links the item under.
    container.notifier(orderDetailRequestProvider)->setReqBodyWithoutOrderDetail(1, *item, std::nullopt);
    for (auto _ : state) {
        auto* sheet = new PortraitPosTakingOrderOptionsModal(s.host->context(), item, 1, false);
        // The modifier panel's start pause is a wait, not work: it is started at once here.
        sheet->startModifierPanel();
        sheet->resize(720, 832);
        // grab() lays out and paints a widget that was never shown, so no window has to open.
        QPixmap drawn = sheet->grab();
        benchmark::DoNotOptimize(drawn);
        // Deleting the sheet and clearing up after it are not timed.
        state.PauseTiming();
        delete sheet;
        Scene::settle();
        state.ResumeTiming();
    }
    state.counters["options"] = 120;
}
BENCHMARK(BM_OptionsSheet6x20)->Unit(benchmark::kMillisecond);

void BM_Plain120Labels(benchmark::State& state)
{
    scene();
    widgetbench::plainLabelsPainted(
        state, 120, 720, 50, [](int round, int i) { return QStringLiteral("Option %1 %2").arg(i).arg(round); },
        QRect(0, 0, 720, 832));
}
BENCHMARK(BM_Plain120Labels)->Unit(benchmark::kMillisecond);

void BM_LineSheetOn200Lines(benchmark::State& state)
{
    Scene& s = scene();
    auto& container = s.window->container();
    const OrderPtr order = std::make_shared<const Order>(bigOrder(0));
    container.notifier(takingOrderProvider)->setState(order);
    const OrderDetail& line = order->seatList[3].detailsList[48];
    auto selection = container.notifier(selectedOrderItemsProvider);
    selection->replaceSelectionWithOne(SelectedOrderItem::fromOrderDetail(3, line));
    // Shares ownership of the whole order while pointing at one line, so the line stays valid for
    // as long as the selection holds the pointer, without a copy.
    selection->upsertReference(line.id.value_or(QString()), std::shared_ptr<const OrderDetail>(order, &line));
    for (auto _ : state) {
        // The 3 is the seat's number as well as its index, because bigOrder numbers seats from 0
        // in list order.
        auto* sheet = new PortraitPosTakingOrderDetailModal(s.host->context(), line.id.value_or(QString()), 3);
        sheet->resize(720, 832);
        QPixmap drawn = sheet->grab();
        benchmark::DoNotOptimize(drawn);
        state.PauseTiming();
        delete sheet;
        Scene::settle();
        state.ResumeTiming();
    }
    state.counters["lines"] = 200;
}
BENCHMARK(BM_LineSheetOn200Lines)->Unit(benchmark::kMillisecond);

void BM_Plain20Buttons(benchmark::State& state)
{
    scene();
    widgetbench::plainLabelsPainted(
        state, 20, 720, 56, [](int round, int i) { return QStringLiteral("Action %1 %2").arg(i).arg(round); },
        QRect(0, 0, 720, 832));
}
BENCHMARK(BM_Plain20Buttons)->Unit(benchmark::kMillisecond);

void BM_SpecialRequestPage(benchmark::State& state)
{
    Scene& s = scene();
    auto& container = s.window->container();
    const OrderPtr order = std::make_shared<const Order>(bigOrder(0));
    container.notifier(takingOrderProvider)->setState(order);
    const OrderDetail& line = order->seatList[3].detailsList[48];
    // The selected line is set before the page is built. Replacing the selection also clears what
    // the line-sheet benchmark left there.
    container.notifier(selectedOrderItemsProvider)
        ->replaceSelectionWithOne(SelectedOrderItem::fromOrderDetail(3, line));
    int tiles = 0;
    for (auto _ : state) {
        auto* page = new PortraitPosSpecialRequestPage(s.host->context(), {});
        page->resize(720, 1280);
        QPixmap drawn = page->grab();
        benchmark::DoNotOptimize(drawn);
        state.PauseTiming();
        // Counted while the page still exists and the clock is stopped, so the search does not add
        // to the time.
        tiles = int(page->findChildren<SpecialRequestTile*>().size());
        delete page;
        Scene::settle();
        state.ResumeTiming();
    }
    state.counters["tiles"] = tiles;
}
BENCHMARK(BM_SpecialRequestPage)->Unit(benchmark::kMillisecond);

void BM_Plain470Buttons(benchmark::State& state)
{
    scene();
    // 470 is 40 prefixes, 30 groups and the 400 requests of the first group.
    widgetbench::plainLabelsPainted(
        state, 470, 720, 80, [](int round, int i) { return QStringLiteral("Request %1 %2").arg(i).arg(round); },
        QRect(0, 0, 720, 1280));
}
BENCHMARK(BM_Plain470Buttons)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    return widgetbench::runOffscreen(argc, argv);
}
