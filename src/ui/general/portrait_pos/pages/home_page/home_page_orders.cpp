/*
 * Shows the current business day's dine-in orders as a filterable list of self-painted cards. A
 * load asks the order service for the business day, then for the orders inside it, keeps the
 * sorted result in m_orders and starts a short timer. When the timer fires, the matches of the
 * chosen status go to m_filtered and the cards are rebuilt. A chip only changes the status and
 * starts the same timer, so it filters the orders already held without a new request. Later loads
 * come from a pull or from Retry, and a failed one leaves m_orders as it was.
 */
#include "ui/general/portrait_pos/pages/home_page/home_page_orders.h"

#include <utility>

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

#include "constants/order_constants.h"
#include "constants/order_status.h"
#include "extensions/string_extension.h"
#include "services/orvo/order_service.h"
#include "services/theme/responsive_utils.h"
#include "ui/general/portrait_pos/widgets/handpos_look.h"
#include "ui/general/portrait_pos/widgets/order_opening.h"
#include "ui/general/portrait_pos/widgets/portrait_pos_routes.h"
#include "ui/kit/guarded.h"
#include "ui/kit/icons.h"
#include "ui/kit/load_state.h"
#include "ui/kit/palette.h"
#include "ui/kit/scale.h"
#include "ui/kit/style.h"
#include "ui/kit/theme.h"
#include "ui/shell/router.h"
#include "utils/math_utils.h"
#include "utils/translator.h"

using handpos::dpText;
using handpos::px;

namespace {

// Two lookups can come back empty: the status may have no entry, or its text may not parse as a
// colour. Both end in the same grey, so there is always a colour to paint with.
QColor badgeColour(const OrderStatusText& status)
{
    const std::optional<QString> hex = OrderStatusColor::fromValue(status);
    // A status the table does not know (one the server added) takes a neutral grey.
    return hex ? handpos::hexColour(*hex).value_or(kit::grey500) : kit::grey500;
}

// A status chip of the tab.
class StatusChip : public HandposChip {
public:
    StatusChip(QString label, QWidget* parent) : HandposChip(std::move(label), dpText(14), QFont::Bold, parent) {}
    // Measured from the current text, so the wanted width follows the label when a language change
    // replaces it.
    QSize sizeHint() const override { return chipSize(text(), px(14), px(34)); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QColor primary = currentTheme().primary;
        // Half a pixel inwards on each side: a one pixel pen is centred on the path, and without
        // this its outer half would fall outside the widget and be clipped.
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        p.setPen(QPen(isChecked() ? primary : handpos::withOpacity(kit::grey500, 0.5), 1));
        p.setBrush(isChecked() ? primary : handpos::withOpacity(kit::blue50, 0.5));
        p.drawRoundedRect(box, px(12), px(12));
        p.setFont(font());
        p.setPen(isChecked() ? kit::white : kit::black);
        p.drawText(rect(), Qt::AlignCenter, text());
    }
};

}  // namespace

// ---- pull to refresh ----

PullToRefreshArea::PullToRefreshArea(QWidget* parent) : QScrollArea(parent)
{
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setKind(this, "transparent");
    setKind(viewport(), "transparent");
    viewport()->installEventFilter(this);
}

// Only watches: press and release still go on to the base class, so the list behaves as usual
// while a pull is being measured.
bool PullToRefreshArea::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == viewport() || (widget() && watched == widget())) {
        if (event->type() == QEvent::MouseButtonPress) {
            // The pull has to begin with the list at its very top. Without this, an ordinary
            // downward drag in the middle of a long list would also reload.
            m_pulling = verticalScrollBar()->value() == 0;
            // Global coordinates, because the press and the release may reach different watched
            // widgets, each with its own origin.
            m_pressY = static_cast<QMouseEvent*>(event)->globalPosition().toPoint().y();
        } else if (event->type() == QEvent::MouseButtonRelease && m_pulling) {
            // Cleared even when the pull was too short, so each reload needs a press of its own.
            m_pulling = false;
            const int pulled = static_cast<QMouseEvent*>(event)->globalPosition().toPoint().y() - m_pressY;
            // Pulled far enough down from the top: a reload, also for a short or empty list.
            if (pulled > px(60) && !m_refreshing) emit refreshRequested();
        }
    }
    return QScrollArea::eventFilter(watched, event);
}

