/*
 * Turns an order's amounts into label and money rows and paints them in one widget. setOrder
 * builds the rows and, when they differ from the held ones, drops the measured size and the kept
 * picture, which sizeHint and paintEvent then make again on demand. Measuring and drawing share
 * one chain of geometry: the font gives a row's height, the heights give its top, and the amount's
 * rectangle decides what is left for the label. A change to a gap or font size in that chain
 * therefore reaches the size hint and the painting together.
 */
#include "ui/general/portrait_pos/widgets/payment_info_details.h"

#include <algorithm>

#include <QEvent>
#include <QFontMetrics>
#include <QPainter>
#include <QRegion>

#include "ui/general/portrait_pos/widgets/handpos_look.h"
#include "ui/kit/cached_picture.h"
#include "ui/kit/palette.h"
#include "ui/kit/scale.h"
#include "utils/math_utils.h"
#include "utils/translator.h"

using handpos::dpText;
using handpos::px;

namespace {

int sideMargin()
{
    return px(16);
}
int endMargin()
{
    return px(8);
}
int rowGap()
{
    return px(4);
}
int groupGap()
{
    return px(8);
}
int cornerRadius()
{
    return px(8);
}

}  // namespace

PaymentInfoDetails::PaymentInfoDetails(QWidget* parent, double textScale, QColor background)
    : QWidget(parent), m_scale(textScale), m_background(background)
{
    setObjectName(QStringLiteral("PaymentInfoDetails"));
    // Fixed takes the height from sizeHint alone, so a layout can neither squeeze the rows nor
    // stretch the box.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void PaymentInfoDetails::setOrder(const Order& order)
{
    QList<Row> rows;
    // `look` is a copy that serves as the template for size and colour; label and amount are
    // filled in here. Labels are translated at this point and keep their language until the next
    // setOrder.
    auto add = [&rows](const QString& key, double amount, Row look, bool minus = false) {
        // The negated test drops NaN as well as zero and negative amounts; `amount <= 0` would let
        // NaN through.
        if (!(amount > 0)) return;
        look.label = Translator::tr(key);
        look.amount = (minus ? QStringLiteral("-") : QString()) + MathUtils::currencyFormat(amount);
        rows.append(look);
    };
    const Row small{}, muted{.muted = true};
    // A split by amount has no lines of its own to sum: its subtotal is the order's.
    add(QStringLiteral("subTotal"),
        order.isCustom.value_or(false) ? order.subtotalAmount : order.getItemSubtotalAmount(), small);
    add(QStringLiteral("discount"), order.totalDiscountAmount, muted, true);
    add(QStringLiteral("serviceFee"), order.serviceChargeAmount, muted);
    add(QStringLiteral("surcharge"), order.totalSurchargeAmount.value_or(0), muted);
    add(QStringLiteral("tax"), order.totalTaxAmount, muted);
    // Tips and gratuity share one row: 2.00 and 3.00 show as a tip of 5.00.
    add(QStringLiteral("tip"), order.tipsAmount + order.gratutityAmount, muted);
    add(QStringLiteral("balance"), order.balanceAmount, Row{.large = true, .muted = true});
    // Appended directly, not through `add`, so the total is there even at 0 and is the last row.
    rows.append(Row{.label = Translator::tr(QStringLiteral("total")),
                    .amount = MathUtils::currencyFormat(order.totalAmount),
                    .large = true,
                    .bold = true});
    // Compares the formatted texts and looks, so an order that would read the same causes no new
    // measuring, layout or paint.
    if (rows == m_rows) return;
    m_rows = rows;
    // Cleared before updateGeometry, so that the layout's next question for the hint measures the
    // new rows.
    m_hint = QSize();
    m_picture = QPixmap();
    updateGeometry();
    update();
}

QList<std::pair<QString, QString>> PaymentInfoDetails::rows() const
{
    QList<std::pair<QString, QString>> out;
    out.reserve(m_rows.size());
    for (const Row& r : m_rows) out.append({r.label, r.amount});
    return out;
}

QFont PaymentInfoDetails::fontOf(qsizetype index) const
{
    const Row& row = m_rows[index];
    QFont f = font();
    // Held at 1 or more because QFont does not accept a pixel size of zero or less.
    f.setPixelSize(std::max(1, qRound(kit::spf(m_scale * dpText(row.large ? 18 : 13)))));
    f.setWeight(row.bold ? QFont::Bold : QFont::Normal);
    return f;
}

int PaymentInfoDetails::rowHeight(qsizetype index) const
{
    return QFontMetrics(fontOf(index)).height();
}

// Adds up the rows above, with the group gap only where a large row follows a small one or comes
// first. With px(n) equal to n, two small rows 16 high and then the total: the tops are 8, 28 (8 +
// 16 + 4) and 56 (28 + 16 + 4 + 8). A total after a balance gets no second group gap.
int PaymentInfoDetails::rowTop(qsizetype index) const
{
    int y = endMargin();
    for (qsizetype i = 0; i <= index && i < m_rows.size(); ++i) {
        if (i > 0) y += rowHeight(i - 1) + rowGap();
        // The balance and the total stand apart from the rows above them.
        if (m_rows[i].large && (i == 0 || !m_rows[i - 1].large)) y += groupGap();
    }
    return y;
}

// The amount is placed first, against the right margin, and is at most as wide as the room between
// the margins. With px(n) equal to n, a block 300 wide and an amount of 60 give a left edge of
// 224, which leaves the label 200 from x 16.
QRect PaymentInfoDetails::amountRect(qsizetype index) const
{
    if (index < 0 || index >= m_rows.size()) return {};
    const int room = std::max(0, width() - 2 * sideMargin());
    const int amount = std::min(room, QFontMetrics(fontOf(index)).horizontalAdvance(m_rows[index].amount));
    return QRect(width() - sideMargin() - amount, rowTop(index), amount, rowHeight(index));
}

QRect PaymentInfoDetails::labelRect(qsizetype index) const
{
    if (index < 0 || index >= m_rows.size()) return {};
    const QRect amount = amountRect(index);
    return QRect(sideMargin(), amount.top(), std::max(0, amount.left() - px(8) - sideMargin()), amount.height());
}

QSize PaymentInfoDetails::sizeHint() const
{
    // Kept until the rows or the font change: the scroll box and the layouts ask for it several
    // times a frame, and each asking measures every text.
    if (!m_hint.isValid()) m_hint = measure();
    return m_hint;
}

void PaymentInfoDetails::changeEvent(QEvent* event)
{
    // Row fonts derive from the widget's font, so both the size and the picture are out of date.
    // They are dropped before the base handler, which asks for the new layout and repaint.
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
        m_hint = QSize();
        m_picture = QPixmap();
    }
    QWidget::changeEvent(event);
}

