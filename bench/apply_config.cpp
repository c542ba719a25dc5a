// Applying a large store configuration, against parsing the same text into a DOM.
//   (a) BM_ParseDom/N:         text -> nlohmann::ordered_json, N menu items
//   (b) BM_ApplyDocument:      a read document -> linked, sorted, every cache filled
//   (c) BM_FetchToApplied:     GET from a local server -> read -> applied
//   (d) BM_ReadText/N:         text -> Data straight from the parser's stream (the read inside (c));
//                              counters x_walk_read(_cpu): the read alone, the records' free left out
//   (e) BM_FetchText:          GET from a local server -> text (the fetch inside (c))
//   (f) BM_ReadTextDom/N:      text -> DOM -> Data, the reader (d) replaced
//   (g) BM_TextToApplied/N:    text -> read -> applied snapshot
//   (h) BM_WalkStream/N:       every value of the text visited through the stream reader (simdjson
//                              On Demand), nothing kept: the parser's own share of (d)
//   (i) BM_WalkSax/N:          the same through nlohmann's SAX parser
//   (k) BM_TextToAppliedAlone/N: (g) with the configuration the last apply replaced freed first,
//                              untimed: one apply as a store makes it, none just before it
//   (j) BM_WalkOnDemand/N:     every value visited by simdjson On Demand itself (keys and texts
//                              unescaped, numbers as reals), one parser for the whole text: the
//                              baseline of (d) and (g) (counters x_walk, by the wall clock, and
//                              x_walk_cpu, by CPU time, of those)
// Counter x_dom_parse: the time per iteration over a DOM parse of the same text, timed in the
// same run (best of three), so a loaded machine moves both alike.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <map>
#include <memory>
#include <string>

#include <QCoreApplication>
#include <QEventLoop>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThreadPool>

#include <qcorotask.h>
#include <simdjson.h>

#include <sys/resource.h>

#include "bench_support.h"
#include "catalogue_generator.h"
#include "local_storage/local_storage.h"
#include "local_storage/sp_util.h"
#include "models/general/branch/branch.h"
#include "models/orvo/data/data.h"
#include "models/record_impl.h"
#include "services/http/client/http_environment.h"
#include "services/http/order_server.h"
#include "services/orvo/data_service.h"
#include "services/orvo/log_service.h"
#include "services/orvo/store_snapshot_provider.h"
#include "utils/work_pool.h"

namespace {

using benchsupport::runToEnd;

// The catalogue of the other benchmarks with the branch, printers and staff of a store.
const std::string& configText(int items = benchgen::kItems)
{
    static std::map<int, std::string> texts;
    auto it = texts.find(items);
    if (it == texts.end())
        it = texts.emplace(items, benchgen::makeStoreDocument("br", "co", "Bench Branch", items).dump()).first;
    return it->second;
}

using benchsupport::processCpuMs;
using benchsupport::threadCpuMs;

// Page faults of the process so far: first touches of fresh memory, dear on a virtual machine.
double pageFaults()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_minflt + u.ru_majflt);
}

// When a timed loop started, by the three clocks.
struct LoopStart {
    std::chrono::steady_clock::time_point wall = std::chrono::steady_clock::now();
    double cpu = threadCpuMs();
    double processCpu = processCpuMs();
    double faults = pageFaults();
};

// Milliseconds of a DOM parse of `text`, the best of three.
// A configuration an apply replaced is freed on a worker: a baseline waits for it to be gone, so
// that it is timed on its own.
void quietWorkers()
{
    workPool()->waitForDone();
}