// ---- a card ----

QString HomePageOrderCard::getTimeElapsed(const DateTime& created, const DateTime& now)
{
    // Microseconds to whole minutes, rounded down. A creation time ahead of this clock counts as 0
    // instead of giving negative parts.
    const qint64 minutes =
        std::max<qint64>(0, (now.microsecondsSinceEpoch() - created.microsecondsSinceEpoch()) / 60'000'000);
    // Hours are not turned into days: 1500 minutes give 25 hours and no rest, "25h ago". 65
    // minutes give "1h 5m ago", and 40 seconds leave both parts out, so only "ago" remains.
    const qint64 hours = minutes / 60;
    QString text;
    if (hours >= 1) text += QString::number(hours) + QStringLiteral("h ");
    if (minutes % 60 >= 1) text += QString::number(minutes % 60) + QStringLiteral("m ");
    return text + QStringLiteral("ago");
}

QString HomePageOrderCard::numberText(const SimpleOrder& order)
{
    // The group id decides whether this is a part of a split. A missing parent number leaves its
    // place empty, as in "# - 2".
    if (order.orderGroupID)
        return QStringLiteral("#") + order.orderGroupParent.value_or(QString()) + QStringLiteral(" - ") +
               QString::number(order.orderGroupSequenceNumber);
    return QStringLiteral("#") + order.orderNumber;
}

QString HomePageOrderCard::typeText(const SimpleOrder& order)
{
    // The same order type reads differently by table: "stay" with a table name is "Dine in",
    // without one it is "Stay".
    if (order.orderType == QLatin1String("stay"))
        return order.tableName ? QStringLiteral("Dine in") : QStringLiteral("Stay");
    if (order.orderType == QLatin1String("to go")) return QStringLiteral("To go");
    return QStringLiteral("Other");
}

// Every text and font is worked out once here, so painting only measures and draws. A card does
// not follow later changes of its order; applyFilter builds new cards instead.
HomePageOrderCard::HomePageOrderCard(PageContext context, SimpleOrder order, QWidget* parent)
    : QAbstractButton(parent), m_context(context), m_order(std::move(order))
{
    // Read from m_order, since the parameter has already been moved from.
    setObjectName(QStringLiteral("HomePageOrderCard-") + m_order.id);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::NoFocus);
    // Drawn by the card itself: a list of hundreds of orders builds and paints quickly.
    auto fontOf = [this](double size, QFont::Weight weight) {
        QFont f = font();
        // QFont takes only pixel sizes above zero, so a very small scale is held at 1.
        f.setPixelSize(std::max(1, handpos::sp(size)));
        f.setWeight(weight);
        return f;
    };
    const double sub = dpText(ResponsiveUtils::getHandposOrdersSubTextFontSize());
    m_numberFont = fontOf(dpText(18), QFont::Bold);
    m_subFont = fontOf(sub, QFont::Normal);
    m_badgeFont = fontOf(sub, QFont::Bold);
    m_totalFont = fontOf(dpText(ResponsiveUtils::getHandposOrdersBalanceFontSize()), QFont::Bold);
    m_number = numberText(m_order);
    m_status = OrderConstants::shownOrderStatus(m_order.orderStatus);
    m_guests = QString::number(m_order.numOfGuest);
    m_server = m_order.serverName;
    m_type = typeText(m_order);
    // Fixed when the card is built. The text does not advance while the card stays on screen; the
    // next rebuild of the list computes it again.
    m_elapsed = getTimeElapsed(m_order.created, Clock::current().now());
    m_total = QStringLiteral("Total: ") + MathUtils::currencyFormat(m_order.totalAmount);
    // Needs the fonts set above, because sizeHint() measures them.
    setFixedHeight(sizeHint().height());
    connect(this, &QAbstractButton::clicked, this,
            [this] { runFor(this, [this] { return onTap(); }, {}, {}, {.what = QStringLiteral("open order")}); });
}

