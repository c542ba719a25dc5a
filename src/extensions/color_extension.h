#pragma once

#include <QColor>
#include <QString>

namespace HexColor {
// "RRGGBB" or "AARRGGBB", with or without "#"; a six-digit colour is opaque. A text that is not
// hexadecimal throws std::invalid_argument.
QColor fromHex(const QString& text);
}  // namespace HexColor

namespace ColorExtension {
// Alpha set to round(opacity × 255) (opacity from 0 to 1); red, green and blue unchanged.
QColor withAlphaOpacity(const QColor& color, double opacity);
}  // namespace ColorExtension
