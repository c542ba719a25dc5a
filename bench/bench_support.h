#pragma once
// What the benchmark programs share: a task run to its end on this thread, and the preference
// store opened in a folder of the benchmark's own.

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <exception>
#include <functional>
#include <utility>
#include <vector>

#include <sys/resource.h>

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#endif

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QEventLoop>
#include <QFile>
#include <QObject>
#include <QPaintEvent>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <qcorotask.h>

#include "local_storage/local_storage.h"
#include "local_storage/sp_util.h"
#include "models/general/branch/branch.h"
#include "utils/log_service.h"

namespace benchsupport {

// CPU milliseconds this thread has run: on a shared machine the wall clock also counts the time
// other programs hold the core.
inline double threadCpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

// CPU milliseconds every thread of the process has run: a read on several threads takes more of
// it than of its own thread's.
inline double processCpuMs()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    const auto ms = [](const timeval& t) { return double(t.tv_sec) * 1e3 + double(t.tv_usec) / 1e3; };
    return ms(u.ru_utime) + ms(u.ru_stime);
}

inline std::vector<std::function<void()>>& keptEnds()
{
    static std::vector<std::function<void()>> ends;
    return ends;
}

// Made on first use and kept for the rest of the run, like a function's static, but ended by
// endKept(): widgets and providers need the application, so they must go before it does.
template <class T, class... Args>
T& keptUntilEnd(Args&&... args)
{
    auto* made = new T(std::forward<Args>(args)...);
    keptEnds().emplace_back([made] { delete made; });
    return *made;
}

// Ends what keptUntilEnd made, the last made first; main() calls it while the application lives.
inline void endKept()
{
    auto& ends = keptEnds();
    while (!ends.empty()) {
        auto end = std::move(ends.back());
        ends.pop_back();
        end();
    }
}

// A task that fails ends the run with its error: a benchmark must not wait on it for ever.
inline void runToEnd(QCoro::Task<> task)
{
    bool done = false;
    std::exception_ptr failure;
    auto wrap = [&]() -> QCoro::Task<> {
        try {
            co_await std::move(task);
        } catch (...) {
            failure = std::current_exception();
        }
        done = true;
    };
    auto t = wrap();
    while (!done) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    if (failure) std::rethrow_exception(failure);
}

// The whole of a file the benchmark cannot run without; when it cannot be opened the program says
// which file and why, and ends with status 2 (an assets folder not found, a path mistyped).
inline QByteArray readNeededFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot open %s: %s\n", qPrintable(path), qPrintable(file.errorString()));
        std::exit(2);
    }
    return file.readAll();
}

// Writes `text` to the file at `path`, or says which file it could not write and ends as above.
inline void writeNeededFile(const QString& path, const QByteArray& text)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size()) {
        std::fprintf(stderr, "cannot write %s: %s\n", qPrintable(path), qPrintable(file.errorString()));
        std::exit(2);
    }
}

// Opens the preference store at `path` (a file in a temporary folder) and waits until it is read.
inline void openPreferences(const QString& path)
{
    SpUtil::setStorePath(path);
    runToEnd([]() -> QCoro::Task<> { co_await SpUtil::getInstance(); }());
}

// A quiet log and a preference store at `path` signed in to branch "br" of company "co", the
// branch the generated configurations are made for.
inline void openBranchStore(const QString& path)
{
    LogService::setSink([](const QString&, const QString&) {});
    openPreferences(path);
    Branch branch;
    branch.id = QStringLiteral("br");
    branch.companyID = QStringLiteral("co");
    LocalStorage::setBranch(branch);
    LocalStorage::setBranchId(QStringLiteral("br"));
}

// Runs the event loop until `done` holds, at most `ms` milliseconds; whether it holds. The thread
// sleeps on the loop between looks, so another process waited for (the customer display's) has
// the core to itself and its time is not counted against the waiter's.
inline bool waitUntil(const std::function<bool()>& done, int ms = 20000)
{
    if (done()) return true;
    QEventLoop loop;
    QTimer look;
    look.setTimerType(Qt::PreciseTimer);
    look.setInterval(1);
    QObject::connect(&look, &QTimer::timeout, &loop, [&] {
        if (done()) loop.quit();
    });
    QTimer bound;
    bound.setSingleShot(true);
    QObject::connect(&bound, &QTimer::timeout, &loop, &QEventLoop::quit);
    look.start();
    bound.start(ms);
    loop.exec();
    return done();
}

// Under `valgrind --tool=callgrind --collect-atstart=no`, called at the start and at the end of a
// timed span, only that span is counted: what an iteration does after its figure (the page's later
// work, the pop, the deletion) moves with the order the event loop happens to run it in. Outside
// valgrind it does nothing.
inline void toggleCount()
{
#ifdef CALLGRIND_TOGGLE_COLLECT
    CALLGRIND_TOGGLE_COLLECT;
#endif
}

// Calls `then` once, when a widget with this object name has been painted (and, given `counts`,
// by a paint that it accepts).
class PaintWatch : public QObject {
public:
    using Counts = std::function<bool(QWidget*, const QPaintEvent&)>;
    PaintWatch(QString name, std::function<void()> then, Counts counts = {})
        : m_name(std::move(name)), m_then(std::move(then)), m_counts(std::move(counts))
    {
        qApp->installEventFilter(this);
    }
    ~PaintWatch() override
    {
        if (qApp) qApp->removeEventFilter(this);
    }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (m_then && event->type() == QEvent::Paint && watched->objectName() == m_name) {
            if (m_counts && !m_counts(static_cast<QWidget*>(watched), *static_cast<QPaintEvent*>(event))) return false;
            auto then = std::move(m_then);
            m_then = nullptr;
            // After the paint has reached the backing store.
            QTimer::singleShot(0, qApp, then);
        }
        return false;
    }

private:
    QString m_name;
    std::function<void()> m_then;
    Counts m_counts;
};

}  // namespace benchsupport
