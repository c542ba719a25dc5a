/*
 * Lays the held order out as a flat list of rows and paints them on one canvas inside a scroll
 * area. rebuild() reads the order, selection, seat and store, gets the model rows from
 * orderDetailRows and turns each into a Row with texts, colours and a rectangle. The canvas paints
 * from these rows alone, and tapAt finds the tapped row by the same rectangles. A tap changes the
 * selection, the seat or the order through their providers, and the watches on those bring the
 * next rebuild, so nothing is edited in the rows themselves.
 */
#include "ui/general/landscape_pos/pages/taking_order_page/widgets/order_detail_list.h"

#include <algorithm>

#include <QEvent>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

#include "constants/staff_permission.h"
#include "local_storage/local_storage.h"
#include "providers/pos_terminal_settings.h"
#include "providers/selected_order_items.h"
#include "providers/shared_state_providers.h"
#include "services/order_lines/order_detail_rows.h"
#include "services/orvo/store_snapshot_provider.h"
#include "ui/general/landscape_pos/pages/taking_order_page/widgets/taking_order_page_state.h"
#include "ui/general/landscape_pos/widgets/input/input_dialogs.h"
#include "ui/general/landscape_pos/widgets/pos_staff_passcode.h"
#include "ui/kit/icons.h"
#include "ui/kit/palette.h"
#include "ui/kit/scale.h"
#include "ui/shared_widgets/number_input_popup.h"
#include "ui/shell/overlay_host.h"
#include "utils/math_utils.h"

// Paints the rows the list laid out; only those in the exposed area are drawn.
class OrderDetailListCanvas : public QWidget {
public:
    explicit OrderDetailListCanvas(OrderDetailList* list) : QWidget(list), m_list(list)
    {
        setObjectName(QStringLiteral("OrderDetailListCanvas"));
        // Qt doesn't clear the background of an opaque widget, so paintEvent has to cover the
        // whole exposed area itself; it starts with a white fill.
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        // The tap counts on release and at the release point, so sliding off the canvas before
        // letting go cancels it.
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
            m_list->tapAt(event->position().toPoint());
    }
    // Accepting the press makes the canvas the receiver of the matching release; an ignored press
    // would go on to the parent.
    void mousePressEvent(QMouseEvent* event) override { event->accept(); }

private:
    OrderDetailList* m_list;
};

namespace {

using Row = OrderDetailList::Row;

// The list stands in the order column, 340 pixels on every counter: its texts and gaps keep
// their pixels too (kit::keptPixels), or a 1024 by 768 terminal draws its lines at 7.
QFont fontOf(double size, bool bold)
{
    QFont f;
    // Qt takes only pixel sizes above zero.
    f.setPixelSize(std::max(1, kit::keptPixels(size)));
    f.setBold(bold);
    return f;
}

struct Fonts {
    QFont line = fontOf(14, true);
    QFont lineQty = [] {
        QFont f = fontOf(14, true);
        f.setUnderline(true);
        return f;
    }();
    QFont text = fontOf(14, false);
    QFont small = fontOf(10, true);
    QFont header = fontOf(14, true);
};
const Fonts& fonts()
{
    // Built at the first call, so no font is made before the application is up. The sizes worked
    // out then are kept for the rest of the run.
    static const Fonts f;
    return f;
}

// Heights of one text at a width: one line cut with an ellipsis, or wrapped.
int textHeight(const QFont& font, const QString& text, int width, bool wrap)
{
    const QFontMetrics fm(font);
    // An empty text still takes the height of one line, so a row without a name keeps its shape.
    if (!wrap || text.isEmpty()) return fm.height();
    return fm.boundingRect(QRect(0, 0, std::max(1, width), 100000), Qt::TextWordWrap, text).height();
}

// The columns of a row at the list width: quantity 13 %, name 59 %, amount 20 %.
struct Columns {
    int pad, qtyX, qtyW, nameX, nameW, amountX, amountW;
};
Columns columns(int width)
{
    // With a width of 340 and a kept padding of 12, inner is 316: the quantity is 41 wide from 12,
    // the name 186 from 53 and the amount 63 from 265. The amount is placed from the right edge,
    // so the unused 8 % and the rounding end up as a gap of 26 between name and amount.
    const int pad = kit::keptPixels(12);
    const int inner = std::max(0, width - 2 * pad);
    Columns c{};
    c.pad = pad;
    c.qtyX = pad;
    c.qtyW = int(inner * 0.13);
    c.nameX = c.qtyX + c.qtyW;
    c.nameW = int(inner * 0.59);
    c.amountW = int(inner * 0.20);
    c.amountX = width - pad - c.amountW;
    return c;
}

}  // namespace

