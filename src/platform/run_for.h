#pragma once

#include <concepts>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

#include <QObject>
#include <QPointer>
#include <QString>

#include <qcorotask.h>

#include "platform/async_owner.h"

class NotifierBase;
class ProviderContainer;

// Work started by a widget or a notifier, run so that its owner may go at any time:
//
//   runFor(this, [this] { return api.loadOrders(); },                 // work (owns no `this`)
//          [this](QList<Order> orders) { m_list->show(orders); },    // only while `this` lives
//          [this](const RunFailure& f) { m_error->setText(f.message); },
//          {.what = QStringLiteral("load orders")});
//
// The callbacks run only while the owner lives. Every exception of the work and of the
// callbacks is caught and logged; once the owner went, its work ends quietly, and so does work
// that stopped at a guarded await (OwnerGone) because the object it awaited for went. Given as a
// callable, the work starts with its owner current, so each of its order-server requests is tied
// to the owner: when the owner goes the reply is aborted and the request ends as cancelled (no
// alert, no log upload); given as a started task, only the callbacks are guarded. The work itself
// must not touch the owner: it may outlive it until its next request or await ends.
// Callbacks may run before runFor returns when the work is already done.

// Thrown into a coroutine at an await once its owner went (see ui/kit/guarded.h): the work ends
// there, and runFor ends it quietly (no callback, no log line). Deliberately no std::exception.
struct OwnerGone {};

struct RunFailure {
    std::exception_ptr error;
    QString message;  // the exception's text
};
using RunErrorCallback = std::function<void(const RunFailure&)>;

struct RunOptions {
    QString what = QStringLiteral("background work");  // names the work in the log line
    // Also shows the failure text as a toast through the window's UI port.
    bool showFailure = false;
    ProviderContainer* container = nullptr;  // that window; a notifier's own container when not given
};

// What work runs for: any QObject (a widget), or a notifier. A notifier and its provider are kept
// alive until the work ends; it counts as gone once its provider is disposed.
class RunOwner {
public:
    RunOwner(QObject* object);
    RunOwner(NotifierBase* notifier);
    RunOwner(NotifierBase& notifier) : RunOwner(&notifier) {}

    QObject* object() const { return m_object; }
    bool alive() const { return !m_object.isNull(); }
    ProviderContainer* container() const { return m_container; }

private:
    QPointer<QObject> m_object;
    std::shared_ptr<void> m_keep;
    QPointer<ProviderContainer> m_container;
};

namespace run_for_detail {

template <class T>
struct ValueCallback {
    using type = std::function<void(T)>;
};
template <>
struct ValueCallback<void> {
    using type = std::function<void()>;
};
template <class T>
using OnValue = typename ValueCallback<T>::type;

template <class>
struct IsTask : std::false_type {
};
template <class T>
struct IsTask<QCoro::Task<T>> : std::true_type {
    using Value = T;
};

void fail(const RunOwner& owner, const RunOptions& options, std::exception_ptr error, const RunErrorCallback& onError);
// Runs a callback while the owner lives; its exceptions are logged.
void call(const RunOwner& owner, const RunOptions& options, const std::function<void()>& callback);

QCoro::Task<> run(RunOwner owner, QCoro::Task<> task, OnValue<void> onDone, RunErrorCallback onError,
                  RunOptions options);

template <class T>
QCoro::Task<> run(RunOwner owner, QCoro::Task<T> task, OnValue<T> onValue, RunErrorCallback onError, RunOptions options)
{
    std::optional<T> value;
    std::exception_ptr error;
    bool ownerGone = false;
    try {
        value.emplace(co_await task);
    } catch (const OwnerGone&) {
        ownerGone = true;
    } catch (...) {
        error = std::current_exception();
    }
    if (ownerGone) {
        // ended with the object it ran for: nothing to report
    } else if (error) {
        fail(owner, options, error, onError);
    } else if (onValue) {
        call(owner, options, [&] { onValue(std::move(*value)); });
    }
}

// Holds the callable (and so a coroutine lambda's captures) until its work ended.
template <class Start>
QCoro::Task<> runStarted(RunOwner owner, Start start,
                         OnValue<typename IsTask<std::invoke_result_t<Start&>>::Value> onValue,
                         RunErrorCallback onError, RunOptions options)
{
    std::optional<std::invoke_result_t<Start&>> task;
    try {
        const AsyncOwner::Scope scope(owner.object());
        task.emplace(start());
    } catch (...) {
        fail(owner, options, std::current_exception(), onError);
        co_return;
    }
    auto running = run(owner, std::move(*task), std::move(onValue), std::move(onError), std::move(options));
    co_await running;
}

}  // namespace run_for_detail

// Guards a task already started.
template <class T>
void runFor(RunOwner owner, QCoro::Task<T> task, run_for_detail::OnValue<T> onValue = {}, RunErrorCallback onError = {},
            RunOptions options = {})
{
    run_for_detail::run(std::move(owner), std::move(task), std::move(onValue), std::move(onError), std::move(options));
}

// Starts the work with its owner current, so its requests are tied to the owner. The callable
// (a coroutine lambda, uncalled, or a lambda returning a task) is kept until the work ended.
template <class Start>
requires std::invocable < std::decay_t<Start>
& > &&run_for_detail::IsTask<std::invoke_result_t<std::decay_t<Start>&>>::value void runFor(
        RunOwner owner, Start&& start,
        run_for_detail::OnValue<typename run_for_detail::IsTask<std::invoke_result_t<std::decay_t<Start>&>>::Value>
            onValue = {},
        RunErrorCallback onError = {}, RunOptions options = {})
{
    run_for_detail::runStarted(std::move(owner), std::decay_t<Start>(std::forward<Start>(start)), std::move(onValue),
                               std::move(onError), std::move(options));
}
