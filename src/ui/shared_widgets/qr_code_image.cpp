/*
 * Encodes the text as UTF-8 with libqrencode, then paints its module matrix and an optional centre
 * picture into one square image.
 */
#include "ui/shared_widgets/qr_code_image.h"

#include <qrencode.h>

#include <QPainter>

#include "ui/kit/palette.h"
#include "utils/assets.h"

QImage qrCodeImage(const QString& text, int side, int padding, const QString& centre, int centreSide)
{
    const QByteArray bytes = text.toUtf8();
    QRcode* code = QRcode_encodeString(bytes.constData(), 0, QR_ECLEVEL_H, QR_MODE_8, 1);
    if (!code) return {};
    const int modules = code->width;
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(kit::transparent);
    QPainter p(&image);
    // A fractional cell lets the modules fill the space exactly: side 200, padding 10 and 25
    // modules give 7.2 pixels each.
    const double cell = double(side - 2 * padding) / modules;
    p.setPen(Qt::NoPen);
    p.setBrush(kit::black);
    // The lowest bit of a module's byte is its colour; the higher bits carry other flags.
    for (int y = 0; y < modules; ++y)
        for (int x = 0; x < modules; ++x)
            if (code->data[y * modules + x] & 1) p.drawRect(QRectF(padding + x * cell, padding + y * cell, cell, cell));
    QRcode_free(code);
    if (!centre.isEmpty() && centreSide > 0) {
        const QImage picture(assetPath(centre));
        if (!picture.isNull())
            p.drawImage(QRect((side - centreSide) / 2, (side - centreSide) / 2, centreSide, centreSide), picture);
    }
    return image;
}
