// The payment page, offscreen at 2048 x 1536, on a fake order server and a fake network receipt
// printer (both on 127.0.0.1):
//   BM_PaidAnswerToReceiptLastByte: the order server's "paid" answer to the completion's reload
//       -> the last byte of the sales receipt at the printer (after the drawer jobs), with the
//       print queue's own tick at its everyday second
//   BM_PaymentPageFirstFrame: "/payment" pushed with a 200-line order held -> the page's first
//       paint
//   BM_Plain120LabelsCounter: about as many plain QLabels as that frame shows texts, given new
//       texts and painted over the whole window
// Wall-clock times (`UseManualTime`): the work is spread over the event loop and the print
// queue's worker thread.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QTemporaryDir>
#include <QTimer>

#include "bench_support.h"
#include "local_storage/local_storage.h"
#include "models/general/branch/branch.h"
#include "models/orvo/data/data.h"
#include "models/orvo/store_snapshot.h"
#include "providers/pos_terminal_settings.h"
#include "providers/taking_order.h"
#include "receipt_generator/printer_pool.h"
#include "route_config/overlay_ui_feedback.h"
#include "services/http/order_server.h"
#include "services/orvo/store_snapshot_provider.h"
#include "support/fake_order_server.h"
#include "support/fake_printer.h"
#include "support/json_text.h"
#include "ui/counter_pos_device.h"
#include "ui/general/landscape_pos/pages/payment_page/payment_page.h"
#include "ui/general/landscape_pos/pages/payment_page/widgets/payment_page_state.h"
#include "ui/general/landscape_pos/widgets/payment_complete_dialog.h"
#include "ui/kit/overlay.h"
#include "ui/shell/overlay_host.h"
#include "ui/shell/role_window.h"
#include "ui/shell/router.h"
#include "ui_payment/payment_page_store.h"
#include "utils/log_service.h"
#include "utils/screen_scaling.h"
#include "utils/test_hosts.h"
#include "widget_bench.h"

namespace {

constexpr int kLines = 200;

using benchsupport::toggleCount;
using testutil::compact;

// A paid "to go" order in cash with change, of `lines` lines in 8 seats.
QJsonObject paidOrder(int lines)
{
    QJsonArray seats;
    for (int s = 0; s < 8; ++s) {
        QJsonArray details;
        for (int i = s; i < lines; i += 8)
            details.append(QJsonObject{{"id", QStringLiteral("d-%1").arg(i)},
                                       {"menuItemID", 1 + i % 40},
                                       {"menuItemName", QStringLiteral("Item %1").arg(i)},
                                       {"quantity", 1 + i % 3},
                                       {"price", 4.25 + i % 7},
                                       {"sendStatus", "sent"}});
        seats.append(QJsonObject{{"seat", s}, {"detailsList", details}});
    }
    return QJsonObject{{"id", "o-1"},
                       {"orderNumber", "57"},
                       {"orderType", "to go"},
                       {"orderStatus", "paid"},
                       {"subtotalAmount", 23.5},
                       {"totalAmount", 23.5},
                       {"paidAmount", 25.0},
                       {"changeAmount", 1.5},
                       {"balanceAmount", 0.0},
                       {"created", "2026-12-15T10:00:00.000"},
                       {"paymentList", QJsonArray{QJsonObject{{"paymentType", "cash"}, {"amount", 25.0}}}},
                       {"seatList", seats}};
}

using benchsupport::PaintWatch;

struct World {
    QTemporaryDir prefs;
    FakeOrderServer server;
    testutil::FakeEscPosPrinter printer{QHostAddress(QStringLiteral("127.0.0.1"))};
    std::unique_ptr<RoleWindow> window;
    QJsonObject held;
    std::function<void()> onPaidAnswer;

