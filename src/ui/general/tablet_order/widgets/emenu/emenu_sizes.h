#pragma once

// Some of the e-menu's lengths are kept in the tablet's logical pixels, two design units each;
// they reach the screen as kit::r(kLogicalPixel * length).

namespace emenu {
// Design units per logical pixel.
constexpr double kLogicalPixel = 2;
}  // namespace emenu
