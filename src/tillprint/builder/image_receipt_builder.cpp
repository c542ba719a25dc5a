/*
 * Lays out receipt items on a 576-pixel-wide canvas by recording drawing steps, not by painting at
 * once. Each draw call measures its content, records a step at the current m_y and moves down
 * through advance(), which closes the part once the threshold is passed. A closed part becomes a
 * ReceiptDrawing that is turned into a picture on request, then into PNG or raster blocks. Text
 * layouts are cached per builder and shared with the recorded steps. Every output method first
 * closes the part in progress, so anything drawn afterwards starts a new one.
 */
#include "tillprint/builder/image_receipt_builder.h"

#include <cmath>
#include <memory>
#include <unordered_map>

#include <QBuffer>
#include <QDir>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QHash>
#include <QPainter>
#include <QRawFont>
#include <QStandardPaths>
#include <QTextLayout>

#include <qrencode.h>

#include "tillprint/buffer/raster_encoder.h"
#include "tillprint/builder/worker_task.h"

namespace tillprint {

namespace {

// Looks for an installed family first, then loads font files, then falls back to the system font,
// so a family name comes back in each case.
QString loadReceiptFontFamily()
{
    const QString wanted = QStringLiteral("Roboto");
    if (QFontDatabase::families().contains(wanted)) return wanted;
    QStringList folders = QStandardPaths::standardLocations(QStandardPaths::FontsLocation);
    folders << QStringLiteral("/usr/share/fonts/truetype/roboto/unhinted/RobotoTTF")
            << QStringLiteral("/usr/share/fonts/truetype/roboto/unhinted")
            << QStringLiteral("/usr/share/fonts/truetype/roboto/hinted")
            << QStringLiteral("/usr/share/fonts/truetype/roboto");
    bool loaded = false;
    for (const QString& folder : folders) {
        // All three weights are tried in a folder, so that heavier text can use a real cut where
        // the file exists. The search ends at the first folder that yields at least one.
        for (const char* file : {"Roboto-Regular.ttf", "Roboto-Medium.ttf", "Roboto-Bold.ttf"}) {
            const QString path = QDir(folder).filePath(QString::fromLatin1(file));
            if (QFile::exists(path) && QFontDatabase::addApplicationFont(path) >= 0) loaded = true;
        }
        if (loaded) break;
    }
    // A file that loads may still register under another family name, so the name is looked up
    // again.
    if (loaded && QFontDatabase::families().contains(wanted)) return wanted;
    return QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
}

// The canvas is painted at the default 96 dpi; point sizes are chosen so the pixel size is exact.
QImage& metricsDevice()
{
    static QImage device(1, 1, QImage::Format_ARGB32_Premultiplied);
    return device;
}

QFont fontFor(const TextStyle& style)
{
    QFont font(receiptFontFamily());
    const double dpi = metricsDevice().logicalDpiY();
    // Points are worked back from pixels: a size of 24 at 96 dpi becomes 18 points, which renders
    // 24 pixels high on a device of that density. Layout and metrics use the same device for this
    // reason.
    font.setPointSizeF(style.fontSize * 72.0 / dpi);
    font.setWeight(QFont::Weight(qBound(100, style.fontWeight, 900)));
    font.setStrikeOut(style.decoration == QLatin1String("line-through"));
    font.setUnderline(style.decoration == QLatin1String("underline"));
    font.setOverline(style.decoration == QLatin1String("overline"));
    return font;
}

// Line metrics from the font's horizontal header, as the printer layouts were designed with; Qt
// itself spaces lines by the larger Windows metrics.
struct LineMetrics {
    double ascent = 0;
    double height = 0;
};

std::optional<LineMetrics> headerMetrics(const QFont& font, double pixelSize)
{
    const QRawFont raw = QRawFont::fromFont(font);
    const QByteArray hhea = raw.fontTable("hhea");
    const double unitsPerEm = raw.unitsPerEm();
    // The last field read ends at byte 10, so a shorter or absent table leaves the caller to use
    // Qt's metrics.
    if (hhea.size() < 10 || unitsPerEm <= 0) return std::nullopt;
    // Font tables are big-endian. The cast to qint16 matters for the descender, which is normally
    // negative.
    const auto int16At = [&](int offset) { return qint16((uchar(hhea[offset]) << 8) | uchar(hhea[offset + 1])); };
    const double ascender = int16At(4), descender = int16At(6), lineGap = int16At(8);
    if (ascender <= 0) return std::nullopt;
    const double scale = pixelSize / unitsPerEm;
    // Subtracting a negative descender adds it to the height: with 1000 units per em, ascender
    // 900, descender -200 and no gap, size 1 gives ascent 0.9 and height 1.1.
    return LineMetrics{ascender * scale, (ascender - descender + lineGap) * scale};
}

LineMetrics lineMetrics(const QFont& font, const TextStyle& style)
{
    // Holds metrics for a pixel size of 1, so one table read serves all sizes of a family and
    // weight: 0.9 and 1.1 become 18 and 22 at size 20. A failed read is kept as well and not
    // repeated.
    static QHash<QString, std::optional<LineMetrics>> perUnitSize;  // UI thread only
    const QString key = font.family() + QLatin1Char('/') + QString::number(style.fontWeight);
    auto it = perUnitSize.find(key);
    if (it == perUnitSize.end()) it = perUnitSize.insert(key, headerMetrics(font, 1.0));
    if (*it) return {(*it)->ascent * style.fontSize, (*it)->height * style.fontSize};
    const QFontMetricsF metrics(font, &metricsDevice());
    return {metrics.ascent(), metrics.ascent() + metrics.descent()};
}

// A laid-out text item: wrapped at the slot width, its lines placed by the paragraph alignment
// within the widest line.
struct LaidOutText {
    std::shared_ptr<QTextLayout> layout;
    int width = 0;      // content width, truncated
    double height = 0;  // laid-out height
};

// Works in two passes, because the alignment offset depends on the widest line, which is known
// only after all lines are broken. The returned width is that of the widest line, not of the slot;
// placing the block inside the slot is left to xLocation.
LaidOutText layoutText(const QString& text, const TextStyle& style, double wrapWidth, Alignment paragraph)
{
    const QFont font = fontFor(style);
    const LineMetrics metrics = lineMetrics(font, style);
    // A text layout breaks lines only at the line separator; the printer's form of a text breaks
    // them at its line feeds.
    QString lines = text;
    lines.replace(QLatin1Char('\n'), QChar::LineSeparator);
    auto layout = std::make_shared<QTextLayout>(lines, font, &metricsDevice());
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout->setTextOption(option);
    layout->setCacheEnabled(true);
    layout->beginLayout();
    double y = 0;
    double widest = 0;
    for (QTextLine line = layout->createLine(); line.isValid(); line = layout->createLine()) {
        // A slot of zero or negative width still gets one pixel, so the layout has a usable width
        // to break against.
        line.setLineWidth(qMax(1.0, wrapWidth));
        // Baseline at the header ascent below the line's top.
        line.setPosition(QPointF(0, y + metrics.ascent - line.ascent()));
        y += metrics.height;
        widest = qMax(widest, line.naturalTextWidth());
    }
    layout->endLayout();
    for (int i = 0; i < layout->lineCount(); ++i) {
        QTextLine line = layout->lineAt(i);
        const double free = widest - line.naturalTextWidth();
        // With a widest line of 100, a line of 60 moves right by 40 when right-aligned and by 20
        // when centred.
        const double dx = paragraph == Alignment::right ? free : paragraph == Alignment::center ? free / 2 : 0;
        line.setPosition(QPointF(dx, line.position().y()));
    }
    return {layout, int(widest), y};
}

}  // namespace

// The texts a receipt has laid out: a report repeats its names, counts and amounts row after row,
// and a layout does not depend on the colour it is drawn in.
struct ImageReceiptBuilder::TextLayouts {
    // Holds every input that changes the layout. A style property that affects shaping or wrapping
    // has to be added here and to KeyHash, or texts that differ in it would share one layout.
    struct Key {
        QString text;
        double fontSize;
        int fontWeight;
        QString decoration;
        double wrapWidth;
        Alignment paragraph;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key& k) const noexcept
        {
            return qHashMulti(0, k.text, k.fontSize, k.fontWeight, k.decoration, k.wrapWidth, int(k.paragraph));
        }
    };
    // References to elements of an unordered_map survive later insertions, so the reference
    // returned by of() stays valid while more texts are added.
    std::unordered_map<Key, LaidOutText, KeyHash> laidOut;

