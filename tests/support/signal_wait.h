#pragma once

#include <QTimer>

#include <qcorosignal.h>
#include <qcorotask.h>
#include <qcorotimer.h>

namespace testutil {

// Ends after `sender`'s next `signal`, once the event loop has come round again (so the emitter
// has returned). A test hands it to a driver as the moment to give up waiting for an answer.
template <class Sender, class Signal>
QCoro::Task<> afterNext(Sender* sender, Signal signal)
{
    auto emitted = qCoro(sender, signal);
    co_await emitted;
    QTimer turn;
    turn.setSingleShot(true);
    turn.start(0);
    auto turned = qCoro(turn).waitForTimeout();
    co_await turned;
}

}  // namespace testutil
