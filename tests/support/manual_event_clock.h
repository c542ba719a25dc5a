#pragma once

#include <functional>
#include <memory>
#include <vector>

#include <QString>
#include <QStringList>

#include "providers/event_clock.h"

// A clock that moves only when a test says so. Timers fire in time order while it advances,
// and the event loop runs after each one so that the coroutines they wake go on.
class ManualEventClock : public EventClock {
public:
    struct Started {
        QString name;
        int ms;
        bool repeat;
    };

    qint64 nowMs() const override { return m_now; }
    std::shared_ptr<EventTimer> start(const char* name, int ms, bool repeat, std::function<void()> fire) override;

    // Moves the time on by `ms`, firing what falls due.
    void advance(qint64 ms);
    // Moves the time on without firing anything (a process that was not scheduled).
    void jump(qint64 ms) { m_now += ms; }
    // Fires the earliest active timer of that name now, whatever its due time; false when none.
    bool fire(const QString& name);

    // Every timer started so far, in order; the intervals of those with `name`.
    const std::vector<Started>& started() const { return m_started; }
    QList<int> intervals(const QString& name) const;
    int activeCount(const QString& name) const;
    // The time until the earliest active timer of that name is due; -1 when none.
    qint64 dueIn(const QString& name) const;

private:
    struct Timer;
    class Handle;
    void runEvents();

    qint64 m_now = 0;
    quint64 m_nextSeq = 0;
    std::vector<std::shared_ptr<Timer>> m_timers;
    std::vector<Started> m_started;
};
