#pragma once

#include <coroutine>
#include <deque>

// A mutual-exclusion lock for coroutines on the UI thread: the critical section may await.
// Waiters are resumed one at a time, in the order they came, from the event loop.
class AsyncLock {
public:
    class Awaiter {
    public:
        explicit Awaiter(AsyncLock& lock) : m_lock(lock) {}
        bool await_ready() noexcept;
        void await_suspend(std::coroutine_handle<> h) { m_lock.m_waiters.push_back(h); }
        void await_resume() noexcept {}

    private:
        AsyncLock& m_lock;
    };

    // co_await lock.lock(); ... lock.unlock();
    Awaiter lock() { return Awaiter(*this); }
    void unlock();
    bool isLocked() const { return m_locked; }

private:
    bool m_locked = false;
    std::deque<std::coroutine_handle<>> m_waiters;
};
