#pragma once

#include <functional>

#include <QPixmap>
#include <QString>

class QPainter;

namespace kit {

// A picture that many widgets of one look share (a tile's outline and ground, a key's face),
// drawn once on a transparent ground at the screen's pixel ratio and kept in Qt's pixmap cache
// under `key`, which must name everything the drawing depends on. `draw` paints in the
// widget's own units.
QPixmap cachedPicture(const QString& key, QSize size, qreal ratio, const std::function<void(QPainter&)>& draw);

}  // namespace kit
