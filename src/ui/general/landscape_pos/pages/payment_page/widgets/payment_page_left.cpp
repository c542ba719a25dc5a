/*
 * Draws the left column of the payment page: the order's lines by seat, its note, the bar tab's
 * card, the totals and the split strip. `redraw` runs when the order, the store snapshot or the
 * language changes, and brings the list, note, card banner and strip up to date. Order lines are
 * plain objects, measured when built and painted by their seat's widget; one cache of text heights
 * serves a whole build. `addLines` works in screenfuls, the first at once and the others from
 * timers after the column's first paint. `m_drawing` numbers the builds, so a timer left from an
 * earlier one does nothing.
 */
#include "ui/general/landscape_pos/pages/payment_page/widgets/payment_page_left.h"

#include <algorithm>

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QPaintEvent>
#include <QPainter>
#include <QTextLayout>
#include <QTimer>
#include <QVBoxLayout>

#include "models/general/order/order.h"
#include "providers/pos_terminal_settings.h"
#include "providers/shared_state_providers.h"
#include "providers/taking_order.h"
#include "services/orvo/store_snapshot_provider.h"
#include "services/orvo/transaction_service.h"
#include "services/theme/responsive_utils.h"
#include "ui/general/landscape_pos/pages/payment_page/widgets/payment_page_state.h"
#include "ui/general/landscape_pos/pages/payment_page/widgets/payment_split_view.h"
#include "ui/general/landscape_pos/widgets/card_auth_banner.h"
#include "ui/general/landscape_pos/widgets/order_detail_header.h"
#include "ui/general/landscape_pos/widgets/payment_info_view.h"
#include "ui/kit/load_state.h"
#include "ui/kit/scale.h"
#include "ui/kit/style.h"
#include "ui/kit/theme.h"
#include "ui/shared_widgets/payment_scroll_box.h"
#include "utils/math_utils.h"

namespace {

// Measuring and painting both take their font from here, so a text is drawn in the font its height
// was worked out with.
QFont fontOf(const PaymentPageOrderDetailRow::Text& t)
{
    QFont f = t.style.font();
    f.setUnderline(t.underline);
    return f;
}

// The height of a text wrapped at `width`; 0 for no text.
int heightOf(const PaymentPageOrderDetailRow::Text& t, int width)
{
    if (t.text.isEmpty()) return 0;
    // The box is 1048576 high, which leaves the wrapped text as much height as it needs. The width
    // is at least 1 for a column narrowed to nothing.
    return QFontMetrics(fontOf(t))
        .boundingRect(QRect(0, 0, std::max(1, width), 1 << 20), Qt::TextWordWrap, t.text)
        .height();
}

void drawText(QPainter& p, const PaymentPageOrderDetailRow::Text& t, const QRect& box, Qt::Alignment alignment)
{
    if (t.text.isEmpty()) return;
    p.setFont(fontOf(t));
    p.setPen(t.style.color);
    p.drawText(box, int(alignment | Qt::AlignTop | Qt::TextWordWrap), t.text);
}

// The kept line where there is one and the box holds it, where drawText would put it: at the
// box's top, on its left or right edge.
void drawLine(QPainter& p, const PaymentPageOrderDetailRow::Text& t, const QTextLayout* laid, const QRect& box,
              Qt::Alignment alignment)
{
    // `QPainter::drawText` cuts a text at its box, while a laid-out line draws past it. A box too
    // low for the line therefore goes the `drawText` way.
    if (!laid || laid->lineAt(0).height() > box.height()) {
        drawText(p, t, box, alignment);
        return;
    }
    const QTextLine line = laid->lineAt(0);
    const qreal x = alignment & Qt::AlignRight ? box.width() - line.horizontalAdvance() : 0;
    p.setPen(t.style.color);
    line.draw(&p, QPointF(box.x() + x, box.y()));
}

double detailWidth()
{
    return ResponsiveUtils::getOrderDetailWidthByScreenSize();
}

}  // namespace

// ---- text heights ----

QString PaymentPageTextHeights::keyOf(const PaymentPageOrderDetailRow::Text& text, int width)
{
    // The font by what sets it apart here (its pixel size, weight and underline) and the width, one
    // code unit each ahead of the text: QFont::key() and numbers written out cost more than the
    // lookup saved.
    QString key;
    // Three code units ahead of the text, each clamped or packed to fit 16 bits. Their fixed
    // number keeps the measurements apart from the text that follows.
    key.reserve(3 + text.text.size());
    key.append(QChar(char16_t(std::clamp(qRound(text.style.fontSize), 1, 0xffff))));
    // Font weights end at 1000, below 4096, so bit 12 is free for the underline: bold (700)
    // underlined gives 700 + 4096 = 4796.
    key.append(QChar(char16_t(int(text.style.weight) | int(text.underline) << 12)));
    key.append(QChar(char16_t(std::clamp(width, 0, 0xffff))));
    key.append(text.text);
    return key;
}

