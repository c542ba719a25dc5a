// The order preview dialog, offscreen at 2048 x 1536, on a fake order server (127.0.0.1):
//   BM_OrderPreviewAnswerToFirstFrame: the order server answers a 200-line order (8 seats of
//       25, every second line with two modifiers, a special request and a discount, every fifth
//       a combo item with a modifier) -> the preview's line list first painted
//   BM_PlainLabelRows: the same rows' texts set on as many QLabels in a scroll area of the
//       preview's size -> painted
// Wall-clock times (`UseManualTime`) for the first: the work is spread over the event loop.
// Target: the answer drawn within one 60 Hz frame (16.7 ms).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QPaintEvent>
#include <QPointer>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include "bench_support.h"
#include "local_storage/local_storage.h"
#include "models/orvo/data/data.h"
#include "models/orvo/store_snapshot.h"
#include "route_config/overlay_ui_feedback.h"
#include "services/orvo/store_snapshot_provider.h"
#include "support/fake_order_server.h"
#include "support/json_text.h"
#include "ui/counter_pos_device.h"
#include "ui/general/landscape_pos/widgets/order_preview/order_detail_preview.h"
#include "ui/general/landscape_pos/widgets/order_preview/order_preview.h"
#include "ui/shell/overlay_host.h"
#include "ui/shell/role_window.h"
#include "utils/screen_scaling.h"

namespace {

// The code times an order on its way from the server's answer to the painted line list of the
// preview, as a whole and in parts. One World, built on first use, holds the fake server, the
// window and the encoded answer. The whole run starts its clock in the server's handler and stops
// it in a paint callback; the part runs decode the same bytes or hand a decoded order straight to
// the preview. A preview must be deleted before the next one opens, as the paint watch finds the
// canvas by name. The label baseline takes its texts from the preview's own row builder.
constexpr int kSeats = 8;
constexpr int kLinesPerSeat = 25;

QJsonObject bigOrder()
{
    QJsonArray seats;
    for (int s = 0; s < kSeats; ++s) {
        QJsonArray lines;
        for (int i = 0; i < kLinesPerSeat; ++i) {
            const int n = s * kLinesPerSeat + i;
            // The price follows the quantity: n = 2 gives quantity 3 and 13.5. The item ids stay
            // within 1 to 40, the range namesStore() names.
            QJsonObject line{{"id", QStringLiteral("d-%1").arg(n)},
                             {"menuItemID", 1 + n % 40},
                             {"quantity", 1 + n % 3},
                             {"subtotalAmount", 4.5 * (1 + n % 3)},
                             {"sendStatus", n % 4 == 0 ? "sent" : "new"},
                             {"orderType", "stay"}};
            // Half the lines, 100. As n is even here, the first modifier id is one of 100, 102,
            // 104, 106 and 108, and the second is always 101.
            if (n % 2 == 0) {
                line["modifierList"] =
                    QJsonArray{QJsonObject{{"modifierItemID", 100 + n % 10}, {"quantity", 1}},
                               QJsonObject{{"modifierItemID", 101}, {"quantity", 2}, {"subtotalAmount", 1.0}}};
                line["specialRequestList"] = QJsonArray{QJsonObject{{"prefix", "1"}, {"requestID", 100}}};
                line["discountList"] = QJsonArray{QJsonObject{{"name", "Happy hour"}, {"amount", 0.45}}};
            }
            // Applies to 40 lines. Those with n divisible by 10, 20 of them, also have the extras
            // above, so they are the longest entries.
            if (n % 5 == 0)
                line["comboDetailsList"] = QJsonArray{
                    QJsonObject{{"menuItemID", 2},
                                {"quantity", 1},
                                {"subtotalAmount", 2.0},
                                {"modifierList", QJsonArray{QJsonObject{{"modifierItemID", 102}, {"quantity", 1}}}}}};
            lines.append(line);
        }
        seats.append(QJsonObject{{"seat", s + 1}, {"detailsList", lines}});
    }
    return QJsonObject{{"id", "o-1"},
                       {"orderNumber", "57"},
                       {"orderType", "stay"},
                       {"orderStatus", "open"},
                       {"tableName", "12"},
                       {"numOfGuest", 4},
                       {"serverName", "Ann"},
                       {"subtotalAmount", 900.0},
                       {"totalAmount", 972.0},
                       {"balanceAmount", 972.0},
                       {"created", "2026-12-15T10:00:00.000"},
                       {"seatList", seats}};
}

// Names must cover the ids used in bigOrder(): items 1 to 40 and modifiers 100 to 108. Widen the
// ranges here when the order gets new ids, or its rows will have no name to look up.
StoreSnapshotPtr namesStore()
{
    StoreSnapshot::Parts parts;
    parts.data = std::make_shared<Data>();
    for (int id = 1; id <= 40; ++id) parts.menuItemNames.add(id, 1, QStringLiteral("Menu item number %1").arg(id));
    for (int id = 100; id <= 110; ++id) parts.modifierItemNames.add(id, 1, QStringLiteral("Modifier %1").arg(id));
    return std::make_shared<const StoreSnapshot>(std::move(parts));
}

// The first paint of the line list that covers its view: a paint of a strip that another widget
// left is not yet the list's frame.
bool coversView(QWidget* canvas, const QPaintEvent& event)
{
    // The parent is the visible part of the scrolling list. With a parent 520 high, a repaint of a
    // 30-pixel strip is refused and one of 520 or more counts. A canvas without a parent never
    // counts.
    return canvas->parentWidget() && event.rect().height() >= canvas->parentWidget()->height();
}

// Must equal the object name of the preview's canvas. If the two differ, no paint is noticed and
// the benchmarks end with the error that nothing was drawn.
const QString kCanvas = QStringLiteral("OrderDetailPreviewCanvas");

struct World {
    QTemporaryDir prefs;
    // Declared before window, so the window is destroyed first, while the server it talks to still
    // exists.
    FakeOrderServer server;
    std::unique_ptr<RoleWindow> window;
    // Encoded once in the constructor, so that building the JSON text is not part of a measured
    // time.
    QByteArray answer;
    // Restarted by the handler at each answer to the order request, and read by the paint callback
    // of BM_OrderPreviewAnswerToFirstFrame.
    QElapsedTimer answeredAt;

