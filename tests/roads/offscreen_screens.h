#pragma once

// The screens of the offscreen platform this process runs on, set while it runs: the first is
// the primary one. The windows a road starts (the customer display) see the same screens.

#include <QList>
#include <QRect>

namespace road {

// False when the process does not run on the offscreen platform.
bool setOffscreenScreens(const QList<QRect>& frames);

}  // namespace road