// An empty text is 0 high and takes no entry. Other texts are measured once for each font and
// width, which pays when many order lines repeat a name or price.
int PaymentPageTextHeights::of(const PaymentPageOrderDetailRow::Text& text, int width)
{
    if (text.text.isEmpty()) return 0;
    const QString key = keyOf(text, width);
    if (const auto it = m_heights.constFind(key); it != m_heights.constEnd()) return *it;
    const int height = heightOf(text, width);
    m_heights.insert(key, height);
    return height;
}

std::shared_ptr<const QTextLayout> PaymentPageTextHeights::line(const PaymentPageOrderDetailRow::Text& text, int width)
{
    // Underlined texts and those with white space at an end are left to `drawText`, and so are
    // never kept here as lines.
    if (text.text.isEmpty() || text.underline || text.text.front().isSpace() || text.text.back().isSpace())
        return nullptr;
    const QString key = keyOf(text, width);
    // A kept null is a hit too: it says the text did not fit on one line, so it is not laid out
    // again to find that out.
    if (const auto it = m_lines.constFind(key); it != m_lines.constEnd()) return *it;
    auto laid = std::make_shared<QTextLayout>(text.text, fontOf(text));
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    option.setAlignment(Qt::AlignLeft);
    option.setTextDirection(Qt::LeftToRight);
    laid->setTextOption(option);
    laid->setCacheEnabled(true);
    laid->beginLayout();
    QTextLine first = laid->createLine();
    bool one = false;
    if (first.isValid()) {
        first.setLineWidth(std::max(1, width));
        first.setPosition(QPointF(0, 0));
        // The text is one line if asking for a second gives an invalid one. The width test catches
        // a single word too long to wrap, which makes one line yet sticks out of the column.
        one = !laid->createLine().isValid() && first.naturalTextWidth() <= width;
    }
    laid->endLayout();
    std::shared_ptr<const QTextLayout> kept = one ? std::move(laid) : nullptr;
    m_lines.insert(key, kept);
    return kept;
}

// ---- the totals' shadow ----

TotalsShadow::TotalsShadow(int height, QWidget* parent) : QWidget(parent)
{
    // The shadow lies over the list, so presses have to pass through it to the lines below.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFixedHeight(height);
}

void TotalsShadow::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    QLinearGradient shade(0, 0, 0, height());
    QColor edge = kit::black;
    edge.setAlpha(28);
    shade.setColorAt(0, kit::transparent);
    // From nothing at the top to black at 28 of 255, about 11 percent, at the edge that meets the
    // totals.
    shade.setColorAt(1, edge);
    p.fillRect(rect(), shade);
}

// ---- PaymentPageOrderDetailRow ----

int PaymentPageOrderDetailRow::leftWidth()
{
    // The three columns take 13, 59 and 20 percent, cut to whole pixels. A width of 340 gives 44,
    // 200 and 68, together 312, and the 28 left over go to the space at the edges.
    return int(detailWidth() * 0.13);
}
int PaymentPageOrderDetailRow::centerWidth()
{
    return int(detailWidth() * 0.59);
}
int PaymentPageOrderDetailRow::rightWidth()
{
    return int(detailWidth() * 0.20);
}

// The rows stand in the order column, 340 pixels on every counter: their texts and gaps keep
// their pixels too (kit::keptPixels), or a 1024 by 768 terminal draws them at 7.
int PaymentPageOrderDetailRow::topPadding() const
{
    // A sub-item follows the row above closely: the padding at the bottom of that row is the only
    // gap between them.
    return isSubItem ? 0 : kit::keptPixels(12);
}

int PaymentPageOrderDetailRow::height() const
{
    if (m_height >= 0) return m_height;
    // A row not measured yet is measured as a copy, because this method is const. Nothing is kept,
    // so each further call on such a row costs the same again.
    PaymentPageOrderDetailRow measured = *this;
    PaymentPageTextHeights heights;
    measured.measure(heights);
    return measured.m_height;
}

void PaymentPageOrderDetailRow::measure(PaymentPageTextHeights& heights)
{
    // The indent is taken out of the column's width, so a deeper row wraps earlier instead of
    // running into the price.
    const int textWidth = std::max(1, centerWidth() - centerIndent);
    m_centerHeights.clear();
    int middle = 0;
    for (const Text& t : center) {
        // An empty text is recorded as well, with 0, so that `m_centerHeights` keeps the same
        // indexes as `center`.
        m_centerHeights.append(heights.of(t, textWidth));
        if (t.text.isEmpty()) continue;
        // The gap stands only between texts that are there. Heights of 20 and 14 with a gap of 12
        // make 46; an empty text between them would add nothing.
        if (middle > 0) middle += kit::keptPixels(12);
        middle += m_centerHeights.last();
    }
    // The tallest of the three columns decides. With 46 in the middle, 20 at either side and
    // paddings of 12, a main row is 12 + 46 + 12 = 70 high and a sub-item 58.
    const int content = std::max({heights.of(left, leftWidth()), middle, heights.of(right, rightWidth())});
    m_height = topPadding() + content + kit::keptPixels(12);
    // Left first, right second, then the middle texts: `paint` reads them at 0, 1 and i + 2, so
    // this order must not change.
    m_lines = {heights.line(left, leftWidth()), heights.line(right, rightWidth())};
    for (const Text& t : center) m_lines.append(heights.line(t, textWidth));
}

