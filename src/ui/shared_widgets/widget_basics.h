#pragma once

// Basic pieces views are built from: labels in a look of the style sheet, scrolling lists, colours
// at an opacity and translated texts with arguments.

#include <QColor>
#include <QList>
#include <QMargins>
#include <QString>

#include <utility>

class QBoxLayout;
class QLabel;
class QScrollArea;
class QWidget;

namespace basics {

// A plain-text label at `size` design pixels in the look `kind` ("hhText", "hhMuted", ...).
QLabel* label(QWidget* parent, const QString& objectName, double size, int weight = 400, const char* kind = "hhText");
// A widget on a transparent ground whose layout (column or row) ends with a stretch, for the
// rows or items of a scrolling list.
QWidget* listBody(QBoxLayout** items, Qt::Orientation direction = Qt::Vertical, QMargins margins = {}, int spacing = 0);
// `content` in a frameless, transparent area scrolling in `direction` only.
QScrollArea* scrollArea(QWidget* parent, const QString& objectName, QWidget* content,
                        Qt::Orientation direction = Qt::Vertical);
// The colour with that opacity (0 to 1).
QColor withOpacity(QColor colour, double opacity);
// A translated text with its named arguments filled in ("{{value}}" for the argument "value").
QString translate(const QString& key, const QList<std::pair<QString, QString>>& args = {});

}  // namespace basics
