/*
 * Shows the order being taken as one scrolling list painted on a single canvas widget. A change of
 * order, seat or store snapshot makes `refresh` rebuild two parallel lists, the rows and what the
 * canvas draws for them, after which `layoutRows` measures the texts and stacks the row
 * rectangles. The canvas paints from those rectangles and uses them to find the row under a tap,
 * which it hands back to the list to switch seat or select a line. Totals are real child widgets
 * placed over their rows. Rows refer to the held order by position, so rows and order must be
 * replaced together.
 */
#include "ui/general/portrait_pos/pages/taking_order_page/order_details.h"

#include <algorithm>

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QTextLayout>
#include <QVBoxLayout>

#include "models/general/menu/item_name_util.h"
#include "platform/run_for.h"
#include "providers/selected_order_items.h"
#include "providers/shared_state_providers.h"
#include "providers/taking_order.h"
#include "services/orvo/store_snapshot_provider.h"
#include "ui/general/portrait_pos/widgets/handpos_look.h"
#include "ui/general/portrait_pos/widgets/payment_info_details.h"
#include "ui/general/portrait_pos/widgets/table_action_rules.h"
#include "ui/kit/handpos_order_palette.h"
#include "ui/kit/icons.h"
#include "ui/kit/palette.h"
#include "ui/kit/scale.h"
#include "ui/kit/style.h"
#include "ui/kit/theme.h"
#include "utils/math_utils.h"
#include "utils/translator.h"

using handpos::dpText;
using handpos::px;

namespace {

constexpr int kShareGlyph = 62330;
constexpr int kAddItemGlyph = 62159;
constexpr int kNoteGlyph = 62381;

// Looks at the line's own status only. Which group a line is listed in is decided separately in
// `refresh`, with the seat's other lines taken into account.
bool isSent(const OrderDetail& line)
{
    return line.sendStatus == QLatin1String("sent");
}

QFont fontOf(double dp, bool bold = false, bool italic = false, int weight = -1)
{
    QFont f;
    // Qt rejects pixel sizes of zero or less, hence the floor of 1.
    f.setPixelSize(std::max(1, handpos::sp(dpText(dp))));
    // A weight given explicitly wins, and `bold` is then ignored.
    if (weight >= 0)
        f.setWeight(QFont::Weight(weight));
    else
        f.setBold(bold);
    f.setItalic(italic);
    return f;
}

// A text with its own runs of other formats, wrapped to a width.
struct Text {
    QString text;
    QFont font;
    QColor colour;
    QList<QTextLayout::FormatRange> formats;
    int height = 0;

    // Stores the height that `layoutRows` adds up and `paintRow` steps down by. It has to run
    // again whenever the text or the width changes.
    void measure(int width)
    {
        // Most texts fit one line: the widest face decides that without a layout.
        QFont widest = font;
        if (!formats.isEmpty()) widest.setBold(true);
        const QFontMetrics metrics(widest);
        if (text.isEmpty())
            height = 0;
        else if (metrics.horizontalAdvance(text) <= width && !text.contains(QLatin1Char('\n')))
            height = QFontMetrics(font).height();
        else
            height = layout(width, nullptr);
    }
    // Lays the text out; draws it at `at` when a painter is given. Gives the height.
    int layout(int width, QPainter* painter, QPoint at = {}) const
    {
        QTextLayout l(text, font);
        l.setFormats(formats);
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        l.setTextOption(option);
        l.beginLayout();
        qreal y = 0;
        for (QTextLine line = l.createLine(); line.isValid(); line = l.createLine()) {
            // Setting the width decides how much text this line takes, and the next line starts
            // where it ends, so it must come before the height is read.
            line.setLineWidth(width);
            line.setPosition(QPointF(0, y));
            y += line.height();
        }
        l.endLayout();
        if (painter) {
            // The pen colours only the runs whose format brings no foreground of its own.
            painter->setPen(colour);
            l.draw(painter, at);
        }
        // Rounded up, so a fractional line height never lets the following text overlap.
        return qCeil(y);
    }
    void draw(QPainter& painter, QPoint at, int width) const
    {
        if (text.isEmpty()) return;
        layout(width, &painter, at);
    }
};

QTextLayout::FormatRange range(int start, int length, const QTextCharFormat& format)
{
    QTextLayout::FormatRange r;
    r.start = start;
    r.length = length;
    r.format = format;
    return r;
}

// What a row draws besides its rect and name.
struct Drawn {
    // On a note row this holds the order's note instead of a dish name.
    Text name;
    Text options;
    QList<Text> subs;
    QString quantity;
    QString price;
    bool sent = false;
    bool current = false;  // seat headers
    QPixmap icon;
};

// Line card metrics.
int cardPadX()
{
    return px(12);
}
int cardPadY()
{
    return px(8);
}
int quantitySide()
{
    return px(28);
}
int priceWidth()
{
    return px(60);
}
// What is left between the quantity box and the price column. With px(n) equal to n, a width of
// 360 gives 360 - 24 - 28 - 60 - 16 = 232. Measuring and painting both use this function; if they
// differed, texts would wrap to other heights than their rows were given.
int middleWidth(int width)
{
    return std::max(px(40), width - 2 * cardPadX() - quantitySide() - priceWidth() - 2 * px(8));
}

}  // namespace

