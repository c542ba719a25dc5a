#pragma once

#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <qcorotask.h>

namespace testutil {

// Runs the event loop until `done()` holds or `timeoutMs` passes; returns `done()`. While a fake
// holds late answers on an answer clock (support/answer_clock.h), a quiet loop jumps that clock to
// the next one instead of waiting, and the jump counts against `timeoutMs`.
bool waitUntil(const std::function<bool()>& done, int timeoutMs = 5000);

// Runs a coroutine to its end inside the event loop, bounded by `timeoutMs`. Returns the value,
// or no value when the coroutine did not finish in time.
template <class T>
std::optional<T> runTask(QCoro::Task<T> task, int timeoutMs = 10000)
{
    std::optional<T> result;
    bool finished = false;
    auto wrapper = [&]() -> QCoro::Task<> {
        result = co_await std::move(task);
        finished = true;
    };
    auto running = wrapper();
    waitUntil([&] { return finished; }, timeoutMs);
    return result;
}

// The same for a coroutine without a value; true when it finished in time.
bool runTask(QCoro::Task<> task, int timeoutMs = 10000);

// One of the coroutines of runTogether, as it ended: its place in the list, its value and when,
// in real time after the start (a time-out's lower bound only: a busy machine lengthens it).
template <class T>
struct Ended {
    int index;
    T value;
    qint64 afterMs;
};

// Starts the coroutines at once, bounded by `timeoutMs` together, and gives them in the order
// they finished (unfinished ones left out): which of several time-outs ends first shows how their
// lengths compare, however slow the machine. Each is started here, after the clock of `afterMs`.
template <class T>
std::vector<Ended<T>> runTogether(const std::vector<std::function<QCoro::Task<T>()>>& starts, int timeoutMs = 20000)
{
    std::vector<Ended<T>> ended;
    QElapsedTimer started;
    started.start();
    const auto watch = [](QCoro::Task<T> task, int index, std::vector<Ended<T>>* into,
                          const QElapsedTimer* since) -> QCoro::Task<> {
        T value = co_await std::move(task);
        into->push_back({index, std::move(value), since->elapsed()});
    };
    std::vector<QCoro::Task<>> running;
    for (std::size_t i = 0; i < starts.size(); ++i) running.push_back(watch(starts[i](), int(i), &ended, &started));
    waitUntil([&] { return ended.size() == starts.size(); }, timeoutMs);
    return ended;
}

}  // namespace testutil