void OrderDetailListCanvas::paintEvent(QPaintEvent* event)
{
    QPainter p(this);
    const QRect exposed = event->rect();
    p.fillRect(exposed, kit::white);
    const Columns c = columns(width());
    const Fonts& f = fonts();
    const auto& rows = m_list->rows();
    // Rows are in ascending y: start at the first that reaches the exposed area.
    auto it = std::lower_bound(rows.begin(), rows.end(), exposed.top(),
                               [](const Row& r, int y) { return r.rect.bottom() < y; });
    // Stops at the first row that begins below the exposed area; the rows after it lie lower
    // still.
    for (; it != rows.end() && it->rect.top() <= exposed.bottom(); ++it) {
        const Row& r = *it;
        p.fillRect(r.rect, r.background);
        const int top = r.rect.top();
        switch (r.kind) {
            case Row::Kind::SeatHeader: {
                const int icon = kit::keptPixels(20);
                p.drawPixmap(c.pad, top + (r.rect.height() - icon) / 2, icons::korGlyph(r.glyph, icon, r.textColor));
                p.setFont(f.header);
                p.setPen(r.textColor);
                p.drawText(QRect(c.pad + icon + kit::keptPixels(8), top, r.rect.width(), r.rect.height()),
                           Qt::AlignVCenter, r.text);
                break;
            }
            case Row::Kind::BreakLine: {
                // In a row 20 pixels high the bar covers pixels 9 to 11, with the side padding
                // left free.
                const int y = top + r.rect.height() / 2;
                p.fillRect(QRect(c.pad, y - 1, r.rect.width() - 2 * c.pad, 3), kit::black);
                break;
            }
            case Row::Kind::Line:
            case Row::Kind::Text:
            case Row::Kind::Amount: {
                // Only a line row starts with padding of its own; the rows under it rely on the
                // space that the row above leaves at its bottom.
                const int padTop = r.kind == Row::Kind::Line ? kit::keptPixels(12) : 0;
                const bool line = r.kind == Row::Kind::Line;
                const QFont& main = line ? f.line : f.text;
                const int indent = kit::keptPixels(12) * r.level;
                const int nameW = std::max(1, c.nameW - indent);
                // Measured again with the width and wrap flag of the row, so that the quantity,
                // name and amount share one height and the note starts right below it.
                const int mainH = textHeight(main, r.text, nameW, r.wrap);
                p.setPen(r.textColor);
                if (line) {
                    p.setFont(f.lineQty);
                    p.drawText(QRect(c.qtyX, top + padTop, c.qtyW, mainH), Qt::AlignLeft | Qt::AlignTop, r.quantity);
                }
                p.setFont(main);
                const QRect nameRect(c.nameX + indent, top + padTop, nameW, mainH);
                if (r.wrap)
                    p.drawText(nameRect, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, r.text);
                else
                    p.drawText(nameRect, Qt::AlignLeft | Qt::AlignTop,
                               QFontMetrics(main).elidedText(r.text, Qt::ElideRight, nameW));
                // y moves down past each text that is drawn, so the send time moves up into the
                // note's place when there is no note.
                int y = top + padTop + mainH;
                if (!r.right.isEmpty()) {
                    p.setPen(r.rightColor);
                    p.drawText(QRect(c.amountX, top + padTop, c.amountW, mainH), Qt::AlignRight | Qt::AlignTop,
                               r.right);
                }
                p.setFont(f.small);
                const int smallH = QFontMetrics(f.small).height();
                if (!r.note.isEmpty()) {
                    y += kit::keptPixels(12);
                    p.setPen(r.noteColor);
                    p.drawText(QRect(c.nameX + indent, y, nameW, smallH), Qt::AlignLeft | Qt::AlignTop,
                               QFontMetrics(f.small).elidedText(r.note, Qt::ElideRight, nameW));
                    y += smallH;
                }
                if (!r.sendTime.isEmpty()) {
                    y += kit::keptPixels(12);
                    p.setPen(r.sendTimeColor);
                    p.drawText(QRect(c.nameX + indent, y, nameW, smallH), Qt::AlignLeft | Qt::AlignTop, r.sendTime);
                }
                break;
            }
        }
        // QRect::bottom() is the last pixel inside the row. For a row at 0 with 41 pixels of
        // content and the tail of 4, bottom is 44: the separator covers 41 and 42, and 43 and 44
        // stay as margin.
        if (r.separatorBelow) {
            // The tile's separator along its bottom edge, above the 2-pixel margin.
            p.fillRect(QRect(c.pad, r.rect.bottom() - 3, r.rect.width() - 2 * c.pad, 2), kit::rowSeparator);
        }
    }
}

