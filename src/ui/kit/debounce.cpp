#include "ui/kit/debounce.h"

#include <QDeadlineTimer>
#include <QHash>
#include <QPointer>
#include <QTimer>

namespace {

// One waiting timer per tag; a timer is a child of its owner, so it goes with it.
QHash<QString, QPointer<QTimer>>& waiting()
{
    static QHash<QString, QPointer<QTimer>> timers;
    return timers;
}

}  // namespace

void Debouncer::run(const QString& tag, int ms, QObject* owner, std::function<void()> action)
{
    cancel(tag);
    if (!owner) return;
    auto* timer = new QTimer(owner);
    timer->setSingleShot(true);
    // A coarse timer may fire up to 5% early, before the quiet time has passed.
    timer->setTimerType(Qt::PreciseTimer);
    QObject::connect(timer, &QTimer::timeout, timer, [tag, timer, action = std::move(action)] {
        // The entry goes first: the action may debounce under the same tag again.
        if (waiting().value(tag) == timer) waiting().remove(tag);
        timer->deleteLater();
        action();
    });
    waiting().insert(tag, timer);
    timer->start(std::max(0, ms));
}

void Debouncer::cancel(const QString& tag)
{
    const QPointer<QTimer> timer = waiting().take(tag);
    if (!timer) return;
    timer->stop();
    timer->deleteLater();
}

bool Debouncer::isPending(const QString& tag)
{
    const QPointer<QTimer> timer = waiting().value(tag);
    return timer && timer->isActive();
}

namespace {
QHash<QString, QDeadlineTimer>& windows()
{
    static QHash<QString, QDeadlineTimer> open;
    return open;
}
}  // namespace

bool Throttle::allow(const QString& tag, int ms)
{
    const auto it = windows().constFind(tag);
    if (it != windows().constEnd() && !it->hasExpired()) return false;
    windows().insert(tag, QDeadlineTimer(std::max(0, ms)));
    return true;
}

bool Throttle::isBlocking(const QString& tag)
{
    const auto it = windows().constFind(tag);
    return it != windows().constEnd() && !it->hasExpired();
}

void Throttle::reset(const QString& tag)
{
    windows().remove(tag);
}
