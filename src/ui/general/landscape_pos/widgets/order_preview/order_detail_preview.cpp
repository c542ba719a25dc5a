/*
 * Turns an order into a flat list of rows, gives each row a rectangle and paints them on a single
 * canvas inside a scroll area, without a widget per row. RowBuilder makes the rows, layRows()
 * measures and stacks them, and the canvas paints those that touch the exposed area. Measuring and
 * painting both use columnsOf(), so text is drawn at the width it was measured for. m_laidOut and
 * m_width record whether the rectangles are current and for which viewport width; while the
 * preview is hidden, layout waits for showEvent(). A visible preview that gets a new order
 * repaints only the rows that differ.
 */
#include "ui/general/landscape_pos/widgets/order_preview/order_detail_preview.h"

#include <algorithm>
#include <map>
#include <utility>

#include <QFontMetrics>
#include <QHash>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include "models/general/order/order_names.h"
#include "models/orvo/store_snapshot.h"
#include "services/orvo/store_snapshot_provider.h"
#include "ui/kit/laid_out_line.h"
#include "ui/kit/palette.h"
#include "ui/kit/scale.h"
#include "ui/kit/theme.h"
#include "utils/math_utils.h"

// Fonts and their metrics by size and weight; one-line widths of texts met before in the same font
// (an order repeats its items, modifiers and requests, and the next order repeats the last).
class OrderDetailPreviewFonts {
public:
    const QFont& font(double size, QFont::Weight weight) { return entry(size, weight).font; }
    const QFontMetrics& metrics(double size, QFont::Weight weight) { return entry(size, weight).metrics; }
    int width(double size, QFont::Weight weight, const QString& text)
    {
        Entry& e = entry(size, weight);
        auto it = e.widths.constFind(text);
        if (it == e.widths.constEnd()) {
            // A display open all day meets new texts all day.
            if (e.widths.size() >= kKeptWidths) e.widths.clear();
            // insert returns an iterator to the new entry, which replaces the old one; that one no
            // longer points at anything usable if the table was just cleared.
            it = e.widths.insert(text, e.metrics.horizontalAdvance(text));
        }
        return *it;
    }

private:
    // The limit holds per font, not for all fonts together. With 4096 widths kept, the next new
    // text empties that font's table and is then its only entry.
    static constexpr qsizetype kKeptWidths = 4096;
    struct Entry {
        QFont font;
        QFontMetrics metrics;
        QHash<QString, int> widths;
    };
    Entry& entry(double size, QFont::Weight weight);
    // A std::map leaves its nodes in place when it grows, so the references handed out by font()
    // and metrics() stay valid while other sizes are added.
    std::map<std::pair<double, int>, Entry> m_entries;
};

namespace {

using Row = OrderDetailPreview::Row;

constexpr double kBlockSide = 12;  // a line block's left and right padding
constexpr double kBlockEnd = 4;    // its top and bottom padding
constexpr double kQuantityWidth = 24;
constexpr double kQuantityGap = 12;
constexpr double kRightWidth = 70;
constexpr double kSubSpace = 4;  // above and below a sub-block
constexpr double kSeatTitleHeight = 60;
constexpr double kBreakLineHeight = 2;

// 36 is the quantity column plus its gap (24 + 12), so a sub-row with that indent starts under the
// line's name. Level 1 gives 48, level 2 gives 60 and level 3 gives 72.
int indentOf(int level)
{
    return 36 + 12 * level;
}

QFont fontFor(double size, QFont::Weight weight)
{
    QFont f;
    // At least 1, because QFont does not accept a pixel size of zero or less.
    f.setPixelSize(std::max(1, qRound(kit::spf(size))));
    f.setWeight(weight);
    return f;
}

}  // namespace

OrderDetailPreviewFonts::Entry& OrderDetailPreviewFonts::entry(double size, QFont::Weight weight)
{
    // The key holds the size before scaling; fontFor() applies the scale when the entry is made.
    const auto key = std::make_pair(size, int(weight));
    auto it = m_entries.find(key);
    if (it == m_entries.end()) {
        const QFont f = fontFor(size, weight);
        // QFontMetrics has no default constructor, so a complete Entry is put in rather than one
        // made by operator[].
        it = m_entries.emplace(key, Entry{f, QFontMetrics(f), {}}).first;
    }
    return it->second;
}

