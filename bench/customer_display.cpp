// The customer display window as a second process (the real program, offscreen):
//   BM_OrderToDisplay: window 0 sends a 60-line order ("order") and the display has shown it and
//       answered, then one more round trip ("update_settings") so that the display's event loop
//       has come round with the new view drawn; each order is the last with one line's quantity
//       changed, and its sums with it, as the counter sends them while a line is rung up
//   BM_BareLocalSocketRoundTrip: the same frames' bytes sent to an echo over a local socket in
//       this process and read back whole
// Wall-clock times (`UseManualTime`).
#include <benchmark/benchmark.h>

#include <cmath>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLocalServer>
#include <QLocalSocket>
#include <QTemporaryDir>

#include "bench_support.h"
#include "models/general/order/order.h"
#include "models/general/pos_terminal_setting/pos_terminal_setting.h"
#include "platform/window_manager.h"

namespace {

// Also the modulus that picks the changed line, so the change returns to the same line after this
// many generations.
constexpr int kLines = 60;

QString orderText(int generation)
{
    Json lines = Json::array();
    double subtotal = 0;
    for (int i = 0; i < kLines; ++i) {
        const int quantity = 1 + i % 3 + (i == generation % kLines ? 1 : 0);
        subtotal += 4.5 * quantity;
        lines.push_back(
            {{"id", "d-" + std::to_string(i)},
             {"menuItemID", 7},
             {"displayName", "Dish number " + std::to_string(i)},
             {"quantity", quantity},
             {"price", 4.5},
             {"subtotalAmount", 4.5 * quantity},
             {"sendStatus", "sent"},
             {"modifierList",
              Json::array({{{"id", "m-" + std::to_string(i)}, {"displayName", "Extra"}, {"quantity", 1}}})}});
    }
    // The rate is in percent, so rounding before the division leaves whole cents: 544.5 * 8.875 =
    // 4832.4375, rounded to 4832, gives 48.32.
    const double tax = std::round(subtotal * 8.875) / 100;
    Json order = {{"id", "o-1"},
                  {"orderNumber", std::to_string(generation)},
                  {"orderStatus", "open"},
                  {"subtotalAmount", subtotal},
                  {"totalTaxAmount", tax},
                  {"totalAmount", subtotal + tax},
                  {"taxList", Json::array({{{"name", "Tax"}, {"amount", tax}}})},
                  {"seatList", Json::array({{{"seat", 0}, {"detailsList", lines}}})}};
    // The trip through Order gives the text the fields and form that Order itself writes, not
    // those of the literal above.
    return QString::fromStdString(Order::fromJson(order).toJson().dump());
}

// The terminal settings as window 0 sends them.
QString settingsText()
{
    return QString::fromStdString(PosTerminalSetting{}.toJson().dump());
}

// Turns the asynchronous call into a blocking one. An empty result means either that the wait ran
// out or that the call itself ended without a value; callers can't tell which.
std::optional<QString> invoke(WindowManager& manager, int id, const QString& method, std::optional<QString> argument)
{
    // The outer optional says that the coroutine has finished, the inner one is its answer. With a
    // single level, an empty answer would look like a call still under way.
    std::optional<std::optional<QString>> out;
    // The closure is a named local because the coroutine reaches its captures through it after
    // suspending; a temporary would be gone by then.
    auto task = [&]() -> QCoro::Task<> {
        auto sending = manager.invokeMethod(id, method, std::move(argument));
        out = co_await sending;
    };
    auto running = task();
    benchsupport::waitUntil([&] { return out.has_value(); }, 20000);
    return out ? *out : std::nullopt;
}

void BM_OrderToDisplay(benchmark::State& state)
{
    const QString program = QCoreApplication::applicationDirPath() + QStringLiteral("/../src/korvessa_pos");
    if (!QFileInfo::exists(program)) {
        state.SkipWithError("korvessa_pos is not built");
        return;
    }
    // Declared before the manager, so the directory is removed only after the manager is
    // destroyed.
    QTemporaryDir home;
    // This path has to stay under the XDG_DATA_HOME set below, and the file has to be written
    // before the process starts.
    const QString data = home.path() + QStringLiteral("/data/Korvessa/Korvessa POS");
    QDir().mkpath(data);
    benchsupport::writeNeededFile(data + QStringLiteral("/preferences.json"),
                                  R"({"serverIp":"127.0.0.1","posMode":"pos"})");
    WindowManager manager;
    WindowManager::Options options;
    options.program = program;
    options.environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    options.environment.insert(QStringLiteral("HOME"), home.path());
    options.environment.insert(QStringLiteral("XDG_DATA_HOME"), home.path() + QStringLiteral("/data"));
    options.environment.insert(QStringLiteral("XDG_CACHE_HOME"), home.path() + QStringLiteral("/cache"));
    const auto id = manager.createWindow({QStringLiteral("{}")}, options);
    // The id is tested first because the wait dereferences it.
    if (!id || !benchsupport::waitUntil([&] { return manager.isConnected(*id); }, 30000)) {
        state.SkipWithError("the display did not check in");
        return;
    }
    int generation = 0;
    for (auto _ : state) {
        // Built before the timer starts, so generating the order is not measured.
        const QString text = orderText(++generation);
        QElapsedTimer timer;
        timer.start();
        const auto shown = invoke(manager, *id, QStringLiteral("order"), text);
        const auto settled = invoke(manager, *id, QStringLiteral("update_settings"), settingsText());
        // Google Benchmark takes manual times in seconds.
        state.SetIterationTime(double(timer.nsecsElapsed()) / 1e9);
        if (!shown || !settled) {
            state.SkipWithError("the display did not answer");
            // SkipWithError doesn't leave the loop by itself; breaking out still reaches
            // closeWindow.
            break;
        }
    }
    state.counters["bytes"] = double(orderText(1).toUtf8().size());
    manager.closeWindow(*id);
}
BENCHMARK(BM_OrderToDisplay)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(30);

void BM_BareLocalSocketRoundTrip(benchmark::State& state)
{
    QLocalServer server;
    // The process id keeps runs at the same time from claiming one name.
    server.listen(QStringLiteral("korvessa-bench-%1").arg(QCoreApplication::applicationPid()));
    QLocalSocket client;
    client.connectToServer(server.fullServerName());
    benchsupport::waitUntil([&] { return server.hasPendingConnections(); });
    // The server owns this socket, so it is not deleted here.
    QLocalSocket* echo = server.nextPendingConnection();
    QObject::connect(echo, &QLocalSocket::readyRead, echo, [echo] { echo->write(echo->readAll()); });
    // Both frames are encoded once, outside the loop, which leaves only the transfer in the
    // measured time.
    const QByteArray order = window_frames::encode({{"seq", 1}, {"method", "order"}, {"argument", orderText(1)}});
    const QByteArray settings =
        window_frames::encode({{"seq", 2}, {"method", "update_settings"}, {"argument", settingsText()}});
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        for (const QByteArray& bytes : {order, settings}) {
            client.write(bytes);
            client.flush();
            qint64 got = 0;
            benchsupport::waitUntil([&] {
                // A local socket is a byte stream and may hand the echo back in pieces, so the
                // sizes are added up until the whole frame has returned.
                got += client.readAll().size();
                return got >= bytes.size();
            });
        }
        state.SetIterationTime(double(timer.nsecsElapsed()) / 1e9);
    }
    // Counts the order frame alone, though each iteration sends the settings frame too.
    state.counters["bytes"] = double(order.size());
}
BENCHMARK(BM_BareLocalSocketRoundTrip)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    // Qt picks its platform plugin while the application object is constructed, so this must come
    // first.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
