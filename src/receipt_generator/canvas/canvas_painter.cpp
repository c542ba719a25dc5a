/*
 * Records drawing steps first and paints them later, because the picture's height is known only
 * once everything has been placed. Text passes through layOut, which wraps and measures it, and
 * place, which queues its painting at a fixed position; lines and images are queued directly. The
 * cursor is shared between the painter and its caller: some calls advance it, and after the others
 * the caller must do so. Finally, finish has picture replay the queue in order and encodes the
 * result.
 */
#include "receipt_generator/canvas/canvas_painter.h"

#include <cmath>

#include <QBuffer>
#include <QFont>
#include <QPainter>
#include <QPen>
#include <QTextLayout>

#include "tillprint/builder/image_receipt_builder.h"

namespace {

// 72 dots per inch: a point is a pixel, so fractional font sizes are pixel sizes.
constexpr int kDotsPerMeter = 2835;

// Has the same resolution as the final picture, so a point size measures as many pixels during
// layout as it covers when painted. With differing resolutions, the computed widths and heights
// would not match the painted text.
QImage& measuringDevice()
{
    static QImage device = [] {
        QImage d(1, 1, QImage::Format_RGB32);
        d.setDotsPerMeterX(kDotsPerMeter);
        d.setDotsPerMeterY(kDotsPerMeter);
        return d;
    }();
    return device;
}

QPen receiptPen()
{
    QPen pen(Qt::black);
    pen.setWidthF(2.0);
    return pen;
}

}  // namespace

QString capitalised(const QString& text)
{
    // Only the first character changes: "visa" becomes "Visa" and "vISA" becomes "VISA".
    if (text.isEmpty()) return text;
    return text.left(1).toUpper() + text.mid(1);
}

CanvasPainter::CanvasPainter(double fontScale, double widthFactor) : fontScale(fontScale), widthFactor(widthFactor) {}

CanvasPainter::~CanvasPainter() = default;

CanvasPainter::Laid CanvasPainter::layOut(const QString& text, double width, double fontSize, int weight,
                                          Qt::Alignment align) const
{
    QFont font(tillprint::receiptFontFamily());
    // Qt rejects point sizes of zero or less, so the size is kept at 0.1 or above.
    font.setPointSizeF(std::max(0.1, fontSize * fontScale));
    font.setWeight(QFont::Weight(weight));
    QString lines = text;
    lines.replace(QLatin1Char('\n'), QChar::LineSeparator);  // a layout breaks only there
    auto layout = std::make_shared<QTextLayout>(lines, font, &measuringDevice());
    QTextOption option(align);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout->setTextOption(option);
    // Callers subtract margins from the width, which can leave zero or less on narrow paper; one
    // pixel is the least a line gets.
    const double lineWidth = std::max(1.0, width);
    Laid laid{layout, {}, 0};
    layout->beginLayout();
    for (QTextLine line = layout->createLine(); line.isValid(); line = layout->createLine()) {
        line.setLineWidth(lineWidth);
        // Each line starts at the height summed so far: two lines of 12 sit at 0 and 12 and give a
        // height of 24.
        line.setPosition(QPointF(0, laid.text.height));
        laid.text.height += line.height();
        laid.text.width = std::max(laid.text.width, line.naturalTextWidth());
    }
    layout->endLayout();
    // The lines sit inside the full layout width; the shift puts the widest line's start at x.
    if (align & Qt::AlignHCenter)
        laid.shift = (lineWidth - laid.text.width) / 2;
    else if (align & Qt::AlignRight)
        laid.shift = lineWidth - laid.text.width;
    return laid;
}

CanvasPainter::Text CanvasPainter::place(const Laid& laid, double x, double y)
{
    // With a layout 300 wide and a widest line of 100, centring gives a shift of 100. Asked for x
    // = 150, the layout starts at 50 and the text itself at 150.
    const QPointF origin(x - laid.shift, y);
    // The step shares ownership of the layout, which therefore lives until the painter and its
    // queue are gone.
    m_ops.push_back([layout = laid.layout, origin](QPainter& painter) { layout->draw(&painter, origin); });
    return laid.text;
}

CanvasPainter::Text CanvasPainter::drawCenterText(const QString& text, double w, double margin, double fontSize,
                                                  int weight)
{
    // The margin only narrows the wrapping; centring uses the full width. At w = 400, factor 1 and
    // a text 100 wide, x is 150 whatever the margin.
    const Laid laid = layOut(text, widthFactor * w - margin, fontSize, weight, Qt::AlignHCenter);
    const Text t = place(laid, (w * widthFactor - laid.text.width) / 2, cursorY);
    cursorY += t.height + 10;
    return t;
}

CanvasPainter::Text CanvasPainter::drawItem(const QString& text, QPointF at, double w, double fontSize, int weight,
                                            double printWidth, Qt::Alignment align)
{
    // Taking off x twice keeps a right margin equal to the left one: w = 400 and x = 10 leave 380.
    return place(layOut(text, w - printWidth - 2 * at.x(), fontSize, weight, align), at.x(), at.y());
}

CanvasPainter::Text CanvasPainter::drawRightItem(const QString& text, double w, double rightMargin, double fontSize,
                                                 int weight)
{
    const Laid laid = layOut(text, w, fontSize, weight, Qt::AlignRight);
    return place(laid, w - rightMargin - laid.text.width, cursorY);
}

void CanvasPainter::drawLine(double w, double left, double right)
{
    // The position is fixed now, so later cursor moves do not shift the rule.
    const QLineF line(left, cursorY, w - right, cursorY);
    m_ops.push_back([line](QPainter& painter) {
        painter.setPen(receiptPen());
        painter.drawLine(line);
    });
}

void CanvasPainter::drawImage(const QImage& image, double x, double y)
{
    m_ops.push_back([image, x, y](QPainter& painter) { painter.drawImage(QPointF(x, y), image); });
}

CanvasPainter::Text CanvasPainter::pairedRow(const QString& value, const QString& label, double w, double left,
                                             double right, double fontSize, int weight)
{
    // The value must be drawn before the cursor moves, so that it starts level with its label.
    drawRightItem(value, w, right, fontSize, weight);
    const Text t = drawItem(label, QPointF(left, cursorY), w, fontSize, weight);
    cursorY += t.height;
    return t;
}

QImage CanvasPainter::picture(double w) const
{
    const int width = int(std::floor(w));
    // A picture of no height could not be painted, so an empty receipt is one pixel tall. A cursor
    // at 512.7 gives 512 rows.
    const int height = std::max(1, int(std::floor(cursorY)));
    QImage image(width, height, QImage::Format_RGB32);
    image.setDotsPerMeterX(kDotsPerMeter);
    image.setDotsPerMeterY(kDotsPerMeter);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setPen(receiptPen());
    for (const auto& op : m_ops) {
        // Set afresh so that a pen changed by one step does not carry over to the next.
        painter.setPen(receiptPen());
        op(painter);
    }
    painter.end();
    return image;
}

QString CanvasPainter::finish(double w) const
{
    QByteArray png;
    QBuffer device(&png);
    device.open(QIODevice::WriteOnly);
    // A width below one pixel also ends here, since an empty image cannot be saved.
    if (!picture(w).save(&device, "PNG")) throw std::runtime_error("The receipt picture could not be encoded");
    return QString::fromLatin1(png.toBase64());
}
