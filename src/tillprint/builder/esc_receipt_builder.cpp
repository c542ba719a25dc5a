/*
 * Builds a receipt as printer commands by appending to one byte buffer, so the order of calls is
 * the order on paper. Rows pass through the line helper, which returns finished text lines, and
 * then through the generator; pictures are scaled and go out as raster blocks. build() copies the
 * buffer and does not clear it.
 */
#include "tillprint/builder/esc_receipt_builder.h"

#include <QImage>

#include "tillprint/buffer/raster_encoder.h"

namespace tillprint {

int EscReceiptBuilder::writeRow(const QList<ReceiptLine>& items)
{
    // The result is a fixed 1, not a measured height; an empty row prints nothing and still
    // returns 1.
    if (items.isEmpty()) return 1;
    for (const ReceiptLine& item : items) m_lines.addText(item);
    drawText(items.first());
    return 1;
}

void EscReceiptBuilder::drawText(const ReceiptLine& first)
{
    // The first item decides the style of the whole row. Above 39 the text is doubled, but a fixed
    // line height keeps it one line tall.
    const int size = first.style().fontSize > 39 ? 2 : 1;
    PosStyles styles;
    styles.bold = first.isBold();
    styles.align = Alignment::left;
    styles.width = size;
    styles.height = first.fixedLineHeight.value_or(false) ? 1 : size;
    for (const QString& text : m_lines.getResultAndReset()) {
        const bool wide = std::any_of(text.begin(), text.end(), [](QChar c) { return c.unicode() > 0xFF; });
        m_buffer += m_generator.text(text, styles, wide);
    }
}

int EscReceiptBuilder::write1(const ReceiptLine& line)
{
    line.checkBounds();
    return writeRow({line});
}

void EscReceiptBuilder::drawQR(const QString& text, Alignment, double)
{
    m_buffer += m_generator.qrCode(text, 4);
}

void EscReceiptBuilder::appendImage(const QByteArray& encodedPicture)
{
    QImage picture = QImage::fromData(encodedPicture);
    if (picture.isNull()) return;
    // Fits the picture to 400 x 200 by its tighter side, enlarging small ones too: 800 x 600
    // compares 3 with 2 and is scaled to height 200.
    if (double(picture.height()) / 200 > double(picture.width()) / 400)
        picture = picture.scaledToHeight(200, Qt::SmoothTransformation);
    else
        picture = picture.scaledToWidth(400, Qt::SmoothTransformation);
    m_buffer += encodeRasterImage(m_generator, compositeOnWhite(picture), Alignment::center);
}

QCoro::Task<> EscReceiptBuilder::drawImage(QString base64, Alignment, std::optional<double>)
{
    appendImage(decodeBase64Picture(base64));
    co_return;
}

void EscReceiptBuilder::drawDashedLine()
{
    moveY(4);
    m_buffer += m_generator.rule(QLatin1Char('-'));
    moveY(4);
}

void EscReceiptBuilder::drawSolidLine(int verticalMargin, int)
{
    moveY(verticalMargin);
    m_buffer += m_generator.rule(QLatin1Char('='));
    moveY(verticalMargin);
}

void EscReceiptBuilder::moveY(int distance)
{
    // Ten units make one line, rounded down, except that 6 to 9 already count as one: 4 gives 0
    // and 25 gives 2. A negative distance gives a negative count and is dropped, since feed() has
    // one byte for it.
    const int lines = distance >= 6 && distance <= 9 ? 1 : int(std::floor(distance / 10.0));
    if (lines < 0 || lines > 255) return;
    m_buffer += m_generator.feed(lines);
}

QCoro::Task<ReceiptBuffer> EscReceiptBuilder::build()
{
    co_return ReceiptBuffer{m_generator, m_buffer};
}

}  // namespace tillprint