void PaymentInfoDetails::resizeEvent(QResizeEvent* event)
{
    // Amounts are right-aligned to the width, so the picture no longer fits; the hint does not
    // depend on the width and stays.
    m_picture = QPixmap();
    QWidget::resizeEvent(event);
}

QSize PaymentInfoDetails::measure() const
{
    int width = 2 * sideMargin();
    for (qsizetype i = 0; i < m_rows.size(); ++i) {
        const QFontMetrics metrics(fontOf(i));
        // The px(8) is the same gap labelRect keeps before the amount, so at the hinted width each
        // label has room for its full text.
        width = std::max(width, 2 * sideMargin() + px(8) + metrics.horizontalAdvance(m_rows[i].label) +
                                    metrics.horizontalAdvance(m_rows[i].amount));
    }
    // rowTop already includes the top margin, so it is taken off here and both margins are added
    // below. A last row at 56 and 20 high gives 68, then 84 in all.
    const int rows = m_rows.isEmpty() ? 0 : rowTop(m_rows.size() - 1) + rowHeight(m_rows.size() - 1) - endMargin();
    return {width, rows + 2 * endMargin()};
}

void PaymentInfoDetails::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(m_background);
    p.drawRoundedRect(rect(), cornerRadius(), cornerRadius());
    // The rows are laid out once and kept until they, the size or the font change: laying out
    // their texts is most of a paint, and a block is painted again at each step of a slide. A
    // block of the same rows (the page opened again on the same checks) takes the kept picture.
    const qreal ratio = devicePixelRatioF();
    // The ratio changes when the window moves to a screen of another density; the old picture
    // would then be drawn scaled.
    if (m_picture.isNull() || m_picture.devicePixelRatio() != ratio) {
        // Blocks with equal keys share a picture, so a new input to drawRows must join the key, or
        // blocks differing only in it would show each other's rows.
        QString key = QStringLiteral("PaymentInfoDetails|%1x%2|%3|%4|%5|%6")
                          .arg(width())
                          .arg(height())
                          .arg(ratio)
                          .arg(m_background.rgba())
                          .arg(m_scale)
                          .arg(font().key());
        for (const Row& r : m_rows)
            key += u'|' + r.label + u'|' + r.amount + u'|' + QLatin1Char(r.large ? 'L' : '-') +
                   QLatin1Char(r.bold ? 'B' : '-') + QLatin1Char(r.muted ? 'M' : '-');
        m_picture = kit::cachedPicture(key, size(), ratio, [this](QPainter& rows) {
            // Source writes the ground's pixels as they are, whatever the picture held; SourceOver
            // must be back before the texts, whose soft edges blend with that ground.
            rows.setCompositionMode(QPainter::CompositionMode_Source);
            rows.fillRect(rect(), m_background);
            rows.setCompositionMode(QPainter::CompositionMode_SourceOver);
            rows.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
            drawRows(rows);
        });
    }
    // Everywhere but the rounded corners, whose soft edge the box's own outline gives.
    const int r = cornerRadius();
    // Two overlapping bands form a cross that leaves out a square of side `r` at each corner,
    // where the square-cornered picture would cover the rounded outline.
    p.setClipRegion(QRegion(rect().adjusted(r, 0, -r, 0)) + QRegion(rect().adjusted(0, r, 0, -r)));
    p.drawPixmap(0, 0, m_picture);
}

void PaymentInfoDetails::drawRows(QPainter& p) const
{
    for (qsizetype i = 0; i < m_rows.size(); ++i) {
        const QFont f = fontOf(i);
        p.setFont(f);
        p.setPen(m_rows[i].muted ? kit::grey600 : kit::black87);
        const QRect label = labelRect(i);
        // In a block narrower than its hint the label gives way and ends in an ellipsis, while the
        // amount is not elided.
        p.drawText(label, int(Qt::AlignLeft | Qt::AlignVCenter),
                   QFontMetrics(f).elidedText(m_rows[i].label, Qt::ElideRight, label.width()));
        p.drawText(amountRect(i), int(Qt::AlignRight | Qt::AlignVCenter), m_rows[i].amount);
    }
}