// Must leave room for what paintEvent draws, which uses its own gaps. With px(n) equal to n, the
// gaps and extra padding here add up to 4 + 6 + 12 = 22, while painting uses 6 + 6 = 12 between
// its lines. A larger gap or another line there needs a change here too.
QSize HomePageOrderCard::sizeHint() const
{
    const int pad = px(10);
    const int rows = QFontMetrics(m_numberFont).height() + px(4) + QFontMetrics(m_subFont).height() + px(6) +
                     std::max(QFontMetrics(m_subFont).height(), QFontMetrics(m_totalFont).height());
    return {px(300), 2 * pad + rows + 2 * px(6)};
}

QStringList HomePageOrderCard::texts() const
{
    QStringList out{m_number, m_status, m_guests};
    if (m_order.tableName) out << *m_order.tableName;
    out << m_server << m_type << m_elapsed << m_total;
    return out;
}

// Draws three lines from top to bottom: y is the top of the current line and is moved down after
// each, x is the running left edge within a line.
void HomePageOrderCard::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const bool paid = orderPaid(m_order);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(QPen(handpos::withOpacity(kit::grey500, 0.5), 1));
    p.setBrush(paid ? kit::paidCard : kit::white);
    p.drawRoundedRect(box, px(12), px(12));
    const QColor ink = handpos::withOpacity(kit::black, 0.87);
    const int pad = px(10);
    const QRect inner = rect().adjusted(pad, pad, -pad, -pad);
    int y = inner.top();

    // The number, and the status badge at the right, in its colour (a paid badge framed grey).
    const QFontMetrics numberMetrics(m_numberFont);
    p.setFont(m_numberFont);
    p.setPen(ink);
    p.drawText(QRect(inner.left(), y, inner.width(), numberMetrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
               m_number);
    const QColor colour = badgeColour(m_order.orderStatus);
    const QFontMetrics badgeMetrics(m_badgeFont);
    // The badge is as wide as its text plus 8 on either side, and is placed back from the right
    // edge by that width, so a longer status grows to the left.
    const QRect badge(inner.right() - badgeMetrics.horizontalAdvance(m_status) - 2 * px(8), y,
                      badgeMetrics.horizontalAdvance(m_status) + 2 * px(8), numberMetrics.height());
    p.setPen(QPen(paid ? kit::paidCard : colour, 1));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(badge).adjusted(0.5, 0.5, -0.5, -0.5), px(6), px(6));
    p.setFont(m_badgeFont);
    p.setPen(colour);
    p.drawText(badge, Qt::AlignCenter, m_status);
    y += numberMetrics.height() + px(6);

    // Guests, table and server, 12 apart.
    const QFontMetrics subMetrics(m_subFont);
    const int line = subMetrics.height();
    p.setFont(m_subFont);
    int x = inner.left();
    // Centres the icon in the line and moves x past it, so the next call continues where this one
    // ended.
    auto icon = [&](const char* asset, int size) {
        const int side = px(size);
        p.drawPixmap(x, y + (line - side) / 2, icons::tinted(QString::fromLatin1(asset), side, ink));
        x += side + px(4);
    };
    auto text = [&](const QString& t) {
        p.setPen(ink);
        // One pixel wider than the measured advance, so that rounding does not cut the last
        // letter.
        p.drawText(QRect(x, y, subMetrics.horizontalAdvance(t) + 1, line), Qt::AlignLeft | Qt::AlignVCenter, t);
        x += subMetrics.horizontalAdvance(t) + px(12);
    };
    icon("icons/handpos/people.svg", 13);
    text(m_guests);
    if (m_order.tableName) {
        icon("icons/handpos/table.svg", 15);
        text(*m_order.tableName);
    }
    // The server comes last and takes whatever width is left, shortened with dots. When guests and
    // table have used up the line, the width is held at 0 rather than going negative.
    text(subMetrics.elidedText(m_server, Qt::ElideRight, std::max(0, inner.right() - x)));
    y += line + px(6);

    // The kind, a bar, the time since it was made; the total at the right.
    const QFontMetrics totalMetrics(m_totalFont);
    // The type, bar, time and total share one height, that of the taller font, so their vertical
    // centres line up.
    const int last = std::max(line, totalMetrics.height());
    x = inner.left();
    p.setPen(kit::grey600);
    p.drawText(QRect(x, y, inner.width(), last), Qt::AlignLeft | Qt::AlignVCenter, m_type);
    x += subMetrics.horizontalAdvance(m_type) + px(6);
    p.setPen(kit::barViolet);
    p.drawText(QRect(x, y, inner.width(), last), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("|"));
    x += subMetrics.horizontalAdvance(QStringLiteral("|")) + px(6);
    p.setPen(kit::grey600);
    p.drawText(QRect(x, y, inner.width(), last), Qt::AlignLeft | Qt::AlignVCenter, m_elapsed);
    p.setFont(m_totalFont);
    p.setPen(ink);
    p.drawText(QRect(inner.left(), y, inner.width(), last), Qt::AlignRight | Qt::AlignVCenter, m_total);
}