double domParseMs(const std::string& text)
{
    quietWorkers();
    double best = 1e300;
    for (int i = 0; i < 3; ++i) {
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(Json::parse(text));
        best =
            std::min(best, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    return best;
}

// Sets x_dom_parse from the time the loop took.
void againstDom(benchmark::State& state, const std::string& text, const LoopStart& start)
{
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start.wall).count() /
                      double(state.iterations());
    state.counters["x_dom_parse"] = ms / domParseMs(text);
    state.counters["text_MB"] = double(text.size()) / 1e6;
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}

// Every value of `v` visited, nothing kept.
void walkValue(simdjson::ondemand::value v, double& sink)
{
    namespace od = simdjson::ondemand;
    switch (v.type().value()) {
        case od::json_type::object:
            for (auto field : v.get_object()) {
                sink += double(field.unescaped_key().value().size());
                walkValue(field.value(), sink);
            }
            break;
        case od::json_type::array:
            for (auto element : v.get_array()) walkValue(element.value(), sink);
            break;
        case od::json_type::string:
            sink += double(v.get_string().value().size());
            break;
        case od::json_type::number:
            sink += v.get_double().value();
            break;
        case od::json_type::boolean:
            sink += v.get_bool().value() ? 1 : 0;
            break;
        case od::json_type::null:
            (void)v.is_null();
            break;
    }
}

// One On Demand walk of `text`; throws simdjson_error when it is not JSON.
double walkOnDemand(simdjson::ondemand::parser& parser, const simdjson::padded_string& text)
{
    double sink = 0;
    auto doc = parser.iterate(text);
    walkValue(doc.get_value().value(), sink);
    return sink;
}

// Wall and CPU milliseconds of an On Demand walk of `text`, each the best of three.
struct WalkTimes {
    double wall = 1e300;
    double cpu = 1e300;
};
const WalkTimes& walkMs(const std::string& source)
{
    static std::map<std::size_t, WalkTimes> best;
    auto it = best.find(source.size());
    if (it != best.end()) return it->second;
    quietWorkers();
    const simdjson::padded_string text(source);
    simdjson::ondemand::parser parser;
    WalkTimes times;
    for (int i = 0; i < 3; ++i) {
        const auto start = std::chrono::steady_clock::now();
        const double cpuStart = threadCpuMs();
        benchmark::DoNotOptimize(walkOnDemand(parser, text));
        times.cpu = std::min(times.cpu, threadCpuMs() - cpuStart);
        times.wall = std::min(
            times.wall, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    return best.emplace(source.size(), times).first->second;
}

// Sets x_walk and x_walk_cpu: an iteration's milliseconds over an On Demand walk of the same text
// in the same run, by the wall clock and by this thread's CPU time (what a loaded machine moves
// least); cpu_ms and process_cpu_ms beside them.
void againstWalk(benchmark::State& state, const std::string& text, double wall, double cpu, double processCpu)
{
    const WalkTimes& walk = walkMs(text);
    state.counters["x_walk"] = wall / walk.wall;
    state.counters["x_walk_cpu"] = cpu / walk.cpu;
    state.counters["cpu_ms"] = cpu;
    state.counters["process_cpu_ms"] = processCpu;
}

// The same over the loop since `start`.
void againstWalk(benchmark::State& state, const std::string& text, const LoopStart& start)
{
    const double n = double(state.iterations());
    againstWalk(state, text,
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start.wall).count() / n,
                (threadCpuMs() - start.cpu) / n, (processCpuMs() - start.processCpu) / n);
}

// Answers every request with the configuration.
class ConfigServer : public QTcpServer {
public:
    ConfigServer()
    {
        connect(this, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* s = nextPendingConnection()) {
                connect(s, &QTcpSocket::readyRead, s, [s] {
                    if (!s->readAll().contains("\r\n\r\n")) return;
                    const std::string& body = configText();
                    s->write("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: " +
                             QByteArray::number(qint64(body.size())) + "\r\n\r\n");
                    s->write(body.data(), qint64(body.size()));
                });
                connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
            }
        });
        listen(QHostAddress::LocalHost, 0);
    }
};

struct Store {
    Store()
    {
        benchsupport::openBranchStore(dir.filePath(QStringLiteral("prefs.json")));
        orderserver::setPortOverrideForTests(orderserver::kOrderPort, server.serverPort());
        auto env = std::make_shared<MemoryHttpEnvironment>();
        env->set("serverIp", "127.0.0.1");
        env->set("deviceId", "bench");
        HttpEnvironment::install(env);
    }
    QTemporaryDir dir;
    ConfigServer server;
    ProviderContainer container;
    AsyncNotifierProvider<DataService> provider{QStringLiteral("bench"), ProviderLifetime::KeepAlive, [] {
                                                    return std::make_shared<DataService>(
                                                        DataService::orderServerFetch(),
                                                        []() -> QCoro::Task<bool> { co_return true; });
                                                }};
};

