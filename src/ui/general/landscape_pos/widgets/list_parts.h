#pragma once

// Small pieces of the counter POS list pages that rebuild parts of themselves.

#include <QString>

class QLabel;
class QWidget;

namespace listparts {

// A plain-text label (outside text never turns into rich text) at a design text size.
QLabel* plainLabel(const QString& text, QWidget* parent, double size = 16, int weight = -1);

// A replaced widget may be the one being tapped: it is hidden and unnamed at once and goes later.
void retire(QWidget* widget);

}  // namespace listparts
