/*
 * Paints a tile as a row of text columns and flows tiles of one size onto lines. The tile's
 * setters store their values and ask for a repaint; column widths are worked out anew at each
 * painting. The wrap bases both its height and its tile positions on perLine, so the height it
 * reports fits the lines it lays out.
 */
#include "ui/general/landscape_pos/widgets/tiles/selectable_tile.h"

#include "ui/general/landscape_pos/widgets/tiles/menu_tile.h"

#include <algorithm>

#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QTextLayout>

SelectableTile::SelectableTile(QList<Column> columns, std::function<void()> action, QWidget* parent)
    : QAbstractButton(parent), m_columns(std::move(columns))
{
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::NoFocus);
    if (action) connect(this, &QAbstractButton::clicked, this, [action] { action(); });
}

SelectableTile::SelectableTile(const QString& text, std::function<void()> action, QWidget* parent)
    : SelectableTile(QList<Column>{{text, 1}}, std::move(action), parent)
{
}

void SelectableTile::setColumnText(int column, const QString& text)
{
    if (column < 0 || column >= m_columns.size()) return;
    m_columns[column].text = text;
    update();
}

void SelectableTile::setLook(const Look& look)
{
    m_look = look;
    update();
}

void SelectableTile::setTextStyle(int pixelSize, bool bold, int maxLines)
{
    m_pixelSize = pixelSize;
    m_bold = bold;
    m_maxLines = std::max(1, maxLines);
    update();
}

void SelectableTile::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The inset of one pixel keeps the outer half of the two-pixel border inside the widget.
    const QRectF face = QRectF(rect()).adjusted(1, 1, -1, -1);
    QPainterPath path;
    path.addRoundedRect(face, 8, 8);
    p.fillPath(path, m_look.fill);
    if (m_look.border) {
        p.setPen(QPen(*m_look.border, 2));
        p.drawPath(path);
    }
    QFont font = this->font();
    font.setPixelSize(m_pixelSize);
    font.setBold(m_bold);
    p.setFont(font);
    p.setPen(m_look.text);
    int total = 0;
    // A stretch below 1 counts as 1 here and in the drawing loop, so the shares add up to the
    // inner width. A tile 162 wide has 150 inside; stretches 1 and 2 get 50 and 100, with 46 and
    // 96 for text.
    for (const auto& c : m_columns) total += std::max(1, c.stretch);
    const int pad = 6;
    const int inner = width() - 2 * pad;
    double x = pad;
    const QFontMetrics metrics(font);
    for (const auto& c : m_columns) {
        const double columnWidth = inner * double(std::max(1, c.stretch)) / total;
        const int textWidth = std::max(1, int(columnWidth) - 4);
        const QStringList lines = wrappedLines(c.text, font, textWidth, m_maxLines);
        const int lineHeight = metrics.height();
        double y = (height() - lineHeight * lines.size()) / 2.0;
        for (const QString& line : lines) {
            p.drawText(QRectF(x + 2, y, textWidth, lineHeight), Qt::AlignCenter | Qt::TextSingleLine, line);
            y += lineHeight;
        }
        x += columnWidth;
    }
}

TileWrap::TileWrap(QSize tile, int spacing, QWidget* parent) : QWidget(parent), m_tile(tile), m_spacing(spacing)
{
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void TileWrap::setTiles(const QList<QWidget*>& tiles)
{
    // The wrap owns its tiles and deletes the old ones before taking the list, so no old tile may
    // be passed in again.
    qDeleteAll(m_tiles);
    m_tiles = tiles;
    for (QWidget* t : m_tiles) {
        t->setParent(this);
        t->setFixedSize(m_tile);
        // A child added to a visible parent stays hidden until shown.
        t->show();
    }
    updateGeometry();
    // Places the tiles by hand, as the wrap's own size may not change; the handler does not read
    // its event.
    resizeEvent(nullptr);
}

int TileWrap::perLine(int width) const
{
    // The last tile needs no gap after it, so one gap is added to the width: tiles of 100 with
    // gaps of 10 in 320 give 330 / 110 = 3. At least 1, because callers divide by it.
    return std::max(1, (width + m_spacing) / (m_tile.width() + m_spacing));
}

int TileWrap::heightForWidth(int width) const
{
    if (m_tiles.isEmpty()) return 0;
    // Rounds up: 7 tiles at 3 per line give (7 + 2) / 3 = 3 lines, with two gaps between them.
    const int lines = int((m_tiles.size() + perLine(width) - 1) / perLine(width));
    return lines * m_tile.height() + (lines - 1) * m_spacing;
}

QSize TileWrap::sizeHint() const
{
    return {m_tile.width() * 4 + m_spacing * 3, heightForWidth(m_tile.width() * 4 + m_spacing * 3)};
}

void TileWrap::resizeEvent(QResizeEvent*)
{
    const int n = perLine(width());
    for (int i = 0; i < m_tiles.size(); ++i)
        m_tiles[i]->move((i % n) * (m_tile.width() + m_spacing), (i / n) * (m_tile.height() + m_spacing));
}

QScrollArea* verticalScroll(QWidget* parent, QWidget* content)
{
    QScrollArea* area = verticalScrollBox(parent);
    area->setWidget(content);
    return area;
}
