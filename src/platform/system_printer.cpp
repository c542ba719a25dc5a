#include "platform/system_printer.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

namespace platform {

QByteArray receiptPicturePdf(const QImage& picture)
{
    if (picture.isNull()) return {};
    const double heightPoints = std::max(1.0, picture.height() * 72.0 / receiptPrinterDpi);
    QByteArray pdf;
    QBuffer device(&pdf);
    device.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&device);
        writer.setCreator(QStringLiteral("Korvessa POS"));
        writer.setResolution(receiptPrinterDpi);
        const QPageSize size(QSizeF(receiptPageWidthPoints, heightPoints), QPageSize::Point, QString(),
                             QPageSize::ExactMatch);
        writer.setPageLayout(QPageLayout(size, QPageLayout::Portrait, QMarginsF(0, 0, 0, 0), QPageLayout::Point));
        QPainter painter(&writer);
        const QRect page = painter.viewport();
        QSize fitted = picture.size().scaled(page.size(), Qt::KeepAspectRatio);
        const QRect target(page.x() + (page.width() - fitted.width()) / 2,
                           page.y() + (page.height() - fitted.height()) / 2, fitted.width(), fitted.height());
        painter.drawImage(target, picture);
        painter.end();
    }
    return pdf;
}

}  // namespace platform