// The one widget the rows are painted on.
class PortraitPosTakingOrderOrderDetailsCanvas : public QWidget {
public:
    // The scroll area takes over as parent once the canvas is set as its widget, so the list is
    // kept in a member rather than looked up through the parent.
    explicit PortraitPosTakingOrderOrderDetailsCanvas(PortraitPosTakingOrderOrderDetails* list)
        : QWidget(list), m_list(list)
    {
        setObjectName(QStringLiteral("PortraitPosTakingOrderOrderDetailsCanvas"));
    }
    // Entry k belongs to row k of the list. `refresh` fills both together, and layout and painting
    // index them in step.
    QList<Drawn> drawn;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override
    {
        // A press with another button stores -1, which also cancels a left press still under way.
        m_pressed = event->button() == Qt::LeftButton ? rowAt(event->position().toPoint()) : -1;
        event->accept();
    }
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        // The press is cleared before any check, so one press leads to at most one tap, and the
        // release of another button ends it too.
        const int pressed = std::exchange(m_pressed, -1);
        if (event->button() != Qt::LeftButton || pressed < 0) return;
        // A tap stays on the row it began on; a drag off it is no tap.
        if (rowAt(event->position().toPoint()) == pressed) m_list->tapAt(event->position().toPoint());
    }

private:
    // Binary search over row tops, which relies on `layoutRows` stacking rows downwards in order.
    // With tops 0, 60 and 100, y = 75 finds the row at 100 as the first one below, so the
    // candidate is the one before it, at 60.
    int rowAt(const QPoint& point) const
    {
        const auto& rows = m_list->m_rows;
        const auto it =
            std::upper_bound(rows.begin(), rows.end(), point.y(),
                             [](int y, const PortraitPosTakingOrderOrderDetailRow& r) { return y < r.rect.top(); });
        if (it == rows.begin()) return -1;
        const int i = int(std::prev(it) - rows.begin());
        // The candidate only starts above the point; a point below the last row or beside the rows
        // still has to be turned away.
        return rows[i].rect.contains(point) ? i : -1;
    }
    void paintRow(QPainter& p, const PortraitPosTakingOrderOrderDetailRow& row, const Drawn& d);

    PortraitPosTakingOrderOrderDetails* m_list;
    int m_pressed = -1;
};

// ---- the list ----

