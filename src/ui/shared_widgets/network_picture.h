#pragma once

// Pictures by address (menu items, advertisements), fetched through the process's picture cache
// and decoded once for the whole run: grids rebuilt on every tap must not decode again.

#include <optional>

#include <QPixmap>
#include <QString>

class QPainter;
class QRect;
class QWidget;

namespace networkpicture {

// The picture at the address now, or a null one while it is fetched: `who` repaints when it
// comes. A picture that could not be had stays null.
QPixmap pictureFor(const QString& url, QWidget* who);
// The decoded picture when it has arrived, without fetching.
std::optional<QPixmap> arrived(const QString& url);
// Draws the picture over the whole area, scaled to cover it and cut evenly on the long side.
void drawCovering(QPainter& painter, const QRect& area, const QPixmap& picture);
// The picture whole inside `area`, centred, its sides kept in proportion.
void drawFitted(QPainter& painter, const QRect& area, const QPixmap& picture);

}  // namespace networkpicture
