#pragma once

#include <functional>

class QWindow;

// The device's immersive full-screen mode: system bars hidden, shown briefly by a swipe. A
// desktop has no such mode: the window goes full screen instead.
namespace immersive {
void enter(QWindow* window);
// Tests see the calls instead; none puts the real one back.
void setForTesting(std::function<void(QWindow*)> hook);
}  // namespace immersive
