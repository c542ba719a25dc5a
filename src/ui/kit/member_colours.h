#pragma once

#include <QColor>

// The e-menu member profile's fixed colour, beside the kit's (palette.h): the banner of a member
// whose level has no colour of its own.
namespace kit {
inline const QColor memberBannerRed{0xAF, 0x0D, 0x21};
}  // namespace kit