OrderDetailList::OrderDetailList(const PageContext& context, TakingOrderPageState* state, QWidget* parent)
    : Page(context, parent), m_state(state)
{
    setObjectName(QStringLiteral("OrderDetailList"));
    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("OrderDetailListScroll"));
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // rebuild() gives the canvas its size from the rows; a resizable scroll area would set that
    // size itself.
    m_scroll->setWidgetResizable(false);
    // The list paints the ground below the last row itself: a sheet polishing the scroll area
    // hands the viewport the area's palette.
    m_scroll->viewport()->setAutoFillBackground(false);
    // A hidden scroll area sizes its viewport only once it shows: the rows follow that width.
    m_scroll->viewport()->installEventFilter(this);
    m_canvas = new OrderDetailListCanvas(this);
    m_scroll->setWidget(m_canvas);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_scroll);

    m_keepInView = new QTimer(this);
    // A single-shot timer that rebuild() starts again each time: several rebuilds in quick
    // succession scroll once, after the last of them.
    m_keepInView->setSingleShot(true);
    m_keepInView->setInterval(kKeepInViewMs);
    connect(m_keepInView, &QTimer::timeout, this, &OrderDetailList::keepInView);

    // The watches are set up last, because the rebuild they call uses the scroll area, the canvas
    // and the timer made above.
    watch(takingOrderProvider, [this](const OrderPtr&) { rebuild(); });
    watch(selectedOrderItemsProvider, [this](const QList<SelectedOrderItem>&) { rebuild(); });
    watch(seatNumberProvider, [this](int) { rebuild(); });
    watch(storeSnapshotProvider, [this](const StoreSnapshotPtr&) { rebuild(); });
    if (m_state) connect(m_state, &TakingOrderPageState::invalidDetailIdChanged, this, [this] { rebuild(); });
}

QFont OrderDetailList::lineFont()
{
    return fonts().line;
}

QWidget* OrderDetailList::canvas() const
{
    return m_canvas;
}

void OrderDetailList::applyTheme(const AppTheme&)
{
    rebuild();
}

void OrderDetailList::paintEvent(QPaintEvent* event)
{
    QPainter p(this);
    p.fillRect(event->rect(), kit::white);
}

void OrderDetailList::resizeEvent(QResizeEvent* event)
{
    Page::resizeEvent(event);
    // Widths decide where selected texts wrap and so how high the rows are; a change of height
    // alone needs no new layout. rebuild() stores the width it used, so a resize that the event
    // filter has already handled isn't laid out twice.
    const int width = m_scroll->viewport()->width();
    if (width != m_width) rebuild();
}

bool OrderDetailList::eventFilter(QObject* watched, QEvent* event)
{
    // Catches changes that reach only the viewport, such as a scroll bar coming or going while the
    // list keeps its size. The event isn't consumed and goes on to the page.
    if (watched == m_scroll->viewport() && event->type() == QEvent::Resize && m_scroll->viewport()->width() != m_width)
        rebuild();
    return Page::eventFilter(watched, event);
}

// The rectangle is in canvas coordinates, not those of the visible area. It belongs to the first
// row with that entry id, and it is a null rectangle when no row has it.
QRect OrderDetailList::rectOf(const QString& entryId) const
{
    for (const Row& r : m_rows)
        if (r.entry && r.entry->id == entryId) return r.rect;
    return {};
}

