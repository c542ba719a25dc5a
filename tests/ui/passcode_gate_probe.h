#pragma once

// The counter POS passcode gate as a GUI test sees it: the gate that is open on a window, and
// whether it asks for a passcode (its entry is shown) rather than letting the staff through.

#include <QLineEdit>

#include "support/test_util.h"
#include "ui/general/landscape_pos/widgets/pos_staff_passcode.h"
#include "ui/shell/overlay_host.h"

namespace gateprobe {

inline PosStaffPasscode* openGate(const OverlayHost& host)
{
    for (auto* o : host.overlays())
        if (auto* g = qobject_cast<PosStaffPasscode*>(o); g && !g->isFinished()) return g;
    return nullptr;
}

// Waits (bounded) until the open gate shows its passcode field.
inline bool gateAsks(const OverlayHost& host)
{
    return testutil::waitUntil([&] {
        auto* g = openGate(host);
        auto* field = g ? g->findChild<QLineEdit*>(QStringLiteral("PosPasscodeField")) : nullptr;
        return field && field->isVisible();
    });
}

}  // namespace gateprobe
