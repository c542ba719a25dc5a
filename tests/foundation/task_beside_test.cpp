#include <gtest/gtest.h>

#include <atomic>
#include <optional>
#include <stdexcept>
#include <thread>

#include <QSemaphore>
#include <QThread>
#include <QThreadPool>

#include "support/busy_pool.h"
#include "utils/task_beside.h"

namespace {

// On one core nothing is handed to the pool (the work runs at join): the pool's cases need two.
bool handsToThePool()
{
    return QThread::idealThreadCount() >= 2;
}

// The pool takes the work: it runs on one of its threads while this one goes on, and join waits
// for it to end.
TEST(TaskBeside, WorkAPoolThreadStartedIsWaitedFor)
{
    if (!handsToThePool()) GTEST_SKIP() << "one core: the work runs at join";
    QSemaphore started, go;
    std::optional<std::thread::id> ranOn;
    std::atomic<bool> ended{false};
    TaskBeside task([&] {
        ranOn = std::this_thread::get_id();
        started.release();
        go.acquire();
        ended = true;
    });
    ASSERT_TRUE(started.tryAcquire(1, 10'000)) << "a free pool starts the work";
    EXPECT_FALSE(ended);
    go.release();
    task.join();
    EXPECT_TRUE(ended);
    ASSERT_TRUE(ranOn);
    EXPECT_NE(*ranOn, std::this_thread::get_id());
}

// Every pool thread held: the work runs here at join, with no wait for a thread to come free.
TEST(TaskBeside, WorkNoPoolThreadStartedRunsOnTheJoiningThread)
{
    const testutil::BusyPool busy;
    ASSERT_TRUE(busy.allStarted());
    std::optional<std::thread::id> ranOn;
    TaskBeside task([&] { ranOn = std::this_thread::get_id(); });
    EXPECT_FALSE(ranOn);
    task.join();
    EXPECT_EQ(ranOn, std::this_thread::get_id());
}

// What the work throws comes out of join, wherever it ran; a second join throws nothing.
TEST(TaskBeside, JoinRethrowsWhatTheWorkThrew)
{
    const auto failure = [](TaskBeside& task) -> std::string {
        try {
            task.join();
        } catch (const std::runtime_error& e) {
            return e.what();
        }
        return {};
    };
    if (handsToThePool()) {
        QSemaphore started;
        TaskBeside onPool([&] {
            started.release();
            throw std::runtime_error("on a pool thread");
        });
        ASSERT_TRUE(started.tryAcquire(1, 10'000));
        EXPECT_EQ(failure(onPool), "on a pool thread");
        EXPECT_EQ(failure(onPool), "");
    }
    const testutil::BusyPool busy;
    ASSERT_TRUE(busy.allStarted());
    TaskBeside here([] { throw std::runtime_error("here"); });
    EXPECT_EQ(failure(here), "here");
}

// Left without a join (the caller's own work threw): work no thread started is dropped, work a
// thread started is waited for, since it may use the caller's frame.
TEST(TaskBeside, LeftUnjoinedItDropsWorkNotStartedAndWaitsForWorkStarted)
{
    std::atomic<int> runs{0};
    {
        const testutil::BusyPool busy;
        ASSERT_TRUE(busy.allStarted());
        const TaskBeside task([&] { ++runs; });
    }
    EXPECT_EQ(runs, 0);
    if (!handsToThePool()) GTEST_SKIP() << "one core: no work is started on the pool";

    QSemaphore started, go;
    std::atomic<bool> ended{false};
    std::optional<TaskBeside> task;
    task.emplace([&] {
        started.release();
        go.acquire();
        ended = true;
    });
    ASSERT_TRUE(started.tryAcquire(1, 10'000));
    std::thread letGo([&] { go.release(); });
    task.reset();
    EXPECT_TRUE(ended);
    letGo.join();
}

}  // namespace