void PaymentPageOrderDetailRow::paint(QPainter& p, const QRect& area) const
{
    if (background.isValid()) p.fillRect(area, background);
    const int pad = kit::keptPixels(12);
    const int top = area.top() + topPadding();
    const int leftX = area.left() + pad;
    // The kept lines count only when there is one for every text the row has now. A row never
    // measured, or given another text afterwards, draws each text afresh.
    const bool laid = m_lines.size() == center.size() + 2;
    auto lineOf = [&](qsizetype i) { return laid ? m_lines[i].get() : nullptr; };
    drawLine(p, left, lineOf(0), QRect(leftX, top, leftWidth(), area.height()), Qt::AlignLeft);
    const int centerX = leftX + leftWidth() + centerIndent;
    const int textWidth = std::max(1, centerWidth() - centerIndent);
    int y = top;
    const bool measured = m_centerHeights.size() == center.size();
    for (qsizetype i = 0; i < center.size(); ++i) {
        const Text& t = center[i];
        if (t.text.isEmpty()) continue;
        // `y` has moved past `top` once a text was drawn, so the first one gets no gap above it.
        // These steps mirror `measure`; a difference would push text out of the measured height.
        if (y > top) y += pad;
        drawLine(p, t, lineOf(i + 2), QRect(centerX, y, textWidth, area.bottom() - y + 1), Qt::AlignLeft);
        y += measured ? m_centerHeights[i] : heightOf(t, textWidth);
    }
    // The 1 is there because `QRect::right()` is the last pixel inside. For an area from 0 to 339,
    // a padding of 12 and a width of 68, the box runs from 260 to 327 and leaves 12 free.
    drawLine(p, right, lineOf(1), QRect(area.right() - pad - rightWidth() + 1, top, rightWidth(), area.height()),
             Qt::AlignRight);
}

// ---- PaymentPageOrderDetail ----

PaymentPageOrderDetailRow PaymentPageOrderDetail::_buildRowWrapper(RowArgs args) const
{
    TextStyle style =
        args.style.value_or(TextStyle{double(kit::keptPixels(14)), QFont::Normal, QColor::fromRgba(kText)});
    TextStyle plain{double(kit::keptPixels(14)), QFont::Normal, QColor::fromRgba(kText)};
    // The sent colour wins over a style given in `args`, in the side columns as in the middle.
    if (args.isSent) style.color = plain.color = QColor::fromRgba(kSentText);
    PaymentPageOrderDetailRow row;
    row.left = {args.left, plain};
    row.center.append({args.center, style});
    // The note is a second text of the middle column and shares its colour, so it lengthens this
    // row and does not start one of its own.
    if (!args.note.isEmpty())
        row.center.append({m_noteLabel + args.note, TextStyle{double(kit::keptPixels(10)), QFont::Bold, style.color}});
    row.right = {args.right, style};
    // A step is 12 design pixels, so a factor of 2 indents by 24 before scaling.
    row.centerIndent = qRound(kit::wf(12 * args.centerOffsetFactor));
    row.isSubItem = args.isSubItem;
    row.isSent = args.isSent;
    // Without a sent state the background stays invalid, and `paint` then fills nothing.
    if (args.isSent) row.background = QColor::fromRgba(kSentGround);
    return row;
}

void PaymentPageOrderDetail::addModifier(const OrderModifierDetail& modifier, int depth, const Shared& shared)
{
    m_rows.append(_buildRowWrapper({.center = modifier.getDetailString(shared.store, shared.language),
                                    .centerOffsetFactor = double(depth),
                                    .isSubItem = true}));
    // A note with a price and no words gets its row too. It is a row of its own here, so the label
    // is put in front by hand rather than through `note`.
    if ((modifier.note && !modifier.note->isEmpty()) || modifier.notePrice > 0)
        m_rows.append(
            _buildRowWrapper({.center = m_noteLabel + modifier.getNoteString(),
                              .centerOffsetFactor = double(depth),
                              .style = TextStyle{double(kit::keptPixels(10)), QFont::Normal, QColor::fromRgba(kText)},
                              .isSubItem = true}));
    // One step deeper than the modifier they belong to.
    for (const auto& request : modifier.specialRequestList)
        m_rows.append(
            _buildRowWrapper({.center = QStringLiteral("- ") + request.getDetailString(shared.store, shared.language),
                              .centerOffsetFactor = double(depth + 1),
                              .isSubItem = true}));
}

