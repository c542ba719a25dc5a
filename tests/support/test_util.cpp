#include "support/test_util.h"

#include <QAbstractEventDispatcher>
#include <QElapsedTimer>
#include <QEvent>
#include <QTimer>

#include <utility>

#include "support/answer_clock.h"

namespace testutil {

namespace {

// Long enough for a loopback request handed over by the network thread to arrive.
constexpr int kQuietMs = 50;

// How often a wait looks at its condition when no event comes. Qt's processEvents with a time
// limit never blocks: a wait that used it spun its core while the program waited on a fake,
// and starved the tests beside it on a small machine. The blocking form with this ticker sleeps
// until an event or the tick, for a condition that changes without an event on this thread.
constexpr int kTickMs = 5;

class Ticker {
public:
    Ticker()
    {
        m_timer.setTimerType(Qt::PreciseTimer);
        m_timer.start(kTickMs);
    }

private:
    QTimer m_timer;
};

// Whether anything happened on this thread but ticks: a repeating timer (a spinner, a clock on
// the bar, an animation) and the drawing it asks for do not keep the program busy.
class Activity : public QObject {
public:
    Activity() { QCoreApplication::instance()->installEventFilter(this); }
    ~Activity() override { QCoreApplication::instance()->removeEventFilter(this); }
    bool seen() { return std::exchange(m_seen, false); }

protected:
    bool eventFilter(QObject* receiver, QEvent* event) override
    {
        switch (event->type()) {
            case QEvent::Paint:
            case QEvent::UpdateRequest:
            case QEvent::UpdateLater:
                break;
            case QEvent::Timer:
                if (const auto* timer = qobject_cast<QTimer*>(receiver);
                    timer ? timer->isSingleShot() : receiver->inherits("QSingleShotTimer"))
                    m_seen = true;
                break;
            default:
                m_seen = true;
        }
        return false;
    }

private:
    bool m_seen = false;
};

// The same wait where a fake holds answers on an answer clock: once the loop is quiet, the wait
// moves the clock on to the next held answer instead of waiting for it. The time jumped counts
// against the bound, as the real wait would have spent it.
bool waitMovingTheClock(const std::function<bool()>& done, int timeoutMs)
{
    Activity activity;
    const Ticker ticker;  // a repeating timer: no activity
    QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
    QElapsedTimer real;
    real.start();
    QElapsedTimer quiet;
    quiet.start();
    qint64 jumped = 0;
    qint64 recheckAt = 0;  // a timer of the program is due before then
    while (!done() && real.elapsed() + jumped < timeoutMs) {
        dispatcher->processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
        if (activity.seen()) {
            quiet.restart();
            continue;
        }
        if (quiet.elapsed() < kQuietMs || real.elapsed() < recheckAt) continue;
        AnswerClock* clock = AnswerClock::nextToAnswer();
        if (!clock) continue;
        const qint64 due = clock->nextDueInMs();
        // The bound ends before the answer comes: so does the wait, as it would have.
        if (real.elapsed() + jumped + due >= timeoutMs) continue;
        // A timer of the program due sooner fires first.
        const qint64 timer = AnswerClock::nextProgramTimerMs();
        if (timer >= 0 && timer < due) {
            recheckAt = real.elapsed() + timer;
            continue;
        }
        jumped += clock->jumpToNext();
        quiet.restart();
    }
    return done();
}

}  // namespace

bool waitUntil(const std::function<bool()>& done, int timeoutMs)
{
    if (!AnswerClock::clocks().isEmpty() && QAbstractEventDispatcher::instance())
        return waitMovingTheClock(done, timeoutMs);
    QDeadlineTimer deadline(timeoutMs);
    if (done()) return true;
    const Ticker ticker;
    while (!done() && !deadline.hasExpired()) {
        // The next event (or tick), then what it set going, before the condition is looked at.
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return done();
}

bool runTask(QCoro::Task<> task, int timeoutMs)
{
    bool finished = false;
    auto wrapper = [&]() -> QCoro::Task<> {
        co_await std::move(task);
        finished = true;
    };
    auto running = wrapper();
    return waitUntil([&] { return finished; }, timeoutMs);
}

}  // namespace testutil