    const LaidOutText& of(const QString& text, const TextStyle& style, double wrapWidth, Alignment paragraph)
    {
        Key key{text, style.fontSize, style.fontWeight, style.decoration, wrapWidth, paragraph};
        auto it = laidOut.find(key);
        if (it == laidOut.end())
            it = laidOut.emplace(std::move(key), layoutText(text, style, wrapWidth, paragraph)).first;
        return it->second;
    }
};

namespace {

// An item's slot on the canvas: its width in pixels (a real number) and its left edge.
struct Slot {
    double width = 0;
    int left = 0;
};

Slot slotOf(const ReceiptLine& line)
{
    const double o = line.offset.value_or(0);
    // The width is cut at the right edge of the canvas: offset 0.75 with width 0.5 leaves 0.25,
    // which is 144 pixels starting at 432. Without a width the slot takes all the space after its
    // offset.
    const double width = (line.width ? std::min(1 - o, *line.width) : 1 - o) * ImageReceiptBuilder::receiptWidth;
    return {width, int(std::trunc(o * ImageReceiptBuilder::receiptWidth))};
}

QByteArray encodePng(const QImage& picture)
{
    QByteArray png;
    QBuffer device(&png);
    device.open(QIODevice::WriteOnly);
    picture.save(&device, "PNG");
    return png;
}

// Gives the left edge of a text block w pixels wide. Right alignment uses the slot's right edge:
// slot width 288, x0 288 and w 100 give 476. Centring uses the span from x0 to the canvas edge,
// and a block wider than that span starts at x0.
int xLocation(Alignment alignment, double slotWidth, int x0, int w)
{
    switch (alignment) {
        case Alignment::right:
            return int(slotWidth) + x0 - w;
        case Alignment::center:
            return x0 + qMax(0, int(std::round((576.0 - x0 - w) / 2)));
        case Alignment::left:
            break;
    }
    return x0;
}

}  // namespace

