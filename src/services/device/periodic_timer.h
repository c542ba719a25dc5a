#pragma once

#include <functional>
#include <memory>

#include <QTimer>

// A repeating timer behind a seam, so the hourly and two-minute schedules run in tests without
// waiting.
class PeriodicTimer {
public:
    virtual ~PeriodicTimer() = default;
    // Calls `tick` every `intervalMs` until stopped or destroyed; a new start replaces the old one.
    virtual void start(int intervalMs, std::function<void()> tick) = 0;
    virtual void stop() = 0;
    virtual bool isActive() const = 0;
};

class QtPeriodicTimer : public PeriodicTimer {
public:
    void start(int intervalMs, std::function<void()> tick) override
    {
        m_timer = std::make_unique<QTimer>();
        m_timer->setInterval(intervalMs);
        QObject::connect(m_timer.get(), &QTimer::timeout, m_timer.get(), std::move(tick));
        m_timer->start();
    }
    void stop() override { m_timer.reset(); }
    bool isActive() const override { return m_timer && m_timer->isActive(); }

private:
    std::unique_ptr<QTimer> m_timer;
};

using PeriodicTimerFactory = std::function<std::unique_ptr<PeriodicTimer>()>;

inline PeriodicTimerFactory qtPeriodicTimers()
{
    return [] { return std::make_unique<QtPeriodicTimer>(); };
}
