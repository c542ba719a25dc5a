#pragma once

// The handheld's basic pieces that views shared with the counter are built from as well: labels in
// the handheld's looks, scrolling lists, translated texts with arguments, and the handheld's sizes.

#include <QColor>
#include <QList>
#include <QMargins>
#include <QString>

#include <utility>

class QBoxLayout;
class QLabel;
class QScrollArea;
class QWidget;

namespace handpos {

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

// Sizes the handheld screens give without a unit are device pixels of a handheld 360 wide, twice
// the design units of the 720-wide design: `px` scales such a length (by the smaller factor),
// `dpText` gives such a text size in design pixels (for setTextSize and label).
int px(double devicePixels);
constexpr double dpText(double devicePixels) { return 2 * devicePixels; }

// Scaled design lengths for widgets without a page of their own.
int w(double v);
int h(double v);
int r(double v);
int sp(double v);

}  // namespace handpos