PaymentPageOrderDetail::PaymentPageOrderDetail(const OrderDetail& detail, const QString& orderType,
                                               const Shared& shared)
    : m_id(detail.id.value_or(QString())), m_noteLabel(shared.noteLabel), m_breakLine(detail.breakLine)
{
    // A break line has no rows: it is a plain rule 2 pixels high, and the texts of the detail are
    // not read.
    if (m_breakLine) {
        m_height = 2;
        return;
    }

    const bool sent = detail.sendStatus.value_or(QString()) == QLatin1String("sent");
    // With a membership price in use the main row shows the original price, or the subtotal if no
    // original is recorded.
    const double amount =
        detail.usingMembershipPrice ? detail.originalPrice.value_or(detail.subtotalAmount) : detail.subtotalAmount;
    PaymentPageOrderDetailRow main =
        _buildRowWrapper({.left = QString::number(detail.quantity),
                          .center = detail.getName(shared.store, shared.language, orderType),
                          .centerOffsetFactor = 0,
                          .right = MathUtils::currencyFormat(amount),
                          .note = detail.getNoteString(),
                          .style = TextStyle{double(kit::keptPixels(14)), QFont::Bold, QColor::fromRgba(kText)},
                          .isSent = sent});
    // `_buildRowWrapper` gives the left column the plain style, so the quantity is made bold and
    // underlined afterwards. The underline also means that it is painted by `drawText`, not from a
    // kept line.
    main.left.style.weight = QFont::Bold;
    main.left.underline = true;
    // The send time follows the name and the note as one more middle text. It has to be there
    // before the row is measured below, or the row would be too low for it.
    if (const QString sendTime = shared.showSendTime ? detail.GetDelaySendString() : QString(); !sendTime.isEmpty())
        main.center.append({sendTime, TextStyle{double(kit::keptPixels(10)), QFont::Bold,
                                                sent ? QColor::fromRgba(kSentText) : QColor::fromRgba(kSendTimeRed)}});
    m_rows.append(std::move(main));

    for (const auto& request : detail.specialRequestList)
        m_rows.append(
            _buildRowWrapper({.center = QStringLiteral("- ") + request.getDetailString(shared.store, shared.language),
                              .isSent = sent,
                              .isSubItem = true}));
    for (const auto& modifier : detail.modifierList) addModifier(modifier, 1, shared);
    for (const auto& combo : detail.comboDetailsList) {
        m_rows.append(_buildRowWrapper({.center = combo.getDetailString(shared.store, shared.language),
                                        .note = combo.getNoteString(),
                                        .isSent = sent,
                                        .isSubItem = true}));
        for (const auto& request : combo.specialRequestList)
            m_rows.append(_buildRowWrapper(
                {.center = QStringLiteral("- ") + request.getDetailString(shared.store, shared.language),
                 .centerOffsetFactor = 2,
                 .isSent = sent,
                 .isSubItem = true}));
        // A combo's modifiers start at depth 2, one step further in than those of the line itself.
        for (const auto& modifier : combo.modifierList) addModifier(modifier, 2, shared);
    }
    const TextStyle red{double(kit::keptPixels(14)), QFont::Normal, QColor::fromRgba(kRed)};
    // These rows have a text and an amount but no quantity. Promotions and discounts put a minus
    // in front of the formatted amount, surcharges do not.
    auto adjustment = [&](const QString& name, const QString& money) {
        m_rows.append(_buildRowWrapper({.center = name, .right = money, .style = red, .isSubItem = true}));
    };
    for (const auto& promotion : detail.promotionList)
        adjustment(promotion.name, QStringLiteral("-") + MathUtils::currencyFormat(promotion.amount));
    for (const auto& discount : detail.discountList)
        adjustment(discount.name, QStringLiteral("-") + MathUtils::currencyFormat(discount.amount));
    for (const auto& surcharge : detail.surchargeList)
        adjustment(surcharge.name, MathUtils::currencyFormat(surcharge.amount));

    PaymentPageTextHeights own;
    // Without a shared cache a local one serves this line. The rows hold their laid-out texts by
    // shared pointer, so these outlive the local cache.
    PaymentPageTextHeights& heights = shared.heights ? *shared.heights : own;
    // Measured last, when every row is complete. `m_heights` gets one entry per row in the same
    // order, which `paint` relies on, and their sum is the line's height.
    for (auto& row : m_rows) {
        row.measure(heights);
        m_heights.append(row.height());
        m_height += m_heights.last();
    }
}

void PaymentPageOrderDetail::paint(QPainter& p, const QRect& area) const
{
    if (m_breakLine) {
        p.fillRect(area, kit::black);
        return;
    }
    int y = area.top();
    for (qsizetype i = 0; i < m_rows.size(); ++i) {
        m_rows[i].paint(p, QRect(area.left(), y, area.width(), m_heights[i]));
        y += m_heights[i];
    }
    // The line's rule along its bottom, 12 in from either side.
    const int pad = kit::keptPixels(12);
    // Painted after the rows and inside the line's height: for an area from 0 to 99 it covers
    // pixels 98 and 99, in the bottom padding of the last row.
    p.fillRect(QRect(area.left() + pad, area.bottom() - 1, std::max(0, area.width() - 2 * pad), 2),
               QColor::fromRgba(kRule));
}