namespace {

// Builds the rows of one order; each sub-block opens with a row that has the sub-block's space
// above it, and its last row carries the space below.
class RowBuilder {
public:
    RowBuilder(const Order& order, const OrderDetailPreview::Inputs& inputs, const StoreLookups& store,
               QString noteLabel)
        : m_order(order), m_inputs(inputs), m_store(store), m_noteLabel(std::move(noteLabel))
    {
    }

    QList<Row> build()
    {
        // Seat titles appear only when there is something to tell apart: one seat gives no title,
        // two seats give two.
        const bool titled = m_order.seatList.size() > 1;
        qsizetype lines = 0;
        for (const OrderSeat& seat : m_order.seatList) lines += seat.detailsList.size();
        // Only a capacity estimate: two seats with three lines between them reserve 2 + 4 * 3 = 14
        // rows, and the list still grows if more are needed.
        m_rows.reserve(m_order.seatList.size() + 4 * lines);  // a line and a few sub-rows each
        for (const OrderSeat& seat : m_order.seatList) {
            if (titled) {
                Row title;
                title.kind = Row::Kind::SeatTitle;
                title.text = seat.toString();
                title.fontSize = size(16);
                title.weight = QFont::DemiBold;
                m_rows.append(std::move(title));
            }
            for (const OrderDetail& line : seat.detailsList) buildDetail(line);
        }
        // The order note comes after the lines of the last seat and carries its own space of 8
        // above and below.
        if (m_inputs.showNote && !m_order.note.isEmpty()) {
            Row note;
            note.kind = Row::Kind::OrderNote;
            note.text = m_order.note;
            note.fontSize = size(16);
            note.ink = Row::Ink::Primary;
            note.spaceAbove = note.spaceBelow = 8;
            m_rows.append(std::move(note));
        }
        // m_rows is a member, so it has to be moved out explicitly. The builder is spent
        // afterwards and serves for one build.
        return std::move(m_rows);
    }

private:
    // A font size in the inputs replaces every built-in one: with 20 given, a line of 16 and a
    // modifier of 14 both come out at 20.
    double size(double own) const { return m_inputs.fontSize.value_or(own); }

    // A row of a sub-block at `indent`; `opens` gives it the sub-block's space above.
    Row& sub(const QString& text, int indent, bool opens, double fontSize = 14, Row::Ink ink = Row::Ink::Text,
             const QString& right = {})
    {
        Row row;
        row.kind = Row::Kind::Sub;
        row.text = text;
        row.right = right;
        row.indent = indent;
        row.fontSize = size(fontSize);
        row.ink = ink;
        row.shaded = m_shaded;
        row.spaceAbove = opens ? kSubSpace : 0;
        m_rows.append(std::move(row));
        // The reference points into m_rows and holds only until the next append.
        return m_rows.last();
    }
    // Works on whatever row is last, so it must be called before the next sub-block adds a row. A
    // sub-block of one row ends up with 4 above and 4 below.
    void closeSub() { m_rows.last().spaceBelow += kSubSpace; }

    void buildDetail(const OrderDetail& line)
    {
        // A break line is a bare rule: it gets no name, price, padding or sub-rows, even if the
        // detail carries them.
        if (line.breakLine) {
            Row rule;
            rule.kind = Row::Kind::BreakLine;
            m_rows.append(std::move(rule));
            return;
        }
        // sub() copies this flag into each row it makes, so it has to be set before the first
        // sub-row. A missing send status counts as not sent.
        m_shaded = m_inputs.shadeSent && line.sendStatus.value_or(QString()) == QLatin1String("sent");
        // An index rather than a pointer, since the appends that follow may move the rows in
        // memory.
        const qsizetype first = m_rows.size();

        Row main;
        main.kind = Row::Kind::Line;
        main.quantity = QString::number(line.quantity);
        main.text = m_store.store ? line.getName(m_store, m_store.language, m_order.orderType) : carried::name(line);
        // A line sold at the membership price shows its original price, or zero when none is set;
        // other lines show their subtotal.
        const double price = line.usingMembershipPrice ? line.originalPrice.value_or(0) : line.subtotalAmount;
        main.right = MathUtils::currencyFormat(price);
        main.fontSize = size(16);
        main.weight = QFont::Medium;
        main.shaded = m_shaded;
        m_rows.append(std::move(main));

        // The note belongs to the line itself, so it opens no sub-block and sits right under the
        // name without extra space.
        if (const QString note = line.getNoteString(); !note.isEmpty()) sub(note, 36, false, 16);
        if (m_inputs.showSendTime)
            if (const QString sendTime = line.GetDelaySendString(); !sendTime.isEmpty())
                sub(sendTime, 36, false, 16, Row::Ink::Red);
        // The order of these loops is the order on screen: requests, combos, modifiers,
        // promotions, discounts, surcharges.
        for (const auto& request : line.specialRequestList) buildOrderSpecialRequest(1, request);
        for (const auto& combo : line.comboDetailsList) buildCombo(combo);
        for (const auto& modifier : line.modifierList) buildModifier(1, modifier);
        for (const auto& promotion : line.promotionList) buildPromotion(promotion);
        for (const auto& discount : line.discountList) buildDiscount(discount);
        for (const auto& surcharge : line.surchargeList) buildSurcharge(surcharge);

        // The block's padding goes to its first and last row, which are the same row for a line
        // without sub-rows. Adding instead of assigning keeps the space closeSub() left: a line
        // ending in a modifier has 4 + 4 = 8 below.
        m_rows[first].spaceAbove += kBlockEnd;
        m_rows.last().spaceBelow += kBlockEnd;
        m_shaded = false;
    }

