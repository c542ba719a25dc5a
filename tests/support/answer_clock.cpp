/*
 * Holds delayed answers in a list sorted by due time and releases them when real time gets there
 * or when a test jumps ahead. Living clocks are listed for the whole process, so the one due
 * soonest can be found. A separate query gives the wait until the program's own next single-shot
 * timer, in the same form, with -1 for none.
 */
#include "support/answer_clock.h"

#include <algorithm>
#include <limits>

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QThread>

namespace {

// Does not own the clocks: each adds itself on construction and leaves the list on destruction.
QList<AnswerClock*>& alive()
{
    static QList<AnswerClock*> clocks;
    return clocks;
}

std::function<QObjectList()>& extraRoots()
{
    static std::function<QObjectList()> roots;
    return roots;
}

}  // namespace

std::shared_ptr<EventClock> AnswerClock::seenTimers()
{
    static const auto clock = EventClock::systemUnder(QCoreApplication::instance());
    return clock;
}

AnswerClock::AnswerClock(QObject* parent) : QObject(parent)
{
    m_real.start();
    m_realTime.setSingleShot(true);
    connect(&m_realTime, &QTimer::timeout, this, [this] { releaseDue(); });
    alive().append(this);
}

AnswerClock::~AnswerClock()
{
    alive().removeAll(this);
}

void AnswerClock::after(int ms, QObject* context, std::function<void()> answer)
{
    Held held{nowMs() + std::max(ms, 0), m_nextOrder++, context, std::move(answer)};
    // upper_bound places equal due times in order of arrival: with 10, 20, 20 held, a new 20 goes
    // last.
    const auto at = std::upper_bound(m_held.begin(), m_held.end(), held,
                                     [](const Held& a, const Held& b) { return a.dueMs < b.dueMs; });
    m_held.insert(at, std::move(held));
    arm();
}

int AnswerClock::heldCount() const
{
    // Entries whose context has died may still be in the list, so they are not counted.
    return int(std::count_if(m_held.cbegin(), m_held.cend(), [](const Held& h) { return !h.context.isNull(); }));
}

qint64 AnswerClock::nextDueInMs() const
{
    // The list is sorted, so the first entry with a living context is the soonest. An overdue one
    // gives 0, as -1 means nothing is held.
    for (const Held& h : m_held)
        if (h.context) return std::max<qint64>(h.dueMs - nowMs(), 0);
    return -1;
}

qint64 AnswerClock::jumpToNext()
{
    const qint64 due = nextDueInMs();
    if (due < 0) return -1;
    m_jumpedMs += due;
    releaseDue();
    return due;
}

void AnswerClock::releaseDue()
{
    // One at a time: an answer may hold another, or end the server that held it.
    while (!m_held.empty() && m_held.front().dueMs <= nowMs()) {
        // Moved out and erased before the call, because an answer that holds another changes
        // m_held.
        Held next = std::move(m_held.front());
        m_held.erase(m_held.begin());
        if (next.context) next.answer();
    }
    arm();
}

void AnswerClock::arm()
{
    while (!m_held.empty() && !m_held.front().context) m_held.erase(m_held.begin());
    if (m_held.empty()) {
        m_realTime.stop();
        return;
    }
    // QTimer takes an int. A longer wait is cut to the largest int; the timer then fires early,
    // releases nothing and is armed again.
    const qint64 in = std::clamp<qint64>(m_held.front().dueMs - nowMs(), 0, std::numeric_limits<int>::max());
    m_realTime.start(int(in));
}

const QList<AnswerClock*>& AnswerClock::clocks()
{
    return alive();
}

AnswerClock* AnswerClock::nextToAnswer()
{
    AnswerClock* first = nullptr;
    qint64 soonest = -1;
    for (AnswerClock* c : alive()) {
        const qint64 due = c->nextDueInMs();
        // The strict comparison lets the clock listed first win a tie.
        if (due >= 0 && (soonest < 0 || due < soonest)) {
            first = c;
            soonest = due;
        }
    }
    return first;
}

void AnswerClock::watchTimersUnder(std::function<QObjectList()> roots)
{
    extraRoots() = std::move(roots);
}

qint64 AnswerClock::nextProgramTimerMs()
{
    QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
    if (!dispatcher || !QCoreApplication::instance()) return -1;
    QThread* main = QCoreApplication::instance()->thread();
    qint64 soonest = -1;
    const auto consider = [&](qint64 ms) {
        // Negative values mean no remaining time and must not win as the smallest.
        if (ms >= 0 && (soonest < 0 || ms < soonest)) soonest = ms;
    };
    // QTimer::singleShot's timers are the dispatcher's children.
    for (QObject* child : dispatcher->children())
        if (child->thread() == main && child->inherits("QSingleShotTimer"))
            for (const auto& timer : dispatcher->registeredTimers(child))
                consider(dispatcher->remainingTime(timer.timerId));
    // findChildren only sees objects below a root, so timers outside the application object need
    // the extra roots.
    QObjectList roots{QCoreApplication::instance()};
    if (extraRoots()) roots += extraRoots()();
    for (QObject* root : std::as_const(roots)) {
        if (!root) continue;
        QList<QTimer*> timers = root->findChildren<QTimer*>();
        if (auto* self = qobject_cast<QTimer*>(root)) timers << self;
        for (QTimer* t : std::as_const(timers))
            if (t->isActive() && t->isSingleShot() && t->thread() == main) consider(t->remainingTime());
    }
    return soonest;
}
