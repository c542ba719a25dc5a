#pragma once

#include <QColor>

// The end-of-day pages' fixed colours, beside the kit's (palette.h): a check that still has work
// open, and one that passed.
namespace kit {
inline const QColor warningOrange{0xFF, 0x98, 0x00};
inline const QColor checkGreen{0x43, 0xA0, 0x47};
}  // namespace kit
