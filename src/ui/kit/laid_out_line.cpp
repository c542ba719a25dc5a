#include "ui/kit/laid_out_line.h"

#include <memory>

#include <QFontMetrics>
#include <QHash>
#include <QPainter>
#include <QTextLayout>

namespace kit {

namespace {

constexpr int kAlignments =
    Qt::AlignLeft | Qt::AlignRight | Qt::AlignHCenter | Qt::AlignTop | Qt::AlignBottom | Qt::AlignVCenter;
// Beyond this many kept lines the cache starts again: a floor or a page of tiles holds far fewer.
constexpr qsizetype kKeptLines = 4096;

bool covered(const QPainter& painter, int flags, const QString& text)
{
    if (flags & ~(kAlignments | Qt::TextDontClip)) return false;
    // A painter on a picture has no direction of its own: drawText takes it as left to right.
    if (painter.layoutDirection() == Qt::RightToLeft || text.isRightToLeft()) return false;
    // drawText moves a right-aligned line by its leading spaces.
    if ((flags & Qt::AlignRight) && text.front().isSpace()) return false;
    for (QChar c : text)
        if (c == u'\n' || c == u'\r' || c == u'\t' || c == QChar::LineSeparator || c == QChar::ParagraphSeparator ||
            c == QChar(0x9c))
            return false;
    return true;
}

// A kept line's key: fonts compare by what they ask for, far cheaper than their text form.
struct LineKey {
    QFont font;
    int dpi = 0;
    QString text;
    bool operator==(const LineKey& other) const { return dpi == other.dpi && text == other.text && font == other.font; }
};

size_t qHash(const LineKey& key, size_t seed = 0)
{
    return qHashMulti(seed, key.font, key.dpi, key.text);
}

const QTextLayout& layoutFor(const QFont& font, QPaintDevice* device, const QString& text)
{
    static QHash<LineKey, std::shared_ptr<QTextLayout>> kept;
    const LineKey key{font, device ? device->logicalDpiY() : 0, text};
    if (auto it = kept.constFind(key); it != kept.constEnd()) return **it;
    if (kept.size() >= kKeptLines) kept.clear();
    auto layout = std::make_shared<QTextLayout>(text, font, device);
    layout->setCacheEnabled(true);
    QTextOption option;
    option.setWrapMode(QTextOption::ManualWrap);
    layout->setTextOption(option);
    layout->beginLayout();
    QTextLine line = layout->createLine();
    if (line.isValid()) {
        // What drawText gives a line that does not wrap.
        line.setLineWidth(0x01000000);
        line.setPosition(QPointF(0, 0));
    }
    layout->endLayout();
    return **kept.insert(key, std::move(layout));
}

// A kept one-line layout placed in `box` where drawText would put the same text.
void drawLaid(QPainter& painter, const QRectF& box, int flags, const QTextLayout& layout)
{
    const QTextLine line = layout.lineAt(0);
    const qreal height = line.ascent() + line.descent();
    const qreal width = line.naturalTextWidth();
    const qreal advance = line.horizontalAdvance();
    qreal yoff = 0;
    if (flags & Qt::AlignBottom)
        yoff = box.height() - height;
    else if (flags & Qt::AlignVCenter)
        yoff = (box.height() - height) / 2;
    qreal boundsX = 0;
    qreal xoff = 0;
    if (flags & Qt::AlignRight) {
        boundsX = box.width() - width;
        xoff = box.width() - advance;
    } else if (flags & Qt::AlignHCenter) {
        boundsX = (box.width() - width) / 2;
        xoff = (box.width() - advance) / 2;
    }
    const QRectF bounds(box.x() + boundsX, box.y() + yoff, width, height);
    const bool clip = !(flags & Qt::TextDontClip) && !box.contains(bounds);
    if (clip) {
        painter.save();
        painter.setClipRect(box, Qt::IntersectClip);
    }
    line.draw(&painter, QPointF(box.x() + xoff, box.y() + yoff));
    if (clip) painter.restore();
}

}  // namespace

void drawLine(QPainter& painter, const QRectF& box, int flags, const QString& text)
{
    if (text.isEmpty()) return;
    if (!covered(painter, flags, text)) {
        painter.drawText(box, flags, text);
        return;
    }
    const QTextLayout& layout = layoutFor(painter.font(), painter.device(), text);
    if (layout.lineCount() != 1) {
        painter.drawText(box, flags, text);
        return;
    }
    drawLaid(painter, box, flags, layout);
}

qreal lineAdvance(const QPainter& painter, const QString& text)
{
    if (text.isEmpty()) return 0;
    const QTextLayout& layout = layoutFor(painter.font(), painter.device(), text);
    if (layout.lineCount() != 1) return QFontMetricsF(painter.font(), painter.device()).horizontalAdvance(text);
    return layout.lineAt(0).horizontalAdvance();
}

void drawElidedLine(QPainter& painter, const QRectF& box, int flags, const QString& text, const QFontMetrics& metrics,
                    int width)
{
    // elidedText keeps a text whose advances fit; without trailing spaces that is the line's width.
    if (!text.isEmpty() && !text.back().isSpace() && covered(painter, flags, text)) {
        const QTextLayout& layout = layoutFor(painter.font(), painter.device(), text);
        if (layout.lineCount() == 1 && layout.lineAt(0).naturalTextWidth() <= width) {
            drawLaid(painter, box, flags, layout);
            return;
        }
    }
    drawLine(painter, box, flags, metrics.elidedText(text, Qt::ElideRight, width));
}

}  // namespace kit
