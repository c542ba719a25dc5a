/*
 * Paints a scrollable table straight onto the viewport, without a widget per cell, and a tab
 * button to go with it. Rows come either from a stored list or from a function asked for one row
 * at a time. Setters that affect geometry run layoutColumns, which fixes the column widths and
 * then the scroll bar ranges; painting, hit testing and the position helpers all read those same
 * widths and scroll values. The header is fixed vertically but moves sideways with the columns.
 */
#include "ui/general/landscape_pos/widgets/report_table.h"

#include <algorithm>

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QToolTip>

#include "ui/kit/icons.h"
#include "ui/kit/palette.h"
#include "ui/kit/report_colours.h"
#include "ui/kit/scale.h"
#include "ui/kit/theme.h"

namespace {

constexpr int kWarningGlyph = 0xF329;

}  // namespace

// The fonts have to exist before columns are measured, so setFontSize comes before the final
// layoutColumns.
ReportTable::ReportTable(QStringList headers, Widths widths, QWidget* parent)
    : QAbstractScrollArea(parent),
      m_headers(std::move(headers)),
      m_mode(widths),
      m_rowHeight(kit::r(56)),
      m_headerHeight(kit::r(56)),
      m_padding(kit::r(12)),
      m_highlight(currentTheme().primary),
      m_rules{kit::grey300, kit::grey400, 1}
{
    setObjectName(QStringLiteral("ReportTable"));
    setFrameShape(QFrame::NoFrame);
    setFontSize(18);
    viewport()->setMouseTracking(false);
    verticalScrollBar()->setSingleStep(m_rowHeight);
    useSlimScrollBar(verticalScrollBar());
    layoutColumns();
}

// The number of headers sets the number of columns: a row's cells beyond it are not drawn, and a
// row with fewer cells leaves the rest blank.
void ReportTable::setHeaders(const QStringList& headers)
{
    m_headers = headers;
    layoutColumns();
    viewport()->update();
}

// Filling the table this way drops the stored rows, and setRows drops the source, so only one of
// the two is in force. Content widths are measured from stored rows alone; with a source they come
// from the headers and the minimum width.
void ReportTable::setRowSource(int count, std::function<ReportRow(int)> source)
{
    m_rows.clear();
    m_count = count;
    m_source = std::move(source);
    layoutColumns();
    viewport()->update();
}

void ReportTable::setRows(QList<ReportRow> rows)
{
    m_source = {};
    m_count = 0;
    m_rows = std::move(rows);
    layoutColumns();
    viewport()->update();
}

void ReportTable::setMarkerWidth(int width)
{
    m_markerWidth = width;
    layoutColumns();
}

void ReportTable::setHighlight(const QColor& colour)
{
    m_highlight = colour;
    viewport()->update();
}

// The size is in design pixels and is scaled here, with a floor of 1 because a pixel size must be
// above zero. All three fonts derive from the widget's own font, and the widths are measured again
// since they depend on them.
void ReportTable::setFontSize(double designPx)
{
    m_font = font();
    m_font.setPixelSize(qMax(1, qRound(kit::spf(designPx))));
    m_boldFont = m_font;
    m_boldFont.setBold(true);
    m_headerFont = m_boldFont;
    layoutColumns();
}

void ReportTable::setColumns(QList<ReportColumn> columns)
{
    m_columns = std::move(columns);
    layoutColumns();
    viewport()->update();
}

void ReportTable::setRules(const ReportRules& rules)
{
    m_rules = rules;
    viewport()->update();
}

void ReportTable::setMinimumColumnWidth(int width)
{
    m_minColumn = width;
    layoutColumns();
}

// Any index out of range, or a row too short for the column, gives an empty string.
QString ReportTable::cellText(int row, int column) const
{
    if (row < 0 || row >= rowCount() || column < 0) return {};
    const ReportRow r = this->row(row);
    return column < r.cells.size() ? r.cells[column].text : QString();
}

QStringList ReportTable::columnTexts(int column) const
{
    QStringList out;
    for (int i = 0; i < rowCount(); ++i) out << cellText(i, column);
    return out;
}

