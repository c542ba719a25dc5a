// The handheld payment page, offscreen at the handheld's 720 x 1280 design size, on a fake order
// server on 127.0.0.1:
//   BM_HandheldPaymentFirstFrame: "/payment" pushed for an order split into 10 checks of 40 lines
//       -> the first paint of the invoice carousel with all 10 checks loaded (the split list and
//       the 10 orders read from the fake, the tabs, the totals, the action row and the tenders);
//       `ms_after_last_answer`: the part after the fake was asked for the last check's order (the
//       reads go out together, so this also holds answering and decoding the others)
//   BM_Plain200LabelsHandheld: the 200 plain QLabels that many texts would be, given new texts
//       and painted
// Wall-clock times (`UseManualTime` for the page): its work is spread over the event loop. Under
// `valgrind --tool=callgrind --collect-atstart=no` only the push up to that paint is counted.
// A frame at 60 Hz is about 16.7 ms.
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include <functional>

#include <QApplication>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonObject>
#include <QPointer>
#include <QTemporaryDir>

#include "bench_support.h"
#include "local_storage/local_storage.h"
#include "models/general/order/order.h"
#include "providers/taking_order.h"
#include "route_config/overlay_ui_feedback.h"
#include "support/fake_order_server.h"
#include "support/json_text.h"
#include "ui/counter_pos_device.h"
#include "ui/general/portrait_pos/pages/payment_page/portrait_pos_payment_page.h"
#include "ui/shell/role_window.h"
#include "ui/shell/router.h"
#include "utils/log_service.h"
#include "utils/screen_scaling.h"
#include "widget_bench.h"

namespace {

constexpr int kChecks = 10;
constexpr int kLines = 40;
const QSize kHandheld(720, 1280);

using testutil::compact;

QJsonObject checkOf(int n)
{
    QJsonArray details;
    for (int i = 0; i < kLines; ++i)
        details.append(QJsonObject{{"id", QStringLiteral("d-%1-%2").arg(n).arg(i)},
                                   {"menuItemID", 1 + i % 40},
                                   {"menuItemName", QStringLiteral("Item %1").arg(i)},
                                   {"quantity", 1 + i % 3},
                                   {"price", 4.25 + i % 7},
                                   {"subtotalAmount", 4.25 + i % 7},
                                   {"sendStatus", "sent"}});
    const double total = 180.0 + n;
    return QJsonObject{{"id", QStringLiteral("s-%1").arg(n)},
                       {"orderNumber", "57"},
                       {"orderType", "dinein"},
                       {"orderStatus", "open"},
                       {"orderGroupID", "g-1"},
                       {"orderGroupParent", "57"},
                       {"orderGroupSequenceNumber", n},
                       {"subtotalAmount", total - 14},
                       {"totalTaxAmount", 14.0},
                       {"totalDiscountAmount", 2.0},
                       {"tipsAmount", 3.0},
                       {"totalAmount", total},
                       {"balanceAmount", total},
                       {"created", "2026-12-15T10:00:00.000"},
                       {"seatList", QJsonArray{QJsonObject{{"seat", 0}, {"detailsList", details}}}}};
}

struct World {
    QTemporaryDir prefs;
    FakeOrderServer server;
    std::unique_ptr<RoleWindow> window;
    QByteArray checks[kChecks + 1];
    QByteArray splitList;
    // Called as the last check's order is answered.
    std::function<void()> onLastCheck;

