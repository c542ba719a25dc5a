#pragma once

// Lengths and fonts for the counter POS's widgets that paint their own rows, at the design-size
// scaling (pages and overlays have the same through their own w(), h() and sp(); plain widgets through kit::w() and
// kit::h()).

#include <QFont>
#include <QtMath>

#include "ui/kit/scale.h"

namespace painted {

// A font of `size` design pixels, scaled as text.
inline QFont font(double size, int weight = QFont::Normal)
{
    QFont f;
    f.setPixelSize(qMax(1, qRound(kit::spf(size))));
    f.setWeight(QFont::Weight(weight));
    return f;
}

}  // namespace painted
