/*
 * Draws the online-order board: a sidebar of buckets with counts, a filter bar, and a list painted
 * on one canvas instead of one widget per order. The right pane turns the orders, the chosen
 * bucket and the filter values into a flat list of entries through entriesFor(), and the canvas
 * gives each entry its rectangles. Painting, mouse hits and the rectangle lookups all use those
 * same rectangles. Clicks and filter changes only report through callbacks; the view changes when
 * the owner calls draw() again.
 */
#include "ui/general/landscape_pos/pages/online_order_page/online_order_lists.h"

#include <QAbstractButton>
#include <QBoxLayout>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>

#include "constants/order_constants.h"
#include "constants/order_status.h"
#include "ui/general/landscape_pos/widgets/painted_text.h"
#include "ui/kit/icons.h"
#include "ui/kit/palette.h"
#include "ui/kit/style.h"
#include "ui/kit/theme.h"
#include "utils/math_utils.h"
#include "utils/translator.h"

namespace {

QString trKey(const QString& key)
{
    return Translator::tr(key);
}

}  // namespace

namespace onlineorderboard {

// The order here is the order of the sidebar rows. The strings are also the keys passed to
// getOrders() and compared by name in this code, so renaming one means changing those places too.
const QStringList& buckets()
{
    static const QStringList all{"allactive", "new",       "inprogress", "ready",  "scheduled",
                                 "catering",  "completed", "rejected",   "missed", "void"};
    return all;
}

bool isRedBucket(const QString& bucket)
{
    return bucket == QLatin1String("rejected") || bucket == QLatin1String("missed") || bucket == QLatin1String("void");
}

// The combined bucket is split so that each status gets its own title and quick-mark link. Any
// other name maps to itself and gives a single block.
QStringList blocksOf(const QString& bucket)
{
    if (bucket == QLatin1String("allactive")) return {"new", "inprogress", "ready"};
    return {bucket};
}

// Picks the wording of a row's button. A ready order that is paid offers completion and an unpaid
// one offers payment, while statuses other than in progress and ready, such as scheduled, fall
// through to viewing the order. The click itself carries only the bucket and order id, so its
// handler has to arrive at the same choice.
QString quickActionKey(const QString& originStatus, OrderStatus orderStatus)
{
    if (originStatus == QLatin1String("inprogress")) return QStringLiteral("onlineOrderPage.markReady");
    if (originStatus == QLatin1String("ready"))
        return orderPaid(orderStatus) ? QStringLiteral("onlineOrderPage.markComplete")
                                      : QStringLiteral("onlineOrderPage.pay");
    return QStringLiteral("onlineOrderPage.viewOrder");
}

// The first string is the value the orders are matched against and the second is the label shown,
// which is used as written and not translated. The first entry is the one selected at the start.
const QList<FilterEntry>& orderTypeFilters()
{
    static const QList<FilterEntry> all{{"", "All Order Types"}, {"pickup", "Pickup"}, {"delivery", "Delivery"}};
    return all;
}

const QList<FilterEntry>& platformFilters()
{
    static const QList<FilterEntry> all{
        {"", "All Platforms"},           {"CATERING", "Korvessa Catering"}, {"KORVESSA", "Korvessa Online Order"},
        {"UBER_EATS", "Uber Eats"},      {"POSTMATES", "Postmates"},        {"GRUBHUB", "Grub Hub"},
        {"SEAMLESS", "Seamless"},        {"DOORDASH", "Door Dash"},         {"FANTUAN", "Fantuan"},
        {"HUNGRY_PANDA", "Hungry Panda"}};
    return all;
}

}  // namespace onlineorderboard

// ---- the sidebar ----

