#include <gtest/gtest.h>

#include <stdexcept>

#include <QThread>

#include "support/test_util.h"
#include "tillprint/builder/worker_task.h"

namespace {

struct Outcome {
    std::optional<int> value;
    QString error;
    bool resumedOnMainThread = false;
    bool ended = false;
};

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

}  // namespace