QString receiptFontFamily()
{
    // Resolved on the first call and kept for the life of the process, so the font folders are
    // searched once.
    static const QString family = loadReceiptFontFamily();
    return family;
}

ImageReceiptBuilder::ImageReceiptBuilder(int64_t receiptHeight)
    : _receiptHeight(receiptHeight),
      m_threshold(int(std::min(1662.0, std::trunc(double(receiptHeight) * 0.8)))),
      m_layouts(std::make_shared<TextLayouts>())
{
}

// The check comes after the content is recorded, so an item is never split between parts and a
// part can exceed the threshold by its last item: at 1590, a row of 30 closes a part of 1620
// pixels.
void ImageReceiptBuilder::advance(int pixels)
{
    m_y += pixels;
    if (m_y > m_threshold) newCanvas();
}

void ImageReceiptBuilder::newCanvas()
{
    // A part needs a height to become a picture, so at position 0 nothing is stored and recorded
    // steps are discarded. This also makes repeated calls from the output methods harmless.
    if (m_y > 0) {
        std::vector<DrawOp> recording;
        recording.swap(m_recorder);
        m_parts.append(Part{ReceiptDrawing(QSize(receiptWidth, m_y), std::move(recording)), {}});
    }
    m_recorder.clear();
    m_y = 0;
}

int ImageReceiptBuilder::drawItem(const ReceiptLine& line, bool advanceY)
{
    line.checkBounds();
    const Slot slot = slotOf(line);
    const Alignment alignment = line.effectiveAlignment();
    const TextStyle style = line.style();
    const LaidOutText& text = m_layouts->of(line.text, style, slot.width, alignment);
    const int x = xLocation(alignment, slot.width, slot.left, text.width);
    const int top = m_y;
    // The step holds a share of the layout and its own copies of colour and position, because it
    // runs later, when m_y has moved on. The colour is set at painting time since cached layouts
    // carry none.
    m_recorder.push_back([layout = text.layout, color = style.color, x, top](QPainter& painter) {
        painter.setPen(color);
        layout->draw(&painter, QPointF(x, top));
    });
    const int h = int(text.height);
    if (advanceY) advance(h);
    return h;
}

