#pragma once

#include <QRectF>
#include <QString>

class QFontMetrics;
class QPainter;

namespace kit {

// Draws one line of text in `box` the way QPainter::drawText(box, flags, text) does, with the
// same pixels, from a layout kept per font and text: tiles paint the same short lines (a table's
// name, a row's label) over and over, and shaping them was most of a tile's paint. Texts or flags
// it does not cover (several lines, tabs, right to left, word wrap) go to drawText itself.
void drawLine(QPainter& painter, const QRectF& box, int flags, const QString& text);

// The same for `metrics.elidedText(text, Qt::ElideRight, width)`, `metrics` of the painter's font: a
// text that fits is not measured again.
void drawElidedLine(QPainter& painter, const QRectF& box, int flags, const QString& text, const QFontMetrics& metrics,
                    int width);

// The advance `drawLine` gives `text` in the painter's font, from the same kept layout.
qreal lineAdvance(const QPainter& painter, const QString& text);

}  // namespace kit