// The page changes only after the order has been opened. A false answer ends here and leaves the
// user on the list.
QCoro::Task<> HomePageOrderCard::onTap()
{
    auto opening = handpos::openOrderForEditing(m_context, m_order.id, false);
    if (!co_await guardedBy(this, opening)) co_return;
    m_context.router->push(PortraitPosTakingOrderRoute(false));
}

// ---- the tab ----

QList<SimpleOrder> HomePageOrders::keepDineIn(QList<SimpleOrder> orders)
{
    // The list was passed by value, so the orders that are kept can be moved out of it instead of
    // copied.
    QList<SimpleOrder> out;
    for (SimpleOrder& o : orders)
        if (o.orderType == QLatin1String("dinein") || o.orderType == QLatin1String("stay")) out.append(std::move(o));
    // Stable, so orders with equal sequence numbers keep the order in which they arrived. Numbers
    // 3, 7, 5 become 7, 5, 3.
    std::stable_sort(out.begin(), out.end(),
                     [](const SimpleOrder& a, const SimpleOrder& b) { return a.sequenceNumber > b.sequenceNumber; });
    return out;
}

// Never translated, because the chips' object names are built from it and must not change with the
// language. A status outside the three cases reads "All".
QString HomePageOrders::statusName(const QString& status)
{
    switch (orderStatusOf(status)) {
        case OrderStatus::Open:
            return QStringLiteral("Open");
        case OrderStatus::Paid:
            return QStringLiteral("Closed");
        case OrderStatus::Void:
            return QStringLiteral("Void");
        default:
            return QStringLiteral("All");
    }
}

// The translated twin of statusName(); the two switches need the same cases, or a chip's label and
// its object name drift apart.
QString HomePageOrders::getOrderStatusText(const QString& status)
{
    switch (orderStatusOf(status)) {
        case OrderStatus::Open:
            return Translator::tr(QStringLiteral("open"));
        case OrderStatus::Paid:
            return Translator::tr(QStringLiteral("closed"));
        case OrderStatus::Void:
            return Translator::tr(QStringLiteral("void"));
        default:
            return Translator::tr(QStringLiteral("all"));
    }
}

