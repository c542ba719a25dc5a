#pragma once

// Awaiting inside a coroutine that belongs to an object (a page, an overlay, a widget):
//
//   QCoro::Task<> OrderPage::save()
//   {
//       auto saving = api.save(order);             // the awaited work is a named local
//       const bool ok = co_await guarded(saving);  // a Page member; elsewhere guardedBy(this, saving)
//       m_status->setText(ok ? ... : ...);         // runs only while the page lives
//   }
//
// Once the awaited work completed, the coroutine goes on only while its owner lives, and then
// with the owner current (AsyncOwner), so what it starts next (a request after a dialog or a
// sleep) ends with the owner too. When the owner went, the await throws OwnerGone: nothing after
// it runs, and runFor / Page::run end such work quietly. The work's own exceptions pass through.
//
// Awaits anything a QCoro task can await: a task (a named local), an awaiter such as
// ResultSlot::wait(), a QTimer. OwnerGone is no std::exception, so a
// `catch (const std::exception&)` lets it pass; a `catch (...)` around a guarded await must
// rethrow it. Work that must go on once its owner went (a held card to settle, a loading look to
// clear) awaits without the guard, looks at its owner through a QPointer of its own and says so
// with a trailing `// unguarded: through a pointer; <why>` (.ci/check_guarded.py asks for the guard
// or a marker with one of its named reasons).

#include <coroutine>
#include <exception>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>
#include <variant>

#include <QObject>
#include <QPointer>

#include <qcorotask.h>

#include "platform/async_owner.h"
#include "platform/run_for.h"

namespace guard_detail {

// What `co_await` inside a QCoro task makes of an awaitable, and what that hands back.
template <class X>
decltype(auto) awaiterOf(X&& x)
{
    if constexpr (requires { std::forward<X>(x).operator co_await(); })
        return std::forward<X>(x).operator co_await();
    else
        return std::forward<X>(x);
}
template <class A>
using Awaited = decltype(std::declval<QCoro::detail::TaskPromise<void>&>().await_transform(std::declval<A&>()));
template <class A>
using AwaitResult = std::remove_cvref_t<decltype(awaiterOf(std::declval<Awaited<A>>()).await_resume())>;

// Shared by the guarded coroutine's await and the driver that awaits the work for it.
template <class T>
struct Outcome {
    std::coroutine_handle<> waiter;  // the guarded coroutine while it waits; cleared when it goes
    bool finished = false;
    std::exception_ptr error;
    std::optional<std::conditional_t<std::is_void_v<T>, std::monostate, T>> value;
};

// Awaits the work and hands its end to the guarded coroutine, resumed with its owner current.
template <class T, class Inner>
QCoro::Task<> drive(Inner inner, std::shared_ptr<Outcome<T>> outcome, QPointer<QObject> owner)
{
    try {
        if constexpr (std::is_void_v<T>) {
            co_await inner;  // unguarded: the guard itself
        } else {
            auto value = co_await inner;  // unguarded: the guard itself
            outcome->value.emplace(std::move(value));
        }
    } catch (...) {
        outcome->error = std::current_exception();
    }
    outcome->finished = true;
    if (auto waiter = std::exchange(outcome->waiter, nullptr)) {
        const AsyncOwner::Scope scope(AsyncOwner::Tie{true, owner});
        waiter.resume();
    }
}

template <class T, class Inner>
class Guard {
public:
    template <class U>
    Guard(QObject* owner, U&& inner) : m_owner(owner), m_inner(std::forward<U>(inner))
    {
    }
    Guard(Guard&&) = default;  // the compiler may move the await into the frame
    Guard& operator=(Guard&&) = delete;
    ~Guard()
    {
        // The guarded frame is going (or has gone on): the driver must not resume it.
        if (m_outcome) m_outcome->waiter = nullptr;
    }

    // An owner already gone ends the coroutine without waiting.
    bool await_ready() const noexcept { return m_owner.isNull(); }

    bool await_suspend(std::coroutine_handle<> waiter)
    {
        m_outcome = std::make_shared<Outcome<T>>();
        drive<T, Inner>(std::forward<Inner>(m_inner), m_outcome, m_owner);
        if (m_outcome->finished) return false;  // done at once: go on without suspending
        m_outcome->waiter = waiter;
        return true;
    }

    T await_resume()
    {
        if (m_owner.isNull()) throw OwnerGone{};
        if (m_outcome->error) std::rethrow_exception(m_outcome->error);
        if constexpr (!std::is_void_v<T>) return std::move(*m_outcome->value);
    }

private:
    QPointer<QObject> m_owner;
    Inner m_inner;
    std::shared_ptr<Outcome<T>> m_outcome;
};

template <class A>
struct IsTask : std::false_type {
};
template <class T>
struct IsTask<QCoro::Task<T>> : std::true_type {
};

}  // namespace guard_detail

// Awaits `awaitable` for `owner` (see above). A named local (a task, a QTimer) is awaited where it
// is; an awaiter given as a temporary (`slot->wait()`) is moved into the await.
template <class A>
auto guardedBy(QObject* owner, A&& awaitable)
{
    using Plain = std::remove_cvref_t<A>;
    using T = guard_detail::AwaitResult<Plain>;
    static_assert(!guard_detail::IsTask<Plain>::value || std::is_lvalue_reference_v<A>,
                  "name the awaited task in a local first and guard that local");
    if constexpr (std::is_lvalue_reference_v<A>) {
        return guard_detail::Guard<T, Plain&>(owner, awaitable);
    } else {
        return guard_detail::Guard<T, Plain>(owner, std::move(awaitable));
    }
}
