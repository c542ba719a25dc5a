#include "ui/shared_widgets/network_picture.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QPainter>
#include <QPointer>
#include <QWidget>

#include <qcorotask.h>

#include "platform/provider/provider.h"
#include "platform/run_for.h"
#include "utils/image_cache_manager.h"

namespace networkpicture {
namespace {

// Widgets waiting for an address are told when it arrives.
struct PictureCache {
    QHash<QString, QPixmap> pictures;
    QHash<QString, QList<QPointer<QWidget>>> waiting;
    QObject owner;
};
PictureCache& pictureCache()
{
    static PictureCache cache;
    return cache;
}

QCoro::Task<QString> fetchPicture(QString url)
{
    auto fetching = MenuItemImageManagerUtils::instance().getSingleFile(url);
    QString file = co_await fetching;  // unguarded: not a member; a free function; touches only its arguments
    co_return file;
}

}  // namespace

QPixmap pictureFor(const QString& url, QWidget* who)
{
    PictureCache& cache = pictureCache();
    if (const auto it = cache.pictures.constFind(url); it != cache.pictures.constEnd()) return *it;
    auto& waiters = cache.waiting[url];
    waiters.append(who);
    if (waiters.size() > 1) return {};
    runFor(&cache.owner, fetchPicture(url), [url](QString file) {
        PictureCache& c = pictureCache();
        QPixmap picture;
        if (!file.isEmpty()) picture.load(file);
        c.pictures.insert(url, picture);
        for (const auto& w : c.waiting.take(url))
            if (w) w->update();
    });
    return {};
}

std::optional<QPixmap> arrived(const QString& url)
{
    const auto& cache = pictureCache().pictures;
    if (const auto it = cache.constFind(url); it != cache.constEnd()) return *it;
    return std::nullopt;
}

void drawCovering(QPainter& painter, const QRect& area, const QPixmap& picture)
{
    if (picture.isNull() || area.isEmpty()) return;
    const QPixmap scaled = picture.scaled(area.size(), Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
    painter.drawPixmap(
        area.topLeft(), scaled,
        QRect((scaled.width() - area.width()) / 2, (scaled.height() - area.height()) / 2, area.width(), area.height()));
}

void drawFitted(QPainter& painter, const QRect& area, const QPixmap& picture)
{
    if (picture.isNull() || area.isEmpty()) return;
    const QPixmap scaled = picture.scaled(area.size(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
    painter.drawPixmap(area.x() + (area.width() - scaled.width()) / 2, area.y() + (area.height() - scaled.height()) / 2,
                       scaled);
}

}  // namespace networkpicture