    // Names from the store's tables; without a configuration, the names the order carries.
    template <class Record>
    QString detail(const Record& record) const
    {
        return m_store.store ? record.getDetailString(m_store, m_store.language) : carried::detailString(record);
    }

    void buildOrderSpecialRequest(int level, const OrderSpecialRequest& request)
    {
        sub(QStringLiteral("- ") + detail(request), indentOf(level), true);
        closeSub();
    }

    void buildCombo(const OrderComboDetail& combo)
    {
        sub(detail(combo), indentOf(1), true, 15);
        if (combo.note && !combo.note->isEmpty()) sub(m_noteLabel + combo.getNoteString(), indentOf(1), false, 15);
        // Closes the combo's own block of name and note before its requests and modifiers, which
        // open blocks of their own one level deeper.
        closeSub();
        for (const auto& request : combo.specialRequestList) buildOrderSpecialRequest(2, request);
        for (const auto& modifier : combo.modifierList) buildModifier(2, modifier);
    }

    void buildModifier(int level, const OrderModifierDetail& modifier)
    {
        sub(detail(modifier), indentOf(level), true);
        // A note price above zero is enough to show the note row, even without note text.
        if ((modifier.note && !modifier.note->isEmpty()) || modifier.notePrice > 0)
            sub(QStringLiteral("Note: ") + modifier.getNoteString(), indentOf(level), false);
        closeSub();
        // Requests go one level below their modifier: for a modifier inside a combo that is level
        // 3, an indent of 72.
        for (const auto& request : modifier.specialRequestList) buildModifierSpecialRequest(level + 1, request);
    }

    void buildModifierSpecialRequest(int level, const OrderModifierSpecialRequest& request)
    {
        sub(QStringLiteral("- ") + detail(request), indentOf(level), true);
        closeSub();
    }

    void buildPromotion(const OrderPromotionDetail& promotion)
    {
        // The minus sign is plain text put before the formatted amount. Discounts do the same,
        // while surcharges show their amount without it.
        sub(QStringLiteral("*Promo* ") + promotion.name, 36, true, 14, Row::Ink::Red,
            QStringLiteral("-") + MathUtils::currencyFormat(promotion.amount));
        closeSub();
    }
    void buildDiscount(const OrderDiscount& discount)
    {
        sub(discount.name, 36, true, 14, Row::Ink::Red,
            QStringLiteral("-") + MathUtils::currencyFormat(discount.amount));
        closeSub();
    }
    void buildSurcharge(const OrderSurcharge& surcharge)
    {
        sub(surcharge.name, 36, true, 14, Row::Ink::Red, MathUtils::currencyFormat(surcharge.amount));
        closeSub();
    }

