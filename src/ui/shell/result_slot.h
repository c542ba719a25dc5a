#pragma once

#include <coroutine>
#include <memory>
#include <utility>

#include <QTimer>

#include "ui/shell/router.h"

// The result of a route or an overlay that somebody may be awaiting. Shared by the opener's
// frame and the route or overlay, so either may go first; the awaiting frame is resumed from the
// event loop, never inside the call that finished the route.
class ResultSlot {
public:
    bool isDone() const { return m_done; }
    const RouteResult& result() const { return m_result; }

    void complete(RouteResult value)
    {
        if (m_done) return;
        m_done = true;
        m_result = std::move(value);
        if (auto handle = std::exchange(m_waiter, nullptr)) QTimer::singleShot(0, [handle] { handle.resume(); });
    }

    struct Awaiter {
        ResultSlot* slot;
        bool await_ready() const noexcept { return slot->m_done; }
        void await_suspend(std::coroutine_handle<> handle) noexcept { slot->m_waiter = handle; }
        RouteResult await_resume() const { return slot->m_result; }
    };
    Awaiter wait() { return Awaiter{this}; }

private:
    bool m_done = false;
    RouteResult m_result;
    std::coroutine_handle<> m_waiter;
};
