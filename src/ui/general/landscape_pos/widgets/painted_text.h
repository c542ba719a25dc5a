#pragma once

// Lengths and fonts for the counter POS's widgets that paint their own rows, at the design-size
// scaling (pages and overlays have the same through their own w(), h() and sp()).

#include <QFont>
#include <QtMath>

#include "utils/screen_scaling.h"

namespace painted {

inline int w(double v) { return qRound(ScreenScaling::w(v)); }
inline int h(double v) { return qRound(ScreenScaling::h(v)); }
// A font of `size` design pixels, scaled as text.
inline QFont font(double size, int weight = QFont::Normal)
{
    QFont f;
    f.setPixelSize(qMax(1, qRound(ScreenScaling::sp(size))));
    f.setWeight(QFont::Weight(weight));
    return f;
}

}  // namespace painted
