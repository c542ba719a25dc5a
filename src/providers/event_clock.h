#pragma once

#include <coroutine>
#include <functional>
#include <memory>
#include <optional>

#include <QtGlobal>

#include <qcorotask.h>

class QObject;

// The time source of the event channel and the event sounds: a monotonic clock and timers, so
// tests can drive back-offs and watchdogs without waiting real seconds.
class EventTimer {
public:
    virtual ~EventTimer() = default;
    virtual void cancel() = 0;
    virtual bool isActive() const = 0;
};

class EventClock {
public:
    virtual ~EventClock() = default;
    virtual qint64 nowMs() const = 0;
    // Calls `fire` after `ms` (every `ms` when `repeat`) on the UI thread until cancelled. `name`
    // only tells timers apart for tests ("reconnect", "watchdog", ...).
    virtual std::shared_ptr<EventTimer> start(const char* name, int ms, bool repeat, std::function<void()> fire) = 0;

    // Qt timers and a steady clock.
    static std::shared_ptr<EventClock> system();
    // The same with each timer a child of `owner`, where a test looks for the program's timers.
    static std::shared_ptr<EventClock> systemUnder(QObject* owner);
};

// A one-time result that one coroutine waits for. Setting it more than once keeps the first
// value. The waiter resumes from the event loop, never inside the caller of set(): the setter is
// often a socket's signal, and the waiter may delete that socket.
class EventLatch {
public:
    EventLatch() = default;
    EventLatch(const EventLatch&) = delete;
    EventLatch& operator=(const EventLatch&) = delete;

    void set(int value);
    bool isSet() const { return m_value.has_value(); }

    // `co_await latch.wait()`. The awaiter may be copied (QCoro does); the latch must outlive it.
    struct Awaiter {
        EventLatch* latch;
        bool await_ready() const noexcept { return latch->m_value.has_value(); }
        void await_suspend(std::coroutine_handle<> waiter) noexcept { latch->m_waiter = waiter; }
        int await_resume() const { return *latch->m_value; }
    };
    Awaiter wait() { return Awaiter{this}; }

private:
    std::optional<int> m_value;
    std::coroutine_handle<> m_waiter;
};

// Waits `ms` on the clock.
QCoro::Task<> sleepOn(std::shared_ptr<EventClock> clock, const char* name, int ms);
