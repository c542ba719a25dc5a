/*
 * Draws a picture on its first request and serves later ones from the pixmap cache.
 */
#include "ui/kit/cached_picture.h"

#include <QPainter>
#include <QPixmapCache>

#include "ui/kit/palette.h"

namespace kit {

QPixmap cachedPicture(const QString& key, QSize size, qreal ratio, const std::function<void(QPainter&)>& draw)
{
    QPixmap picture;
    if (QPixmapCache::find(key, &picture)) return picture;
    picture = QPixmap(size * ratio);
    picture.setDevicePixelRatio(ratio);
    picture.fill(kit::transparent);
    {
        // The inner block ends the painter before the pixmap is copied into the cache.
        QPainter painter(&picture);
        draw(painter);
    }
    QPixmapCache::insert(key, picture);
    return picture;
}

}  // namespace kit
