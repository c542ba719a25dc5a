#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include <QFuture>
#include <QPromise>
#include <QThreadPool>

#include <qcorofuture.h>
#include <qcorotask.h>

// The threads of onWorker: a pool of their own, so that work queued on the global pool (print
// jobs, a freed configuration, a read's own pieces) never holds theirs back.
inline QThreadPool& ownWorkers()
{
    static QThreadPool pool;
    [[maybe_unused]] static const bool sized = (pool.setMaxThreadCount(2), true);
    return pool;
}

// Work that takes time in the size of its input (a store configuration read, checked and
// digested) run on a worker thread while the caller's event loop goes on: its result, or what it
// threw, comes back on the caller's thread. The work gets copies or shared values only.
template <class T>
QCoro::Task<T> onWorker(std::function<T()> work)
{
    struct Outcome {
        std::optional<T> value;
        std::exception_ptr error;
    };
    using Shared = std::shared_ptr<Outcome>;
    auto promise = std::make_shared<QPromise<Shared>>();
    QFuture<Shared> future = promise->future();
    promise->start();
    ownWorkers().start([promise, work = std::move(work)] {
        auto outcome = std::make_shared<Outcome>();
        try {
            outcome->value.emplace(work());
        } catch (...) {
            outcome->error = std::current_exception();
        }
        promise->addResult(std::move(outcome));
        promise->finish();
    });
    const Shared outcome = co_await future;
    if (outcome->error) std::rethrow_exception(outcome->error);
    co_return std::move(*outcome->value);
}
