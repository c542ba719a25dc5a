/*
 * Paints one list row by itself, dividing its width into columns by their shares. The constructor
 * fixes the columns and texts; afterwards setChosen() changes the look and asks for a repaint.
 * paintEvent() gets the column positions from spans(), draws the ground or rule first and then the
 * texts and the check mark over it.
 */
#include "ui/general/landscape_pos/widgets/dialogs/column_row.h"

#include <algorithm>

#include <QFontMetrics>
#include <QPainter>

#include "ui/kit/icons.h"
#include "ui/kit/palette.h"
#include "ui/kit/scale.h"
#include "ui/kit/style.h"
#include "ui/kit/theme.h"

namespace {
constexpr int kRowHeight = 50;
}  // namespace

ColumnRow::ColumnRow(QList<RowColumn> columns, QStringList cells, bool ruled, QWidget* parent)
    : QAbstractButton(parent), m_columns(std::move(columns)), m_cells(std::move(cells)), m_ruled(ruled)
{
    setFixedHeight(kRowHeight);
    setFocusPolicy(Qt::NoFocus);
    setTextSize(this, 16);
    setProperty("chosen", false);
}

void ColumnRow::setChosen(bool chosen)
{
    m_chosen = chosen;
    // Mirrors the state as a dynamic property; painting itself reads m_chosen.
    setProperty("chosen", chosen);
    update();
}

QList<QPair<int, int>> ColumnRow::spans(const QList<RowColumn>& columns, int width)
{
    // Rounds the running edges rather than each width, so columns meet without gaps and rounding
    // errors don't add up. Three shares of 1/3 in a width of 100 have edges 0, 33, 67 and 100,
    // hence widths 33, 34 and 33.
    QList<QPair<int, int>> out;
    double at = 0;
    for (const RowColumn& c : columns) {
        const int start = qRound(at);
        at += c.share * width;
        out.append({start, qRound(at) - start});
    }
    return out;
}

void ColumnRow::paintEvent(QPaintEvent*)
{
    const AppTheme& t = currentTheme();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (m_ruled) {
        p.setPen(QPen(kit::grey300, 1));
        p.drawLine(0, height() - 1, width(), height() - 1);
    } else {
        const qreal radius = kit::rf(4);
        p.setPen(m_chosen ? QPen(t.primary, 1) : QPen(kit::grey300, 1));
        p.setBrush(m_chosen ? t.primary : kit::white);
        // The half-pixel inset keeps the 1 wide outline inside the widget, as a pen is centred on
        // its path.
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
    }
    const QColor ink = m_chosen ? kit::white : t.textSelection;
    p.setPen(ink);
    p.setFont(font());
    const QFontMetrics metrics(font());
    const QList<QPair<int, int>> cells = spans(m_columns, width() - 2 * kPadding);
    for (int i = 0; i < cells.size(); ++i) {
        const QRect box(kPadding + cells[i].first, 0, cells[i].second, height());
        // A column without a text is the check mark's: with five columns and four cells that is
        // index 4.
        if (i >= m_cells.size()) {
            // The check mark's column.
            if (!m_chosen) continue;
            // Three fifths of the smaller side: a box 22 wide in a row 50 high gives 22 * 3 / 5 =
            // 13.
            const int size = std::min(box.width(), height()) * 3 / 5;
            p.drawPixmap(box.center().x() - size / 2, (height() - size) / 2,
                         icons::tinted(QStringLiteral("icons/check.svg"), size, kit::white));
            continue;
        }
        const Qt::Alignment align = (m_columns[i].alignRight ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
        // Text is cut to the same width it is drawn in, 4 less than the column, so neighbouring
        // texts keep apart.
        p.drawText(box.adjusted(0, 0, -4, 0), align, metrics.elidedText(m_cells[i], Qt::ElideRight, box.width() - 4));
    }
}