    World()
    {
        LogService::setSink([](const QString&, const QString&) {});  // the requests go unlogged
        benchsupport::openPreferences(prefs.path() + QStringLiteral("/preferences.json"));
        ScreenScaling::setScreenSize(ScreenScaling::kCounterPosDesignSize);
        LocalStorage::setIsDemoMode(false);
        counterpostest::useBranchOn(server);
        answer = testutil::compact(bigOrder());
        // The handler refers to this World for the answer and the clock, so the World must stay in
        // place while the server can still call it.
        server.setHandler([this](const FakeOrderServer::Request& r) -> std::optional<FakeOrderServer::Answer> {
            // A query ending in held, the order id that BM_PresentAndPaint uses, gets no answer,
            // which keeps that preview loading. Other schedule queries get an empty 404, so the
            // preview of o-1 is not held up by them.
            if (r.rawPath == "/api/order/schedule")
                return r.rawQuery.endsWith("held") ? FakeOrderServer::Answer::hang()
                                                   : FakeOrderServer::Answer::empty(404);
            if (r.rawPath == "/api/order/o-1") {
                // Started just before the answer is handed over, so the time covers its transfer,
                // decoding, layout and painting, but not the opening of the preview or the
                // request. A second request for the order would restart it.
                answeredAt.start();
                return FakeOrderServer::Answer::json(200, answer);
            }
            return std::nullopt;
        });
        std::vector<RouteEntry> routes{{QStringLiteral("/"),
                                        QStringLiteral("MainRoute"),
                                        [](const RouteInfo&, const PageContext& c) -> ::Page* { return new ::Page(c); },
                                        {},
                                        true}};
        window = std::make_unique<RoleWindow>(Role::Pos, QSizeF(2048, 1536), routes, overlayUiFeedback);
        window->resize(2048, 1536);
        window->show();
        window->start();
        // The names must be in place before a preview opens. BM_PlainLabelRows reads the same
        // store through currentStoreSnapshot().
        window->container().notifier(storeSnapshotProvider)->swap(namesStore());
        QCoreApplication::processEvents();
    }
};

World& world()
{
    // Built on first use and shared by the benchmarks. It lives until main() calls endKept(),
    // which comes before the application object is destroyed.
    static World& w = benchsupport::keptUntilEnd<World>();
    return w;
}

void BM_OrderPreviewAnswerToFirstFrame(benchmark::State& state)
{
    World& w = world();
    qsizetype rows = 0;
    for (auto _ : state) {
        bool drawn = false;
        double ms = 0;
        // Created before the preview, so that its first paint cannot be missed. The callback
        // writes to drawn and ms, which are declared earlier and so outlive the watch.
        benchsupport::PaintWatch watch(
            kCanvas,
            [&] {
                // Nanoseconds to milliseconds: 12,500,000 becomes 12.5, which is reported below as
                // 0.0125 seconds.
                ms = w.answeredAt.nsecsElapsed() / 1e6;
                drawn = true;
            },
            coversView);
        OrderPreview::Inputs in;
        in.orderId = QStringLiteral("o-1");
        in.source = QStringLiteral("floor_plan");
        in.showActions = true;
        in.orderStatus = QStringLiteral("sent");
        auto* preview = new OrderPreview(w.window->context(), in);
        // Turns null when the preview is deleted, which is how the end of the iteration is
        // noticed.
        QPointer<OrderPreview> alive = preview;
        auto showing = w.window->overlays().show(preview);
        // SkipWithError only marks the run as failed and does not leave the loop, so the break is
        // needed to keep a time of zero from being recorded.
        if (!benchsupport::waitUntil([&] { return drawn; })) {
            state.SkipWithError("the preview was not drawn");
            break;
        }
        state.SetIterationTime(ms / 1000);
        // Read before finish(), while the preview and its list still exist.
        if (auto* list = preview->findChild<OrderDetailPreview*>()) rows = list->rows().size();
        preview->finish();
        // Deferred deletes are sent on each check, because the preview may be handed to
        // deleteLater() only after some turns of the event loop. Going on too early would leave
        // two canvases with the same name.
        benchsupport::waitUntil([&] {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            return !alive;
        });
    }
    state.counters["rows"] = double(rows);
}
// With manual time only the value given to SetIterationTime counts, so opening and removing the
// preview stay out of the result without pausing a timer.
BENCHMARK(BM_OrderPreviewAnswerToFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond);

// The parts of the answer's way: the order decoded, then shown and painted in a preview whose
// loading is still under way (its schedule request is held at the fake).
void BM_DecodeAnswer(benchmark::State& state)
{
    World& w = world();
    for (auto _ : state) {
        // Both steps are timed: the bytes parsed to JSON, and the Order filled from it.
        Order order = Order::fromJson(testutil::parse(w.answer));
        benchmark::DoNotOptimize(order);
    }
}
BENCHMARK(BM_DecodeAnswer)->Unit(benchmark::kMillisecond);

void BM_PresentAndPaint(benchmark::State& state)
{
    World& w = world();
    // Decoded once outside the loop, so that the iterations measure only showing and painting.
    const Order order = Order::fromJson(testutil::parse(w.answer));
    OrderPreview::Inputs in;
    in.orderId = QStringLiteral("held");
    in.source = QStringLiteral("floor_plan");
    in.showActions = true;
    in.orderStatus = QStringLiteral("sent");
    for (auto _ : state) {
        auto* preview = new OrderPreview(w.window->context(), in);
        QPointer<OrderPreview> alive = preview;
        auto showing = w.window->overlays().show(preview);
        // The condition is never true, so this always waits out its limit. The paints of the still
        // empty preview happen here, before the watch exists, and cannot be taken for the order's
        // frame.
        benchsupport::waitUntil([] { return false; }, 50);  // shown, its loading held at the fake
        QElapsedTimer t;
        bool drawn = false;
        double ms = 0;
        benchsupport::PaintWatch watch(
            kCanvas,
            [&] {
                ms = t.nsecsElapsed() / 1e6;
                drawn = true;
            },
            coversView);
        // Started after the watch is set up, so its cost is not counted, and directly before
        // present(), which brings the order in without the server.
        t.start();
        preview->present({order, std::nullopt});
        if (!benchsupport::waitUntil([&] { return drawn; })) {
            state.SkipWithError("the preview was not drawn");
            break;
        }
        state.SetIterationTime(ms / 1000);
        preview->finish();
        benchsupport::waitUntil([&] {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            return !alive;
        });
    }
}
BENCHMARK(BM_PresentAndPaint)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_PlainLabelRows(benchmark::State& state)
{
    World& w = world();
    // The rows the preview lays out, as texts.
    const Order order = Order::fromJson(testutil::parse(w.answer));
    OrderDetailPreview::Inputs in;
    in.shadeSent = true;
    StoreLookups lookups;
    lookups.store = currentStoreSnapshot();
    // The preview's own row builder gives the texts without a widget, so the baseline has as many
    // labels as the preview has rows for the same order.
    const QList<OrderDetailPreview::Row> rows =
        OrderDetailPreview::rowsOf(order, in, lookups, QStringLiteral("Note: "));
    QScrollArea area;
    area.setWidgetResizable(true);
    // The scroll area takes ownership at setWidget(), and the labels are children of this widget,
    // so all of them go with area at the end.
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    QList<QLabel*> labels;
    for (qsizetype i = 0; i < rows.size(); ++i) {
        auto* label = new QLabel(content);
        // Plain text spares the check for rich text that a QLabel makes by default, which keeps
        // the baseline as cheap as it can be.
        label->setTextFormat(Qt::PlainText);
        column->addWidget(label);
        labels << label;
    }
    // Set only once the layout is in place, as QScrollArea requires; a layout added later would
    // leave the content invisible.
    area.setWidget(content);
    area.resize(375, 520);
    area.show();
    QCoreApplication::processEvents();
    int generation = 0;
    for (auto _ : state) {
        ++generation;
        // The last digit alternates between 1 and 0. Each label thus gets a text that differs from
        // its current one but has the same length, so the work is neither skipped nor uneven.
        for (qsizetype i = 0; i < labels.size(); ++i)
            labels[i]->setText(rows[i].quantity + QLatin1Char(' ') + rows[i].text + QLatin1Char(' ') + rows[i].right +
                               QString::number(generation % 2));
        QPixmap drawn = area.grab();
        benchmark::DoNotOptimize(drawn);
    }
    state.counters["rows"] = double(rows.size());
}
BENCHMARK(BM_PlainLabelRows)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    // Must come before QApplication is constructed, because the platform plugin is chosen there.
    // With offscreen no display is needed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Runs after QApplication has taken its own options out of argv, so the benchmark library sees
    // what is left.
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The kept World owns widgets, and these must be destroyed while the QApplication still
    // exists, so this may not be left to the end of the program.
    benchsupport::endKept();
    return 0;
}
