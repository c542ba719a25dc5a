#pragma once

#include <QSizeF>

// Design-size scaling: lengths laid out for the role's design size, scaled to the real screen.
// w by the width ratio, h by the height ratio, r by the smaller of the two, sp (text) by the
// width ratio.
class ScreenScaling {
public:
    static inline const QSizeF kCounterPosDesignSize{2048, 1536};

    static void setDesignSize(const QSizeF& size);
    static QSizeF designSize();
    // The screen the role's window fills; the primary screen until the window sets one.
    static void setScreenSize(const QSizeF& size);
    static QSizeF screenSize();

    static double w(double v);
    static double h(double v);
    static double r(double v);
    static double sp(double v);

    // The primary screen's size (logical pixels); throws std::runtime_error without a screen.
    static QSizeF primaryScreenSize();
};
