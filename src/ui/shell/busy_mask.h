#pragma once

// The window's busy mask while an action runs (a save, a payment, a send); a page's loads show
// through LoadState instead (ui/kit/load_state.h). The action holds it: masks held at once show
// as one, and the mask goes with its last holder, also when the holder's coroutine ends early
// because its page went.
//
//   BusyMask busy(overlays(), {.message = text("pleaseWait")});
//   co_await guarded(sending);
//   busy.release();  // before a toast or a dialog that follows the action

#include <QPointer>

#include "platform/ui_feedback.h"

class OverlayHost;

class BusyMask {
public:
    explicit BusyMask(OverlayHost& host, const LoadingRequest& request = {});
    ~BusyMask();
    BusyMask(const BusyMask&) = delete;
    BusyMask& operator=(const BusyMask&) = delete;

    // Lets go of the mask now; it hides once no other action holds one.
    void release();
    // Lets go of the mask and leaves it showing for what follows to close (a page opening, or a
    // sign-in the host completes).
    void handOver();
    // How many actions hold the host's mask now.
    static int holders(const OverlayHost& host);

private:
    QPointer<OverlayHost> m_host;
    bool m_held = false;
};