    const Order& m_order;
    const OrderDetailPreview::Inputs& m_inputs;
    const StoreLookups& m_store;
    QString m_noteLabel;
    QList<Row> m_rows;
    bool m_shaded = false;
};

// The height of a row's text wrapped at `width`: one line when it fits, so most rows skip
// wrapping. The one-line width is measured once: a new width (a resize of the dialog)
// only wraps the rows that no longer fit.
int textHeight(OrderDetailPreviewFonts& fonts, Row& row, int width)
{
    const QFontMetrics& metrics = fonts.metrics(row.fontSize, row.weight);
    // A negative textWidth means not measured yet. An empty text counts as 0 wide and still takes
    // the height of one line.
    if (row.textWidth < 0) row.textWidth = row.text.isEmpty() ? 0 : fonts.width(row.fontSize, row.weight, row.text);
    if (row.textWidth <= width) return metrics.height();
    // The box is 1 << 20 (1048576) pixels high, so its height does not limit the wrapped text; the
    // width is kept at 1 or more.
    return metrics.boundingRect(QRect(0, 0, std::max(1, width), 1 << 20), Qt::TextWordWrap, row.text).height();
}

// Where a row's parts lie inside its rect.
struct Columns {
    QRect quantity, text, right;
};
// Splits a row into quantity, text and amount. For a line in a rect 400 wide at scale 1, the
// padding leaves 12 to 387, the quantity takes 12 to 35, the text 48 to 317 and the amount 318 to
// 387. QRect::right() is the last pixel inside, hence the + 1 corrections.
Columns columnsOf(const Row& row, const QRect& rect)
{
    const int side = kit::r(kBlockSide);
    const QRect inner = rect.adjusted(side, kit::r(row.spaceAbove), -side, -kit::r(row.spaceBelow));
    const int rightWidth = kit::r(kRightWidth);
    Columns c;
    if (row.kind == Row::Kind::Line) {
        c.quantity = QRect(inner.left(), inner.top(), kit::r(kQuantityWidth), inner.height());
        const int textLeft = c.quantity.right() + 1 + kit::r(kQuantityGap);
        c.text = QRect(textLeft, inner.top(), std::max(1, inner.right() - rightWidth - textLeft + 1), inner.height());
    } else if (row.kind == Row::Kind::Sub) {
        const int textLeft = inner.left() + kit::r(row.indent);
        c.text = QRect(textLeft, inner.top(), std::max(1, inner.right() - rightWidth - textLeft + 1), inner.height());
    } else {
        // Other kinds, such as the order note, use the full width between the paddings.
        c.text = inner;
    }
    c.right = QRect(inner.right() - rightWidth + 1, inner.top(), rightWidth, inner.height());
    return c;
}

}  // namespace

// Paints the laid-out rows that lie in the exposed area.
class OrderDetailPreviewCanvas : public QWidget {
public:
    explicit OrderDetailPreviewCanvas(OrderDetailPreview* preview) : QWidget(preview), m_preview(preview)
    {
        setObjectName(QStringLiteral("OrderDetailPreviewCanvas"));
        // Tells Qt not to clear the background first, so paintEvent() must cover every exposed
        // pixel itself; its white fill does that.
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::TextAntialiasing);
        const QRect exposed = event->rect();
        p.fillRect(exposed, kit::white);
        OrderDetailPreviewFonts& fonts = *m_preview->m_fonts;
        const QColor quantity = m_preview->colourOf(Row::Ink::Quantity);
        const QColor red = m_preview->colourOf(Row::Ink::Red);
        const QColor textInk = m_preview->colourOf(Row::Ink::Text);
        const QColor primary = m_preview->colourOf(Row::Ink::Primary);
        for (const Row& row : m_preview->rows()) {
            if (row.rect.bottom() < exposed.top()) continue;
            // Rows are stacked from top to bottom, so once one starts below the exposed area no
            // later row can touch it.
            if (row.rect.top() > exposed.bottom()) break;
            // Filled before the text, which would otherwise be covered.
            if (row.shaded) p.fillRect(row.rect, kit::grey400);
            if (row.kind == Row::Kind::BreakLine) {
                p.fillRect(row.rect, kit::black);
                continue;
            }
            const Columns c = columnsOf(row, row.rect);
            p.setFont(fonts.font(row.fontSize, row.weight));
            const QColor ink = row.ink == Row::Ink::Red ? red : row.ink == Row::Ink::Primary ? primary : textInk;
            switch (row.kind) {
                case Row::Kind::SeatTitle:
                    p.setPen(textInk);
                    kit::drawLine(p, row.rect, Qt::AlignCenter, row.text);
                    break;
                case Row::Kind::Line:
                    p.setPen(quantity);
                    kit::drawLine(p, c.quantity, Qt::AlignHCenter | Qt::AlignTop, row.quantity);
                    p.setPen(ink);
                    drawText(p, c.text, row);
                    kit::drawLine(p, c.right, Qt::AlignRight | Qt::AlignTop, row.right);
                    break;
                // Sub-rows and the order note; neither has a quantity.
                default:
                    p.setPen(ink);
                    drawText(p, c.text, row);
                    kit::drawLine(p, c.right, Qt::AlignRight | Qt::AlignTop, row.right);
                    break;
            }
        }
    }

