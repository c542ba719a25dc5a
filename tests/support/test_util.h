#pragma once

#include <functional>
#include <optional>

#include <QCoreApplication>
#include <QDeadlineTimer>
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

}  // namespace testutil