class BucketRow : public QAbstractButton {
public:
    BucketRow(QString bucket, QWidget* parent) : QAbstractButton(parent), m_bucket(std::move(bucket))
    {
        setObjectName(QStringLiteral("left_") + m_bucket);
        setFixedHeight(kit::h(72));
        setCursor(Qt::PointingHandCursor);
    }
    const QString& bucket() const { return m_bucket; }
    // Looks up the label anew on each call, so a change of language shows in the row after the
    // next draw.
    void set(int count, bool selected)
    {
        m_count = count;
        m_selected = selected;
        setText(OrderConstants::translateOriginStatus(m_bucket));
        update();
    }
    int count() const { return m_count; }
    bool isSelected() const { return m_selected; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const AppTheme& theme = currentTheme();
        if (m_selected) {
            // A theme may come without a light primary colour; an invalid one is replaced by grey
            // so that the selection stays visible.
            p.fillRect(rect(), theme.primaryLight.isValid() ? theme.primaryLight : kit::grey200);
            p.fillRect(QRect(0, 0, kit::w(6), height()), theme.primary);
        }
        p.setPen(kit::black);
        p.setFont(painted::font(20, m_selected ? QFont::Bold : QFont::Medium));
        const QRect textRect = rect().adjusted(kit::w(24), 0, -kit::w(80), 0);
        p.drawText(textRect, Qt::AlignVCenter | Qt::AlignLeft, text());
        const QString n = QString::number(m_count);
        p.setFont(painted::font(16, QFont::Bold));
        // The badge is at least as wide as it is high, so short counts sit in a circle and long
        // ones stretch it into a pill. At scale 1, a number 10 wide gives 26 and is raised to 36,
        // while one 30 wide gives 46.
        const int side = qMax(kit::h(36), p.fontMetrics().horizontalAdvance(n) + kit::w(16));
        const QRect badge(width() - kit::w(20) - side, (height() - kit::h(36)) / 2, side, kit::h(36));
        p.setPen(Qt::NoPen);
        p.setBrush(onlineorderboard::isRedBucket(m_bucket) ? kit::red : kit::grey500);
        p.drawRoundedRect(badge, badge.height() / 2.0, badge.height() / 2.0);
        p.setPen(kit::white);
        p.drawText(badge, Qt::AlignCenter, n);
    }

private:
    QString m_bucket;
    int m_count = 0;
    bool m_selected = false;
};

