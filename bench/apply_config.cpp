// Applying a large store configuration, against parsing the same text into a DOM.
//   (a) BM_ParseDom:        text -> nlohmann::ordered_json
//   (b) BM_ApplyDocument:   a read document -> linked, sorted, every cache filled
//   (c) BM_FetchToApplied:  GET from a local server -> read -> applied
//   (d) BM_ReadText:        text -> DOM -> Data (the read inside (c))
//   (e) BM_FetchText:       GET from a local server -> text (the fetch inside (c))
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include <QCoreApplication>
#include <QEventLoop>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>

#include <qcorotask.h>

#include "bench_support.h"
#include "catalogue_generator.h"
#include "local_storage/local_storage.h"
#include "local_storage/sp_util.h"
#include "models/general/branch/branch.h"
#include "models/orvo/data/data.h"
#include "services/http/http_environment.h"
#include "services/http/order_server.h"
#include "services/orvo/data_service.h"
#include "services/orvo/log_service.h"

namespace {

using benchsupport::runToEnd;

// The catalogue of the other benchmarks with the branch, printers and staff of a store.
const std::string& configText()
{
    static const std::string text = benchgen::makeStoreDocument("br", "co", "Bench Branch").dump();
    return text;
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
        LogService::setSink([](const QString&, const QString&) {});
        benchsupport::openPreferences(dir.filePath(QStringLiteral("prefs.json")));
        Branch branch;
        branch.id = QStringLiteral("br");
        branch.companyID = QStringLiteral("co");
        LocalStorage::setBranch(branch);
        LocalStorage::setBranchId(QStringLiteral("br"));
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
    static Store s;
    return s;
}

void BM_ParseDom(benchmark::State& state)
{
    const std::string& text = configText();
    for (auto _ : state) benchmark::DoNotOptimize(Json::parse(text));
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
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
    const QByteArray text = QByteArray::fromStdString(configText());
    for (auto _ : state) benchmark::DoNotOptimize(DataService::readData(text));
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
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

BENCHMARK(BM_ParseDom)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ApplyDocument)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FetchToApplied)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadText)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FetchText)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
