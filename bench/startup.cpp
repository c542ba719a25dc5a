// How long a user waits at start and at sign-in, each against showing a bare QMainWindow in the
// same run:
//   BM_BareWindowProcess:       process start -> a bare QMainWindow drawn
//   BM_ProcessStartToSignIn:    process start -> the sign-in page drawn (a new counter POS)
//   BM_DemoSignInToHome:        demo sign-in pressed -> the home page drawn, demo data
//   BM_DemoSignInToHomeLarge:   the same with the large generated configuration (20,000 items) as
//                               the demo data; counters give the program's resident size then
//                               (and the share of its own file and of the libraries) and its
//                               peak so far
// Each measurement runs in a fresh child process (this program started again with --child=...),
// so every run starts cold: its own preference store, no configuration applied yet.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

#include <sys/resource.h>
#include <time.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QMainWindow>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "app/body.h"
#include "app/program_start.h"
#include "bench_support.h"
#include "catalogue_generator.h"
#include "local_storage/local_storage.h"
#include "local_storage/sp_util.h"
#include "services/orvo/data_service.h"
#include "ui/shared_pages/login_page.h"
#include "utils/assets.h"
#include "utils/flavor_utils.h"

namespace {

using benchsupport::PaintWatch;

[[noreturn]] void report(const QString& line)
{
    std::fputs((line + QLatin1Char('\n')).toUtf8().constData(), stdout);
    std::fflush(stdout);
    std::_Exit(0);  // the measurement ends here; teardown is not part of it
}

// A fresh preference store, the counter POS build, an order server that is this machine.
void freshDevice(const QString& prefsDir)
{
    SpUtil::setStorePath(prefsDir + QStringLiteral("/preferences.json"));
    FlavorUtils::setFlavor(QStringLiteral("pos_prod"));
}

using benchsupport::processCpuMs;
using benchsupport::threadCpuMs;

// This process's resident megabytes ("VmRSS:"), or its peak so far ("VmHWM:").
double residentMb(const QByteArray& field = "VmRSS:")
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(field)) return line.mid(field.size()).trimmed().split(' ').value(0).toDouble() / 1e3;
    return -1;
}

// Of the resident size, the pages of this program's own file (code, read-only data) and of the
// shared libraries, from /proc/self/smaps.
struct ResidentParts {
    double programMb = 0;
    double librariesMb = 0;
};

ResidentParts residentParts()
{
    QFile smaps(QStringLiteral("/proc/self/smaps"));
    ResidentParts parts;
    if (!smaps.open(QIODevice::ReadOnly)) return parts;
    const QByteArray self = QFile::symLinkTarget(QStringLiteral("/proc/self/exe")).toUtf8();
    double* into = nullptr;
    for (const QByteArray& line : smaps.readAll().split('\n')) {
        if (line.startsWith("Rss:")) {
            if (into) *into += line.mid(4).trimmed().split(' ').value(0).toDouble() / 1e3;
        } else if (const QByteArray first = line.left(line.indexOf(' ')); first.contains('-') && !first.endsWith(':')) {
            // a mapping's first line: "start-end perms offset dev inode [path]"
            const QByteArray path = line.mid(line.indexOf('/') < 0 ? line.size() : line.indexOf('/'));
            into = path == self                                    ? &parts.programMb
                   : path.endsWith(".so") || path.contains(".so.") ? &parts.librariesMb
                                                                   : nullptr;
        }
    }
    return parts;
}

int childBare()
{
    auto* window = new QMainWindow;
    window->setObjectName(QStringLiteral("BareWindow"));
    PaintWatch watch(QStringLiteral("BareWindow"), [] { report(QStringLiteral("drawn")); });
    window->resize(2048, 1536);
    window->show();
    return QApplication::exec();
}

// Shows a bare QMainWindow in this process and hands back the milliseconds to its first paint.
void timeBareWindow(std::function<void(double)> then)
{
    auto* window = new QMainWindow;
    window->setObjectName(QStringLiteral("BareWindow"));
    auto timer = std::make_shared<QElapsedTimer>();
    new PaintWatch(QStringLiteral("BareWindow"), [window, timer, then] {
        const double ms = timer->nsecsElapsed() / 1e6;
        window->hide();
        window->deleteLater();  // its backing store is not the program's
        then(ms);
    });
    timer->start();
    window->resize(2048, 1536);
    window->show();
}