    World()
    {
        benchsupport::openPreferences(prefs.path() + QStringLiteral("/preferences.json"));
        ScreenScaling::setScreenSize(ScreenScaling::kCounterPosDesignSize);
        LocalStorage::setIsDemoMode(false);
        counterpostest::useBranchOn(server);

        // The settings name the printer by an address the fake stands behind; the drawer is kicked
        // on a connection of its own, the receipt goes through the print queue.
        LogService::setSink([](const QString&, const QString& line) {
            static QElapsedTimer t;
            if (!t.isValid()) t.start();
            if (qEnvironmentVariableIsSet("PP_TRACE")) qWarning("%lld %s", t.elapsed(), qPrintable(line.left(80)));
        });
        testhosts::mapForTests(QStringLiteral("10.0.0.9"), printer.port());
        PrinterPool::Options pool;  // the everyday tick
        const quint16 port = printer.port();
        pool.portFor = [port](const QString&) { return port; };
        PrinterPool::initPrinterPool(pool);
        applyStore();
        PosTerminalSetting setting;
        setting.localPrinterSetting.printByServer = false;
        setting.localPrinterSetting.isBOPrinterFormat = false;
        PosTerminalLocalPrinterSettingOption sales;
        sales.id = QStringLiteral("p1");
        sales.ip = QStringLiteral("10.0.0.9");
        setting.localPrinterSetting.salesPrinters = {sales};
        setting.localPrinterSetting.runnerPrinters = {};
        setting.localPrinterSetting.packerPrinters = {};
        setting.generalSetting.other.destinationAfterOrder = QStringLiteral("Stay");  // the page stays
        LocalStorage::setPosTerminalSetting(setting);

        server.setHandler([this](const FakeOrderServer::Request& r) -> std::optional<FakeOrderServer::Answer> {
            if (qEnvironmentVariableIsSet("PP_TRACE")) LogService::info(QString::fromUtf8("request " + r.rawPath));
            if (r.method == "GET" && r.rawPath == "/api/order") {
                if (onPaidAnswer) onPaidAnswer();
                return FakeOrderServer::Answer::json(200, compact(held));
            }
            if (r.rawPath.startsWith("/v2/order/split/")) return FakeOrderServer::Answer::json(200, "[]");
            if (r.rawPath == "/api/order/schedule") return FakeOrderServer::Answer::empty(404);
            if (r.rawPath == "/v2/details/send/unsent") return FakeOrderServer::Answer::json(200, compact(held));
            return std::nullopt;
        });

        std::vector<RouteEntry> routes{
            {QStringLiteral("/"),
             QStringLiteral("MainRoute"),
             [](const RouteInfo&, const PageContext& c) -> ::Page* { return new ::Page(c); },
             {},
             true},
            {QStringLiteral("/payment"),
             QStringLiteral("PaymentRoute"),
             [](const RouteInfo&, const PageContext& c) -> ::Page* { return new PaymentPage(c); },
             {},
             false,
             true}};
        QObject::connect(&printer, &testutil::FakeEscPosPrinter::connectionFinished, [](int i) {
            if (qEnvironmentVariableIsSet("PP_TRACE")) LogService::info(QStringLiteral("printer got job %1").arg(i));
        });
        window = std::make_unique<RoleWindow>(Role::Pos, QSizeF(2048, 1536), routes, overlayUiFeedback);
        window->resize(2048, 1536);
        window->show();
        window->start();
        window->container().notifier(posTerminalSettingsProvider)->setPosTerminalSetting(setting);
        QCoreApplication::processEvents();
    }

    static void applyStore()
    {
        PrinterSetting printing;
        printing.autoSalesReceipt = true;
        ProviderContainer container;
        container.notifier(storeSnapshotProvider)->swap(paypage::printingStore(printing));
    }