namespace {

Row::Kind drawnKind(OrderDetailRow::Kind kind)
{
    using K = OrderDetailRow::Kind;
    switch (kind) {
        case K::SeatHeader:
            return Row::Kind::SeatHeader;
        case K::Line:
            return Row::Kind::Line;
        case K::BreakLine:
            return Row::Kind::BreakLine;
        case K::Promotion:
        case K::Discount:
        case K::Surcharge:
            return Row::Kind::Amount;
        case K::SpecialRequest:
        case K::Modifier:
        case K::ModifierNote:
        case K::ComboPart:
            break;
    }
    return Row::Kind::Text;
}

// The colours of a row: selected, else sent, else plain; an invalid line keeps red text.
void colour(Row& r, const OrderDetailRow& m, const QColor& primary)
{
    using K = OrderDetailRow::Kind;
    // Selection wins over sent, so a sent row that is selected takes the primary colour and not
    // grey.
    r.background = m.selected ? primary : m.sent ? kit::grey400 : kit::white;
    const QColor base = m.selected ? kit::white : m.sent ? kit::darkGrey : kit::black87;
    switch (m.kind) {
        case K::SeatHeader:
            r.textColor = m.selected ? kit::white : kit::black;
            break;
        case K::BreakLine:
            break;
        case K::Line:
            // An invalid line is red even while selected, and its amount follows; the note keeps
            // the ordinary colour.
            r.textColor = m.invalid ? kit::red700 : base;
            r.rightColor = r.textColor;
            r.noteColor = base;
            r.sendTimeColor = m.sent ? kit::darkGrey : kit::sendTimeRed;
            break;
        case K::Promotion:
        case K::Discount:
        case K::Surcharge:
            // Amount rows stay red in every state; selection and sending change just their
            // background.
            r.textColor = r.rightColor = kit::red700;
            break;
        case K::ModifierNote:
            r.textColor = m.selected ? kit::white : kit::black87;
            break;
        case K::SpecialRequest:
        case K::Modifier:
        case K::ComboPart:
            r.textColor = m.selected ? kit::white : kit::black87;
            r.noteColor = r.rightColor = base;
            break;
    }
}

// The height of a row at the list's columns, before its tile's tail.
int heightOf(const Row& r, OrderDetailRow::Kind kind, const Columns& c)
{
    const Fonts& f = fonts();
    const int pad = kit::keptPixels(12);
    const int smallH = QFontMetrics(f.small).height();
    switch (r.kind) {
        case Row::Kind::SeatHeader:
            return kit::keptPixels(44);
        case Row::Kind::BreakLine:
            return kit::keptPixels(20);
        case Row::Kind::Line: {
            // With a padding of 12, a name 17 high and small text 12 high, a bare line is 12 + 17
            // + 12 = 41; a note adds 24 and makes it 65. paintEvent steps through the same
            // amounts, so a change here has to be made there too.
            int h = pad + textHeight(f.line, r.text, c.nameW, r.wrap) + pad;
            if (!r.note.isEmpty()) h += pad + smallH;
            if (!r.sendTime.isEmpty()) h += pad + smallH;
            return h;
        }
        case Row::Kind::Text:
        case Row::Kind::Amount:
            break;
    }
    if (kind == OrderDetailRow::Kind::ModifierNote) return pad + smallH;
    const int nameW = std::max(1, c.nameW - pad * r.level);
    int h = (kind == OrderDetailRow::Kind::ComboPart ? pad : 0) + textHeight(f.text, r.text, nameW, r.wrap) + pad;
    if (!r.note.isEmpty()) h += pad + smallH;
    return h;
}

// A row of the model as the list draws it: kind, texts, colours and height (its rect at y 0).
Row drawnRow(const OrderDetailRow& m, const Columns& c, int width, const QColor& primary)
{
    Row r;
    r.kind = drawnKind(m.kind);
    r.entry = m.entry;
    r.seatPosition = m.seatPosition;
    r.level = m.level;
    // A modifier's note row wears its modifier's selection but has no entry of its own.
    r.selected = m.selected && m.kind != OrderDetailRow::Kind::ModifierNote;
    r.sent = m.sent;
    r.invalid = m.invalid;
    r.bold = m.kind == OrderDetailRow::Kind::Line;
    // Selecting a line or text row opens it to its full wrapped text, while other rows are cut to
    // one line. A tap can therefore change a row's height and move those below it, which is why a
    // new selection needs a whole rebuild. Amount rows stay on one line.
    r.wrap = r.selected && (r.kind == Row::Kind::Line || r.kind == Row::Kind::Text);
    if (m.kind == OrderDetailRow::Kind::ModifierNote) r.fontSize = 10;
    if (m.kind == OrderDetailRow::Kind::SeatHeader)
        r.glyph = m.seatPosition == 0 ? OrderDetailList::kSharedSeatGlyph : OrderDetailList::kSeatGlyph;
    r.quantity = m.quantity;
    r.text = m.text;
    r.right = m.right;
    r.note = m.note;
    r.sendTime = m.sendTime;
    colour(r, m, primary);
    // The height is taken after the texts and the wrap flag are set, since it is measured from
    // them.
    const int h = heightOf(r, m.kind, c);
    r.rect = QRect(0, 0, width, h);
    // The touch area for the quantity is its whole column over the height of the row, not just the
    // digits. It leaves out the separator and margin that a tile's last row gets below.
    if (r.kind == Row::Kind::Line) r.quantityRect = QRect(c.qtyX, 0, c.qtyW, h);
    if (m.tileEnd) {
        // The tile ends with its separator and a margin of 2.
        r.rect.setHeight(h + 2 + 2);
        r.separatorBelow = true;
    }
    return r;
}

}  // namespace

