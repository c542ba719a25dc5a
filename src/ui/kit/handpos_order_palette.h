#pragma once

#include <QColor>

// The fixed colours of the handheld order screens (operations, label bars, sheets); the rest of
// the kit's colours are in palette.h.
namespace kit {
inline const QColor iosLabel{0x3C, 0x3C, 0x43};        // an enabled operation's text and icon
inline const QColor iosSeparator{0xD1, 0xD1, 0xD6};    // an enabled operation's border
inline const QColor iosDisabled{0xAE, 0xAE, 0xB2};     // a disabled operation's text, hints
inline const QColor iosFill{0xF2, 0xF2, 0xF7};         // a disabled operation's fill
inline const QColor iosGrey{0x8E, 0x8E, 0x93};         // sheet subtitles
inline const QColor panelGrey{0xF2, 0xF2, 0xF2};       // the operations block's ground
inline const QColor unsentOrange{0xFF, 0x98, 0x00};    // unsent lines' marks
inline const QColor voidConfirmRed{0xE5, 0x73, 0x73};  // the void sheet's confirm button
}  // namespace kit
