/*
 * Prepares a picture of any size for rasterBlock and joins the resulting blocks top to bottom; a
 * null picture gives no bytes.
 */
#include "tillprint/buffer/raster_encoder.h"

#include <QImage>
#include <QPainter>

namespace tillprint {

QByteArray encodeRasterImage(const EscPosGenerator& generator, const QImage& image, Alignment align)
{
    if (image.isNull()) return {};
    QImage picture = image;
    if (picture.width() % 8 != 0) {
        // Rounds up to whole bytes: 570 - 2 + 8 = 576.
        QImage widened(picture.width() - picture.width() % 8 + 8, picture.height(), QImage::Format_RGB32);
        widened.fill(Qt::white);
        QPainter painter(&widened);
        painter.drawImage(0, 0, picture);
        painter.end();
        picture = widened;
    }
    if (picture.height() <= maxRasterRows) return generator.rasterBlock(picture, align);

    QByteArray out;
    for (int top = 0; top < picture.height(); top += maxRasterRows) {
        // The last strip takes what is left: 4000 rows become 1662, 1662 and 676.
        const int rows = qMin(maxRasterRows, picture.height() - top);
        out += generator.rasterBlock(picture.copy(0, top, picture.width(), rows), align);
    }
    return out;
}

}  // namespace tillprint