void OrderDetailList::rebuild()
{
    const OrderPtr order = container().read(takingOrderProvider);
    m_rows.clear();
    // No marked row until the model names one; -1 makes a scroll that is still pending do nothing.
    m_markedTop = -1;
    // Stored before the early return as well, so that resize events compare against the width last
    // seen even while there is nothing to show.
    m_width = m_scroll->viewport()->width();
    const int width = std::max(1, m_width);
    // Names come from the applied configuration: before one is applied there is nothing to show.
    const StoreLookups store = storeLookups();
    if (!order || !store.store) {
        m_canvas->resize(width, 0);
        m_canvas->update();
        return;
    }

    const auto selection = container().notifier(selectedOrderItemsProvider);
    OrderDetailRowsState state;
    state.selected = selection->state();
    state.currentSeat = container().read(seatNumberProvider);
    state.invalidDetailId = m_state ? m_state->invalidDetailId() : QString();
    state.showSendTime = container().read(posTerminalSettingsProvider).generalSetting.order.showSendTime;
    state.noteLabel = text(QStringLiteral("note")) + QStringLiteral(": ");

    const Columns c = columns(width);
    const QColor primary = theme().primary;
    int y = 0;
    for (const OrderDetailRow& m : orderDetailRows(*order, store, state)) {
        Row r = drawnRow(m, c, width, primary);
        // Rows are made at y 0 and stacked here: heights of 44, 45 and 30 put them at 0, 44 and
        // 89. This gives the ascending order that the binary search in paintEvent needs. The
        // quantity area has to move along, or taps on it would be tested at the wrong place.
        r.rect.moveTop(y);
        if (r.kind == Row::Kind::Line) r.quantityRect.moveTop(y);
        // If the model marks more than one row, the last one counts.
        if (m.keepInView) m_markedTop = y;
        y += r.rect.height();
        m_rows.append(std::move(r));
    }
    // Runs on the finished rows and with the order they were built from, so rows and records
    // belong together.
    registerSelectedRecords(order);

    m_canvas->resize(width, std::max(y, 1));
    m_canvas->update();
    m_keepInView->start();
}

// Rows drawn selected register their records for the item actions.
void OrderDetailList::registerSelectedRecords(const OrderPtr& order)
{
    const auto selection = container().notifier(selectedOrderItemsProvider);
    for (const Row& row : m_rows) {
        if (!row.selected || !row.entry || row.kind == Row::Kind::SeatHeader) continue;
        const QString& id = row.entry->id;
        // A line is found by its own id, and a part of a line by its topmost parent. If the order
        // doesn't hold that line, there is nothing to register for the row.
        const OrderDetail* line = order->getDetail(row.entry->getTopLevelParent().value_or(id));
        if (!line) continue;
        // The records lie inside the order, so the pointers made below share ownership of the
        // whole order. A registered record stays valid after the provider has moved on to a newer
        // order, and it keeps that older order in memory as long as it is held.
        const std::shared_ptr<const Order> owner = order;
        if (row.kind == Row::Kind::Line || row.kind == Row::Kind::BreakLine) {
            selection->upsertReference(id, std::shared_ptr<const OrderDetail>(owner, line));
        } else if (row.entry->type == QLatin1String("combo_detail")) {
            if (const OrderComboDetail* combo = line->getCombo(id))
                selection->upsertReference(id, std::shared_ptr<const OrderComboDetail>(owner, combo));
        } else if (row.entry->type.endsWith(QLatin1String("modifier"))) {
            const QList<OrderModifierDetail>* list = &line->modifierList;
            // For a modifier of a combo choice, parentIds lists the line and then the choice: from
            // "12,34" the second part, "34", is the choice's id, and the search goes through that
            // choice's modifiers instead of the line's.
            if (row.entry->type == QLatin1String("combo_modifier"))
                if (const OrderComboDetail* combo =
                        line->getCombo(row.entry->parentIds->section(QLatin1Char(','), 1, 1)))
                    list = &combo->modifierList;
            for (const auto& m : *list)
                if (m.id == id) selection->upsertReference(id, std::shared_ptr<const OrderModifierDetail>(owner, &m));
        } else if (row.entry->type == QLatin1String("special_request")) {
            for (const auto& sr : line->specialRequestList)
                if (sr.id == id) selection->upsertReference(id, std::shared_ptr<const OrderSpecialRequest>(owner, &sr));
        }
    }
}