int ImageReceiptBuilder::drawItemOnBlack(const ReceiptLine& line)
{
    line.checkBounds();
    const Slot slot = slotOf(line);
    const TextStyle style = line.invertedStyle();
    const LaidOutText& text = m_layouts->of(line.text, style, slot.width, Alignment::left);
    const int x = xLocation(line.effectiveAlignment(), slot.width, slot.left, text.width);
    const int top = m_y;
    const double bandHeight = text.height;
    m_recorder.push_back([layout = text.layout, color = style.color, x, top, bandHeight](QPainter& painter) {
        // The band spans the full canvas width, not just the slot, and is painted first so that
        // the text lies on top.
        painter.fillRect(QRectF(0, top, receiptWidth, bandHeight), Qt::black);
        painter.setPen(color);
        layout->draw(&painter, QPointF(x, top));
    });
    const int h = int(text.height);
    advance(h);
    return h;
}

int ImageReceiptBuilder::drawRow(const QList<ReceiptLine>& items, bool advanceY)
{
    int tallest = 0;
    // Items are drawn without advancing, so they all share one top edge and land in the same part;
    // the row then moves down by its tallest item.
    for (const ReceiptLine& item : items) tallest = qMax(tallest, drawItem(item, false));
    if (advanceY) advance(tallest);
    return tallest;
}

QImage qrPicture(const QString& text, int side, int* modules)
{
    const QByteArray data = text.toUtf8();
    // Version 0 lets the library choose the smallest code that fits the text.
    QRcode* code = QRcode_encodeString8bit(data.constData(), 0, QR_ECLEVEL_L);
    if (!code) return {};
    QImage picture(side, side, QImage::Format_RGB32);
    picture.fill(Qt::white);
    {
        QPainter painter(&picture);
        const int n = code->width;
        for (int row = 0; row < n; ++row) {
            for (int col = 0; col < n; ++col) {
                // Only the lowest bit of a module byte tells dark from light; the others carry
                // layout information.
                if (!(code->data[row * n + col] & 1)) continue;
                // Edges are computed from the module index, not from a rounded module size, so
                // neighbours meet without gaps and the code fills the side: with 21 modules on 230
                // pixels, the first covers 0 to 10 and the second 10 to 21.
                const int x1 = col * side / n, x2 = (col + 1) * side / n;
                const int y1 = row * side / n, y2 = (row + 1) * side / n;
                painter.fillRect(x1, y1, x2 - x1, y2 - y1, Qt::black);
            }
        }
    }
    if (modules) *modules = code->width;
    QRcode_free(code);
    return picture;
}

void ImageReceiptBuilder::drawQrCode(const QString& text)
{
    const int side = int(receiptWidth * 0.4);
    int modules = 0;
    const QImage picture = qrPicture(text, side, &modules);
    if (picture.isNull()) return;
    // Four modules of white above and below, so the rows around never touch the code.
    const int quiet = 4 * side / modules;
    const int x = (receiptWidth - side) / 2;
    advance(quiet);
    // Read after advance(), which may have started a new part and set m_y back to 0. The line
    // methods below keep the same order.
    const int top = m_y;
    m_recorder.push_back([picture, x, top](QPainter& painter) { painter.drawImage(x, top, picture); });
    advance(side + quiet);
}

void ImageReceiptBuilder::drawPicture(const QByteArray& encodedPicture, std::optional<double> maxWidth)
{
    QImage picture = QImage::fromData(encodedPicture);
    if (picture.isNull()) return;
    if (maxWidth) {
        const int target = int(std::trunc(std::min(*maxWidth, 1.0) * receiptWidth));
        // The limit only shrinks: a narrower picture keeps its size, and a target of 0 leaves the
        // picture unscaled.
        if (picture.width() > target && target > 0) picture = picture.scaledToWidth(target, Qt::SmoothTransformation);
    }
    // A picture wider than the canvas starts at 0 and loses its right side: 300 pixels give 138,
    // 700 give 0.
    const int x = qMax(0, int(std::round((receiptWidth - picture.width()) / 2.0)));
    const int top = m_y;
    m_recorder.push_back([picture, x, top](QPainter& painter) { painter.drawImage(x, top, picture); });
    advance(picture.height());
}

