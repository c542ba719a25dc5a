#pragma once

// The e-menu's lengths are given in the tablet's logical pixels, two design pixels each.

#include <QtGlobal>

#include "utils/screen_scaling.h"

namespace emenu {
// Design pixels per logical pixel.
constexpr double kLogicalPixel = 2;
// A length, scaled to the screen.
inline int lp(double v) { return qRound(ScreenScaling::r(kLogicalPixel * v)); }
// A text size for setTextSize, which scales it itself.
constexpr double textPx(double v) { return kLogicalPixel * v; }
}  // namespace emenu
