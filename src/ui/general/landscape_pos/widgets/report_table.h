#pragma once

// The tables of the end-of-day pages (card transactions, sales summary, payouts) and the card
// pages' histories: one painted canvas with a header row and one-line rows, so thousands of rows
// draw within a frame. Columns are sized to their content (at least filling the width) or share
// the width (equally, or by each column's stretch); the body scrolls both ways under the header.
// A tap reports the row and column under it, a tap on the header its column.

#include <functional>

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>

struct ReportCell {
    QString text;
    bool outlined = false;  // drawn in a box (an entry the user types into)
    bool warning = false;   // a warning glyph after the text
    QString tooltip;        // shown on hover of the cell
};

// How one column looks; the default is the plain left-aligned column.
struct ReportColumn {
    int stretch = 1;                          // shared widths: the column's part of the width
    Qt::Alignment alignment = Qt::AlignLeft;  // its cells and its header
    bool bold = false;                        // its cells in bold
};

// The rules between the rows and under the header.
struct ReportRules {
    QColor row;
    QColor header;
    int headerWidth = 1;
};

struct ReportRow {
    QList<ReportCell> cells;
    bool selected = false;  // the highlight colour as ground, text in white
    bool muted = false;     // grey text
    bool nested = false;    // a line under its parent: indented by the marker column, ruled above
    QString marker;         // drawn in the marker column (a split order's arrow)
    bool markerTurned = false;
};

class ReportTable : public QAbstractScrollArea {
    Q_OBJECT
public:
    enum class Widths { Content, Equal };

    ReportTable(QStringList headers, Widths widths, QWidget* parent = nullptr);

    void setHeaders(const QStringList& headers);
    void setRows(QList<ReportRow> rows);
    // Rows made only when they come into sight (equal widths only): long lists redraw at once.
    void setRowSource(int count, std::function<ReportRow(int)> source);
    // A narrow first column without header for row markers; 0 leaves it out.
    void setMarkerWidth(int width);
    void setHighlight(const QColor& colour);
    void setFontSize(double designPx);
    // Content widths: none of a column below this.
    void setMinimumColumnWidth(int width);
    // Per column, in header order; columns without an entry keep the default look.
    void setColumns(QList<ReportColumn> columns);
    void setRules(const ReportRules& rules);

    int rowCount() const { return m_source ? m_count : int(m_rows.size()); }
    ReportRow row(int index) const { return m_source ? m_source(index) : m_rows[index]; }
    QString cellText(int row, int column) const;
    QStringList columnTexts(int column) const;
    int columnCount() const { return int(m_headers.size()); }
    const QStringList& headers() const { return m_headers; }
    const QList<int>& columnWidths() const { return m_widths; }
    // The row's rectangle in the viewport (scrolled); empty when out of range.
    QRect rowRect(int row) const;
    QPoint cellCenter(int row, int column) const;
    // The middle of the column's header cell in the viewport.
    QPoint headerCenter(int column) const;
    int rowHeight() const { return m_rowHeight; }
    void scrollToRow(int row);

    std::function<void(int row, int column)> onTap;
    std::function<void(int column)> onHeaderTap;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool viewportEvent(QEvent* event) override;

private:
    void layoutColumns();
    void updateScrollBars();
    int columnAt(int x) const;         // in content coordinates
    int columnLeft(int column) const;  // in content coordinates
    ReportColumn column(int index) const { return m_columns.value(index); }
    int rowAt(int y) const;  // in viewport coordinates, below the header

    QStringList m_headers;
    Widths m_mode;
    QList<ReportRow> m_rows;
    std::function<ReportRow(int)> m_source;
    int m_count = 0;
    QList<int> m_widths;
    QList<int> m_naturalWidths;  // content widths before filling the viewport
    int m_markerWidth = 0;
    int m_rowHeight;
    int m_headerHeight;
    int m_padding;
    int m_minColumn = 0;
    QColor m_highlight;
    QList<ReportColumn> m_columns;
    ReportRules m_rules;
    QFont m_font;
    QFont m_boldFont;
    QFont m_headerFont;
};

// A tab or switch part of these pages: filled in `selectedFill` with white bold text while
// selected, white with `selectedFill` text otherwise.
class ReportTab : public QAbstractButton {
    Q_OBJECT
public:
    ReportTab(const QString& label, QColor selectedFill, double fontSize, QWidget* parent = nullptr);

    void setSelected(bool selected);
    bool isSelected() const { return m_selected; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_fill;
    bool m_selected = false;
};