void HomePageOrders::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() != QEvent::LanguageChange) return;
    // The chip's status property, not its text, says which label it needs, as the text is in the
    // language just left.
    for (QAbstractButton* chip : m_chips) chip->setText(getOrderStatusText(chip->property("status").toString()));
    if (auto* empty = findChild<QLabel*>(QStringLiteral("HomePageOrdersEmpty")))
        empty->setText(Translator::tr(QStringLiteral("handpos.homePage.noOrdersMatch")));
}

HomePageOrders::HomePageOrders(PageContext context, QWidget* parent) : QWidget(parent), m_context(context)
{
    setObjectName(QStringLiteral("HomePageOrders"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);

    m_content = new QWidget;
    auto* column = new QVBoxLayout(m_content);
    column->setContentsMargins(px(24), px(12), px(24), 0);
    column->setSpacing(0);
    auto* chips = new QHBoxLayout;
    chips->setContentsMargins(0, px(8), 0, px(12));
    chips->setSpacing(px(8));
    // These are string literals, so the click handlers may keep the bare pointer for the life of
    // the page.
    for (const char* status : {"", "open", "paid", "void"}) {
        auto* chip = new StatusChip(getOrderStatusText(QString::fromLatin1(status)), m_content);
        chip->setObjectName(QStringLiteral("OrderStatusChip-") + statusName(QString::fromLatin1(status)));
        chip->setProperty("status", QString::fromLatin1(status));
        connect(chip, &QAbstractButton::clicked, this, [this, status] { chooseStatus(QString::fromLatin1(status)); });
        chips->addWidget(chip);
        m_chips.append(chip);
    }
    chips->addStretch(1);
    column->addLayout(chips);
    m_list = new PullToRefreshArea(m_content);
    m_list->setObjectName(QStringLiteral("HomePageOrdersList"));
    auto* rows = new QWidget;
    setKind(rows, "transparent");
    m_rows = new QVBoxLayout(rows);
    m_rows->setContentsMargins(0, 0, 0, 0);
    m_rows->setSpacing(px(8));
    // The stretch stays the last item for good: it pushes a short list to the top, and
    // applyFilter() inserts in front of it and counts on it being there.
    m_rows->addStretch(1);
    m_list->setWidget(rows);
    rows->installEventFilter(m_list);
    connect(m_list, &PullToRefreshArea::refreshRequested, this, &HomePageOrders::refresh);
    column->addWidget(m_list, 1);
    m_load = handpos::loadState(m_content, this, QStringLiteral("HomePageOrdersLoad"));
    // With data on show, Retry reloads beneath the kept list; without any, it starts again as a
    // first load.
    m_load->setRetry([this] { m_load->hasData() ? refresh() : firstLoad(); });
    layout->addWidget(m_load);

    m_filterTimer = new QTimer(this);
    // Fires once per start; a repeating timer would rebuild the cards without end.
    m_filterTimer->setSingleShot(true);
    connect(m_filterTimer, &QTimer::timeout, this, &HomePageOrders::applyFilter);
    m_chips.first()->setChecked(true);

    // Last, because the load state, the rows and the filter timer must exist before a load can
    // report to them.
    firstLoad();
}

void HomePageOrders::firstLoad()
{
    m_load->begin();
    runFor(
        this, [this] { return loadOrders(); },
        [this](const QList<SimpleOrder>&) {
            m_loaded = true;
            m_load->finish();
            scheduleFilter();
            emit loaded();
        },
        [this](const RunFailure& failure) {
            // The failure shows where the list would be, with Retry.
            m_loaded = true;
            m_load->fail(failure);
            emit loaded();
        },
        {.what = QStringLiteral("orders")});
}

// Both the day and the orders are stored in members here, so the callers' success handlers ignore
// the returned list and just schedule the filter.
QCoro::Task<QList<SimpleOrder>> HomePageOrders::loadOrders(QString searchTerm)
{
    auto holder = m_context.container->notifier(orderServiceProvider);
    auto period = holder->businessDay(m_day, Clock::current().now());
    // The day comes first because its start and end bound the listing. The last known day is
    // handed in and replaced only when the request succeeds.
    m_day = co_await guardedBy(this, period);
    auto listing = holder->getOrdersByDate(m_day.end, searchTerm, m_day.start);
    QList<SimpleOrder> orders = co_await guardedBy(this, listing);
    // Reached only when both requests succeeded, so a failure leaves the previous orders in place.
    m_orders = keepDineIn(std::move(orders));
    // As const: QCoro's return_value for a plain lvalue moves from it and would empty the tab's list.
    co_return std::as_const(m_orders);
}

void HomePageOrders::refresh()
{
    // One reload at a time: a second call while one runs is dropped, not queued.
    if (m_list->isRefreshing()) return;
    m_list->setRefreshing(true);
    // The number of this load goes back with its result, so that the load state can tell which
    // load is reporting.
    const int load = m_load->begin();
    runFor(
        this, [this] { return loadOrders(); },
        [this, load](const QList<SimpleOrder>&) {
            // Both outcomes must clear this flag; if it stayed set, later pulls and refresh()
            // calls would be ignored.
            m_list->setRefreshing(false);
            m_load->finish(false, load);
            scheduleFilter();
            emit loaded();
        },
        [this, load](const RunFailure& failure) {
            // The kept list stays under the failure strip, with Retry.
            m_list->setRefreshing(false);
            m_load->fail(failure, load);
            emit loaded();
        },
        {.what = QStringLiteral("orders reload")});
}

void HomePageOrders::chooseStatus(const QString& status)
{
    m_status = status;
    // Sets all chips, including the one tapped: a checkable button flips itself on a click, so a
    // second tap on the chosen chip would otherwise leave none marked.
    for (QAbstractButton* chip : m_chips) chip->setChecked(chip->property("status").toString() == status);
    scheduleFilter();
}

void HomePageOrders::scheduleFilter()
{
    // Starting a running timer restarts it, so changes that come closer together than the delay
    // end in a single rebuild.
    m_filterTimer->start(kFilterDelayMs);
}

bool HomePageOrders::filterPending() const
{
    return m_filterTimer->isActive();
}

// Rebuilds from m_orders each time, so going back to a wider filter brings the hidden orders back
// without a load.
void HomePageOrders::applyFilter()
{
    m_filtered.clear();
    // Compared as status values rather than as text; an empty choice lets all orders through.
    for (const SimpleOrder& o : m_orders)
        if (m_status.isEmpty() || orderStatusOf(o) == orderStatusOf(m_status)) m_filtered.append(o);
    // Stops at one item, the trailing stretch. Taking an item from the layout does not delete its
    // widget, so the widget and the item are freed separately, the widget once control is back in
    // the event loop.
    while (m_rows->count() > 1) {
        QLayoutItem* item = m_rows->takeAt(0);
        if (item->widget()) item->widget()->deleteLater();
        delete item;
    }
    if (m_filtered.isEmpty()) {
        auto* empty = handpos::label(m_rows->parentWidget(), QStringLiteral("HomePageOrdersEmpty"), dpText(16),
                                     QFont::Normal, "hhSelectionText");
        empty->setText(Translator::tr(QStringLiteral("handpos.homePage.noOrdersMatch")));
        empty->setAlignment(Qt::AlignCenter);
        // A fixed 40 percent of the screen height, 320 of 800, puts the centred message well
        // inside the empty area.
        empty->setFixedHeight(qRound(kit::screenSize().height() * 0.4));
        m_rows->insertWidget(0, empty);
        return;
    }
    for (int i = 0; i < m_filtered.size(); ++i)
        m_rows->insertWidget(i, new HomePageOrderCard(m_context, m_filtered[i], m_rows->parentWidget()));
}