    void hold(const QJsonObject& order)
    {
        held = order;
        benchsupport::runToEnd([](RoleWindow* w, Order o) -> QCoro::Task<> {
            auto setting = w->container().notifier(takingOrderProvider)->setOrder(std::move(o));
            co_await setting;
        }(window.get(), Order::fromJson(Json::parse(compact(order).toStdString()))));
    }
    PaymentPage* paymentPage() const { return qobject_cast<PaymentPage*>(window->router().currentPage()); }
};

// Never destroyed: the application object, and with it every widget of the window, is gone by the
// time statics are destroyed, and the window's own destruction then crashed the program.
World& world()
{
    static World* w = new World;
    return *w;
}

void BM_PaidAnswerToReceiptLastByte(benchmark::State& state)
{
    World& w = world();
    w.hold(paidOrder(20));
    if (w.window->router().current()->path != QLatin1String("/payment"))
        w.window->router().push(QStringLiteral("/payment"));
    QCoreApplication::processEvents();
    for (auto _ : state) {
        PaymentPage* page = w.paymentPage();
        if (!page) {
            state.SkipWithError("no payment page");
            break;
        }
        QElapsedTimer clock;
        bool timing = false;
        w.onPaidAnswer = [&] {
            if (timing) return;
            timing = true;
            clock.start();
        };
        // The receipt is the connection that carries more than a drawer kick.
        double receiptMs = -1;
        const auto arrived = QObject::connect(&w.printer, &testutil::FakeEscPosPrinter::connectionFinished, [&](int i) {
            if (receiptMs < 0 && timing && w.printer.received().value(i).size() > 64)
                receiptMs = clock.nsecsElapsed() / 1e6;
        });
        bool done = false;
        auto completion = [](PaymentPageState* s, bool* flag) -> QCoro::Task<> {
            auto completing = s->onOrderCompleted();
            co_await completing;
            *flag = true;
        }(page->state(), &done);
        const bool printed = benchsupport::waitUntil([&] { return receiptMs >= 0; });
        QObject::disconnect(arrived);
        if (!printed) {
            state.SkipWithError("the receipt did not arrive");
            break;
        }
        state.SetIterationTime(receiptMs / 1000);
        w.onPaidAnswer = nullptr;
        // The dialog answered outside the measurement.
        if (!benchsupport::waitUntil(
                [&] { return qobject_cast<PaymentCompleteDialog*>(w.window->overlays().top()) != nullptr; })) {
            state.SkipWithError("no completion dialog");
            break;
        }
        qobject_cast<PaymentCompleteDialog*>(w.window->overlays().top())->answer(PaymentCompleteDialogSelection::DONE);
        benchsupport::waitUntil([&] { return done; });
        // The queue rests between receipts (its pause after each job), as at a counter.
        benchsupport::waitUntil([] { return !PrinterPool::instance()->hasRunningPasses(); });
    }
}
BENCHMARK(BM_PaidAnswerToReceiptLastByte)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_PaymentPageFirstFrame(benchmark::State& state)
{
    World& w = world();
    while (w.window->router().depth() > 1) w.window->router().pop();
    QJsonObject order = paidOrder(kLines);
    order["orderStatus"] = "open";
    w.hold(order);
    QCoreApplication::processEvents();
    for (auto _ : state) {
        QElapsedTimer clock;
        bool drawn = false;
        double ms = 0;
        // The frame paints over the whole page, so its paint is the page's first frame.
        PaintWatch watch(QStringLiteral("PosMainContent"), [&] {
            ms = clock.nsecsElapsed() / 1e6;
            if (!drawn) toggleCount();
            drawn = true;
        });
        toggleCount();
        clock.start();
        w.window->router().push(QStringLiteral("/payment"));
        if (!benchsupport::waitUntil([&] { return drawn; })) {
            state.SkipWithError("the page was not drawn");
            break;
        }
        state.SetIterationTime(ms / 1000);
        QPointer<PaymentPage> left = w.paymentPage();
        w.window->router().pop();
        // The popped page is deleted before the next push, as the event loop would.
        benchsupport::waitUntil([&] {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            return !left;
        });
        QCoreApplication::processEvents();
    }
}
BENCHMARK(BM_PaymentPageFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

// The yardstick of the first frame: about as many texts as it shows (the order column's first
// screen of lines, the header, the action captions, the totals and the cash view), as plain
// labels given new texts and painted over the whole window.
void BM_Plain120LabelsCounter(benchmark::State& state)
{
    widgetbench::plainLabelsPainted(
        state, 120, 2048, 12,
        [](int round, int i) {
            return QStringLiteral("Item %1 $%2.%3").arg(i).arg(4 + i % 7).arg(round % 100, 2, 10, QLatin1Char('0'));
        },
        QRect(0, 0, 2048, 1536));
}
BENCHMARK(BM_Plain120LabelsCounter)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    return widgetbench::runOffscreen(argc, argv);
}
