#include "ui/shared_widgets/start_up_background.h"

#include <QCoreApplication>
#include <QImage>
#include <QImageReader>
#include <QList>
#include <QPainter>
#include <QThreadPool>
#include <QWidget>

#include "ui/kit/palette.h"
#include "utils/assets.h"
#include "utils/work_pool.h"

namespace StartUpBackground {

namespace {

const QColor& kFill = kit::darkBrown;  // where there is no picture (yet)
const QColor& kShade = kit::black50;

// The plain fill under the shade, mixed once: one opaque fill of the page instead of a blend.
const QColor& shadedFill()
{
    static const QColor mixed = [] {
        QImage pixel(1, 1, QImage::Format_RGB32);
        pixel.fill(kFill);
        QPainter shade(&pixel);
        shade.fillRect(pixel.rect(), kShade);
        shade.end();
        return pixel.pixelColor(0, 0);
    }();
    return mixed;
}

// The start-up image decoded once per page size, covering it and already darkened. The decode
// runs on a worker: at 2048x1536 it took about a quarter of the start before the first frame.
struct Picture {
    QImage image;   // the last one made; empty until then
    QSize madeFor;  // the page size of `image`
    bool decoding = false;
    bool missing = false;  // the file cannot be read: the plain fill for good
    // Pages that paint it, repainted when a picture arrives; the picture (12 MB at 2048x1536)
    // goes with the last of them.
    QList<QWidget*> showing;
};

Picture& picture()
{
    static Picture p;
    return p;
}

QImage decode(const QString& path, const QSize& area)
{
    QImageReader reader(path);
    const QSize full = reader.size();
    if (!full.isValid()) return {};
    const QSize cover = full.scaled(area, Qt::KeepAspectRatioByExpanding);
    if (cover.width() < full.width()) reader.setScaledSize(cover);  // the JPEG decoder scales as it reads
    QImage image = reader.read();
    if (image.isNull()) return {};
    if (image.size() != cover) image = image.scaled(cover, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    image = image.convertToFormat(QImage::Format_RGB32);
    QPainter shade(&image);
    shade.fillRect(image.rect(), kShade);
    return image;
}

void arrive(const QSize& area, const QImage& image)
{
    Picture& p = picture();
    p.decoding = false;
    if (image.isNull()) {
        p.missing = true;
    } else if (!p.showing.isEmpty()) {
        p.image = image;
        p.madeFor = area;
    }
    // A page of another size asks again when it repaints.
    for (QWidget* page : p.showing) page->update();
}

void request(const QSize& area)
{
    Picture& p = picture();
    if (p.decoding) return;
    p.decoding = true;
    const QString path = assetPath(QStringLiteral("images/starter-image.jpg"));
    workPool()->start([path, area] {
        QImage image = decode(path, area);
        QMetaObject::invokeMethod(
            qApp, [area, image = std::move(image)] { arrive(area, image); }, Qt::QueuedConnection);
    });
}

void keepFor(QWidget* page)
{
    Picture& p = picture();
    if (!page || p.showing.contains(page)) return;
    p.showing << page;
    QObject::connect(page, &QObject::destroyed, qApp, [page] {
        Picture& p = picture();
        p.showing.removeOne(page);  // compared only: the page is half gone
        if (p.showing.isEmpty()) {
            p.image = QImage();
            p.madeFor = QSize();
        }
    });
}

}  // namespace

void paint(QPainter& painter, const QRect& area)
{
    Picture& p = picture();
    auto* widget = dynamic_cast<QWidget*>(painter.device());
    keepFor(widget);
    const bool fits = !p.image.isNull() && p.madeFor == area.size();
    if (!p.missing && !fits && !area.isEmpty()) request(area.size());
    if (p.image.isNull()) {
        painter.fillRect(area, shadedFill());
        return;
    }
    // Cover: centred, the overflow cut off; a picture of another size stands in until it fits.
    const QSize shown = fits ? p.image.size() : p.image.size().scaled(area.size(), Qt::KeepAspectRatioByExpanding);
    const QRect target(area.x() - (shown.width() - area.width()) / 2, area.y() - (shown.height() - area.height()) / 2,
                       shown.width(), shown.height());
    if (fits)
        painter.drawImage(target.topLeft(), p.image);
    else
        painter.drawImage(target, p.image);
}

}  // namespace StartUpBackground