// ---- PaymentPageOrderSeat ----

PaymentPageOrderSeat::PaymentPageOrderSeat(const OrderSeat& seat, int seatCount, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("PaymentPageOrderSeat_") + QString::number(seat.seat));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // A single seat has no heading: its header height stays 0 and its first line starts at the
    // top.
    if (seatCount > 1) {
        m_headerText = seat.toString();
        m_headerHeight = qRound(kit::hf(60));
        m_headerFont.setPixelSize(kit::keptPixels(16));
        m_headerFont.setWeight(QFont::DemiBold);
    }
    m_total = m_headerHeight;
    setFixedHeight(m_total);
}

int PaymentPageOrderSeat::addLine(const OrderDetail& detail, const QString& orderType,
                                  const PaymentPageOrderDetail::Shared& shared)
{
    PaymentPageOrderDetail line(detail, orderType, shared);
    const int height = line.height();
    // The line's top is the total so far, so the tops rise from one line to the next, as the
    // search in `paintEvent` needs. With a header of 60 and lines of 70 and 58, the tops are 60
    // and 130 and the total is 188.
    m_tops.append(m_total);
    m_lines.append(std::move(line));
    m_total += height;
    setFixedHeight(m_total);
    // Only the strip of the new line is marked; the lines above have not moved.
    update(QRect(0, m_total - height, width(), height));
    return height;
}

const PaymentPageOrderDetail* PaymentPageOrderSeat::line(const QString& detailId) const
{
    for (const auto& l : m_lines)
        if (l.id() == detailId) return &l;
    return nullptr;
}

QRect PaymentPageOrderSeat::lineRect(const QString& detailId) const
{
    for (qsizetype i = 0; i < m_lines.size(); ++i)
        if (m_lines[i].id() == detailId) return QRect(0, m_tops[i], width(), m_lines[i].height());
    return {};
}

void PaymentPageOrderSeat::paintEvent(QPaintEvent* event)
{
    QPainter p(this);
    p.setRenderHint(QPainter::TextAntialiasing);
    const QRect dirty = event->rect();
    if (m_headerHeight > 0 && dirty.top() < m_headerHeight) {
        p.setFont(m_headerFont);
        p.setPen(kit::black);
        p.drawText(QRect(0, 0, width(), m_headerHeight), Qt::AlignCenter, m_headerText);
    }
    // Only the lines the dirty box reaches: the tops run down the seat.
    auto first = std::upper_bound(m_tops.cbegin(), m_tops.cend(), dirty.top());
    // The search finds the first top below the dirty box's upper edge, so the line before it is
    // the one that edge falls in. With tops 60, 130 and 188 and an edge at 150 it finds index 2,
    // and painting starts at 1. An edge inside the header gives -1, raised to 0.
    for (qsizetype i = std::max<qsizetype>(0, (first - m_tops.cbegin()) - 1); i < m_lines.size(); ++i) {
        // The tops rise, so no later line can reach the dirty box either.
        if (m_tops[i] > dirty.bottom()) break;
        // Each line inside its own box, as if it were a widget of its own.
        const QRect box(0, m_tops[i], width(), m_lines[i].height());
        p.setClipRect(box);
        m_lines[i].paint(p, box);
    }
}

// ---- PaymentPageLeft ----

