#include "tillprint/builder/esc_receipt_builder.h"

#include <QImage>

#include "tillprint/buffer/raster_encoder.h"

namespace tillprint {

int EscReceiptBuilder::writeRow(const QList<ReceiptLine>& items)
{
    if (items.isEmpty()) return 1;
    for (const ReceiptLine& item : items) _lines.addText(item);
    drawText(items.first());
    return 1;
}

void EscReceiptBuilder::drawText(const ReceiptLine& first)
{
    const int size = first.style().fontSize > 39 ? 2 : 1;
    PosStyles styles;
    styles.bold = first.isBold();
    styles.align = Alignment::left;
    styles.width = size;
    styles.height = first.fixedLineHeight.value_or(false) ? 1 : size;
    for (const QString& text : _lines.getResultAndReset()) {
        const bool wide = std::any_of(text.begin(), text.end(), [](QChar c) { return c.unicode() > 0xFF; });
        _buffer += _generator.text(text, styles, wide);
    }
}

QCoro::Task<int> EscReceiptBuilder::write1(ReceiptLine line)
{
    line.checkBounds();
    co_return writeRow({line});
}

QCoro::Task<int> EscReceiptBuilder::write2(ReceiptLine l1, ReceiptLine l2)
{
    co_return writeRow({l1, l2});
}

QCoro::Task<int> EscReceiptBuilder::write3(ReceiptLine l1, ReceiptLine l2, ReceiptLine l3)
{
    co_return writeRow({l1, l2, l3});
}

QCoro::Task<int> EscReceiptBuilder::write4(ReceiptLine l1, ReceiptLine l2, ReceiptLine l3, ReceiptLine l4)
{
    co_return writeRow({l1, l2, l3, l4});
}

QCoro::Task<int> EscReceiptBuilder::write5(ReceiptLine l1, ReceiptLine l2, ReceiptLine l3, ReceiptLine l4,
                                           ReceiptLine l5)
{
    co_return writeRow({l1, l2, l3, l4, l5});
}

QCoro::Task<int> EscReceiptBuilder::write7(ReceiptLine l1, ReceiptLine l2, ReceiptLine l3, ReceiptLine l4,
                                           ReceiptLine l5, ReceiptLine l6, ReceiptLine l7)
{
    co_return writeRow({l1, l2, l3, l4, l5, l6, l7});
}

QCoro::Task<int> EscReceiptBuilder::write1OnBlack(ReceiptLine line)
{
    line.checkBounds();
    co_return writeRow({line});
}

QCoro::Task<> EscReceiptBuilder::drawQR(QString text, Alignment, double)
{
    _buffer += _generator.qrCode(text, 4);
    co_return;
}

void EscReceiptBuilder::appendImage(const QByteArray& encodedPicture)
{
    QImage picture = QImage::fromData(encodedPicture);
    if (picture.isNull()) return;
    if (double(picture.height()) / 200 > double(picture.width()) / 400)
        picture = picture.scaledToHeight(200, Qt::SmoothTransformation);
    else
        picture = picture.scaledToWidth(400, Qt::SmoothTransformation);
    _buffer += encodeRasterImage(_generator, compositeOnWhite(picture), Alignment::center);
}

QCoro::Task<> EscReceiptBuilder::drawImage(QString base64, Alignment, std::optional<double>)
{
    appendImage(decodeBase64Picture(base64));
    co_return;
}

QCoro::Task<> EscReceiptBuilder::drawDashedLine()
{
    moveY(4);
    _buffer += _generator.rule(QLatin1Char('-'));
    moveY(4);
    co_return;
}

QCoro::Task<> EscReceiptBuilder::drawSolidLine(int verticalMargin, int)
{
    moveY(verticalMargin);
    _buffer += _generator.rule(QLatin1Char('='));
    moveY(verticalMargin);
    co_return;
}

void EscReceiptBuilder::moveY(int distance)
{
    const int lines = distance >= 6 && distance <= 9 ? 1 : int(std::floor(distance / 10.0));
    if (lines < 0 || lines > 255) return;
    _buffer += _generator.feed(lines);
}

QCoro::Task<ReceiptBuffer> EscReceiptBuilder::build()
{
    co_return ReceiptBuffer{_generator, _buffer};
}

}  // namespace tillprint
