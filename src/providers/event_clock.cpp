/*
 * Gives the event channel its time from Qt: a steady clock, timers that run from the moment they
 * are made, and coroutine waits on top. Dropping a timer's handle stops the timer, so whoever
 * starts one must keep the handle. In sleepOn the timer sets a latch, and the latch queues the
 * waiting coroutine on the event loop.
 */
#include "providers/event_clock.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>

namespace {

class QtEventTimer : public EventTimer {
public:
    QtEventTimer(int ms, bool repeat, std::function<void()> fire, QObject* owner) : m_timer(new QTimer(owner))
    {
        m_timer->setSingleShot(!repeat);
        m_timer->setInterval(ms);
        QObject::connect(m_timer, &QTimer::timeout, m_timer, [fire = std::move(fire)] { fire(); });
        m_timer->start();
    }
    // A timer is often dropped from inside its own callback: delete it from the event loop.
    ~QtEventTimer() override
    {
        if (!m_timer) return;  // its owner took it
        m_timer->stop();
        m_timer->deleteLater();
    }
    void cancel() override
    {
        if (m_timer) m_timer->stop();
    }
    bool isActive() const override { return m_timer && m_timer->isActive(); }

private:
    // Guarded, because a timer with an owner is deleted with it; cancel() then does nothing and
    // isActive() answers false.
    QPointer<QTimer> m_timer;
};

class SystemEventClock : public EventClock {
public:
    explicit SystemEventClock(QObject* owner = nullptr) : m_owner(owner) { m_elapsed.start(); }
    qint64 nowMs() const override { return m_elapsed.elapsed(); }
    std::shared_ptr<EventTimer> start(const char*, int ms, bool repeat, std::function<void()> fire) override
    {
        return std::make_shared<QtEventTimer>(ms, repeat, std::move(fire), m_owner);
    }

private:
    QElapsedTimer m_elapsed;
    QPointer<QObject> m_owner;
};

}  // namespace

std::shared_ptr<EventClock> EventClock::system()
{
    static const auto clock = std::make_shared<SystemEventClock>();
    return clock;
}

std::shared_ptr<EventClock> EventClock::systemUnder(QObject* owner)
{
    return std::make_shared<SystemEventClock>(owner);
}

void EventLatch::set(int value)
{
    if (m_value) return;
    m_value = value;
    // Taking the handle out means it is resumed once at most. With no waiter yet only the value is
    // kept, and a later wait() goes on without suspending.
    if (auto waiter = std::exchange(m_waiter, {}))
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [waiter] { waiter.resume(); }, Qt::QueuedConnection);
}

QCoro::Task<> sleepOn(std::shared_ptr<EventClock> clock, const char* name, int ms)
{
    auto latch = std::make_shared<EventLatch>();
    // The handle must live in this frame through the wait: dropping it stops the timer, and the
    // coroutine would never resume.
    auto timer = clock->start(name, ms, false, [latch] { latch->set(1); });
    co_await latch->wait();
}
