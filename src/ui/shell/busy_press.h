#pragma once

// A press that creates or moves something on the order server: one at a time (the press guard)
// and busy to see from the tap to the answer. The window's busy mask comes up at the tap and
// takes the taps meanwhile; it goes with the press, or on to the page the answer opens.
//
//   const std::optional<BusyPress> press = BusyPress::take(m_press, &overlays());
//   if (!press) co_return;  // an earlier press is still out

#include <optional>
#include <utility>

#include "ui/kit/press_guard.h"
#include "ui/shell/overlay_host.h"

class BusyPress {
public:
    // The press with the mask up; none while an earlier press is still out.
    static std::optional<BusyPress> take(PressGuard& guard, OverlayHost* overlays, const LoadingRequest& request = {})
    {
        std::optional<PressGuard::Hold> hold = guard.take();
        if (!hold) return std::nullopt;
        BusyHold busy = overlays ? overlays->holdBusy(request) : BusyHold();
        return BusyPress(std::move(*hold), std::move(busy));
    }

    // The mask goes on to the page being pushed (BusyHold::handOver); the press ends with this.
    void handOver() { m_busy.handOver(); }
    // The mask goes now, before a message or a dialog that follows the answer.
    void release() { m_busy.release(); }

private:
    BusyPress(PressGuard::Hold hold, BusyHold busy) : m_hold(std::move(hold)), m_busy(std::move(busy)) {}

    PressGuard::Hold m_hold;
    BusyHold m_busy;
};