    World()
    {
        benchsupport::openPreferences(prefs.path() + QStringLiteral("/preferences.json"));
        ScreenScaling::setDesignSize(kHandheld);
        ScreenScaling::setScreenSize(kHandheld);
        LocalStorage::setIsDemoMode(false);
        counterpostest::useBranchOn(server);
        LocalStorage::setPosMode(QStringLiteral("handpos"));
        LogService::setSink([](const QString&, const QString&) {});
        QJsonArray simple;
        for (int n = 1; n <= kChecks; ++n) {
            checks[n] = compact(checkOf(n));
            simple.append(QJsonObject{{"id", QStringLiteral("s-%1").arg(n)},
                                      {"orderStatus", "open"},
                                      {"orderNumber", "57"},
                                      {"orderType", "dinein"},
                                      {"created", "2026-12-15T10:00:00.000"},
                                      {"createdTimeForDisplay", "2026-12-15T10:00:00.000"}});
        }
        splitList = compact(simple);
        server.setHandler([this](const FakeOrderServer::Request& r) -> std::optional<FakeOrderServer::Answer> {
            if (r.rawPath.startsWith("/v2/order/split/")) return FakeOrderServer::Answer::json(200, splitList);
            for (int n = 1; n <= kChecks; ++n) {
                const QByteArray id = "s-" + QByteArray::number(n);
                if (r.rawPath == "/api/order/" + id && n == kChecks && onLastCheck) onLastCheck();
                if (r.rawPath == "/api/order/" + id || r.rawPath == "/api/order/lock/" + id)
                    return FakeOrderServer::Answer::json(200, checks[n]);
            }
            return std::nullopt;
        });
        std::vector<RouteEntry> routes{
            {QStringLiteral("/"),
             QStringLiteral("PortraitPosMainRoute"),
             [](const RouteInfo&, const PageContext& c) -> ::Page* { return new ::Page(c); },
             {},
             true},
            {QStringLiteral("/payment"),
             QStringLiteral("PortraitPosPaymentRoute"),
             [](const RouteInfo&, const PageContext& c) -> ::Page* { return new PortraitPosPaymentPage(c); },
             {},
             false,
             true}};
        window = std::make_unique<RoleWindow>(Role::HandPos, QSizeF(kHandheld), routes, overlayUiFeedback);
        window->resize(kHandheld);
        window->show();
        window->start();
        benchsupport::runToEnd([](RoleWindow* w, Order o) -> QCoro::Task<> {
            auto setting = w->container().notifier(takingOrderProvider)->setOrder(std::move(o));
            co_await setting;
        }(window.get(), Order::fromJson(Json::parse(checks[1].toStdString()))));
        QCoreApplication::processEvents();
    }
    PortraitPosPaymentPage* page() const
    {
        return qobject_cast<PortraitPosPaymentPage*>(window->router().currentPage());
    }
};

// Never destroyed: the application object, and with it every widget of the window, is gone by the
// time statics are destroyed, and the window's own destruction then crashed the program at exit.
World& world()
{
    static World* w = new World;
    return *w;
}

void BM_HandheldPaymentFirstFrame(benchmark::State& state)
{
    World& w = world();
    double afterLast = 0;
    for (auto _ : state) {
        QElapsedTimer clock;
        double ms = -1;
        double lastAnswerMs = 0;
        w.onLastCheck = [&] {
            if (ms < 0) lastAnswerMs = clock.nsecsElapsed() / 1e6;
        };
        // The carousel's first paint once it holds every check.
        benchsupport::PaintWatch watch(
            QStringLiteral("PaymentInvoiceCarousel"),
            [&] {
                ms = clock.nsecsElapsed() / 1e6;
                benchsupport::toggleCount();
            },
            [&](QWidget*, const QPaintEvent&) {
                const auto* p = w.page();
                return p && p->info()->carouselOrders().size() == kChecks;
            });
        benchsupport::toggleCount();
        clock.start();
        w.window->router().push(QStringLiteral("/payment"));
        if (!benchsupport::waitUntil([&] { return ms >= 0; })) {
            state.SkipWithError("the checks were not drawn");
            break;
        }
        state.SetIterationTime(ms / 1000);
        afterLast += ms - lastAnswerMs;
        w.onLastCheck = nullptr;
        QPointer<PortraitPosPaymentPage> left = w.page();
        w.window->router().pop();
        benchsupport::waitUntil([&] {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            return !left;
        });
        QCoreApplication::processEvents();
    }
    state.counters["checks"] = kChecks;
    // What the page itself takes once the last check's order was answered.
    state.counters["ms_after_last_answer"] = benchmark::Counter(afterLast, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_HandheldPaymentFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

// The texts the page shows: 10 tabs of two lines, 10 invoices of 8 rows of two, the header, the
// six actions, the amount and the tenders; about 200.
void BM_Plain200LabelsHandheld(benchmark::State& state)
{
    widgetbench::plainLabelsPainted(
        state, 200, kHandheld.width(), 6,
        [](int round, int i) {
            return QStringLiteral("$%1.%2").arg(100 + i).arg(round % 100, 2, 10, QLatin1Char('0'));
        },
        QRect(QPoint(0, 0), kHandheld));
}
BENCHMARK(BM_Plain200LabelsHandheld)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    return widgetbench::runOffscreen(argc, argv);
}
