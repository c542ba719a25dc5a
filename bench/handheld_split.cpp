// The handheld's split by item, offscreen at the handheld's 720 x 1280 design size:
//   BM_DishMove200Units: an order of 200 units; one unit at a time goes into the current check
//                        (selected, then the check tapped) or out of it again, and the screen
//                        is painted
//   BM_Plain200Labels:   200 plain QLabels given new texts and a screenful painted
// A frame at 60 Hz is about 16.7 ms.

#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include <QApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include "bench_support.h"
#include "local_storage/local_storage.h"
#include "models/general/order/order.h"
#include "route_config/overlay_ui_feedback.h"
#include "ui/general/portrait_pos/pages/split_check_page/split_check_signals.h"
#include "ui/general/portrait_pos/pages/split_check_page/split_dish_content.h"
#include "ui/shell/role_window.h"
#include "widget_bench.h"

namespace {

// 100 lines of two pieces each, every other one with two modifiers.
Order twoHundredUnits()
{
    // 100 lines at quantity 2 make the 200 units that are moved, and 100 times 11.5 gives the
    // order's totalAmount of 1150. Change one of these numbers and the others have to follow.
    QJsonArray lines;
    for (int i = 0; i < 100; ++i) {
        QJsonObject line{{"id", QStringLiteral("d%1").arg(i)},
                         {"menuItemID", 1000 + i},
                         {"quantity", 2},
                         {"menuItemName", QStringLiteral("Item %1").arg(i)},
                         {"subtotalAmount", 11.5},
                         {"sendStatus", "sent"}};
        // Odd indexes only, so 50 of the 100 lines carry modifiers and the list mixes short and
        // tall rows.
        if (i % 2)
            line["modifierList"] =
                QJsonArray{QJsonObject{{"modifierItemID", 1}, {"name", "Extra cheese"}, {"quantity", 1}},
                           QJsonObject{{"modifierItemID", 2}, {"name", "No onion"}, {"quantity", 2}}};
        lines.append(line);
    }
    const QJsonObject order{{"id", "o-1"},
                            {"orderStatus", "open"},
                            {"totalAmount", 1150.0},
                            {"seatList", QJsonArray{QJsonObject{{"seat", 0}, {"detailsList", lines}}}}};
    // The order is built from Qt's JSON types but goes through text, because Order::fromJson is
    // given a Json value and not a QJsonObject.
    return Order::fromJson(Json::parse(QJsonDocument(order).toJson().toStdString()));
}

// A bare page around the dish list: the list fills it without margins, and the trigger and outcome
// objects it talks through are created here with the page as parent.
class HostPage : public Page {
public:
    explicit HostPage(const PageContext& c) : Page(c)
    {
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(0, 0, 0, 0);
        dishes = new SplitDishContent(c, twoHundredUnits(), new SplitTrigger(this), new SplitOutcome(this), this);
        column->addWidget(dishes);
    }
    SplitDishContent* dishes;
};

// Holds the window and the page for the whole benchmark. The route's lambda captures this, so a
// Scene must stay at one address. Members are destroyed in reverse order, so the window goes
// before the temporary directory that holds its preferences.
struct Scene {
    Scene()
    {
        benchsupport::openBranchStore(dir.filePath(QStringLiteral("prefs.json")));
        LocalStorage::setPosMode(QStringLiteral("handpos"));
        std::vector<RouteEntry> routes{{QStringLiteral("/"),
                                        QStringLiteral("HomeRoute"),
                                        [this](const RouteInfo&, const PageContext& c) -> Page* {
                                            host = new HostPage(c);
                                            return host;
                                        },
                                        {},
                                        true}};
        window = std::make_unique<RoleWindow>(Role::HandPos, QSizeF(720, 1280), routes, overlayUiFeedback);
        window->resize(720, 1280);
        window->show();
        // The route's lambda sets host, which may happen only after start() has returned, so
        // events are turned until the page exists.
        window->start();
        while (!host) QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }
    QTemporaryDir dir;
    std::unique_ptr<RoleWindow> window;
    HostPage* host = nullptr;
};

void BM_DishMove200Units(benchmark::State& state)
{
    // The library may call this function several times while it looks for an iteration count. The
    // static reference lets all those calls share one window, and so one board.
    static Scene& s = benchsupport::keptUntilEnd<Scene>();
    SplitDishContent* dishes = s.host->dishes;
    const int units = int(dishes->board().originalUnits().size());
    // These restart at 0 on each call while the board keeps its state.
    int unit = 0;
    int moves = 0;
    for (auto _ : state) {
        const SplitUnit& u = dishes->board().originalUnits()[unit];
        // The direction is read from the board and not from a counter. If an earlier call stopped
        // after 50 moves, units 0 to 49 are still in the check, and the next call starts by taking
        // them out.
        if (dishes->board().currentCheck()->items.contains(u)) {
            dishes->removeOrderDetail(unit);
        } else {
            dishes->onOriginalOrderDetailTap(unit);
            dishes->addSelectedOrderDetail();
        }
        // Through the whole order into the check, then out again.
        if (++moves % units == 0)
            unit = 0;
        else
            unit = (unit + 1) % units;
        // grab() paints the whole window into a pixmap at once, without waiting for the event
        // loop, so the paint falls inside the measured pass.
        QPixmap drawn = s.window->grab();
        benchmark::DoNotOptimize(drawn);
        // The loop never returns to an event loop, so objects released with deleteLater() would
        // pile up from pass to pass. Their deletion is part of the measured time.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Taken from the board, so the report shows how many units were really in play.
    state.counters["units"] = units;
}
BENCHMARK(BM_DishMove200Units)->Unit(benchmark::kMillisecond);

void BM_Plain200Labels(benchmark::State& state)
{
    // The price part stays below 100, which keeps the texts about equally wide: round 123 and
    // label 5 give "Item 5  $23".
    widgetbench::plainLabelsPainted(
        state, 200, 720, 64, [](int round, int i) { return QStringLiteral("Item %1  $%2").arg(i).arg(round % 100); },
        QRect(0, 0, 720, 1280));
}
BENCHMARK(BM_Plain200Labels)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    return widgetbench::runOffscreen(argc, argv);
}
