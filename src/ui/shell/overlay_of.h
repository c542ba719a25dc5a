#pragma once

// An overlay whose answer is an `R`. `ask()` shows it through its window's overlay host and
// completes with the answer, none when it closed without one (`finish()`, a tap outside, the
// stack below being replaced):
//
//   auto* picker = new NumberPicker(context(), title, 1, 9);
//   auto asking = picker->ask();
//   const std::optional<int> count = co_await asking;
//
// `Base` is Overlay or an overlay class that several overlays with different answers share.

#include <optional>
#include <utility>

#include <QVariant>

#include <qcorotask.h>

#include "ui/kit/overlay.h"
#include "ui/shell/overlay_host.h"

template <class R, class Base = Overlay>
class OverlayOf : public Base {
public:
    using Answer = R;
    using Base::Base;

    // The host takes the overlay. Nothing of `this` is touched once it is shown: the overlay is
    // gone by the time its answer comes back.
    QCoro::Task<std::optional<R>> ask()
    {
        OverlayHost* host = this->context().overlays;
        if (!host) {
            this->deleteLater();
            co_return std::nullopt;
        }
        auto showing = host->show(this);
        const RouteResult closed = co_await showing;  // unguarded: no this after the await; the overlay is gone by then
        co_return answerIn(closed);
    }

    // Closes the overlay with its answer. Only the first close counts.
    void answer(R value) { this->finishWith(QVariant::fromValue(std::move(value))); }

    // The answer a close of this overlay carried (for code that holds the untyped close).
    static std::optional<R> answerIn(const RouteResult& closed)
    {
        if (!closed) return std::nullopt;
        return closed->template value<R>();
    }
};

// An overlay that only closes (a notice, a countdown, a view that acts through its own
// callbacks): `ask()` completes once it has closed.
template <class Base>
class OverlayOf<void, Base> : public Base {
public:
    using Answer = void;
    using Base::Base;

    QCoro::Task<> ask()
    {
        OverlayHost* host = this->context().overlays;
        if (!host) {
            this->deleteLater();
            co_return;
        }
        auto showing = host->show(this);
        co_await showing;  // unguarded: no this after the await; the overlay is gone by then
    }
};
