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

// Work that takes time in the size of its input (a store configuration read, checked and
// digested) run on a pool thread while the caller's event loop goes on: its result, or what it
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
    QThreadPool::globalInstance()->start([promise, work = std::move(work)] {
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
