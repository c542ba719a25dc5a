#include "utils/async_lock.h"

#include <QCoreApplication>
#include <QMetaObject>

bool AsyncLock::Awaiter::await_ready() noexcept
{
    if (m_lock.m_locked) return false;
    m_lock.m_locked = true;
    return true;
}

void AsyncLock::unlock()
{
    if (m_waiters.empty()) {
        m_locked = false;
        return;
    }
    // The lock passes straight to the next waiter; it runs from the event loop, not inside
    // the caller of unlock().
    const auto next = m_waiters.front();
    m_waiters.pop_front();
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [next] { next.resume(); }, Qt::QueuedConnection);
}
