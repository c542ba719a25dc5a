#pragma once

// Scrolling by finger. Every scroll area of a role's window follows a drag with a touch screen's
// kinetic feel (the application's style turns it on as each area is polished); a press and
// release without movement still reaches the control under the finger at once.

class QAbstractScrollArea;
class QScroller;

namespace kit {

// Turns on drag scrolling for every scroll area polished from now on (once per process).
void installTouchScrolling();

// Drag scrolling for this area now (idempotent); the scroller, for properties of its own.
QScroller* touchScroll(QAbstractScrollArea* area);

// Leaves this area's drags to its children (tiles dragged to a new place, say).
void keepDragsForChildren(QAbstractScrollArea* area);

}  // namespace kit