int childLogin(const QString& prefsDir, bool signIn)
{
    freshDevice(prefsDir);
    static std::unique_ptr<Body> body;
    static std::unique_ptr<PaintWatch> loginDrawn;
    static std::unique_ptr<PaintWatch> homeDrawn;
    static QElapsedTimer signInTimer;
    static double processCpuAtSignIn = 0;
    static double threadCpuAtSignIn = 0;
    loginDrawn = std::make_unique<PaintWatch>(QStringLiteral("LoginPage"), [signIn] {
        if (!signIn) report(QStringLiteral("drawn"));
        timeBareWindow([](double bareMs) {
            auto* root = body->root();
            auto* user = root->findChild<QLineEdit*>(QStringLiteral("LoginUserFieldEdit"));
            auto* password = root->findChild<QLineEdit*>(QStringLiteral("LoginPasswordFieldEdit"));
            auto* button = root->findChild<QWidget*>(QStringLiteral("LoginButton"));
            if (!user || !password || !button) report(QStringLiteral("error no sign-in form"));
            user->setText(DataService::kShippedStoreUser);
            password->setText(DataService::shippedStorePassword());
            homeDrawn = std::make_unique<PaintWatch>(QStringLiteral("MainPageContent"), [bareMs] {
                const double signInMs = signInTimer.nsecsElapsed() / 1e6;
                const double cpuMs = processCpuMs() - processCpuAtSignIn;
                const double uiCpuMs = threadCpuMs() - threadCpuAtSignIn;
                const double rss = residentMb(), peak = residentMb("VmHWM:");
                const ResidentParts parts = residentParts();  // read after: its text takes heap
                report(QStringLiteral("signin_ms=%1 bare_ms=%2 rss_mb=%3 peak_mb=%4 cpu_ms=%5 ui_cpu_ms=%6 "
                                      "program_mb=%7 libraries_mb=%8")
                           .arg(signInMs)
                           .arg(bareMs)
                           .arg(rss)
                           .arg(peak)
                           .arg(cpuMs)
                           .arg(uiCpuMs)
                           .arg(parts.programMb)
                           .arg(parts.librariesMb));
            });
            processCpuAtSignIn = processCpuMs();
            threadCpuAtSignIn = threadCpuMs();
            signInTimer.start();
            QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
        });
    });
    // The program's own start; nothing here may reach a store network: the order server is this
    // machine.
    static std::unique_ptr<QWidget> display;
    auto starting = ProgramStart::run(
        {}, body, display, {.preferencesOpened = [] { LocalStorage::setServerIp(QStringLiteral("127.0.0.1")); }});
    QTimer::singleShot(60000, [] { report(QStringLiteral("error timed out")); });
    return QApplication::exec();
}

int runChild(const QString& mode, const QString& prefsDir)
{
    if (mode == QLatin1String("bare")) return childBare();
    if (mode == QLatin1String("login")) return childLogin(prefsDir, false);
    if (mode == QLatin1String("signin")) return childLogin(prefsDir, true);
    std::fprintf(stderr, "unknown child mode\n");
    return 2;
}

// ---- the parent: starts children and reads their answers ----

struct ChildRun {
    double wallMs = 0;  // process start to the answer
    QString answer;
};

ChildRun runChildProcess(const QString& mode, const QString& assetsDir = {})
{
    QTemporaryDir prefs;
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    if (!env.contains(QStringLiteral("QT_QPA_PLATFORM")))
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    if (!assetsDir.isEmpty()) env.insert(QStringLiteral("KORVESSA_ASSETS_DIR"), assetsDir);
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QElapsedTimer timer;
    timer.start();
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--child=") + mode, prefs.path()});
    child.waitForReadyRead(120000);
    ChildRun run;
    run.wallMs = timer.nsecsElapsed() / 1e6;
    run.answer = QString::fromUtf8(child.readAllStandardOutput()).trimmed();
    child.waitForFinished(10000);
    return run;
}

double field(const QString& answer, const QString& name)
{
    for (const QString& part : answer.split(QLatin1Char(' ')))
        if (part.startsWith(name + QLatin1Char('='))) return part.mid(name.size() + 1).toDouble();
    return -1;
}

void BM_BareWindowProcess(benchmark::State& state)
{
    for (auto _ : state) state.SetIterationTime(runChildProcess(QStringLiteral("bare")).wallMs / 1000);
}

void BM_ProcessStartToSignIn(benchmark::State& state)
{
    double total = 0, bare = 0;
    for (auto _ : state) {
        const ChildRun login = runChildProcess(QStringLiteral("login"));
        if (login.answer != QLatin1String("drawn")) state.SkipWithError(login.answer.toStdString().c_str());
        state.SetIterationTime(login.wallMs / 1000);
        total += login.wallMs;
        state.PauseTiming();
        bare += runChildProcess(QStringLiteral("bare")).wallMs;
        state.ResumeTiming();
    }
    state.counters["x_bare_process"] = bare > 0 ? total / bare : 0;
    state.counters["over_bare_ms"] = (total - bare) / double(state.iterations());
}

