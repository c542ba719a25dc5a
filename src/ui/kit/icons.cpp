#include "ui/kit/icons.h"

#include <QGuiApplication>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QSet>
#include <QSvgRenderer>

#include "utils/assets.h"
#include "utils/log_service.h"

namespace icons {

QPixmap tinted(const QString& asset, int size, const QColor& color)
{
    static QHash<QString, QPixmap> cache;
    static QSet<QString> missing;
    if (size <= 0) return {};
    const QString key = QStringLiteral("%1|%2|%3").arg(asset).arg(size).arg(color.rgba());
    if (auto it = cache.constFind(key); it != cache.constEnd()) return *it;

    // A drawing, or a picture (PNG) whose shape is taken the same way, fitted into the square.
    const bool drawing = asset.endsWith(QLatin1String(".svg"), Qt::CaseInsensitive);
    QSvgRenderer renderer;
    QImage picture;
    if (drawing)
        renderer.load(assetPath(asset));
    else
        picture.load(assetPath(asset));
    if (drawing ? !renderer.isValid() : picture.isNull()) {
        if (!missing.contains(asset)) {
            missing.insert(asset);
            LogService::error(QStringLiteral("icon not found: ") + asset);
        }
        return {};
    }
    const qreal ratio = qApp ? qApp->devicePixelRatio() : 1.0;
    QPixmap pixmap(QSize(size, size) * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    if (drawing) {
        renderer.render(&p, QRectF(0, 0, size, size));
    } else {
        const QSizeF fitted = QSizeF(picture.size()).scaled(QSizeF(size, size), Qt::KeepAspectRatio);
        p.drawImage(QRectF((size - fitted.width()) / 2, (size - fitted.height()) / 2, fitted.width(), fitted.height()),
                    picture);
    }
    // Keep the drawing's shape, take the colour.
    p.setCompositionMode(QPainter::CompositionMode_SourceIn);
    p.fillRect(QRectF(0, 0, size, size), color);
    p.end();
    cache.insert(key, pixmap);
    return pixmap;
}

QString korGlyphAsset(int codePoint)
{
    return QStringLiteral("icons/kor/%1.svg").arg(codePoint, 0, 16);
}

QPixmap korGlyph(int codePoint, int size, const QColor& color)
{
    // Looked up by number first: tiles ask for their glyphs on every paint, and the asset's name
    // and the tinted key are texts made each time.
    static QHash<QPair<quint64, QRgb>, QPixmap> drawn;
    const QPair<quint64, QRgb> key((quint64(quint32(codePoint)) << 32) | quint32(size), color.rgba());
    if (auto it = drawn.constFind(key); it != drawn.constEnd()) return *it;
    QPixmap pixmap = tinted(korGlyphAsset(codePoint), size, color);
    if (!pixmap.isNull()) drawn.insert(key, pixmap);
    return pixmap;
}

}  // namespace icons
