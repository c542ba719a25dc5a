#pragma once

// The screens attached to this machine, behind a small interface so the choice of the customer
// display's screen can be tried with any layout.

#include <optional>

#include <QList>
#include <QRect>
#include <QString>

class QWindow;

class ScreenSource {
public:
    virtual ~ScreenSource() = default;
    // Every screen's frame, in the system's order.
    virtual QList<QRect> frames() const = 0;
    // The frame of the screen that shows `window`; none when it is not known.
    virtual std::optional<QRect> frameOf(const QWindow* window) const = 0;
    // The place in `frames()` of the screen that shows `window` (by default the first screen of
    // its frame); none when it is not known.
    virtual std::optional<int> indexOf(const QWindow* window) const;
    // The system's name of a screen, by its place in `frames()`; empty when it has none.
    virtual QString nameOf(int index) const;
    // Whether two screens, by their places, show one picture (mirrored): by default, one frame.
    virtual bool mirrors(int a, int b) const;

    // The process's screens (the system's unless a test set others).
    static const ScreenSource& current();
    // Null puts the system's screens back.
    static void setForTesting(const ScreenSource* screens);
};

// The screen for a window that must not cover the POS, by its place among the screens: the first
// that is neither the POS window's nor its mirror (the first when the POS's is unknown); none
// with fewer than two screens. Separate screens of one display each start at 0,0: the frames
// alone cannot tell them from mirrors.
std::optional<int> otherScreen(const ScreenSource& screens, const std::optional<int>& posIndex);