void signInToHome(benchmark::State& state, const QString& assetsDir, double textMb = 0)
{
    double total = 0, bare = 0, resident = 0, peak = 0, cpu = 0, uiCpu = 0, program = 0, libraries = 0;
    for (auto _ : state) {
        const ChildRun run = runChildProcess(QStringLiteral("signin"), assetsDir);
        const double ms = field(run.answer, QStringLiteral("signin_ms"));
        if (ms < 0) {
            state.SkipWithError(run.answer.toStdString().c_str());
            break;
        }
        state.SetIterationTime(ms / 1000);
        total += ms;
        bare += field(run.answer, QStringLiteral("bare_ms"));
        resident = std::max(resident, field(run.answer, QStringLiteral("rss_mb")));
        peak = std::max(peak, field(run.answer, QStringLiteral("peak_mb")));
        program = std::max(program, field(run.answer, QStringLiteral("program_mb")));
        libraries = std::max(libraries, field(run.answer, QStringLiteral("libraries_mb")));
        cpu += field(run.answer, QStringLiteral("cpu_ms"));
        uiCpu += field(run.answer, QStringLiteral("ui_cpu_ms"));
    }
    // The sign-in's CPU time, every thread's and the UI thread's, per sign-in.
    state.counters["cpu_ms"] = cpu / double(state.iterations());
    state.counters["ui_cpu_ms"] = uiCpu / double(state.iterations());
    state.counters["x_bare_window"] = bare > 0 ? total / bare : 0;
    state.counters["resident_MB"] = resident;
    state.counters["peak_MB"] = peak;
    // Of the resident size: the program file's own pages (its code laid out by the link) and the
    // shared libraries'.
    state.counters["program_MB"] = program;
    state.counters["libraries_MB"] = libraries;
    if (textMb > 0) {
        state.counters["text_MB"] = textMb;
        state.counters["x_text_resident"] = resident / textMb;
    }
}

void BM_DemoSignInToHome(benchmark::State& state)
{
    signInToHome(state, {});
}

constexpr int kLargeItems = 20000;

double& largeTextMb()
{
    static double mb = 0;
    return mb;
}

// Writes into `dir` the program's assets with the large generated configuration in place of the
// demo data; the text's megabytes, or -1.
double writeLargeAssets(const QString& dir)
{
    const QDir real(assetsDir());
    if (!real.exists()) {
        std::fprintf(stderr, "cannot open the assets folder %s\n", qPrintable(real.path()));
        return -1;
    }
    QDir target(dir);
    for (const QString& entry : real.entryList(QDir::AllEntries | QDir::NoDotAndDotDot))
        if (entry != QLatin1String("demo_data")) QFile::link(real.filePath(entry), target.filePath(entry));
    target.mkpath(QStringLiteral("demo_data"));
    Json wrapped = Json::object();
    wrapped["data"] = benchgen::makeStoreDocument(DataService::kDemoBranchId, DataService::kDemoCompanyId,
                                                  DataService::kDemoBranchName, kLargeItems);
    QFile out(target.filePath(QStringLiteral("demo_data/demo_data.json")));
    const QByteArray text = QByteArray::fromStdString(wrapped.dump());
    if (!out.open(QIODevice::WriteOnly) || out.write(text) <= 0) {
        std::fprintf(stderr, "cannot write %s: %s\n", qPrintable(out.fileName()), qPrintable(out.errorString()));
        return -1;
    }
    return double(text.size()) / 1e6;
}

// The large assets in a folder of this run's own.
const QString& largeAssetsDir()
{
    static QTemporaryDir dir;
    static const bool made = (largeTextMb() = writeLargeAssets(dir.path())) > 0;
    static const QString path = made ? dir.path() : QString();
    return path;
}

void BM_DemoSignInToHomeLarge(benchmark::State& state)
{
    if (largeAssetsDir().isEmpty()) {
        state.SkipWithError("the large configuration could not be written");
        return;
    }
    signInToHome(state, largeAssetsDir(), largeTextMb());
}

BENCHMARK(BM_BareWindowProcess)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_ProcessStartToSignIn)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_DemoSignInToHome)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_DemoSignInToHomeLarge)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv)
{
    const std::string first = argc > 1 ? argv[1] : "";
    if (first.rfind("--child=", 0) == 0) {
        QApplication app(argc, argv);
        return runChild(QString::fromStdString(first.substr(8)),
                        argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString());
    }
    QCoreApplication app(argc, argv);  // the parent only starts processes
    // The large assets alone, for a sign-in run outside the benchmark (scripts/code_order.py).
    if (first.rfind("--write-large-assets=", 0) == 0)
        return writeLargeAssets(QString::fromStdString(first.substr(21))) > 0 ? 0 : 1;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