Store& store()
{
    static Store& s = benchsupport::keptUntilEnd<Store>();
    return s;
}

void BM_ParseDom(benchmark::State& state)
{
    const std::string& text = configText(int(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(Json::parse(text));
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
    state.counters["text_MB"] = double(text.size()) / 1e6;
}

void BM_ApplyDocument(benchmark::State& state)
{
    auto& s = store();
    const DataPtr data = DataService::readData(QByteArray::fromStdString(configText()));
    auto service = s.container.notifier(s.provider);
    for (auto _ : state) runToEnd(service->applyFetchedData(data));
}

void BM_FetchToApplied(benchmark::State& state)
{
    auto& s = store();
    auto service = s.container.notifier(s.provider);
    for (auto _ : state) {
        bool ok = false;
        auto run = [&]() -> QCoro::Task<> { ok = co_await service->getDataFromPos(); };
        runToEnd(run());
        if (!ok) state.SkipWithError("the configuration was not applied");
    }
}

void BM_ReadText(benchmark::State& state)
{
    const std::string& source = configText(int(state.range(0)));
    const QByteArray text = QByteArray::fromStdString(source);
    const LoopStart start;
    // The read alone, without freeing the last iteration's records (which the program does on a
    // worker when an apply replaces them): counters read_ms, x_walk_read and x_walk_read_cpu.
    double readWall = 0;
    double readCpu = 0;
    double readProcessCpu = 0;
    for (auto _ : state) {
        const auto wall = std::chrono::steady_clock::now();
        const double cpu = threadCpuMs();
        const double processCpu = processCpuMs();
        DataPtr data = DataService::readData(text);
        readCpu += threadCpuMs() - cpu;
        readProcessCpu += processCpuMs() - processCpu;
        readWall += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - wall).count();
        benchmark::DoNotOptimize(data);
    }
    againstWalk(state, source, start);
    againstDom(state, source, start);
    const double n = double(state.iterations());
    const WalkTimes& walk = walkMs(source);
    state.counters["read_ms"] = readWall / n;
    state.counters["x_walk_read"] = readWall / n / walk.wall;
    state.counters["x_walk_read_cpu"] = readCpu / n / walk.cpu;
    state.counters["read_cpu_ms"] = readCpu / n;
    state.counters["read_process_cpu_ms"] = readProcessCpu / n;
}

void BM_ReadTextDom(benchmark::State& state)
{
    const std::string& source = configText(int(state.range(0)));
    const QByteArray text = QByteArray::fromStdString(source);
    const LoopStart start;
    for (auto _ : state) benchmark::DoNotOptimize(DataService::readDataDom(text));
    againstDom(state, source, start);
}

void BM_TextToApplied(benchmark::State& state)
{
    auto& s = store();
    auto service = s.container.notifier(s.provider);
    const std::string& source = configText(int(state.range(0)));
    const QByteArray text = QByteArray::fromStdString(source);
    const LoopStart start;
    for (auto _ : state) runToEnd(service->applyFetchedText(text));
    state.counters["faults"] = (pageFaults() - start.faults) / double(state.iterations());
    againstWalk(state, source, start);
    againstDom(state, source, start);
    if (!currentStoreData() || currentStoreData()->menuItems.size() != qsizetype(state.range(0)))
        state.SkipWithError("the configuration was not applied");
}

// An apply replaces the last configuration and a worker frees it. Back to back, as (g) runs them,
// each read shares the heap with the last one's free; a store applies a configuration hourly.
void BM_TextToAppliedAlone(benchmark::State& state)
{
    auto& s = store();
    auto service = s.container.notifier(s.provider);
    const std::string& source = configText(int(state.range(0)));
    const QByteArray text = QByteArray::fromStdString(source);
    double wall = 0, cpu = 0, processCpu = 0, faults = 0;
    for (auto _ : state) {
        quietWorkers();
        const LoopStart start;
        runToEnd(service->applyFetchedText(text));
        const double ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start.wall).count();
        wall += ms;
        cpu += threadCpuMs() - start.cpu;
        processCpu += processCpuMs() - start.processCpu;
        faults += pageFaults() - start.faults;
        state.SetIterationTime(ms / 1000);
    }
    const double n = double(state.iterations());
    againstWalk(state, source, wall / n, cpu / n, processCpu / n);
    state.counters["faults"] = faults / n;
    state.counters["text_MB"] = double(source.size()) / 1e6;
    if (!currentStoreData() || currentStoreData()->menuItems.size() != qsizetype(state.range(0)))
        state.SkipWithError("the configuration was not applied");
}