void ReportTable::layoutColumns()
{
    const int columns = int(m_headers.size());
    m_naturalWidths = QList<int>(columns, 0);
    if (m_mode == Widths::Content) {
        const QFontMetrics head(m_headerFont);
        const QFontMetrics body(m_font);
        const QFontMetrics bold(m_boldFont);
        for (int c = 0; c < columns; ++c) m_naturalWidths[c] = head.horizontalAdvance(m_headers[c]);
        // Measuring every cell of a long list costs more than a frame: per column only the texts
        // near the longest one are measured (a text a few characters shorter is not wider in the
        // fonts of these tables), at most a few dozen of them.
        const int glyph = icons::korGlyph(kWarningGlyph, kit::r(20), kit::warningOrange).width() + kit::r(6);
        // With a longest text of 20 characters, one of 17 is still measured (17 + 3 is not below
        // 20) and one of 16 is skipped.
        constexpr int kSlack = 3;
        constexpr int kMeasured = 48;
        for (int c = 0; c < columns; ++c) {
            qsizetype longest = 0;
            for (const ReportRow& row : m_rows)
                if (c < row.cells.size()) longest = std::max(longest, row.cells[c].text.size());
            int measured = 0;
            for (const ReportRow& row : m_rows) {
                if (c >= row.cells.size()) continue;
                const ReportCell& cell = row.cells[c];
                if (cell.text.size() + kSlack < longest || measured >= kMeasured) {
                    // A cell with a warning is measured even when it is short or the limit is
                    // reached, since its icon may make it the widest.
                    if (!cell.warning) continue;
                }
                ++measured;
                int width = (column(c).bold ? bold : body).horizontalAdvance(cell.text);
                if (cell.warning) width += glyph;
                if (cell.outlined) width += 2 * m_padding;
                if (width > m_naturalWidths[c]) m_naturalWidths[c] = width;
            }
        }
        for (int& w : m_naturalWidths) w = std::max(w + 2 * m_padding, m_minColumn);
    }
    m_widths = m_naturalWidths;
    const int available = viewport()->width() - m_markerWidth;
    // Equal mode shares the width by stretch, counting anything below 1 as 1: 900 pixels over
    // stretches 1, 2 and 1 give 225, 450 and 225.
    if (m_mode == Widths::Equal) {
        int shares = 0;
        for (int c = 0; c < columns; ++c) shares += std::max(1, column(c).stretch);
        for (int c = 0; c < columns; ++c)
            m_widths[c] = shares ? available * std::max(1, column(c).stretch) / shares : 0;
    } else {
        int total = 0;
        for (int w : m_widths) total += w;
        // Spare width is split evenly: 800 available and 500 used by three columns adds 100 to
        // each. Columns that are already too wide keep their widths, and the table scrolls
        // sideways.
        if (total < available && columns > 0) {
            const int extra = (available - total) / columns;
            for (int& w : m_widths) w += extra;
        }
    }
    updateScrollBars();
}

// The vertical range leaves out the header, which covers part of the viewport: 20 rows of 56 are
// 1120, a viewport of 500 less a header of 56 shows 444, so the bar runs to 676.
void ReportTable::updateScrollBars()
{
    int total = m_markerWidth;
    for (int w : m_widths) total += w;
    horizontalScrollBar()->setRange(0, std::max(0, total - viewport()->width()));
    horizontalScrollBar()->setPageStep(viewport()->width());
    const int body = rowCount() * m_rowHeight;
    const int shown = viewport()->height() - m_headerHeight;
    verticalScrollBar()->setRange(0, std::max(0, body - shown));
    verticalScrollBar()->setPageStep(std::max(1, shown));
}

// Asks for room for 3 to 12 rows, so an empty table still has some height and a long one scrolls.
QSize ReportTable::sizeHint() const
{
    return {kit::r(800), m_headerHeight + m_rowHeight * std::max(3, std::min(rowCount(), 12))};
}

void ReportTable::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    layoutColumns();
}

// The rectangle is in viewport coordinates with both scroll offsets applied, so it may lie under
// the header or out of sight. An invalid row gives an empty one.
QRect ReportTable::rowRect(int row) const
{
    if (row < 0 || row >= rowCount()) return {};
    int total = m_markerWidth;
    for (int w : m_widths) total += w;
    const int y = m_headerHeight + row * m_rowHeight - verticalScrollBar()->value();
    return {-horizontalScrollBar()->value(), y, total, m_rowHeight};
}

// Measured from the left edge of the content, before scrolling; callers apply the horizontal
// offset themselves.
int ReportTable::columnLeft(int column) const
{
    int x = m_markerWidth;
    for (int c = 0; c < column && c < m_widths.size(); ++c) x += m_widths[c];
    return x;
}

QPoint ReportTable::cellCenter(int row, int column) const
{
    const QRect r = rowRect(row);
    const int width = column < m_widths.size() ? m_widths[column] : 0;
    return {r.left() + columnLeft(column) + width / 2, r.center().y()};
}

QPoint ReportTable::headerCenter(int column) const
{
    const int width = column >= 0 && column < m_widths.size() ? m_widths[column] : 0;
    return {columnLeft(column) - horizontalScrollBar()->value() + width / 2, m_headerHeight / 2};
}