PaymentPageLeft::PaymentPageLeft(const PageContext& context, PaymentPageState* state, QWidget* parent)
    : Page(context, parent), m_state(state)
{
    setObjectName(QStringLiteral("PaymentPageLeft"));
    setAttribute(Qt::WA_StyledBackground);
    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(0);
    m_header = new OrderDetailHeader(context, this);
    m_column->addWidget(m_header);
    // The rule under the header is painted by the column into this room.
    m_column->addSpacing(1);

    m_scroll = new PaymentScrollBox(Qt::Vertical, this);
    m_scroll->setObjectName(QStringLiteral("PaymentPageLeftScroll"));
    m_seats = new QWidget;
    m_seats->setObjectName(QStringLiteral("PaymentPageLeftSeats"));
    m_scroll->setWidget(m_seats);
    m_column->addWidget(m_scroll, 1);

    // The order's note under the list is made when an order first has one.

    m_totalsBox = new QWidget(this);
    m_totalsBox->setObjectName(QStringLiteral("PaymentPageLeftTotals"));
    m_totalsBox->setAttribute(Qt::WA_StyledBackground);
    // White under the totals, painted by the column (eventFilter): a box Qt fills is opaque, and
    // an opaque box is painted on its own and then again under the totals in the first frame.
    QPalette totalsGround = m_totalsBox->palette();
    totalsGround.setColor(QPalette::Window, kit::white);
    m_totalsBox->setPalette(totalsGround);
    // The soft shadow the totals cast on the lines above them, painted over the list's bottom
    // edge: a shadow effect would draw the whole box twice on every frame.
    m_totalsShadow = new TotalsShadow(r(12), this);
    // Installed after the shadow is made, because the filter places the shadow whenever the box
    // moves or changes size.
    m_totalsBox->installEventFilter(this);
    auto* totalsColumn = new QVBoxLayout(m_totalsBox);
    totalsColumn->setContentsMargins(w(12), h(12), w(12), h(12));
    PaymentInfoView::Options totals;
    totals.fontSize = kit::keptPixels(16);
    totals.totalFontSize = kit::keptPixels(24);
    totals.painted = true;
    m_totals = new PaymentInfoView(context, totals, m_totalsBox);
    totalsColumn->addWidget(m_totals);
    m_column->addWidget(m_totalsBox);

    // A new order rebuilds the list only if it is another object than the one drawn. A new store
    // snapshot forces it, since the names in the rows were looked up in the old one.
    watch(takingOrderProvider, [this](const OrderPtr&) { redraw(false); });
    watch(storeSnapshotProvider, [this](const StoreSnapshotPtr&) { redraw(true); });
    if (m_state) connect(m_state, &PaymentPageState::splitOrdersChanged, this, [this] { rebuildSplitView(); });
    rebuildSplitView();
}

PaymentPageLeft::~PaymentPageLeft() = default;

void PaymentPageLeft::retranslate()
{
    // The rows hold finished texts, the note label among them, so a change of language has to
    // build them again.
    redraw(true);
}

bool PaymentPageLeft::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_totalsBox && event->type() == QEvent::Paint)
        QPainter(m_totalsBox).fillRect(static_cast<QPaintEvent*>(event)->rect(), kit::white);
    if (watched == m_totalsBox && (event->type() == QEvent::Move || event->type() == QEvent::Resize ||
                                   event->type() == QEvent::Show || event->type() == QEvent::Hide)) {
        const QRect box = m_totalsBox->geometry();
        // The shadow ends where the box begins: for a box at 600 and a shadow 12 high it covers
        // 588 to 599. It is a sibling of the box, not its child, so it has to be moved, shown and
        // hidden along with it.
        m_totalsShadow->setGeometry(box.left(), box.top() - m_totalsShadow->height(), box.width(),
                                    m_totalsShadow->height());
        m_totalsShadow->setVisible(m_totalsBox->isVisible());
        // Raised so that it is painted over the list and not hidden behind it.
        m_totalsShadow->raise();
    }
    return Page::eventFilter(watched, event);
}

void PaymentPageLeft::applyTheme(const AppTheme& theme)
{
    // Each widget gets its own style: a style sheet on the column would restyle every line row
    // under it, which costs more than drawing them.
    fillBackground(this, kit::white);
    if (m_seats) fillBackground(m_seats, kit::white);
    colourBanner();
}

void PaymentPageLeft::redraw(bool force)
{
    const OrderPtr order = container().read(takingOrderProvider);
    // The pointers are compared, not the ids: an updated copy of the same order is rebuilt, while
    // a repeated notice of the same object is not.
    if (force || order != m_drawn) rebuildSeats(order);
    const QString note = order ? order->note : QString();
    if (!note.isEmpty() && !m_note) buildNote();
    // Once made, the label stays and is only hidden for an order without a note.
    if (m_note) {
        m_note->setText(note);
        m_note->setVisible(!note.isEmpty());
    }
    // Called with an empty reference when there is no order or no bar tab, which removes the card
    // of the order before.
    _loadPreAuth(order ? order->barTabAuthRef.value_or(QString()) : QString());
    // Only another order's id rebuilds the strip here. Changes within the same group arrive
    // through `splitOrdersChanged`.
    if ((order ? order->id : QString()) != m_splitFor) rebuildSplitView();
}

void PaymentPageLeft::buildNote()
{
    m_note = new QLabel(this);
    m_note->setObjectName(QStringLiteral("PaymentPageOrderNote"));
    m_note->setTextFormat(Qt::PlainText);
    m_note->setWordWrap(true);
    m_note->setVisible(false);
    setKind(m_note, "paymentOrderNote");
    setTextSize(m_note, 14);
    // Under the list, above the bar tab's banner and the totals.
    m_column->insertWidget(m_column->indexOf(m_banner ? m_banner : m_totalsBox), m_note);
}