QCoro::Task<> ImageReceiptBuilder::drawImage(QString base64, Alignment, std::optional<double> maxWidth)
{
    drawPicture(decodeBase64Picture(base64), maxWidth);
    co_return;
}

void ImageReceiptBuilder::dashedLine()
{
    advance(4);
    const int top = m_y;
    m_recorder.push_back([top](QPainter& painter) {
        painter.setPen(QPen(Qt::black, 4, Qt::SolidLine, Qt::FlatCap));
        // Dashes of 8 pixels with gaps of 4, which makes 48 across the canvas.
        for (int x = 0; x < receiptWidth; x += 12) painter.drawLine(QPointF(x, top), QPointF(x + 8, top));
    });
    advance(8);
}

void ImageReceiptBuilder::solidLine(int verticalMargin, int width)
{
    advance(verticalMargin);
    const int top = m_y;
    m_recorder.push_back([top, width](QPainter& painter) {
        painter.setPen(QPen(Qt::black, width, Qt::SolidLine, Qt::FlatCap));
        painter.drawLine(QPointF(0, top), QPointF(receiptWidth, top));
    });
    // The pen is centred on its line, so half of the width lies above top; adding the full width
    // keeps the next item clear of the stroke.
    advance(verticalMargin + width);
}

void ImageReceiptBuilder::moveY(int distance)
{
    // Moves the position without ending the part; the threshold is next checked when something
    // calls advance().
    m_y += int(std::round(distance * ReceiptLine::pixelsPerUnit));
}

QList<QByteArray> ImageReceiptBuilder::rawParts()
{
    newCanvas();
    QList<QByteArray> out;
    for (Part& part : m_parts) {
        // The PNG is stored in the part, so later calls encode only parts that were added since.
        if (part.png.isEmpty()) part.png = encodePng(part.drawing.picture());
        out.append(part.png);
    }
    return out;
}

QList<QImage> ImageReceiptBuilder::parts()
{
    newCanvas();
    QList<QImage> out;
    for (const Part& part : m_parts) out.append(part.drawing.picture());
    return out;
}

QList<ReceiptDrawing> ImageReceiptBuilder::drawings()
{
    newCanvas();
    QList<ReceiptDrawing> out;
    for (const Part& part : m_parts) out.append(part.drawing);
    return out;
}

ReceiptBuffer ImageReceiptBuilder::buildBuffer()
{
    ReceiptBuffer buffer{m_generator, {}};
    // The parts follow each other with no cut or feed between them, so they print as one
    // continuous receipt.
    for (const QImage& part : parts()) buffer.bytes += encodeRasterImage(m_generator, part, Alignment::center);
    return buffer;
}

QCoro::Task<QList<QByteArray>> ImageReceiptBuilder::getRawReceiptParts()
{
    newCanvas();
    // PNG encoding is the slow step: done off the UI thread on copies of the pictures.
    QList<QImage> pending;
    for (const Part& part : m_parts)
        if (part.png.isEmpty()) pending.append(part.drawing.picture());
    if (!pending.isEmpty()) {
        // Named locals, not temporaries in the awaited expression: GCC 12 can destroy those twice.
        std::function<QList<QByteArray>()> work = [pending] {
            QList<QByteArray> out;
            for (const QImage& picture : pending) out.append(encodePng(picture));
            return out;
        };
        auto encoding = runOnWorker<QList<QByteArray>>(std::move(work));
        const QList<QByteArray> encoded = co_await std::move(encoding);
        // Results come back in the order of pending, which was filled with the same test over the
        // same list, so they are handed out to the unencoded parts in turn.
        qsizetype next = 0;
        for (Part& part : m_parts)
            if (part.png.isEmpty() && next < encoded.size()) part.png = encoded[next++];
    }
    // Collects the stored PNGs and encodes any part that still lacks one, including a part drawn
    // during the wait.
    co_return rawParts();
}

QCoro::Task<QList<QImage>> ImageReceiptBuilder::getReceiptParts()
{
    co_return parts();
}

QCoro::Task<ReceiptBuffer> ImageReceiptBuilder::build()
{
    co_return buildBuffer();
}

}  // namespace tillprint