private:
    // A text that fits on its line (measured at the layout) is drawn from its kept layout; one
    // that wraps, or only just fits, is wrapped by drawText.
    static void drawText(QPainter& p, const QRect& box, const Row& row)
    {
        // Strictly less, while textHeight() also takes an equal width as fitting. In a box 258
        // wide, a text of 257 goes to kit::drawLine, and one of exactly 258 goes to the wrapping
        // call although its row is one line high.
        if (row.textWidth >= 0 && row.textWidth < box.width())
            kit::drawLine(p, box, Qt::AlignLeft | Qt::AlignTop, row.text);
        else
            p.drawText(box, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, row.text);
    }

private:
    OrderDetailPreview* m_preview;
};

OrderDetailPreview::OrderDetailPreview(const PageContext& context, Order order, Inputs inputs, QWidget* parent)
    : Page(context, parent),
      m_order(std::move(order)),
      m_inputs(std::move(inputs)),
      m_fonts(std::make_unique<OrderDetailPreviewFonts>())
{
    setObjectName(QStringLiteral("OrderDetailPreview"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("OrderDetailPreviewScroll"));
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // A bar that never comes or goes keeps the width the rows wrap at: no second layout and
    // frame once the rows are known to overflow.
    m_scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The canvas gets its size from fitCanvas(); a resizable scroll area would override it.
    m_scroll->setWidgetResizable(false);
    useSlimScrollBar(m_scroll->verticalScrollBar());
    m_canvas = new OrderDetailPreviewCanvas(this);
    // The scroll area takes ownership of the canvas and moves it under its viewport.
    m_scroll->setWidget(m_canvas);
    column->addWidget(m_scroll);
    // The scroll bar coming or going changes the width the rows wrap at.
    m_scroll->viewport()->installEventFilter(this);
    // Item names come from the applied configuration.
    watch(storeSnapshotProvider, [this](const StoreSnapshotPtr&) { rebuild(); });
}

// Defined here because the unique_ptr to OrderDetailPreviewFonts needs the complete type to
// destroy it.
OrderDetailPreview::~OrderDetailPreview() = default;

QWidget* OrderDetailPreview::canvas() const
{
    return m_canvas;
}

QList<Row> OrderDetailPreview::rowsOf(const Order& order, const Inputs& inputs, const StoreLookups& store,
                                      const QString& noteLabel)
{
    return RowBuilder(order, inputs, store, noteLabel).build();
}

QColor OrderDetailPreview::colourOf(Row::Ink ink) const
{
    switch (ink) {
        case Row::Ink::Quantity:
            return m_inputs.quantityColor.value_or(kit::black);
        case Row::Ink::Red:
            return kit::red;
        case Row::Ink::Primary:
            // Falls back to the current theme when the page's own theme has no valid primary
            // colour.
            return theme().primary.isValid() ? theme().primary : currentTheme().primary;
        case Row::Ink::Text:
            break;
    }
    return kit::black;
}

void OrderDetailPreview::rebuild()
{
    // Names come from the applied configuration; before one is applied, from the order itself.
    m_rows = rowsOf(m_order, m_inputs, storeLookups(), text(QStringLiteral("note")) + QStringLiteral(": "));
    // Laid out once shown at its width: a hidden list's width is not the one it will have.
    m_laidOut = false;
    if (isVisible()) relayout();
}

void OrderDetailPreview::setOrder(Order order)
{
    m_order = std::move(order);
    // A new order is shown from its top, wherever the previous one was scrolled to.
    m_scroll->verticalScrollBar()->setValue(0);
    // Comparing rows makes sense only if the old rectangles match what is on screen; hidden, not
    // laid out or at another width, everything is built again.
    if (!isVisible() || !m_laidOut || m_scroll->viewport()->width() != m_width) {
        rebuild();
        return;
    }
    // Keeps the old rows with their rectangles for the comparison. The new rows have none until
    // layRows() runs, so that call must come before repaintChanged().
    const QList<Row> before = std::exchange(
        m_rows, rowsOf(m_order, m_inputs, storeLookups(), text(QStringLiteral("note")) + QStringLiteral(": ")));
    // Read before layRows(), which resizes the canvas through fitCanvas().
    const int heightBefore = m_canvas->height();
    layRows();
    repaintChanged(before, heightBefore);
}

void OrderDetailPreview::relayout()
{
    layRows();
    m_canvas->update();
}

void OrderDetailPreview::layRows()
{
    m_laidOut = true;
    // Stores the width as the viewport reports it, so that later comparisons match; the layout
    // itself uses at least 1.
    m_width = m_scroll->viewport()->width();
    const int width = std::max(1, m_width);
    int y = 0;
    for (Row& row : m_rows) {
        int height = 0;
        switch (row.kind) {
            case Row::Kind::SeatTitle:
                height = kit::r(kSeatTitleHeight);
                break;
            case Row::Kind::BreakLine:
                height = std::max(1, kit::r(kBreakLineHeight));
                break;
            default: {
                // Only the width of the text column is needed here, and it does not depend on the
                // height, so the probe can be 0 high.
                const QRect probe(0, 0, width, 0);
                const Columns c = columnsOf(row, probe);
                // A sub-row with one line of 18 pixels and a space of 4 on both sides is 26 high
                // at scale 1.
                height = textHeight(*m_fonts, row, c.text.width()) + kit::r(row.spaceAbove) + kit::r(row.spaceBelow);
                break;
            }
        }
        // Rows follow each other without gaps: after a seat title 60 high at the top, the next row
        // starts at 60. The early stop in paintEvent() relies on this order.
        row.rect = QRect(0, y, width, height);
        y += height;
    }
    m_contentHeight = y;
    fitCanvas();
}

void OrderDetailPreview::repaintChanged(const QList<Row>& before, int heightBefore)
{
    // A canvas of a new height is painted whole by its resize.
    if (m_canvas->height() != heightBefore) return;
    // Compares what painting depends on. A row that only moved differs through its rect; textWidth
    // is left out because it follows from the text and font. A new field that affects drawing has
    // to be added here too.
    auto drawnAlike = [](const Row& a, const Row& b) {
        return a.rect == b.rect && a.kind == b.kind && a.quantity == b.quantity && a.text == b.text &&
               a.right == b.right && a.indent == b.indent && a.fontSize == b.fontSize && a.weight == b.weight &&
               a.ink == b.ink && a.shaded == b.shaded && a.spaceAbove == b.spaceAbove && a.spaceBelow == b.spaceBelow;
    };
    QRegion changed;
    // Runs to the end of the longer list. If five rows become four and the canvas keeps its
    // height, the fifth old rect is still repainted, which clears it to white.
    for (qsizetype i = 0; i < std::max(before.size(), m_rows.size()); ++i) {
        const Row* was = i < before.size() ? &before[i] : nullptr;
        const Row* is = i < m_rows.size() ? &m_rows[i] : nullptr;
        if (was && is && drawnAlike(*was, *is)) continue;
        if (was) changed += was->rect;
        if (is) changed += is->rect;
    }
    if (!changed.isEmpty()) m_canvas->update(changed);
}

void OrderDetailPreview::resizeEvent(QResizeEvent* event)
{
    Page::resizeEvent(event);
    // A hidden list is laid out when it shows: its width until then is not the one it will have.
    if (isVisible() && (!m_laidOut || m_scroll->viewport()->width() != m_width)) relayout();
}

void OrderDetailPreview::applyTheme(const AppTheme&)
{
    // A theme changes colours but not measurements, so the rows keep their layout.
    m_canvas->update();
}

void OrderDetailPreview::fitCanvas()
{
    // At least as high as the view, so a short order stands on white to the bottom.
    m_canvas->resize(std::max(1, m_width), std::max({1, m_contentHeight, m_scroll->viewport()->height()}));
}

bool OrderDetailPreview::eventFilter(QObject* watched, QEvent* event)
{
    // Only a new width makes the rows wrap differently; a new height just refits the canvas. The
    // event is passed on in either case.
    if (watched == m_scroll->viewport() && event->type() == QEvent::Resize && isVisible()) {
        if (m_scroll->viewport()->width() != m_width)
            relayout();
        else
            fitCanvas();
    }
    return Page::eventFilter(watched, event);
}

void OrderDetailPreview::showEvent(QShowEvent* event)
{
    Page::showEvent(event);
    // Catches up on what was put off while hidden: rebuild() leaves m_laidOut false, and width
    // changes were ignored until now.
    if (!m_laidOut || m_scroll->viewport()->width() != m_width) relayout();
}