void PaymentPageLeft::rebuildSeats(const std::shared_ptr<const Order>& order)
{
    // Holding the order keeps its seats and details alive for the screenfuls that are added later.
    m_drawn = order;
    // A build still under way points into the earlier list, which is deleted below, so it is
    // dropped first. The new number then stops any timer it had started.
    m_toAdd.reset();
    ++m_drawing;
    // Off screen, the column waits for its next paint before building on.
    m_firstScreenDrawn = isVisible() && m_firstScreenDrawn;
    // Built apart and swapped in whole: one layout pass for the first screen.
    auto* seats = new QWidget;
    seats->setObjectName(QStringLiteral("PaymentPageLeftSeats"));
    auto* column = new QVBoxLayout(seats);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // Names come from the applied configuration: without one there is nothing to name.
    if (order && store()) {
        LinesToAdd toAdd;
        toAdd.shared.store = storeLookups();
        toAdd.shared.language = container().read(languageCodeProvider);
        toAdd.shared.showSendTime = container().read(posTerminalSettingsProvider).generalSetting.order.showSendTime;
        toAdd.shared.noteLabel = text(QStringLiteral("note")) + QStringLiteral(": ");
        // One cache for each build: equal texts on different lines are measured once, and nothing
        // measured before a change of store or language is carried over.
        toAdd.shared.heights = std::make_shared<PaymentPageTextHeights>();
        toAdd.body = seats;
        toAdd.column = column;
        m_toAdd = std::move(toAdd);
    }
    // Stays the last item of the column: `addLines` inserts each seat by index in front of it, so
    // a short order keeps to the top.
    column->addStretch(1);
    fillBackground(seats, kit::white);
    // The first screenful is added before the list goes into the scroll box, so it never shows
    // there empty.
    addLines();
    m_scroll->setWidget(seats);  // the box deletes the earlier one
    m_seats = seats;
}

void PaymentPageLeft::continueAdding()
{
    // The number is copied at this moment and compared when the timer fires. With `this` as the
    // timer's context, the call is dropped if the column is gone by then.
    const int drawing = m_drawing;
    QTimer::singleShot(0, this, [this, drawing] {
        if (drawing == m_drawing) addLines();
    });
}

void PaymentPageLeft::paintEvent(QPaintEvent* event)
{
    Page::paintEvent(event);
    QPainter(this).fillRect(QRect(0, m_header->geometry().bottom() + 1, width(), 1), kit::grey300);
    // The first paint starts the rest of the build. It goes through a timer because adding lines
    // changes widget sizes, which should not happen in the middle of painting.
    if (m_firstScreenDrawn) return;
    m_firstScreenDrawn = true;
    if (m_toAdd) continueAdding();
}

int PaymentPageLeft::screenHeight() const
{
    // The design height is the lower bound, so a window still small when the list is built gets a
    // full first screen all the same.
    return std::max(window()->height(), qRound(kit::hf(kit::designSize(Role::Pos).height())));
}

void PaymentPageLeft::addLines()
{
    if (!m_toAdd || !m_drawn) return;
    // Counted in pixels of line height, without seat headers. `m_toAdd` keeps the seat and line
    // reached, so the next call goes on from there.
    const int budget = screenHeight();
    LinesToAdd& at = *m_toAdd;
    const QList<OrderSeat>& seats = m_drawn->seatList;
    int added = 0;
    while (at.seat < seats.size()) {
        // As many seats as `at.seat` have been made, so this one is still missing. When a later
        // screenful resumes in the middle of a seat, the seat is already there and is used again.
        if (at.seat == at.seats.size()) {
            // A seat is made when its lines are reached: the seats below the first screen cost
            // nothing until then.
            auto* seat = new PaymentPageOrderSeat(seats[at.seat], int(seats.size()), at.body);
            at.column->insertWidget(int(at.seats.size()), seat);
            // A widget made under a parent that is already on screen stays hidden until it is
            // shown.
            if (at.body->isVisible()) seat->show();
            at.seats.append(seat);
        }
        const QList<OrderDetail>& lines = seats[at.seat].detailsList;
        // Reached at the end of a seat, and at once for a seat without lines, which still gets its
        // widget and heading.
        if (at.line >= lines.size()) {
            ++at.seat;
            at.line = 0;
            continue;
        }
        // Tested before a line is added, so the last one may run over. With a budget of 768 and
        // lines of 70, ten make 700, the eleventh brings 770, and the twelfth waits. Before the
        // first paint no timer is started here; `paintEvent` starts it.
        if (added >= budget) {
            // The first screen is drawn before the rest is built.
            if (m_firstScreenDrawn) continueAdding();
            return;
        }
        added += at.seats[at.seat]->addLine(lines[at.line], m_drawn->orderType, at.shared);
        ++at.line;
    }
    // Marks the build as finished and lets go of the text cache. `at` refers into `m_toAdd`, so it
    // must not be used after this.
    m_toAdd.reset();
}

