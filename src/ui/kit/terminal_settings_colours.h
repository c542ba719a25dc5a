#pragma once

#include <QColor>

// The terminal settings' own fixed colours, beside the kit's (palette.h).
namespace kit {
inline const QColor statusChecking{0xFF, 0xC1, 0x07};  // a device's reachability while it is checked
}  // namespace kit
