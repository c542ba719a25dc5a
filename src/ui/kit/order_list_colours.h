#pragma once

#include <QColor>

// The order lists' status colours, beside the kit's (palette.h).
namespace kit {
inline const QColor orderOpen{0xCF, 0xDD, 0x29};
inline const QColor orderClosed{0x75, 0x75, 0x75};
inline const QColor orderVoid{0x55, 0x99, 0xAE};
inline const QColor orderCombined{0xBA, 0xBA, 0xBA};
inline const QColor orderOther{0xF4, 0x43, 0x36};  // any other status
}  // namespace kit
