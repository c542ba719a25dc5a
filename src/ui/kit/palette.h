#pragma once

#include <QColor>

// The kit's fixed colours: greys, text, dividers and signal colours that do not follow the
// store's theme. Screens name them here; the style sheet (ui/kit/style.h) names them as tokens
// ($white, $grey300, ...) and widgets that paint themselves take them from here.
namespace kit {
inline const QColor white{0xFF, 0xFF, 0xFF};
inline const QColor black{0x00, 0x00, 0x00};
inline const QColor grey50{0xFA, 0xFA, 0xFA};
inline const QColor grey100{0xF5, 0xF5, 0xF5};
inline const QColor grey200{0xEE, 0xEE, 0xEE};
inline const QColor grey300{0xE0, 0xE0, 0xE0};
inline const QColor grey400{0xBD, 0xBD, 0xBD};
inline const QColor grey500{0x9E, 0x9E, 0x9E};
inline const QColor grey600{0x75, 0x75, 0x75};
inline const QColor grey700{0x61, 0x61, 0x61};
inline const QColor grey800{0x42, 0x42, 0x42};
inline const QColor red{0xE5, 0x39, 0x35};
inline const QColor transparent{0, 0, 0, 0};
}  // namespace kit
