// The kiosk cart ("/view-order") of an order with 60 lines (a variant, two modifiers, a combo
// line, a note and a promotion each; every row has its picture box), offscreen at the kiosk's
// 1080x1920 design size:
//   BM_KioskViewOrderFirstFrame: the page made, laid out and painted once;
//   BM_PlainLabelsDrawn:         as many plain QLabels given new texts and painted (the baseline).
// A 60 Hz frame is 16.7 ms. Pictures arrive later from the picture cache and are not part of it.
// Rows painted by themselves (one widget each): 11 ms CPU (17 ms wall on a loaded machine);
// as about twenty styled child widgets each, built twice: 67 ms.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "bench_support.h"
#include "catalogue_generator.h"
#include "route_config/overlay_ui_feedback.h"
#include "services/http/api_service/promotion_api/promotion_code_available.h"
#include "services/orvo/data_service.h"
#include "services/orvo/order_service.h"
#include "ui/general/portrait_kiosk/pages/view_order_page/kiosk_view_order_page.h"
#include "ui/shell/role_window.h"
#include "widget_bench.h"

namespace {

using benchsupport::runToEnd;

constexpr int kLines = 60;

Order cartOrder()
{
    Order order;
    order.id = QStringLiteral("o-1");
    order.orderType = QStringLiteral("to go");
    order.seatList << OrderSeat{};
    for (int i = 0; i < kLines; ++i) {
        OrderDetail line;
        line.id = QStringLiteral("d%1").arg(i);
        line.menuID = 1;
        line.menuItemID = i + 1;
        line.quantity = 1 + i % 3;
        line.subtotalAmount = 9.5 + i;
        line.note = QStringLiteral("no onions, extra sauce");
        OrderModifierDetail a;
        a.modifierItemID = 1;
        a.quantity = 1;
        OrderModifierDetail b = a;
        b.modifierItemID = 2;
        b.quantity = 2;
        line.modifierList = {a, b};
        OrderComboDetail combo;
        combo.menuItemID = i + 2;
        combo.quantity = 1;
        line.comboDetailsList = {combo};
        OrderPromotionDetail promotion;
        promotion.name = QStringLiteral("Lunch");
        promotion.amount = 1;
        line.promotionList = {promotion};
        order.seatList[0].detailsList << line;
    }
    order.subtotalAmount = 2000;
    order.totalAmount = 2150;
    return order;
}

struct Scene {
    Scene()
    {
        benchsupport::openBranchStore(dir.filePath(QStringLiteral("prefs.json")));
        // The promotion check must not leave the machine.
        PromotionCodeAvailable::setHost(QStringLiteral("http://127.0.0.1:9"));
        ProviderContainer loader;
        runToEnd(loader.notifier(dataServiceProvider)
                     ->applyFetchedData(DataService::readData(QByteArray::fromStdString(
                         benchgen::makeStoreDocument("br", "co", "Bench Branch", 200).dump()))));
        std::vector<RouteEntry> routes{{QStringLiteral("/"),
                                        QStringLiteral("KioskMainRoute"),
                                        [](const RouteInfo&, const PageContext&) -> Page* { return nullptr; },
                                        {},
                                        true}};
        window = std::make_unique<RoleWindow>(Role::Kiosk, QSizeF(1080, 1920), routes, overlayUiFeedback);
        window->resize(1080, 1920);
        window->show();
        window->container().notifier(orderServiceProvider)->setState(cartOrder());
        QCoreApplication::processEvents();
    }
    QTemporaryDir dir;
    std::unique_ptr<RoleWindow> window;
};

Scene& scene()
{
    static Scene& s = benchsupport::keptUntilEnd<Scene>();
    return s;
}

void BM_KioskViewOrderFirstFrame(benchmark::State& state)
{
    Scene& s = scene();
    int rows = 0;
    for (auto _ : state) {
        auto* page = new KioskViewOrderPage(s.window->context());
        page->resize(1080, 1920);
        QPixmap drawn = page->grab();
        benchmark::DoNotOptimize(drawn);
        state.PauseTiming();
        rows = int(page->details().size());
        delete page;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["lines"] = kLines;
    state.counters["rows"] = rows;  // the rows the frame drew
}

void BM_PlainLabelsDrawn(benchmark::State& state)
{
    widgetbench::plainLabelsPainted(
        state, kLines * 4, 1080, 30, [](int round, int i) { return QStringLiteral("Line %1 %2").arg(i).arg(round); },
        QRect(0, 0, 1080, 1920));
}

BENCHMARK(BM_KioskViewOrderFirstFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainLabelsDrawn)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    QStandardPaths::setTestModeEnabled(true);
    return widgetbench::runOffscreen(argc, argv, 1.0);
}