// Scrolls vertically only, and not at all for a row in full view. A row partly under the header
// counts as hidden: with its top at 20 and a header of 56, the bar moves back by 36.
void ReportTable::scrollToRow(int row)
{
    const QRect r = rowRect(row);
    if (r.isEmpty()) return;
    if (r.top() < m_headerHeight)
        verticalScrollBar()->setValue(verticalScrollBar()->value() - (m_headerHeight - r.top()));
    else if (r.bottom() > viewport()->height())
        verticalScrollBar()->setValue(verticalScrollBar()->value() + r.bottom() - viewport()->height());
}

// Expects x with the horizontal scroll already added, whereas rowAt adds the vertical scroll
// itself. The marker strip and the space right of the last column give -1.
int ReportTable::columnAt(int x) const
{
    int left = m_markerWidth;
    if (x < left) return -1;
    for (int c = 0; c < m_widths.size(); ++c) {
        if (x < left + m_widths[c]) return c;
        left += m_widths[c];
    }
    return -1;
}

// For example, y 130 with a header of 56, a scroll of 50 and rows of 56 gives 124 / 56, which is
// row 2.
int ReportTable::rowAt(int y) const
{
    if (y < m_headerHeight) return -1;
    const int row = (y - m_headerHeight + verticalScrollBar()->value()) / m_rowHeight;
    return row < rowCount() ? row : -1;
}

void ReportTable::mouseReleaseEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    if (at.y() < m_headerHeight && onHeaderTap) {
        const int column = columnAt(at.x() + horizontalScrollBar()->value());
        if (column >= 0) onHeaderTap(column);
    }
    const int row = rowAt(at.y());
    // The column passed on is -1 for a tap in the marker strip or beyond the last column, so
    // handlers must allow for it. A tap on the header never gets here, as rowAt returns -1 there.
    if (row >= 0 && onTap) onTap(row, columnAt(at.x() + horizontalScrollBar()->value()));
    QAbstractScrollArea::mouseReleaseEvent(event);
}

bool ReportTable::viewportEvent(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        const int row = rowAt(help->pos().y());
        const int column = columnAt(help->pos().x() + horizontalScrollBar()->value());
        QString tip;
        if (row >= 0 && column >= 0) {
            const ReportRow r = this->row(row);
            if (column < r.cells.size()) tip = r.cells[column].tooltip;
        }
        // Moving on to a cell without a tip must also take down the tip of the previous cell.
        if (tip.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), tip, viewport());
        return true;
    }
    return QAbstractScrollArea::viewportEvent(event);
}

