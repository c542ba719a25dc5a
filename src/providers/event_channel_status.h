#pragma once

#include <QString>

// Whether this terminal's event channel can run, for the screens that tell staff when it cannot.
namespace EventChannelStatus {

// True when the channel should run (not the demo, a branch stored) but no valid channel key is
// deployed: the terminal gets no live updates until the key file is installed.
bool isKeyMissing();
// Where the key file is installed (see event_frame.h).
QString keyFilePath();

}  // namespace EventChannelStatus