OnlineOrderLeft::OnlineOrderLeft(std::function<void(const QString&)> onSelect, QWidget* parent)
    : QWidget(parent), m_onSelect(std::move(onSelect))
{
    setObjectName(QStringLiteral("OnlineOrderLeft"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, kit::h(16), 0, kit::h(16));
    column->setSpacing(0);
    m_title = new QLabel(this);
    m_title->setTextFormat(Qt::PlainText);
    setTextSize(m_title, 26, QFont::Bold);
    setTextColour(m_title, kit::black);
    m_title->setContentsMargins(kit::w(24), 0, 0, kit::h(16));
    column->addWidget(m_title);
    auto* scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    auto* inner = new QWidget;
    setKind(inner, "transparent");
    auto* rows = new QVBoxLayout(inner);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(0);
    for (const QString& b : onlineorderboard::buckets()) {
        auto* row = new BucketRow(b, inner);
        // A click does not move the highlight; it reports the bucket, and the row becomes selected
        // when draw() is called with that bucket.
        connect(row, &QAbstractButton::clicked, this, [this, b] {
            if (m_onSelect) m_onSelect(b);
        });
        rows->addWidget(row);
        m_rows << row;
    }
    rows->addStretch(1);
    scroll->setWidget(inner);
    column->addWidget(scroll, 1);
    retranslate();
}

void OnlineOrderLeft::retranslate()
{
    m_title->setText(trKey(QStringLiteral("onlineOrder")));
}

void OnlineOrderLeft::draw(const OnlineOrders& orders, const QString& selected)
{
    for (BucketRow* row : m_rows) {
        // The count ignores the filter bar, so it can be higher than the number of rows in the
        // list.
        const int n = int(orders.getOrders(row->bucket()).size());
        row->set(n, row->bucket() == selected);
        // Catering shows only while it holds orders.
        row->setVisible(row->bucket() != QLatin1String("catering") || n != 0);
    }
}

// ---- the filter bar ----

OnlineOrderFilter::OnlineOrderFilter(std::function<void(const Values&)> onChange, QWidget* parent)
    : QWidget(parent), m_onChange(std::move(onChange))
{
    setObjectName(QStringLiteral("OnlineOrderFilter"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(kit::w(16), kit::h(12), kit::w(16), kit::h(12));
    row->setSpacing(kit::w(16));
    // Builds one combo box and ties it to one field of m_values through a pointer to member, so
    // both filters share the same code. The reference captures serve only during this constructor;
    // the connected slot outlives it and therefore captures by value.
    auto dropdown = [&](const QString& name, const QList<onlineorderboard::FilterEntry>& entries,
                        QString Values::*field) {
        auto* box = new QComboBox(this);
        box->setObjectName(name);
        box->setEditable(false);
        box->setFixedHeight(kit::h(56));
        setTextSize(box, 18);
        for (const auto& e : entries) box->addItem(QString::fromLatin1(e.label), QString::fromLatin1(e.value));
        // Connected after the items are added, because adding the first item moves the index from
        // -1 to 0 and emits this signal. Connected earlier, it would report a filter change while
        // the pane is still being built.
        connect(box, &QComboBox::currentIndexChanged, this, [this, box, field](int index) {
            m_values.*field = index >= 0 ? box->itemData(index).toString() : QString();
            if (m_onChange) m_onChange(m_values);
        });
        row->addWidget(box, 1);
        return box;
    };
    m_type = dropdown(QStringLiteral("OnlineOrderFilterOrderType"), onlineorderboard::orderTypeFilters(),
                      &Values::orderType);
    m_platform =
        dropdown(QStringLiteral("OnlineOrderFilterPlatform"), onlineorderboard::platformFilters(), &Values::platform);
    m_search = new QLineEdit(this);
    m_search->setObjectName(QStringLiteral("OnlineOrderFilterSearch"));
    setKind(m_search, "outlinedField");
    m_search->setFixedHeight(kit::h(56));
    setTextSize(m_search, 18);
    // Reports on each change of the text, so the owner hears of every keystroke, with the current
    // dropdown values alongside.
    connect(m_search, &QLineEdit::textChanged, this, [this](const QString& t) {
        m_values.keyword = t;
        if (m_onChange) m_onChange(m_values);
    });
    row->addWidget(m_search, 1);
    retranslate();
}

void OnlineOrderFilter::retranslate()
{
    m_search->setPlaceholderText(trKey(QStringLiteral("onlineOrderPage.search")));
}

// ---- the lists ----

OnlineOrderListCanvas::OnlineOrderListCanvas(Callbacks callbacks, QWidget* parent)
    : QWidget(parent), m_callbacks(std::move(callbacks))
{
    setObjectName(QStringLiteral("OnlineOrderListCanvas"));
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // Makes the scroll area ask heightForWidth() for the canvas height while it stretches the
    // canvas to the viewport's width.
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

// Turns orders into the flat sequence that the canvas shows: a title for each block, then its
// rows, with day headings in between for scheduled and catering orders. A title is added even when
// no order passes the filter. The optional hash keeps finished rows by order id from one call to
// the next; with a null pointer each row is built afresh. Positions are not set here.
QList<OnlineOrderListCanvas::Entry> OnlineOrderListCanvas::entriesFor(const OnlineOrders& orders, const QString& bucket,
                                                                      const OnlineOrderFilter::Values& filter,
                                                                      QHash<QString, Entry>* made)
{
    QList<Entry> out;
    // Rows of orders that have gone are not removed one by one, so the whole hash is dropped once
    // it has passed 1000 entries. The cost is that the rows of this call are built again.
    if (made && made->size() > 1000) made->clear();
    for (const QString& block : onlineorderboard::blocksOf(bucket)) {
        Entry title;
        title.kind = Entry::Kind::BlockTitle;
        title.bucket = block;
        title.title = OrderConstants::translateOriginStatus(block);
        title.quickMark = block == QLatin1String("inprogress") || block == QLatin1String("ready");
        out << title;
        const bool grouped = block == QLatin1String("scheduled") || block == QLatin1String("catering");
        QList<QString> days;
        QHash<QString, QList<Entry>> byDay;
        for (const OnlineOrder& o : orders.getOrders(block)) {
            // An order has to pass all three filters. The check comes before the row is built, so
            // hidden orders cost no formatting.
            if (!o.hasKeyword(filter.keyword) || !o.hasOrderType(filter.orderType) || !o.hasPlatform(filter.platform))
                continue;
            const auto known = made ? made->constFind(o.id) : QHash<QString, Entry>::const_iterator();
            Entry row;
            // A kept row is reused only if the order is still in the same block and equal to the
            // stored copy. Otherwise its texts, such as the status or the button wording, could be
            // out of date, so the row is rebuilt and replaces the old one under the same id.
            if (made && known != made->constEnd() && known->bucket == block && known->order == o) {
                row = *known;
            } else {
                row.kind = Entry::Kind::Row;
                row.bucket = block;
                row.order = o;
                row.numberText = o.orderNumber.isEmpty() ? QString() : QStringLiteral("#") + o.orderNumber;
                row.typeText = o.getOrderTypeAndItemsString();
                row.dueText =
                    trKey(QStringLiteral("onlineOrderPage.due")) + QStringLiteral(": ") + o.getFormattedDuetime();
                row.amountText = MathUtils::currencyFormat(o.totalAmount);
                row.statusText = OrderConstants::translateOrderStatus(o.orderStatus);
                row.actionText = trKey(onlineorderboard::quickActionKey(o.originStatus, orderStatusOf(o)));
                if (made) made->insert(o.id, row);
            }
            if (!grouped) {
                out << row;
                continue;
            }
            const QString day = o.getFormattedDuetime(true);
            // The hash has no order of its own, so this list remembers the days as they first
            // appear. Orders due on days A, B, A give heading A with two rows and then heading B
            // with one; within a day the orders keep their sequence.
            if (!byDay.contains(day)) days << day;
            byDay[day] << row;
        }
        for (const QString& day : days) {
            Entry heading;
            heading.kind = Entry::Kind::DayHeading;
            heading.bucket = block;
            heading.title = day;
            out << heading;
            out << byDay.value(day);
        }
    }
    return out;
}

// The layout comes before updateGeometry(), since the size reported to the scroll area is the
// m_height that the layout computes.
void OnlineOrderListCanvas::draw(QList<Entry> entries)
{
    m_entries = std::move(entries);
    layoutEntries(width());
    updateGeometry();
    update();
}

// Stacks the entries from top to bottom and stores each one's rectangle and button area in the
// canvas's own coordinates. At scale 1, a title and two rows take 12 + 56 + 96 + 96 = 260, and the
// bottom margin makes m_height 276. The width affects only the horizontal positions.
void OnlineOrderListCanvas::layoutEntries(int width)
{
    int y = 0;
    const int pad = kit::w(16);
    for (Entry& e : m_entries) {
        switch (e.kind) {
            case Entry::Kind::BlockTitle: {
                // The gap is added before the rectangle is set, so it lies outside each entry and
                // a click there hits nothing.
                y += kit::h(12);
                e.rect = QRect(0, y, width, kit::h(56));
                if (e.quickMark) {
                    QFontMetrics fm(painted::font(18, QFont::DemiBold));
                    // Measured with the same font size and weight that paintEvent() uses for the
                    // link, so the clickable area fits the text. At scale 1 with a canvas 800 wide
                    // and text 100 wide, the area is 116 wide and starts at 668.
                    const int wide =
                        fm.horizontalAdvance(trKey(QStringLiteral("onlineOrderPage.quickMark"))) + kit::w(16);
                    e.actionRect = QRect(width - pad - wide, y, wide, e.rect.height());
                }
                break;
            }
            case Entry::Kind::DayHeading:
                e.rect = QRect(0, y, width, kit::h(40));
                break;
            case Entry::Kind::Row: {
                e.rect = QRect(0, y, width, kit::h(96));
                const int bw = kit::w(170);
                const int bh = kit::h(56);
                e.actionRect = QRect(width - pad - bw, y + (e.rect.height() - bh) / 2, bw, bh);
                break;
            }
        }
        y += e.rect.height();
    }
    m_height = y + kit::h(16);
}

QSize OnlineOrderListCanvas::sizeHint() const
{
    return {kit::w(800), m_height};
}
// The width is ignored because the entry heights do not depend on it: texts are shortened and
// never wrapped.
int OnlineOrderListCanvas::heightForWidth(int) const
{
    return m_height;
}

void OnlineOrderListCanvas::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The buttons and links are placed from the right edge, so their rectangles have to follow the
    // new width before the next paint or click.
    layoutEntries(width());
}

// Renders each glyph once and keeps it by its code, so painting does not render it again for every
// row. Platforms with the same code share one pixmap.
QPixmap OnlineOrderListCanvas::platformIcon(const QString& platform)
{
    const int code = int(OrderConstants::getPlatformIconValue(platform));
    auto it = m_icons.find(code);
    if (it == m_icons.end()) it = m_icons.insert(code, icons::korGlyph(code, kit::h(44), kit::darkGrey));
    return *it;
}

void OnlineOrderListCanvas::paintEvent(QPaintEvent* event)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const AppTheme& theme = currentTheme();
    const QRect dirty = event->rect();
    const int pad = kit::w(16);
    const QFont titleFont = painted::font(22, QFont::Bold);
    const QFont linkFont = painted::font(18, QFont::DemiBold);
    const QFont headFont = painted::font(17, QFont::DemiBold);
    const QFont nameFont = painted::font(19, QFont::DemiBold);
    const QFont smallFont = painted::font(16);
    const QFont buttonFont = painted::font(17, QFont::DemiBold);
    for (const Entry& e : m_entries) {
        // Entries are stored from top to bottom, so those above the dirty area are skipped and the
        // first one below it ends the loop. A change to the layout that breaks this order would
        // leave entries unpainted.
        if (e.rect.bottom() < dirty.top()) continue;
        if (e.rect.top() > dirty.bottom()) break;
        switch (e.kind) {
            case Entry::Kind::BlockTitle: {
                p.setFont(titleFont);
                p.setPen(kit::black);
                p.drawText(e.rect.adjusted(pad, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft, e.title);
                if (e.quickMark) {
                    QFont f = linkFont;
                    f.setUnderline(true);
                    p.setFont(f);
                    p.setPen(theme.primary);
                    p.drawText(e.actionRect, Qt::AlignCenter, trKey(QStringLiteral("onlineOrderPage.quickMark")));
                }
                break;
            }
            case Entry::Kind::DayHeading:
                p.fillRect(e.rect, kit::grey200);
                p.setFont(headFont);
                p.setPen(kit::grey800);
                p.drawText(e.rect.adjusted(pad, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft, e.title);
                break;
            case Entry::Kind::Row: {
                const QRect r = e.rect;
                p.fillRect(r, kit::white);
                p.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), kit::grey300);
                const QPixmap icon = platformIcon(e.order.platform);
                // The pixmap's height is in device pixels while the painter works in logical ones:
                // 88 at a ratio of 2 is drawn 44 high. Without the division the icon would sit too
                // high on dense screens.
                const double dpr = icon.devicePixelRatio() > 0 ? icon.devicePixelRatio() : 1;
                const int iconSide = int(icon.height() / dpr);
                p.drawPixmap(r.left() + pad, r.top() + (r.height() - iconSide) / 2, icon);
                // Columns between the icon and the button.
                const int left = r.left() + pad + kit::h(44) + pad;
                const int right = e.actionRect.left() - pad;
                const int span = qMax(0, right - left);
                // The space between icon and button is split into about three tenths, four tenths
                // and the rest. At scale 1 with a canvas 800 wide, left is 76, right is 598 and
                // the span is 522: the name column is 156 wide, the type column 192 and the money
                // column 144, with gaps of 16. The last column is measured from the right edge, so
                // it absorbs the rounding.
                const QRect nameCol(left, r.top() + kit::h(12), span * 3 / 10, r.height() - kit::h(24));
                const QRect typeCol(nameCol.right() + pad, nameCol.top(), span * 4 / 10 - pad, nameCol.height());
                const QRect moneyCol(typeCol.right() + pad, nameCol.top(), right - typeCol.right() - pad,
                                     nameCol.height());
                auto line = [&](const QRect& col, bool top, const QString& t, const QFont& f, const QColor& c,
                                Qt::Alignment a) {
                    p.setFont(f);
                    p.setPen(c);
                    // Each column holds two lines, one in its upper and one in its lower half; a
                    // text too long for the column ends in an ellipsis.
                    const QRect half =
                        top ? col.adjusted(0, 0, 0, -col.height() / 2) : col.adjusted(0, col.height() / 2, 0, 0);
                    p.drawText(half, a | Qt::AlignVCenter, p.fontMetrics().elidedText(t, Qt::ElideRight, half.width()));
                };
                line(nameCol, true, e.order.customerName, nameFont, kit::black, Qt::AlignLeft);
                line(nameCol, false, e.numberText, smallFont, kit::darkGrey, Qt::AlignLeft);
                line(typeCol, true, e.typeText, smallFont, kit::black, Qt::AlignLeft);
                line(typeCol, false, e.dueText, smallFont, kit::darkGrey, Qt::AlignLeft);
                line(moneyCol, true, e.amountText, nameFont, kit::black, Qt::AlignRight);
                line(moneyCol, false, e.statusText, smallFont, kit::darkGrey, Qt::AlignRight);
                p.setPen(Qt::NoPen);
                p.setBrush(theme.primary);
                p.drawRoundedRect(e.actionRect, kit::h(8), kit::h(8));
                p.setFont(buttonFont);
                p.setPen(kit::white);
                p.drawText(e.actionRect, Qt::AlignCenter,
                           p.fontMetrics().elidedText(e.actionText, Qt::ElideRight, e.actionRect.width() - kit::w(8)));
                break;
            }
        }
    }
}

// Finds the one entry under the pointer with the rectangles from layoutEntries(). In a row, the
// button wins over the row around it, so a press on it does not also select the order. Day
// headings do nothing, and neither does a title outside its quick-mark link.
void OnlineOrderListCanvas::mouseReleaseEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    for (const Entry& e : m_entries) {
        if (!e.rect.contains(at)) continue;
        if (e.kind == Entry::Kind::BlockTitle) {
            if (e.quickMark && e.actionRect.contains(at) && m_callbacks.quickMark) m_callbacks.quickMark(e.bucket);
        } else if (e.kind == Entry::Kind::Row) {
            if (e.actionRect.contains(at)) {
                if (m_callbacks.quickAction) m_callbacks.quickAction(e.bucket, e.order.id);
            } else if (m_callbacks.select) {
                m_callbacks.select(e.order.id);
            }
        }
        // Leaves after the first hit, so the loop does not go on over m_entries when a handler has
        // led to draw(), which replaces that list.
        return;
    }
}

// Gives the row's place in canvas coordinates as of the last layout, or a null rectangle if the
// order is filtered out or belongs to another bucket.
QRect OnlineOrderListCanvas::rowRect(const QString& orderId) const
{
    for (const Entry& e : m_entries)
        if (e.kind == Entry::Kind::Row && e.order.id == orderId) return e.rect;
    return {};
}

QRect OnlineOrderListCanvas::actionRect(const QString& orderId) const
{
    for (const Entry& e : m_entries)
        if (e.kind == Entry::Kind::Row && e.order.id == orderId) return e.actionRect;
    return {};
}

// Only blocks that carry the link give a rectangle; for others, such as new orders, the result is
// null.
QRect OnlineOrderListCanvas::quickMarkRect(const QString& bucket) const
{
    for (const Entry& e : m_entries)
        if (e.kind == Entry::Kind::BlockTitle && e.bucket == bucket && e.quickMark) return e.actionRect;
    return {};
}

// ---- the right pane ----

OnlineOrderRight::OnlineOrderRight(OnlineOrderListCanvas::Callbacks callbacks, std::function<void()> onFilterChange,
                                   QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("OnlineOrderRight"));
    // The values are dropped here because draw() reads them from the filter itself. onFilterChange
    // is called without a check, so it must hold a callable, and it has to lead to a new draw()
    // for the list to change.
    m_filter = new OnlineOrderFilter([onFilterChange](const OnlineOrderFilter::Values&) { onFilterChange(); }, this);
    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("OnlineOrderListScroll"));
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setWidgetResizable(true);
    // Created without a parent because setWidget() below hands it to the scroll area, which then
    // owns it.
    m_canvas = new OnlineOrderListCanvas(std::move(callbacks));
    m_scroll->setWidget(m_canvas);
    useSlimScrollBar(m_scroll->verticalScrollBar());
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(m_filter);
    column->addWidget(m_scroll, 1);
}

// Passes m_made along so that finished rows survive between draws; a redraw after one order has
// changed rebuilds that order's row and reuses the others already held.
void OnlineOrderRight::draw(const OnlineOrders& orders, const QString& bucket)
{
    m_canvas->draw(OnlineOrderListCanvas::entriesFor(orders, bucket, m_filter->values(), &m_made));
}
