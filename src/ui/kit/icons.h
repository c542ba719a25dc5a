#pragma once

#include <QColor>
#include <QPixmap>
#include <QString>

// Icons drawn from the SVG files under assets/icons, tinted in one colour. The icon font
// `KorIcons` of the screens is served the same way: a glyph's code point names the file
// assets/icons/kor/<code point in lower-case hex>.svg.
namespace icons {

// `asset` relative to the assets folder ("icons/email.svg"); a square of `size` pixels. A missing
// or unreadable file gives an empty picture (logged once).
QPixmap tinted(const QString& asset, int size, const QColor& color);

// A glyph of the `KorIcons` icon font.
QPixmap korGlyph(int codePoint, int size, const QColor& color);
QString korGlyphAsset(int codePoint);

// The party's glyph: a table's guests, a line's seat.
inline constexpr int kGuestsGlyph = 62426;

}  // namespace icons
