#pragma once

// The screens attached to this machine, behind a small interface so the choice of the customer
// display's screen can be tried with any layout.

#include <optional>

#include <QList>
#include <QRect>

class QWindow;

class ScreenSource {
public:
    virtual ~ScreenSource() = default;
    // Every screen's frame, in the system's order.
    virtual QList<QRect> frames() const = 0;
    // The frame of the screen that shows `window`; none when it is not known.
    virtual std::optional<QRect> frameOf(const QWindow* window) const = 0;

    // The process's screens (the system's unless a test set others).
    static const ScreenSource& current();
    // Null puts the system's screens back.
    static void setForTesting(const ScreenSource* screens);
};

// The screen for a window that must not cover the POS: the first whose frame differs from the
// POS window's screen (any screen when that is unknown); none with fewer than two screens.
std::optional<QRect> otherScreen(const QList<QRect>& frames, const std::optional<QRect>& posFrame);
