#pragma once

// The small pieces the time clock's and the tip pools' dialogs and pages are made of: plain-text
// labels, dividers, white scrolling lists, label and value rows.

#include <QString>
#include <Qt>

class QLabel;
class QScrollArea;
class QVBoxLayout;
class QWidget;

namespace tipsharing {

// A plain-text label of that name, text size and weight.
QLabel* plainLabel(QWidget* parent, const QString& name, double size, int weight = -1);
// A rule one pixel thick.
QWidget* dividerLine(QWidget* parent, Qt::Orientation orientation = Qt::Horizontal);
// A white list that scrolls up and down only, showing `content`.
QScrollArea* whiteScrollArea(QWidget* parent, QWidget* content, const QString& name = QString());
// Removes every row of a list column but its closing stretch.
void clearRows(QVBoxLayout* rows);

// A bold label at the left and its value at the right ("<name>Label", "<name>"), added to `column`.
struct LabelValue {
    QLabel* label;
    QLabel* value;
};
LabelValue addLabelValueRow(QVBoxLayout* column, QWidget* parent, const QString& name, double size);

}  // namespace tipsharing
