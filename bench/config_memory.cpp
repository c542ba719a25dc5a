// Peak memory of applying a store configuration, one process per measure (run it under
// /usr/bin/time -v; it prints its own peak resident size as well):
//   bench_config_memory write N FILE   writes the generated configuration with N menu items
//   bench_config_memory text FILE      reads the text only: the baseline
//   bench_config_memory stream FILE    text -> applied snapshot, read from the parser's stream
//   bench_config_memory dom FILE       text -> applied snapshot, read through a DOM
//   bench_config_memory phases FILE N  N applies one after another, each after the last one's
//                                      replaced configuration is freed: the read and the apply
//                                      after it timed apart (wall, this thread's CPU, faults),
//                                      then the same through the text's apply
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

#include <chrono>

#include <sys/resource.h>

#include <QCoreApplication>
#include <QTemporaryDir>
#include <QThreadPool>

#include "bench_support.h"
#include "catalogue_generator.h"
#include "local_storage/local_storage.h"
#include "models/general/branch/branch.h"
#include "models/orvo/data/data.h"
#include "services/orvo/data_service.h"
#include "services/orvo/log_service.h"
#include "services/orvo/store_snapshot_provider.h"
#include "utils/work_pool.h"

namespace {

// Peak and current resident kilobytes of this process.
long statusKb(const char* field)
{
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind(field, 0) == 0) return std::stol(line.substr(std::strlen(field)));
    return -1;
}

long minorFaults()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_minflt;
}

// A data service over a branch store of its own.
struct Service {
    Service() { benchsupport::openBranchStore(dir.filePath(QStringLiteral("prefs.json"))); }
    NotifierHandle<DataService> service() { return container.notifier(provider); }

    QTemporaryDir dir;
    ProviderContainer container;
    AsyncNotifierProvider<DataService> provider{QStringLiteral("memory"), ProviderLifetime::KeepAlive, [] {
                                                    return std::make_shared<DataService>(
                                                        DataService::orderServerFetch(),
                                                        []() -> QCoro::Task<bool> { co_return true; });
                                                }};
};

struct Mark {
    std::chrono::steady_clock::time_point wall = std::chrono::steady_clock::now();
    double cpu = benchsupport::threadCpuMs();
    long faults = minorFaults();
};

void printSince(const char* what, const Mark& from, const Mark& to)
{
    std::printf(" %s=%.1f/%.1fms/%ldflt", what, std::chrono::duration<double, std::milli>(to.wall - from.wall).count(),
                to.cpu - from.cpu, to.faults - from.faults);
}

int phases(const QString& path, int rounds)
{
    const QByteArray text = benchsupport::readNeededFile(path);
    Service s;
    auto service = s.service();
    for (int i = 0; i < rounds; ++i) {
        workPool()->waitForDone();  // the last replaced configuration gone
        const Mark start;
        DataPtr data = DataService::readData(text);
        const Mark read;
        benchsupport::runToEnd(service->applyFetchedData(std::move(data)));
        const Mark applied;
        std::printf("round=%d", i);
        printSince("read", start, read);
        printSince("apply", read, applied);
        printSince("total", start, applied);
        workPool()->waitForDone();
        const Mark again;
        benchsupport::runToEnd(service->applyFetchedText(text));  // as the hourly sync does
        printSince("text_to_applied", again, Mark());
        std::printf(" resident_MB=%.1f\n", statusKb("VmRSS:") / 1e3);
        std::fflush(stdout);
    }
    std::_Exit(0);
}

int apply(const QString& mode, const QString& path)
{
    QByteArray text = benchsupport::readNeededFile(path);
    const double textMb = double(text.size()) / 1e6;
    bool applied = true;
    if (mode != QLatin1String("text")) {
        Service s;
        auto service = s.service();
        if (mode == QLatin1String("dom")) {
            DataPtr data = DataService::readDataDom(text);
            benchsupport::runToEnd(service->applyFetchedData(std::move(data)));
        } else {
            benchsupport::runToEnd(service->applyFetchedText(std::move(text)));
        }
        applied = currentStoreData() && !currentStoreData()->menuItems.isEmpty();
        std::printf("mode=%s text_MB=%.2f peak_MB=%.1f resident_MB=%.1f peak_per_text=%.2f applied=%d\n",
                    qPrintable(mode), textMb, statusKb("VmHWM:") / 1e3, statusKb("VmRSS:") / 1e3,
                    statusKb("VmHWM:") / 1e3 / textMb, applied);
        std::fflush(stdout);
        std::_Exit(applied ? 0 : 1);  // teardown is not part of the measure
    }
    std::printf("mode=text text_MB=%.2f peak_MB=%.1f resident_MB=%.1f\n", textMb, statusKb("VmHWM:") / 1e3,
                statusKb("VmRSS:") / 1e3);
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() == 4 && args[1] == QLatin1String("write")) {
        std::ofstream(args[3].toStdString())
            << benchgen::makeStoreDocument("br", "co", "Bench Branch", args[2].toInt()).dump();
        return 0;
    }
    if (args.size() == 4 && args[1] == QLatin1String("phases")) return phases(args[2], args[3].toInt());
    if (args.size() == 3) return apply(args[1], args[2]);
    std::fprintf(stderr, "usage: %s write N FILE | text|stream|dom FILE | phases FILE N\n", argv[0]);
    return 2;
}
