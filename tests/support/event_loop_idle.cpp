#include "support/event_loop_idle.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QEventLoop>

namespace testutil {

bool waitUntilIdle(int timeoutMs)
{
    // Long enough for a loopback reply handed over by the network thread.
    constexpr int kQuietMs = 50;
    QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
    if (!dispatcher) return false;
    const QDeadlineTimer deadline(timeoutMs);
    QElapsedTimer quiet;
    quiet.start();
    while (!deadline.hasExpired()) {
        // Objects let go outside any event loop go now, as a running loop would take them.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (dispatcher->processEvents(QEventLoop::AllEvents))
            quiet.restart();
        else if (quiet.elapsed() >= kQuietMs)
            return true;
    }
    return false;
}

}  // namespace testutil
