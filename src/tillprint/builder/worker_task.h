#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <optional>

#include <QCoreApplication>
#include <QObject>
#include <QPointer>
#include <QThreadPool>

#include <qcorosignal.h>
#include <qcorotask.h>

#include "utils/work_pool.h"

namespace tillprint {

// Hands a worker's result back to the thread that awaits it.
class WorkerRelay : public QObject {
    Q_OBJECT
signals:
    void finished();
};

// Runs work on a thread of `pool` (our work pool unless work queued there must not hold it back)
// and resumes the awaiting coroutine on the application's thread once the result is there; an
// exception of the work is rethrown there. The work gets and returns values only; the relay is
// only ever touched on the application's thread, so an awaiting coroutine that goes away early is
// safe.
template <class T>
QCoro::Task<T> runOnWorker(std::function<T()> work, QThreadPool* pool = workPool())
{
    struct State {
        std::optional<T> result;
        std::exception_ptr error;
        QPointer<WorkerRelay> relay;
    };
    // Deleted later, never inside its own signal: the coroutine resumes, and may end, during the emit.
    const std::unique_ptr<WorkerRelay, void (*)(WorkerRelay*)> relay(new WorkerRelay,
                                                                     [](WorkerRelay* r) { r->deleteLater(); });
    auto state = std::make_shared<State>();
    state->relay = relay.get();
    pool->start([work = std::move(work), state] {
        std::optional<T> value;
        std::exception_ptr error;
        try {
            value.emplace(work());
        } catch (...) {
            error = std::current_exception();
        }
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [state, value = std::move(value), error]() mutable {
                state->result = std::move(value);
                state->error = error;
                if (state->relay) emit state->relay->finished();
            },
            Qt::QueuedConnection);
    });
    co_await qCoro(relay.get(), &WorkerRelay::finished);
    if (state->error) std::rethrow_exception(state->error);
    co_return std::move(*state->result);
}

}  // namespace tillprint
