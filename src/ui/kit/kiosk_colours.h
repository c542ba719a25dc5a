#pragma once

#include <QColor>

// The kiosk's own fixed colours, beside the kit's (palette.h).
namespace kit {
inline const QColor kioskQuietName{0x55, 0x99, 0xAE};     // an unchosen variant's or request's name
inline const QColor kioskRemove{0xE6, 0x76, 0x76};        // the remove button of the item card
inline const QColor kioskSignaturePen{0x05, 0x65, 0x84};  // the guest's signature
}  // namespace kit
