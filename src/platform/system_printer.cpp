/*
 * Turns a receipt picture into a one-page PDF: the picture's height sets the page height, the
 * picture is centred on that page, and the result is collected in memory.
 */
#include "platform/system_printer.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

namespace platform {

QPageLayout receiptPageLayout(const QImage& picture)
{
    // One pixel is one printer dot: 812 pixels give 812 * 72 / 203 = 288 points. The floor of 1
    // keeps a tiny picture from making a page of almost no height.
    const double heightPoints = std::max(1.0, picture.height() * 72.0 / receiptPrinterDpi);
    const QPageSize size(QSizeF(receiptPageWidthPoints, heightPoints), QPageSize::Point, QString(),
                         QPageSize::ExactMatch);
    return QPageLayout(size, QPageLayout::Portrait, QMarginsF(0, 0, 0, 0), QPageLayout::Point);
}

QRect receiptPictureRect(const QSize& picture, const QRect& page)
{
    const QSize fitted = picture.scaled(page.size(), Qt::KeepAspectRatio);
    return QRect(page.x() + (page.width() - fitted.width()) / 2, page.y() + (page.height() - fitted.height()) / 2,
                 fitted.width(), fitted.height());
}

QByteArray receiptPicturePdf(const QImage& picture)
{
    // Callers recognise an undrawable picture by the empty result.
    if (picture.isNull()) return {};
    QByteArray pdf;
    QBuffer device(&pdf);
    device.open(QIODevice::WriteOnly);
    {
        // The inner scope ends the writer before the bytes are returned.
        QPdfWriter writer(&device);
        writer.setCreator(QStringLiteral("Korvessa POS"));
        writer.setResolution(receiptPrinterDpi);
        writer.setPageLayout(receiptPageLayout(picture));
        QPainter painter(&writer);
        painter.drawImage(receiptPictureRect(picture.size(), painter.viewport()), picture);
        painter.end();
    }
    return pdf;
}

}  // namespace platform
