/*
 * Brings a window to full screen, or passes the call to a test hook when one is set.
 */
#include "platform/immersive_mode.h"

#include <QWindow>

namespace {
std::function<void(QWindow*)>& hook()
{
    static std::function<void(QWindow*)> h;
    return h;
}
}  // namespace

void immersive::enter(QWindow* window)
{
    // A set hook takes the whole call: the window is not changed here, and a null one is passed on
    // too.
    if (hook()) {
        hook()(window);
        return;
    }
    // A null window or one already in full screen is left alone.
    if (window && window->visibility() != QWindow::FullScreen) window->showFullScreen();
}

void immersive::setForTesting(std::function<void(QWindow*)> hook_)
{
    hook() = std::move(hook_);
}
