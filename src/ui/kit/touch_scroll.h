#pragma once

// Scrolling by finger. Every scroll area of a role's window follows a drag with a touch screen's
// kinetic feel (the application's style turns it on as each area is polished); a press and
// release without movement still reaches the control under the finger at once.

class QAbstractScrollArea;
class QScroller;
class QWidget;

namespace kit {

// Turns on drag scrolling for every scroll area polished from now on (once per process).
void installTouchScrolling();

// Drag scrolling for this area now (idempotent); the scroller, for properties of its own.
QScroller* touchScroll(QAbstractScrollArea* area);

// Leaves this area's drags to its children (tiles dragged to a new place, say).
void keepDragsForChildren(QAbstractScrollArea* area);

// A field a user types into (a line, plain or rich text, not read-only): its drags select.
bool editsText(const QWidget* widget);

// Lets go of the finger now down for every list around `widget`: a press held on a control that
// then drags it (a tile to a new place) moves the control, not the lists.
void stopTouchScrolls(QWidget* widget);

}  // namespace kit
