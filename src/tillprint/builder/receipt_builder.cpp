/*
 * Turns Base64 picture text into bytes and flattens a picture's transparency onto white at the
 * same size.
 */
#include "tillprint/builder/receipt_builder.h"

#include <stdexcept>

#include <QImage>
#include <QPainter>

namespace tillprint {

QByteArray decodeBase64Picture(const QString& base64)
{
    // Strict decoding reports malformed text as an error instead of skipping the bad characters.
    auto result = QByteArray::fromBase64Encoding(base64.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!result) throw std::invalid_argument("Invalid Base64 picture text");
    return *result;
}

QImage compositeOnWhite(const QImage& image)
{
    QImage out(image.size(), QImage::Format_RGB32);
    out.fill(Qt::white);
    QPainter painter(&out);
    painter.drawImage(0, 0, image);
    painter.end();
    return out;
}

}  // namespace tillprint