void PaymentPageLeft::rebuildSplitView()
{
    const OrderPtr order = container().read(takingOrderProvider);
    // Set before the early return below, so that `redraw` does not come back here for each change
    // to a single check.
    m_splitFor = order ? order->id : QString();
    const QList<SimpleOrder> orders = m_state ? m_state->splitOrders() : QList<SimpleOrder>{};
    // Nothing is made for a single check until the group first has two: even hidden, the strip
    // would cost the page's first frame.
    if (!m_split && orders.size() < 2) return;
    auto* next = new PaymentSplitView(context(), m_splitFor, orders, this);
    if (m_split) {
        // A new strip takes the place of the old one; the very first goes to the end of the
        // column, under the totals.
        m_column->replaceWidget(m_split, next);
        // Out of the column at once; deleted once whatever it is handling has returned.
        m_split->hide();
        m_split->setParent(nullptr);
        m_split->deleteLater();
    } else {
        m_column->addWidget(next);
    }
    m_split = next;
}

void PaymentPageLeft::buildBanner()
{
    m_banner = new QWidget(this);
    m_banner->setObjectName(QStringLiteral("PaymentPagePreAuthBanner"));
    m_banner->setAttribute(Qt::WA_StyledBackground);
    auto* bannerRow = new QHBoxLayout(m_banner);
    bannerRow->setContentsMargins(w(12), h(10), w(12), h(10));
    m_authText = new QLabel;
    m_authText->setObjectName(QStringLiteral("PaymentPagePreAuthText"));
    m_authText->setTextFormat(Qt::PlainText);
    m_authText->setAlignment(Qt::AlignCenter);
    setTextSize(m_authText, 16, QFont::DemiBold);
    // The card on the tab loads in the banner, with the kit's bound and Retry.
    m_authLoad = new LoadState(m_authText, m_banner);
    m_authLoad->setObjectName(QStringLiteral("PaymentPagePreAuthLoad"));
    // The reference is copied and the member cleared because `_loadPreAuth` returns at once for a
    // reference it already has. Without this a retry would do nothing.
    m_authLoad->setRetry([this] {
        const QString reference = m_authRef;
        m_authRef.clear();
        _loadPreAuth(reference);
    });
    bannerRow->addWidget(m_authLoad, 1);
    m_banner->setVisible(false);
    m_column->insertWidget(m_column->indexOf(m_totalsBox), m_banner);
    // The theme may have been applied before the banner existed, so it takes its colours here as
    // well.
    colourBanner();
}

void PaymentPageLeft::colourBanner()
{
    if (!m_banner) return;
    m_authLoad->setSpinnerColor(theme().primaryDark);
    fillBackground(m_banner, kit::grey200);
    setTextColour(m_authText, theme().primaryDark);
}

void PaymentPageLeft::_loadPreAuth(const QString& reference)
{
    // `redraw` calls this for every change to the order; the card is looked up again only when the
    // reference differs.
    if (reference == m_authRef) return;
    m_authRef = reference;
    m_auth.reset();
    m_authFailed = nullptr;
    // Another tab's card: its banner starts again, with nothing kept from the last one.
    if (m_banner) {
        m_column->removeWidget(m_banner);
        m_banner->hide();
        m_banner->setParent(nullptr);
        // Deletion waits for the event loop, because the call may come from the retry of the
        // `LoadState` inside this banner.
        m_banner->deleteLater();
        m_banner = nullptr;
        m_authLoad = nullptr;
        m_authText = nullptr;
    }
    // The loading state is set and shown before the lookup starts, so the result always finds it
    // in place.
    m_authLoading = !reference.isEmpty();
    showPreAuth();
    if (reference.isEmpty()) return;
    ++m_authLookups;
    ProviderContainer* c = &container();
    run([c, reference] { return c->notifier(transactionServiceProvider)->getTransaction(reference); },
        [this, reference](std::optional<CcTransactionResponse> found) {
            if (reference != m_authRef) return;  // a later reference took over
            m_authLoading = false;
            // The lookup may succeed and find nothing. `m_auth` is then empty, and `showPreAuth`
            // hides the banner.
            m_auth = std::move(found);
            showPreAuth();
        },
        [this, reference](const RunFailure& failure) {
            // A late failure for an earlier reference must not replace the card now on display.
            if (reference != m_authRef) return;
            m_authLoading = false;
            m_authFailed = failure.error;
            showPreAuth();
        },
        {.what = QStringLiteral("bar tab pre-authorisation")});
}

void PaymentPageLeft::showPreAuth()
{
    // Made when a bar tab first needs it: most orders never show it.
    if (!m_banner && !m_authLoading && !m_auth && !m_authFailed) return;
    if (!m_banner) buildBanner();
    if (m_auth) m_authText->setText(cardAuthBannerText(m_auth->cardType, m_auth->cardNum, m_auth->saleAmount));
    if (m_authLoading) {
        // Begun only if it is not running yet, so another call during the same lookup does not
        // start it over.
        if (!m_authLoad->isLoading()) m_authLoad->begin();
    } else if (m_authFailed) {
        m_authLoad->fail(m_authFailed);
    } else {
        m_authLoad->finish();
    }
    // Shown while loading, with a card and after a failure, where Retry must stay within reach. A
    // lookup that found nothing leaves all three unset.
    m_banner->setVisible(m_authLoading || m_auth || bool(m_authFailed));
}