// A SAX handler that keeps nothing.
struct NoSax {
    using string_t = Json::string_t;
    bool null() { return true; }
    bool boolean(bool) { return true; }
    bool number_integer(Json::number_integer_t) { return true; }
    bool number_unsigned(Json::number_unsigned_t) { return true; }
    bool number_float(Json::number_float_t, const string_t&) { return true; }
    bool string(string_t&) { return true; }
    bool binary(Json::binary_t&) { return true; }
    bool start_object(std::size_t) { return true; }
    bool key(string_t&) { return true; }
    bool end_object() { return true; }
    bool start_array(std::size_t) { return true; }
    bool end_array() { return true; }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) { return false; }
};

void BM_WalkStream(benchmark::State& state)
{
    std::string text = configText(int(state.range(0)));
    text.reserve(text.size() + 64);  // read in place, as an applied text is
    const LoopStart start;
    for (auto _ : state) {
        const bool object = kv::readText(
            text.data(), text.size(), text.capacity(), [](kv::StreamValue& root, void*) { root.skip(); },
            [](const Json&, void*) {}, nullptr);
        if (!object || kv::lastTextReadByDom()) state.SkipWithError("not walked by the stream reader");
    }
    againstDom(state, text, start);
}

void BM_WalkOnDemand(benchmark::State& state)
{
    quietWorkers();
    const simdjson::padded_string text(configText(int(state.range(0))));
    simdjson::ondemand::parser parser;
    for (auto _ : state) benchmark::DoNotOptimize(walkOnDemand(parser, text));
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
    state.counters["text_MB"] = double(text.size()) / 1e6;
}

void BM_WalkSax(benchmark::State& state)
{
    const std::string& text = configText(int(state.range(0)));
    const LoopStart start;
    for (auto _ : state) {
        NoSax sax;
        if (!Json::sax_parse(text, &sax)) state.SkipWithError("not JSON");
    }
    againstDom(state, text, start);
}

void BM_FetchText(benchmark::State& state)
{
    auto& s = store();
    auto service = s.container.notifier(s.provider);
    for (auto _ : state) {
        QByteArray text;
        auto run = [&]() -> QCoro::Task<> { text = co_await service->fetchDataText(); };
        runToEnd(run());
        if (text.size() != qsizetype(configText().size())) state.SkipWithError("the text did not arrive whole");
    }
}

}  // namespace

BENCHMARK(BM_ParseDom)->Unit(benchmark::kMillisecond)->Arg(1000)->Arg(5000)->Arg(20000);
BENCHMARK(BM_ApplyDocument)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FetchToApplied)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadText)->Unit(benchmark::kMillisecond)->Arg(1000)->Arg(5000)->Arg(20000);
BENCHMARK(BM_FetchText)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadTextDom)->Unit(benchmark::kMillisecond)->Arg(1000)->Arg(5000)->Arg(20000);
BENCHMARK(BM_TextToApplied)->Unit(benchmark::kMillisecond)->Arg(1000)->Arg(5000)->Arg(20000);
BENCHMARK(BM_TextToAppliedAlone)->Unit(benchmark::kMillisecond)->UseManualTime()->Arg(5000)->Arg(20000);
BENCHMARK(BM_WalkStream)->Unit(benchmark::kMillisecond)->Arg(1000)->Arg(5000)->Arg(20000);
BENCHMARK(BM_WalkOnDemand)->Unit(benchmark::kMillisecond)->Arg(1000)->Arg(5000)->Arg(20000);
BENCHMARK(BM_WalkSax)->Unit(benchmark::kMillisecond)->Arg(5000);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    benchsupport::endKept();
    return 0;
}