PortraitPosTakingOrderOrderDetails::PortraitPosTakingOrderOrderDetails(PageContext context, QWidget* parent)
    : QWidget(parent), m_context(context)
{
    setObjectName(QStringLiteral("PortraitPosTakingOrderOrderDetails"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    m_area = new QScrollArea(this);
    m_area->setObjectName(QStringLiteral("PortraitPosTakingOrderOrderDetailsScroll"));
    m_area->setFrameShape(QFrame::NoFrame);
    // `layoutRows` sizes the canvas itself, so the scroll area must not stretch it to the
    // viewport.
    m_area->setWidgetResizable(false);
    m_area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    useSlimScrollBar(m_area->verticalScrollBar());
    setKind(m_area, "hhPage");
    setKind(m_area->viewport(), "hhPage");
    m_canvas = new PortraitPosTakingOrderOrderDetailsCanvas(this);
    m_area->setWidget(m_canvas);
    // The viewport is watched rather than this widget because its width is the one the rows are
    // laid out to, and it can change on its own when the scroll bar comes or goes.
    m_area->viewport()->installEventFilter(this);
    column->addWidget(m_area);
    auto& container = *context.container;
    // The three watchers ignore the value passed to them; `refresh` reads everything anew from the
    // container, so a single path builds the list.
    container.watch(takingOrderProvider, this, [this](const OrderPtr&) { refresh(); });
    container.watch(seatNumberProvider, this, [this](int) { refresh(); });
    container.watch(storeSnapshotProvider, this, [this](const StoreSnapshotPtr&) { refresh(); });
    refresh();
}

QWidget* PortraitPosTakingOrderOrderDetails::canvas() const
{
    return m_canvas;
}

// Returns copies in list order. Names can repeat: with several seats, the bars, notes and totals
// carry the same name under each.
QList<PortraitPosTakingOrderOrderDetails::Row> PortraitPosTakingOrderOrderDetails::rowsNamed(const QString& name) const
{
    QList<Row> out;
    for (const Row& r : m_rows)
        if (r.name == name) out << r;
    return out;
}

const OrderDetail* PortraitPosTakingOrderOrderDetails::lineOf(const Row& row) const
{
    // The kind is checked first because `detail` means something else on a totals row, where it is
    // an index into the totals blocks.
    if (!m_order || (row.kind != Row::Kind::Line && row.kind != Row::Kind::BreakLine)) return nullptr;
    if (row.seatIndex < 0 || row.seatIndex >= m_order->seatList.size()) return nullptr;
    const auto& lines = m_order->seatList[row.seatIndex].detailsList;
    // The pointer leads into the held order and lapses when that order is released, so a caller
    // that needs it beyond the next refresh must hold the order too.
    return row.detail >= 0 && row.detail < lines.size() ? &lines[row.detail] : nullptr;
}

QList<PaymentInfoDetails*> PortraitPosTakingOrderOrderDetails::totals() const
{
    QList<PaymentInfoDetails*> out;
    for (PaymentInfoDetails* t : m_totals)
        if (!t->isHidden()) out << t;
    return out;
}

bool PortraitPosTakingOrderOrderDetails::eventFilter(QObject* watched, QEvent* event)
{
    // Only a new width can change how texts wrap, so a resize in height alone needs no new layout.
    if (watched == m_area->viewport() && event->type() == QEvent::Resize && m_area->viewport()->width() != m_width)
        layoutRows();
    return QWidget::eventFilter(watched, event);
}

void PortraitPosTakingOrderOrderDetails::refresh()
{
    auto& container = *m_context.container;
    // Taken in the same step as the rows are cleared, so the positions stored in the rows below
    // match this order.
    m_order = container.read(takingOrderProvider);
    m_rows.clear();
    QList<Drawn>& drawn = m_canvas->drawn;
    drawn.clear();
    // Counts the seats that get a totals row; each one's number is also the index of its totals
    // block.
    int seatsWithLines = 0;
    if (m_order) {
        const Order& order = *m_order;
        const StoreSnapshotPtr store = container.read(storeSnapshotProvider);
        const int language = container.read(languageCodeProvider);
        const int currentSeat = container.read(seatNumberProvider);
        const AppTheme& theme = currentTheme();
        const QString unsentText = Translator::tr(QStringLiteral("handpos.takingOrderPage.unsent"));
        const QString sentText = Translator::tr(QStringLiteral("handpos.takingOrderPage.sent"));
        // The only way rows are added here: both lists grow by one together, a row with nothing
        // extra to draw getting an empty entry.
        auto add = [&](Row row, Drawn d = {}) {
            m_rows << std::move(row);
            drawn << std::move(d);
        };
        QTextCharFormat moneyFormat;
        moneyFormat.setForeground(theme.primary);
        moneyFormat.setFontWeight(QFont::Bold);
        QTextCharFormat suffixFormat;
        suffixFormat.setFontItalic(false);
        suffixFormat.setFontWeight(QFont::Bold);
        for (int i = 0; i < order.seatList.size(); ++i) {
            const OrderSeat& seat = order.seatList[i];
            // An order with a single seat gets no header.
            if (order.seatList.size() > 1) {
                Row header{Row::Kind::SeatHeader,
                           QStringLiteral("PortraitPosTakingOrderSeatHeader-") + QString::number(i)};
                header.seatIndex = i;
                Drawn d;
                // The current seat is a position in the seat list, not the seat's own number,
                // which serves only for the caption below.
                d.current = i == currentSeat;
                const QColor ink = d.current ? kit::white : kit::black;
                // Seat 0 is the shared one. A negative number gets neither icon nor text, and
                // `paintRow` then fills just the band.
                if (seat.seat == 0) {
                    d.icon = icons::korGlyph(kShareGlyph, px(18), ink);
                    header.text = QStringLiteral("Share");
                } else if (seat.seat > 0) {
                    d.icon = icons::tinted(QStringLiteral("icons/handpos/person_outline.svg"), px(18), ink);
                    header.text = QStringLiteral("Seat ") + QString::number(seat.seat);
                }
                add(header, d);
            }
            if (seat.detailsList.isEmpty()) {
                Row placeholder{Row::Kind::AddItem, QStringLiteral("PortraitPosTakingOrderAddItem")};
                placeholder.seatIndex = i;
                placeholder.text = Translator::tr(QStringLiteral("handpos.takingOrderPage.addItem"));
                Drawn d;
                d.icon = icons::korGlyph(kAddItemGlyph, px(28), theme.primary);
                add(placeholder, d);
                // An empty seat shows the placeholder alone: no bars, note or totals, and it uses
                // up no totals block.
                continue;
            }
            // Positions of the seat's lines in each group, by `index`.
            QList<int> unsent, sent;
            for (int j = 0; j < seat.detailsList.size(); ++j)
                (OrderLineGroups::isSentGroupDetail(seat.detailsList[j], seat.detailsList) ? sent : unsent) << j;
            // Compares through positions, so the order itself stays untouched. The stable sorts
            // below keep lines of equal index in their list order.
            auto byIndex = [&seat](int a, int b) { return seat.detailsList[a].index < seat.detailsList[b].index; };
            std::stable_sort(unsent.begin(), unsent.end(), byIndex);
            std::stable_sort(sent.begin(), sent.end(), byIndex);
            auto addLines = [&](const QList<int>& positions) {
                for (int j : positions) {
                    const OrderDetail& line = seat.detailsList[j];
                    Row row{line.breakLine ? Row::Kind::BreakLine : Row::Kind::Line,
                            QStringLiteral("PortraitPosTakingOrderOrderDetailCard-") + line.id.value_or(QString())};
                    row.seatIndex = i;
                    // The position in the seat's unsorted list, which is what `lineOf` needs to
                    // find the line again.
                    row.detail = j;
                    Drawn d;
                    // A break line is painted from its rectangle alone, so its texts stay empty.
                    if (!line.breakLine) {
                        d.sent = isSent(line);
                        d.quantity = QString::number(line.quantity);
                        d.price = MathUtils::currencyFormat(OrderLineTexts::shownPrice(line));
                        row.text = OrderLineTexts::getOrderDetailName(store.get(), language, line);
                        d.name = {row.text, fontOf(13, false, false, QFont::DemiBold),
                                  d.sent ? kit::black54 : kit::black};
                        Text options{QString(), fontOf(12), kit::grey600};
                        for (const OrderLineTexts::Run& run :
                             OrderLineTexts::optionsRuns(store.get(), language, line)) {
                            if (run.money)
                                options.formats << range(int(options.text.size()), int(run.text.size()), moneyFormat);
                            // Appended only after the range is taken, since the length so far is
                            // the run's start. After "Oat milk " with 9 characters, a money run
                            // "$0.50" gets start 9 and length 5.
                            options.text += run.text;
                        }
                        d.options = options;
                        for (const auto& [text, suffix] : OrderLineTexts::subLines(line)) {
                            // The sub line is italic as a whole; the suffix range turns its tail
                            // upright and bold.
                            Text sub{text + suffix, fontOf(12, false, true), theme.primary};
                            if (!suffix.isEmpty())
                                sub.formats << range(int(text.size()), int(suffix.size()), suffixFormat);
                            d.subs << sub;
                        }
                    }
                    add(row, d);
                }
            };
            if (!unsent.isEmpty()) {
                // Unsent lines get a bar only when sent ones follow to set them apart from. The
                // sent group has its bar in either case.
                if (!sent.isEmpty()) {
                    Row bar{Row::Kind::UnsentBar, QStringLiteral("PortraitPosTakingOrderUnsentBar")};
                    bar.seatIndex = i;
                    bar.text = unsentText;
                    add(bar);
                }
                addLines(unsent);
            }
            if (!sent.isEmpty()) {
                Row bar{Row::Kind::SentBar, QStringLiteral("PortraitPosTakingOrderSentBar")};
                bar.seatIndex = i;
                bar.text = sentText;
                add(bar);
                addLines(sent);
            }
            // The note belongs to the whole order, so it is repeated under each seat that has
            // lines.
            if (!order.note.isEmpty()) {
                Row note{Row::Kind::Note, QStringLiteral("PortraitPosTakingOrderOrderNote")};
                note.seatIndex = i;
                note.text = order.note;
                Drawn d;
                d.icon = icons::korGlyph(kNoteGlyph, px(18), kit::grey600);
                d.name = {order.note, fontOf(13, false, true), kit::grey600};
                add(note, d);
            }
            Row totalsRow{Row::Kind::Totals, QStringLiteral("PaymentInfoDetails")};
            totalsRow.seatIndex = i;
            totalsRow.detail = seatsWithLines++;
            add(totalsRow);
        }
    }
    // The totals blocks are real widgets, kept from one answer to the next.
    while (m_totals.size() < seatsWithLines) m_totals << new PaymentInfoDetails(m_canvas, 1.0, kit::grey50);
    // Blocks beyond the number needed are hidden, not deleted, ready for an order with more seats.
    // Without an order the count is 0, so the null order is not dereferenced. Each block in use
    // receives the whole order, not its seat's share.
    for (int k = 0; k < m_totals.size(); ++k) {
        if (k < seatsWithLines) m_totals[k]->setOrder(*m_order);
        m_totals[k]->setVisible(k < seatsWithLines);
    }
    layoutRows();
}

void PortraitPosTakingOrderOrderDetails::layoutRows()
{
    // Remembered so that `eventFilter` can tell a real change of width from other resizes.
    m_width = m_area->viewport()->width();
    const int width = m_width;
    QList<Drawn>& drawn = m_canvas->drawn;
    const int barHeight = QFontMetrics(fontOf(13, true)).height() + 2 * px(6);
    const int middle = middleWidth(width);
    int y = 0;
    for (int k = 0; k < m_rows.size(); ++k) {
        Row& row = m_rows[k];
        Drawn& d = drawn[k];
        int height = 0;
        switch (row.kind) {
            case Row::Kind::SeatHeader:
                height = handpos::h(60);
                break;
            case Row::Kind::AddItem:
                // Fills most of the screen: with px(n) equal to n, a screen height of 800 gives
                // 334. On a short screen px(60) is the least.
                height = std::max(px(60), qRound(kit::screenSize().height()) - px(466));
                break;
            case Row::Kind::UnsentBar:
            case Row::Kind::SentBar:
                height = barHeight;
                break;
            case Row::Kind::BreakLine:
                height = px(5);
                break;
            case Row::Kind::Line: {
                d.name.measure(middle);
                int h = d.name.height;
                if (!d.options.text.isEmpty()) {
                    d.options.measure(middle);
                    h += px(2) + d.options.height;
                }
                for (Text& sub : d.subs) {
                    sub.measure(middle);
                    h += px(2) + sub.height;
                }
                // The quantity box sets the least height. With px(n) equal to n, a name of 18
                // alone gives 28 + 16 = 44; with options of 16 under it the texts need 18 + 2 + 16
                // = 36, giving 52.
                height = std::max(quantitySide(), h) + 2 * cardPadY();
                break;
            }
            case Row::Kind::Note:
                // The same width as `paintRow` draws the note to; the two expressions must change
                // together. The 1 added to the height below is the rule at the row's top.
                d.name.measure(std::max(px(40), width - 2 * px(12) - px(18) - px(6)));
                height = 1 + std::max(px(18), d.name.height) + 2 * px(6);
                break;
            case Row::Kind::Totals: {
                PaymentInfoDetails* block = m_totals.value(row.detail);
                height = block ? block->sizeHint().height() : 0;
                // The blocks are children of the canvas, so they take the same coordinates as the
                // rows and scroll along with them.
                if (block) block->setGeometry(0, y, width, height);
                break;
            }
        }
        // Rows touch without gaps and run downwards, which both the search in `rowAt` and the
        // early stop in `paintEvent` depend on.
        row.rect = QRect(0, y, width, height);
        y += height;
    }
    m_canvas->resize(width, y);
    // The resize alone may not repaint when the size stays the same, yet the contents can still
    // have changed.
    m_canvas->update();
}

void PortraitPosTakingOrderOrderDetailsCanvas::paintEvent(QPaintEvent* event)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRect area = event->rect();
    const auto& rows = m_list->m_rows;
    for (int k = 0; k < rows.size(); ++k) {
        if (rows[k].rect.bottom() < area.top()) continue;
        // Rows are in order from top to bottom, so none after this one can reach the area to be
        // repainted.
        if (rows[k].rect.top() > area.bottom()) break;
        paintRow(p, rows[k], drawn[k]);
    }
}

// Uses the heights `layoutRows` measured and repeats its paddings and gaps, so a change to the
// spacing in one must be made in the other.
void PortraitPosTakingOrderOrderDetailsCanvas::paintRow(QPainter& p, const PortraitPosTakingOrderOrderDetailRow& row,
                                                        const Drawn& d)
{
    using Kind = PortraitPosTakingOrderOrderDetailRow::Kind;
    const AppTheme& theme = currentTheme();
    const QRect r = row.rect;
    switch (row.kind) {
        case Kind::SeatHeader: {
            p.fillRect(r, d.current ? theme.primaryDark : theme.primaryLight);
            if (row.text.isEmpty()) return;
            const QFont f = fontOf(14, true);
            p.setFont(f);
            const int textWidth = QFontMetrics(f).horizontalAdvance(row.text);
            const int iconWidth = d.icon.isNull() ? 0 : px(18) + px(6);
            // Icon and text are centred as one group. In a row 360 wide, a text of 50 and an icon
            // part of 24 start at (360 - 74) / 2 = 143, the text itself at 167.
            int x = r.left() + (r.width() - textWidth - iconWidth) / 2;
            if (!d.icon.isNull()) {
                p.drawPixmap(x, r.top() + (r.height() - px(18)) / 2, d.icon);
                x += iconWidth;
            }
            p.setPen(d.current ? kit::white : kit::black);
            p.drawText(QRect(x, r.top(), textWidth + 1, r.height()), Qt::AlignVCenter | Qt::AlignLeft, row.text);
            return;
        }
        case Kind::AddItem: {
            const QFont f = fontOf(18);
            const int textHeight = QFontMetrics(f).height();
            const int box = px(48);
            // Centres the icon box, the gap and the caption together as one block.
            const int top = r.top() + (r.height() - box - px(8) - textHeight) / 2;
            const QRect square(r.left() + (r.width() - box) / 2, top, box, box);
            p.setPen(Qt::NoPen);
            p.setBrush(handpos::withOpacity(theme.primary, 0.15));
            p.drawRoundedRect(square, px(8), px(8));
            p.drawPixmap(square.left() + (box - px(28)) / 2, square.top() + (box - px(28)) / 2, d.icon);
            p.setFont(f);
            p.setPen(kit::black87);
            p.drawText(QRect(r.left(), square.bottom() + px(8), r.width(), textHeight), Qt::AlignCenter, row.text);
            return;
        }
        case Kind::UnsentBar:
        case Kind::SentBar: {
            const QColor colour = row.kind == Kind::UnsentBar ? kit::unsentOrange : theme.primary;
            p.fillRect(r, handpos::withOpacity(colour, 0.3));
            p.setFont(fontOf(13, true));
            p.setPen(colour);
            p.drawText(r.adjusted(px(16), 0, -px(16), 0), Qt::AlignVCenter | Qt::AlignLeft, row.text);
            return;
        }
        case Kind::BreakLine:
            p.fillRect(QRect(r.left(), r.top() + (r.height() - 2) / 2, r.width(), 2), theme.textSelection);
            return;
        case Kind::Line: {
            p.fillRect(r, kit::white);
            // Drawn on the row's own last pixel line, so it needs no extra height.
            p.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), handpos::withOpacity(kit::grey500, 0.3));
            // Follows the line's own status, not the bar it is listed under.
            const QColor mark = d.sent ? theme.primary : kit::unsentOrange;
            const QRect box(r.left() + cardPadX(), r.top() + cardPadY(), quantitySide(), quantitySide());
            p.setPen(Qt::NoPen);
            p.setBrush(handpos::withOpacity(mark, 0.3));
            p.drawRoundedRect(box, px(6), px(6));
            p.setFont(fontOf(13, true));
            p.setPen(mark);
            p.drawText(box, Qt::AlignCenter, d.quantity);
            const int middle = middleWidth(r.width());
            // QRect's right edge is its last pixel, so 1 is added to get past the box before the
            // gap.
            int x = box.right() + 1 + px(8);
            int y = r.top() + cardPadY();
            d.name.draw(p, QPoint(x, y), middle);
            y += d.name.height;
            if (!d.options.text.isEmpty()) {
                y += px(2);
                d.options.draw(p, QPoint(x, y), middle);
                y += d.options.height;
            }
            for (const Text& sub : d.subs) {
                y += px(2);
                sub.draw(p, QPoint(x, y), middle);
                y += sub.height;
            }
            // The price shares the name's font and colour and the same top, so it lines up with
            // the name's first line.
            p.setFont(d.name.font);
            p.setPen(d.name.colour);
            p.drawText(QRect(r.right() - cardPadX() - priceWidth(), r.top() + cardPadY(), priceWidth(), r.height()),
                       Qt::AlignRight | Qt::AlignTop, d.price);
            return;
        }
        case Kind::Note: {
            p.fillRect(QRect(r.left(), r.top(), r.width(), 1), handpos::withOpacity(kit::grey500, 0.5));
            p.drawPixmap(r.left() + px(12), r.top() + 1 + px(6), d.icon);
            d.name.draw(p, QPoint(r.left() + px(12) + px(18) + px(6), r.top() + 1 + px(6)),
                        std::max(px(40), r.width() - 2 * px(12) - px(18) - px(6)));
            return;
        }
        case Kind::Totals:
            return;  // a widget of its own
    }
}

