#include "ui/kit/icons.h"

#include <QGuiApplication>
#include <QHash>
#include <QPainter>
#include <QSet>
#include <QSvgRenderer>

#include "platform/assets.h"
#include "utils/log_service.h"

namespace icons {

QPixmap tinted(const QString& asset, int size, const QColor& color)
{
    static QHash<QString, QPixmap> cache;
    static QSet<QString> missing;
    if (size <= 0) return {};
    const QString key = QStringLiteral("%1|%2|%3").arg(asset).arg(size).arg(color.rgba());
    if (auto it = cache.constFind(key); it != cache.constEnd()) return *it;

    QSvgRenderer renderer(assetPath(asset));
    if (!renderer.isValid()) {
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
    renderer.render(&p, QRectF(0, 0, size, size));
    // Keep the drawing's shape, take the colour.
    p.setCompositionMode(QPainter::CompositionMode_SourceIn);
    p.fillRect(QRectF(0, 0, size, size), color);
    p.end();
    cache.insert(key, pixmap);
    return pixmap;
}

QString korGlyphAsset(int codePoint) { return QStringLiteral("icons/kor/%1.svg").arg(codePoint, 0, 16); }

QPixmap korGlyph(int codePoint, int size, const QColor& color) { return tinted(korGlyphAsset(codePoint), size, color); }

}  // namespace icons