void ReportTable::paintEvent(QPaintEvent*)
{
    QPainter p(viewport());
    const int dx = -horizontalScrollBar()->value();
    const int dy = -verticalScrollBar()->value();
    const int width = viewport()->width();
    const int height = viewport()->height();
    const QColor rule = m_rules.row;
    const QColor text = kit::black87;

    // No header font: the rows, each column in its own weight.
    const auto drawCells = [&](const QList<ReportCell>& cells, int top, const QColor& colour, const QFont* headerFont) {
        int x = dx + m_markerWidth;
        for (int c = 0; c < m_widths.size(); ++c) {
            const int w = m_widths[c];
            // Columns out of sight are skipped, but x still advances past them below.
            if (x + w >= 0 && x < width && c < cells.size()) {
                const ReportColumn look = column(c);
                p.setFont(headerFont ? *headerFont : look.bold ? m_boldFont : m_font);
                const ReportCell& cell = cells[c];
                QRect box(x + m_padding, top, w - 2 * m_padding, m_rowHeight);
                if (cell.outlined) {
                    const QRect outline = box.adjusted(0, m_rowHeight / 6, 0, -m_rowHeight / 6);
                    // White text means a selected row, where an outline in the highlight colour
                    // would vanish into the fill.
                    p.setPen(QPen(colour == kit::white ? kit::white : m_highlight, 1.5));
                    p.setBrush(Qt::NoBrush);
                    p.drawRoundedRect(outline, kit::r(4), kit::r(4));
                    box = outline.adjusted(m_padding / 2, 0, -m_padding / 2, 0);
                }
                int textWidth = box.width();
                QPixmap glyph;
                if (cell.warning) {
                    glyph = icons::korGlyph(kWarningGlyph, kit::r(20), kit::warningOrange);
                    // Room for the icon is set aside before the text is elided, so a long text
                    // cannot push it out of the cell.
                    textWidth -= glyph.width() + kit::r(6);
                }
                p.setPen(colour);
                const QString shown = p.fontMetrics().elidedText(cell.text, Qt::ElideRight, std::max(0, textWidth));
                const Qt::Alignment across = look.alignment & Qt::AlignHorizontal_Mask;
                p.drawText(QRect(box.left(), box.top(), textWidth, box.height()),
                           (across ? across : Qt::AlignLeft) | Qt::AlignVCenter, shown);
                if (!glyph.isNull()) {
                    const int advance = p.fontMetrics().horizontalAdvance(shown);
                    int gx = box.left() + advance + kit::r(6);
                    if (across & Qt::AlignRight)
                        gx = box.left() + textWidth + kit::r(6);
                    else if (across & Qt::AlignHCenter)
                        gx = box.left() + (textWidth + advance) / 2 + kit::r(6);
                    p.drawPixmap(gx, top + (m_rowHeight - glyph.height()) / 2, glyph);
                }
            }
            x += w;
        }
    };

    // Rows under the header: only those in sight are drawn.
    const int first = std::max(0, (-dy) / m_rowHeight);
    // A scroll of 130 with rows of 56 starts at row 2, whose hidden upper part is painted over by
    // the header later.
    for (int i = first; i < rowCount(); ++i) {
        const int top = m_headerHeight + i * m_rowHeight + dy;
        if (top >= height) break;
        const ReportRow row = this->row(i);
        // A nested row leaves the marker strip untouched, so neither its fill nor its rules cut
        // through the strip.
        const int left = dx + (row.nested ? m_markerWidth : 0);
        if (row.selected) p.fillRect(QRect(left, top, width - left + m_markerWidth, m_rowHeight), m_highlight);
        p.setPen(rule);
        p.drawLine(left, top + m_rowHeight - 1, width, top + m_rowHeight - 1);
        if (row.nested) p.drawLine(left, top, width, top);
        if (!row.marker.isEmpty() && m_markerWidth > 0) {
            p.save();
            p.setPen(row.selected ? kit::white : text);
            p.setFont(m_font);
            // The origin moves to the middle of the strip first, so a turned marker rotates about
            // its own centre. The save and restore around it keep the cells that follow upright.
            p.translate(dx + m_markerWidth / 2.0, top + m_rowHeight / 2.0);
            if (row.markerTurned) p.rotate(270);
            p.drawText(QRect(-m_markerWidth / 2, -m_rowHeight / 2, m_markerWidth, m_rowHeight), Qt::AlignCenter,
                       row.marker);
            p.restore();
        }
        // Selection wins over muted, and the white chosen here is also what tells drawCells to
        // draw white outlines.
        const QColor colour = row.selected ? kit::white : row.muted ? kit::grey500 : text;
        drawCells(row.cells, top, colour, nullptr);
    }

    // The header stays on top of the scrolled rows.
    p.fillRect(QRect(0, 0, width, m_headerHeight), kit::white);
    QList<ReportCell> head;
    for (const QString& h : m_headers) head.append(ReportCell{h});
    // drawCells centres text within m_rowHeight, so the captions sit mid-header only while both
    // heights are equal, as the constructor sets them.
    drawCells(head, 0, text, &m_headerFont);
    const int ruleWidth = std::max(1, m_rules.headerWidth);
    p.fillRect(QRect(0, m_headerHeight - ruleWidth, width + 1, ruleWidth), m_rules.header);
}

ReportTab::ReportTab(const QString& label, QColor selectedFill, double fontSize, QWidget* parent)
    : QAbstractButton(parent), m_fill(std::move(selectedFill))
{
    setText(label);
    QFont f = font();
    f.setPixelSize(qMax(1, qRound(kit::spf(fontSize))));
    setFont(f);
    setCursor(Qt::PointingHandCursor);
}

// Changes this tab's look only; it knows nothing of its neighbours, so the caller has to deselect
// the others.
void ReportTab::setSelected(bool selected)
{
    m_selected = selected;
    update();
}

// Measured in the regular weight although a selected tab is drawn bold; the padding of 32 against
// the 8 kept free when painting leaves room for the wider text.
QSize ReportTab::sizeHint() const
{
    return {fontMetrics().horizontalAdvance(text()) + kit::r(32), fontMetrics().height() + kit::r(24)};
}

void ReportTab::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The half-pixel inset centres the one-pixel border on whole pixels, keeping it sharp and
    // inside the widget.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(QPen(m_fill, 1));
    p.setBrush(m_selected ? m_fill : kit::white);
    p.drawRoundedRect(box, kit::r(6), kit::r(6));
    QFont f = font();
    f.setBold(m_selected);
    p.setFont(f);
    p.setPen(m_selected ? kit::white : m_fill);
    p.drawText(rect(), Qt::AlignCenter, p.fontMetrics().elidedText(text(), Qt::ElideRight, width() - kit::r(8)));
}
