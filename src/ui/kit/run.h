#pragma once

// Waiting work started by a view (or anything else with a lifetime): the callbacks run only
// while the owner lives, every failure is caught and logged, and shown as a toast when the caller
// asks.

#include <exception>
#include <functional>
#include <optional>
#include <type_traits>
#include <utility>

#include <QObject>
#include <QPointer>
#include <QString>

#include <qcorotask.h>

struct RunOptions {
    // Shown as a toast when the work fails (after it is logged); none shows nothing.
    std::optional<QString> failureMessage;
    // Runs when the work fails, while the owner lives.
    std::function<void(const std::exception_ptr&)> onError;
};

namespace run_detail {
// `overlays` is the OverlayHost that shows the failure message, when there is one.
void reportFailure(QObject* owner, QObject* overlays, const RunOptions& options, std::exception_ptr error);

template <class T, class OnValue>
QCoro::Task<> drive(QPointer<QObject> owner, QPointer<QObject> overlays, QCoro::Task<T> task, OnValue onValue,
                    RunOptions options)
{
    std::exception_ptr failure;
    try {
        if constexpr (std::is_void_v<T>) {
            co_await task;
            if (owner) onValue();
        } else {
            T value = co_await task;
            if (owner) onValue(std::move(value));
        }
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) reportFailure(owner.data(), overlays.data(), options, failure);
}
}  // namespace run_detail

// Runs `task`; `onValue` gets its value while `owner` lives. `overlays`: the window's OverlayHost,
// which shows `failureMessage`.
template <class T, class OnValue>
void runFor(QObject* owner, QCoro::Task<T> task, OnValue onValue, RunOptions options = {},
            QObject* overlays = nullptr)
{
    auto running = run_detail::drive<T, OnValue>(QPointer<QObject>(owner), QPointer<QObject>(overlays),
                                                 std::move(task), std::move(onValue), std::move(options));
    Q_UNUSED(running);
}

// Runs `task` for its effect only.
inline void runFor(QObject* owner, QCoro::Task<> task, RunOptions options = {}, QObject* overlays = nullptr)
{
    runFor(owner, std::move(task), [] {}, std::move(options), overlays);
}
