/*
 * Keeps timers in a list shared with the handles given to callers, and time is just a number that
 * advance() and jump() move. Starting a timer adds it to the list and to a permanent log;
 * cancelling only clears its active flag, and advance() later removes it. After each callback the
 * Qt event loop is run, so work the callback woke can go on before the next timer is chosen.
 */
#include "support/manual_event_clock.h"

#include <algorithm>

#include <QCoreApplication>

struct ManualEventClock::Timer {
    QString name;
    int ms = 0;
    bool repeat = false;
    qint64 due = 0;
    quint64 seq = 0;
    bool active = true;
    std::function<void()> fire;
};

class ManualEventClock::Handle : public EventTimer {
public:
    explicit Handle(std::shared_ptr<Timer> t) : m_timer(std::move(t)) {}
    // Dropping the last handle stops the timer, so a caller must hold on to what start() returns.
    ~Handle() override { m_timer->active = false; }
    void cancel() override { m_timer->active = false; }
    bool isActive() const override { return m_timer->active; }

private:
    std::shared_ptr<Timer> m_timer;
};

std::shared_ptr<EventTimer> ManualEventClock::start(const char* name, int ms, bool repeat, std::function<void()> fire)
{
    auto t = std::make_shared<Timer>();
    t->name = QString::fromLatin1(name);
    t->ms = ms;
    t->repeat = repeat;
    t->due = m_now + ms;
    // Breaks ties: timers due at the same moment fire in the order they were started.
    t->seq = m_nextSeq++;
    t->fire = std::move(fire);
    m_timers.push_back(t);
    m_started.push_back({t->name, ms, repeat});
    return std::make_shared<Handle>(t);
}

void ManualEventClock::runEvents()
{
    // Several passes, because handling one event may post another that a single pass could leave
    // behind.
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
}

// With a repeating 100 ms timer started at 0, advance(250) fires it at 100 and 200 and leaves the
// time at 250, with the next due at 300.
void ManualEventClock::advance(qint64 ms)
{
    const qint64 end = m_now + ms;
    for (;;) {
        std::erase_if(m_timers, [](const auto& t) { return !t->active; });
        auto next = std::min_element(m_timers.begin(), m_timers.end(), [](const auto& a, const auto& b) {
            return a->due != b->due ? a->due < b->due : a->seq < b->seq;
        });
        if (next == m_timers.end() || (*next)->due > end) break;
        auto t = *next;  // the callback may drop its handle
        // After a jump() a timer may be overdue, and the time must not go back to its due moment.
        m_now = std::max(m_now, t->due);
        if (t->repeat) {
            // Counted from the last due time, so missed rounds are caught up: after jump(1000),
            // advance(0) fires a 100 ms repeating timer ten times.
            t->due += t->ms;
        } else {
            t->active = false;
        }
        auto fire = t->fire;
        fire();
        runEvents();
    }
    m_now = end;
    runEvents();
}

bool ManualEventClock::fire(const QString& name)
{
    std::shared_ptr<Timer> earliest;
    for (const auto& t : m_timers)
        if (t->active && t->name == name && (!earliest || t->due < earliest->due)) earliest = t;
    if (!earliest) return false;
    if (earliest->repeat) {
        // Counted from now, unlike in advance(), since the timer may have been fired long before
        // it was due.
        earliest->due = m_now + earliest->ms;
    } else {
        earliest->active = false;
    }
    auto fire = earliest->fire;
    fire();
    runEvents();
    return true;
}

QList<int> ManualEventClock::intervals(const QString& name) const
{
    QList<int> out;
    // Reads the log, so timers that have ended or been cancelled count too.
    for (const auto& s : m_started)
        if (s.name == name) out.append(s.ms);
    return out;
}

int ManualEventClock::activeCount(const QString& name) const
{
    return int(
        std::count_if(m_timers.begin(), m_timers.end(), [&](const auto& t) { return t->active && t->name == name; }));
}

qint64 ManualEventClock::dueIn(const QString& name) const
{
    qint64 best = -1;
    for (const auto& t : m_timers)
        if (t->active && t->name == name && (best < 0 || t->due - m_now < best)) best = t->due - m_now;
    return best;
}
