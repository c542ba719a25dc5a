#pragma once

#include <functional>
#include <memory>
#include <vector>

#include <QElapsedTimer>
#include <QObject>
#include <QObjectList>
#include <QPointer>
#include <QTimer>

#include "providers/event_clock.h"

// The time of a fake server's late answers: real time, moved on by the tests' bounded waits.
//
// An answer said to come `ms` late is held until the clock reaches its time. A bounded wait
// (testutil::waitUntil, and every wait built on it) that finds the event loop quiet with its
// condition unmet jumps the clock to the next held answer's time and releases it, answers due at
// one time in the order they were held. The program meanwhile does all it does without the
// network: the wait jumps only once the loop has been quiet for a moment (the page drawn, what
// was posted run, a request on its way from the network thread arrived), and never past a
// single-shot timer of the program that is due sooner (a debounce, a dialog closing itself): that
// one fires first, in real time. So a road sees its answers in the order a server as late would
// give them, without waiting for them.
//
// Seen are the timers of QTimer::singleShot, the single-shot QTimers under the application and
// under the roots a test adds (the role windows), and those of `seenTimers()` (the screens' clock
// in a road); a timer only a coroutine's frame holds is not.
// The program's timers keep real time: one due after the answer fires, after it, no sooner than
// its real interval. Where nobody waits (a person's stand-in), held answers come on real time.
class AnswerClock : public QObject {
public:
    explicit AnswerClock(QObject* parent = nullptr);
    ~AnswerClock() override;

    // Real time since the clock was made, plus every jump.
    qint64 nowMs() const { return m_real.elapsed() + m_jumpedMs; }
    qint64 jumpedMs() const { return m_jumpedMs; }

    // Runs `answer` `ms` from now on this clock, unless `context` has gone by then.
    void after(int ms, QObject* context, std::function<void()> answer);
    // How many answers wait for their time.
    int heldCount() const;
    // Time until the next held answer is due (0 when overdue); -1 when none is held.
    qint64 nextDueInMs() const;
    // Moves the clock on to the next held answer's time and releases every one due by then;
    // the time jumped (0 when it was due already), -1 when none is held.
    qint64 jumpToNext();

    // The clocks a wait moves: every one alive in this process.
    static const QList<AnswerClock*>& clocks();
    // The clock whose next answer is due first; none when no clock holds one.
    static AnswerClock* nextToAnswer();

    // Objects whose single-shot timers a wait lets fire before it jumps (beside the application's).
    static void watchTimersUnder(std::function<QObjectList()> roots);
    // Time until the earliest single-shot timer of the main thread that a wait sees is due; -1 when none.
    static qint64 nextProgramTimerMs();
    // The system clock's Qt timers, each under the application where a wait sees it: for the
    // screens' clock, whose debounces and countdowns a late answer must not overtake.
    static std::shared_ptr<EventClock> seenTimers();

private:
    struct Held {
        qint64 dueMs;
        quint64 order;
        QPointer<QObject> context;
        std::function<void()> answer;
    };
    void releaseDue();
    void arm();

    QElapsedTimer m_real;
    qint64 m_jumpedMs = 0;
    quint64 m_nextOrder = 0;
    std::vector<Held> m_held;  // by due time, then order of holding
    QTimer m_realTime;         // releases on real time what nobody jumps to (no parent: no program timer)
};
