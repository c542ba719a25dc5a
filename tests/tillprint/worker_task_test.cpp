/*
 * Runs jobs through tillprint::runOnWorker and checks what reaches the coroutine that awaits them.
 * The await helper copies the value or the exception text into an Outcome owned by the test, and
 * the test polls its ended flag while the main thread keeps serving events. The second test blocks
 * the whole work pool with waiting jobs and has a plain thread convert and scale a large image
 * meanwhile.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>

#include <QImage>
#include <QSemaphore>
#include <QThread>
#include <QThreadPool>

#include "support/test_util.h"
#include "tillprint/builder/worker_task.h"
#include "utils/work_pool.h"

namespace {

struct Outcome {
    std::optional<int> value;
    QString error;
    bool resumedOnMainThread = false;
    bool ended = false;
};

// Sets ended last, so a test that sees it true can read the other fields. The coroutine writes
// through out after it resumes, so the Outcome must outlive it.
QCoro::Task<> await(std::function<int()> work, Outcome* out)
{
    try {
        auto running = tillprint::runOnWorker<int>(std::move(work));
        out->value = co_await running;
    } catch (const std::exception& e) {
        out->error = QString::fromUtf8(e.what());
    }
    out->resumedOnMainThread = QThread::currentThread() == QCoreApplication::instance()->thread();
    out->ended = true;
}

TEST(RunOnWorker, AWorkersValueOrExceptionReachesTheAwaitingCoroutine)
{
    const QThread* mainThread = QThread::currentThread();
    // The first job gives 7 only off the main thread and -1 on it, so expecting 7 also proves
    // where it ran.
    const struct {
        const char* name;
        std::function<int()> work;
        std::optional<int> value;
        QString error;
    } cases[] = {
        {"value", [mainThread] { return QThread::currentThread() != mainThread ? 7 : -1; }, 7, {}},
        {"exception", []() -> int { throw std::runtime_error("raster too wide"); }, std::nullopt, "raster too wide"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Outcome out;
        auto task = await(c.work, &out);
        ASSERT_TRUE(testutil::waitUntil([&] { return out.ended; }));
        EXPECT_EQ(out.value, c.value);
        EXPECT_EQ(out.error, c.error);
        EXPECT_TRUE(out.resumedOnMainThread);
    }
}

// Qt splits a large image conversion or smooth scale over its own pool and waits for every piece on
// the calling thread: our long work held there would hold back the UI thread's large fills.
TEST(RunOnWorker, LongWorkLeavesQtsPoolToItsPainter)
{
    const int threads = workPool()->maxThreadCount();
    QSemaphore go;
    std::atomic<int> running{0};
    // Sized once up front: the coroutines keep pointers to these elements, and growing the vector
    // would move them.
    std::vector<Outcome> outs(static_cast<std::size_t>(threads));
    std::vector<QCoro::Task<>> tasks;
    for (Outcome& out : outs)
        tasks.push_back(await(
            [&] {
                ++running;
                go.acquire();
                return 1;
            },
            &out));
    ASSERT_TRUE(testutil::waitUntil([&] { return running == threads; }));

    std::atomic<bool> drawn{false};
    std::thread painter([&] {
        QImage ground(2048, 1536, QImage::Format_ARGB32);
        ground.fill(Qt::darkGreen);
        const QImage shown = ground.convertToFormat(QImage::Format_RGB888);
        const QImage scaled = ground.scaled(1024, 768, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        drawn = !shown.isNull() && !scaled.isNull();
    });
    // The result is kept and checked later, because the jobs must be released and the painter
    // joined first; destroying a joinable std::thread ends the program.
    const bool drawnWhileBusy = testutil::waitUntil([&] { return drawn.load(); }, 10'000);
    go.release(threads);
    painter.join();
    EXPECT_TRUE(drawnWhileBusy);
    EXPECT_TRUE(testutil::waitUntil([&] {
        for (const Outcome& out : outs)
            if (!out.ended) return false;
        return true;
    }));
}

}  // namespace
