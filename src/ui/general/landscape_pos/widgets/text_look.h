#pragma once

// The text look of a widget without a kind: the colour through its palette, the size and weight
// through its font. No sheet rule is involved, so it costs nothing when the widget paints.

class QColor;
class QWidget;

// `designPx` 0 keeps the widget's text size; `weight` -1 keeps its weight.
void setTextLook(QWidget* widget, const QColor& colour, double designPx = 0, int weight = -1);