// Seat headers and lines react to a tap; on the other kinds it ends here without effect.
void PortraitPosTakingOrderOrderDetails::tapAt(const QPoint& point)
{
    for (const Row& row : m_rows) {
        if (!row.rect.contains(point)) continue;
        if (row.kind == Row::Kind::SeatHeader) {
            if (m_order && PortraitPosTableActions::isAllowToEdit(*m_order)) onSeat(row.seatIndex);
        } else if (row.kind == Row::Kind::Line || row.kind == Row::Kind::BreakLine) {
            const Row copy = row;  // the rows are laid out again by what the tap sets off
            onLine(copy);
        }
        return;
    }
}

void PortraitPosTakingOrderOrderDetails::onSeat(int seatIndex)
{
    auto& container = *m_context.container;
    // Sets the position in the seat list, matching the comparison in `refresh`. The selection is
    // then cleared, so no line picked before the switch stays selected.
    container.notifier(seatNumberProvider)->setState(seatIndex);
    container.notifier(selectedOrderItemsProvider)->clearSelection();
}

void PortraitPosTakingOrderOrderDetails::onLine(const Row& row)
{
    // A second hold on the order: the calls below can set off a refresh that replaces the member,
    // while `held` still points into this one.
    const std::shared_ptr<const Order> order = m_order;
    const OrderDetail* held = lineOf(row);
    if (!order || !held) return;
    // When the order may not be edited, break lines are the only ones that still go on from here.
    if (!PortraitPosTableActions::isAllowToEdit(*order) && !held->breakLine) return;
    const int seatIndex = row.seatIndex;
    const QString id = held->id.value_or(QString());
    auto& container = *m_context.container;
    auto selection = container.notifier(selectedOrderItemsProvider);
    // The reference points into the shared order, so it lapses with it.
    const std::shared_ptr<const OrderDetail> record(order, held);
    // The line is selected and its record handed over before the sheet is opened.
    selection->replaceSelectionWithOne(SelectedOrderItem::fromOrderDetail(seatIndex, *record));
    selection->upsertReference(id, record);
    const HandposOrderDoors doors = container.read(handposOrderDoorsProvider);
    // Opening the sheet is optional; where no door is set, the tap still selects the line.
    if (doors.openLineSheet)
        runFor(this, doors.openLineSheet(m_context, id, seatIndex), {}, {}, {.what = QStringLiteral("line sheet")});
}
