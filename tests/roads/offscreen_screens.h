#pragma once

// The screens of the offscreen platform this process runs on, set while it runs: the first is
// the primary one. The windows a road starts (the customer display) see the same screens.

#include <QList>
#include <QRect>

namespace road {

// False when the process does not run on the offscreen platform.
bool setOffscreenScreens(const QList<QRect>& frames);
// The platform text (QT_QPA_PLATFORM) of a process of the road's own that runs on other screens
// than this one, their configuration written to `path`; empty when this process is not offscreen.
QString offscreenPlatformFor(const QList<QRect>& frames, const QString& path);

}  // namespace road