// True from a rebuild that showed an order until the delayed scroll has run.
bool OrderDetailList::keepInViewPending() const
{
    return m_keepInView->isActive();
}

void OrderDetailList::keepInView()
{
    if (m_markedTop < 0) return;
    QScrollBar* bar = m_scroll->verticalScrollBar();
    // Brings the marked row to the top of the view as far as the range allows: a row at 600 with a
    // maximum of 450 scrolls to 450, which is the end of the list.
    bar->setValue(std::min(m_markedTop, bar->maximum()));
}

void OrderDetailList::tapAt(const QPoint& point)
{
    const auto it = std::find_if(m_rows.cbegin(), m_rows.cend(), [&](const Row& r) { return r.rect.contains(point); });
    // Taps below the last row hit nothing and leave the selection alone.
    if (it == m_rows.cend()) return;
    const Row& row = *it;
    auto selection = container().notifier(selectedOrderItemsProvider);
    if (row.kind == Row::Kind::SeatHeader) {
        // The new seat can trigger rebuild(), which empties m_rows, so row must not be read after
        // this line.
        container().notifier(seatNumberProvider)->setState(row.seatPosition);
        selection->clearSelection();
        return;
    }
    if (!row.entry) return;
    // The quantity is tested before the general toggle, because its area lies inside the row and
    // would otherwise just select it.
    if (row.kind == Row::Kind::Line && row.quantityRect.contains(point)) {
        // Copied out of the row, since the task begins by changing the selection and the rebuild
        // that follows replaces the rows.
        const SelectedOrderItem entry = *row.entry;
        const int current = row.quantity.toInt();
        run([this, entry, current] { return inputQuantity(entry, current); }, {}, {},
            {.what = QStringLiteral("quantity entry")});
        return;
    }
    // A tap anywhere else on a row with an entry toggles that entry, break lines included.
    selection->toggleToSelection(*row.entry);
}

QCoro::Task<> OrderDetailList::inputQuantity(SelectedOrderItem entry, int current)
{
    // The line becomes the only one selected before the keypad opens, so the list shows which line
    // the number is for.
    container().notifier(selectedOrderItemsProvider)->replaceSelectionWithOne(entry);
    Q_UNUSED(current)
    // The shared keypad: a touch-only terminal has no keyboard for a text field.
    NumberInputPopup::Options options;
    options.keyboard = true;
    options.cancelGivesNone = true;
    auto* popup =
        new NumberInputPopup(context(), text(QStringLiteral("enterQuantity")), NumberInputPopup::Kind::Int, options);
    auto asking = popup->ask();
    const std::optional<NumberInputEntry> answer = co_await guarded(asking);
    // A cancelled keypad or a number above 9999 ends here with the order unchanged; only the
    // selection has moved.
    if (!answer || answer->number > 9999) co_return;
    const int typed = int(answer->number);

    // Read after the keypad has closed, so the new number is compared with the quantity at that
    // moment and not with the one shown when the line was tapped.
    const std::optional<OrderDetail> before = TakingOrder::getOrderDetailFromSnapshot(entry.id);
    // Going from 3 to 2 asks for a staff member with the permission, going from 3 to 5 doesn't. If
    // none is given, the quantity stays as it was.
    if (before && typed < before->quantity) {
        PosStaffPasscode::Options options;
        options.permissions = {StaffPermission::qtyReduction};
        auto gate = PosStaffPasscode::ask(context(), options);
        const std::optional<Staff> staff = co_await guarded(gate);
        if (!staff) co_return;
    }
    auto order = container().notifier(takingOrderProvider);
    // The quantity set is at least 1, so this path doesn't remove a line: with 3 on the line and 0
    // typed, the permission is asked for first and the line then goes to 1.
    auto change = order->setItemQuantity({{entry, std::max(1, typed)}});
    co_await guarded(change);
}
