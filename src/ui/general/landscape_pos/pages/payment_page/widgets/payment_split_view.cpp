/*
 * Draws the checks of a split group twice: as a strip of tiles on the payment page and as a
 * four-column grid in a dialog. Both take a copy of the order list at construction and build their
 * tiles once from it, so a changed group needs a new widget. A tap in the strip goes straight to
 * `subscribe`; a tap in the dialog closes it with the check's id, which `viewAll` then passes to
 * the same function. The held check is switched through the container's `takingOrderProvider`, and
 * nothing here redraws itself afterwards.
 */
#include "ui/general/landscape_pos/pages/payment_page/widgets/payment_split_view.h"

#include <algorithm>

#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "constants/order_constants.h"
#include "constants/order_status.h"
#include "providers/taking_order.h"
#include "ui/general/landscape_pos/widgets/glyph_button.h"
#include "ui/kit/palette.h"
#include "ui/kit/scale.h"
#include "ui/kit/style.h"
#include "ui/kit/theme.h"
#include "ui/shell/overlay_host.h"
#include "utils/math_utils.h"

namespace {

// `bold` wins over `weight`. The size is rounded and kept at 1 or more, because QFont refuses a
// pixel size of zero or less.
QFont fontOf(double pixels, bool bold, QFont::Weight weight = QFont::Normal)
{
    QFont f;
    f.setPixelSize(std::max(1, qRound(pixels)));
    f.setWeight(bold ? QFont::Bold : weight);
    return f;
}

// Locks and loads a check. The window's container owns the work: the strip is rebuilt as soon
// as the new check is held, and that must not cut the request short.
void subscribe(ProviderContainer& container, const QString& orderId)
{
    // The id is captured by value, since the caller's string may be gone by the time the task
    // runs; the container is held by reference and must outlive the task, which it owns.
    runFor(&container,
           [&container, orderId] { return container.notifier(takingOrderProvider)->subscribeToOrder(orderId); }, {}, {},
           {.what = QStringLiteral("switch split check"), .container = &container});
}

}  // namespace

// ---- SplitPaidStamp ----

SplitPaidStamp::SplitPaidStamp(double opacity, QWidget* parent)
    : QWidget(parent), m_opacity(std::clamp(opacity, 0.0, 1.0))
{
    setObjectName(QStringLiteral("PaidStamp"));
    // The stamp covers its whole tile, so without this it would swallow the clicks meant for the
    // button below.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void SplitPaidStamp::paintEvent(QPaintEvent*)
{
    if (m_opacity <= 0) return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setOpacity(m_opacity);
    // The origin moves to the centre before the rotation; the other way round the text would swing
    // around the top left corner.
    p.translate(rect().center());
    p.rotate(kAngleDegrees);
    p.setFont(fontOf(kit::sp(40), false, QFont::DemiBold));
    p.setPen(kit::errorRed);
    // Twice the widget's size and centred on the moved origin: for a width of 190 it runs from
    // -190 to 190. Centred text therefore lands on the middle of the tile, with room to spare at
    // the tilt.
    const QRect box(-width(), -height(), 2 * width(), 2 * height());
    p.drawText(box, Qt::AlignCenter, QStringLiteral("PAID"));
}

// ---- SplitOrderTile ----

SplitOrderTile::SplitOrderTile(QList<Line> lines, QColor ground, QColor textColor, QWidget* parent)
    : QAbstractButton(parent), m_lines(std::move(lines)), m_ground(std::move(ground)), m_text(std::move(textColor))
{
    setCursor(Qt::PointingHandCursor);
    // As tall as the strip or grid cell gives it.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
}

QSize SplitOrderTile::sizeHint() const
{
    return {kit::sp(190), kit::sp(120)};
}

void SplitOrderTile::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const int radius = kit::sp(8);
    // A white ground gets a thin outline in the text colour; other grounds are drawn without an
    // edge.
    p.setPen(m_ground == kit::white ? QPen(m_text, 1) : Qt::NoPen);
    p.setBrush(m_ground);
    // A one pixel pen is centred on the path, so the half pixel inset keeps the whole stroke
    // inside the widget.
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);

    const QRect inner = rect().adjusted(kit::sp(12), kit::sp(8), -kit::sp(12), -kit::sp(8));
    // First pass: the heights are measured with the same fonts the second pass draws with, so the
    // free space is known before the first line is placed.
    QList<int> heights;
    int used = 0;
    for (const Line& line : m_lines) {
        heights.append(QFontMetrics(fontOf(line.fontSize, line.bold)).height());
        used += heights.last();
    }
    // Lines taller than the tile leave no free space; they then follow each other without gaps and
    // may run past the bottom.
    const int free = std::max(0, inner.height() - used);
    // Four lines of 25 pixels in 150 leave 50 free: spread evenly, the gap is 50 / 5 = 10 and the
    // first line starts 10 down. Without even spreading, lines of 30 and 25 in 155 get a gap of
    // 100 / 1, so the second ends at the bottom. A single line takes gap 0, which avoids dividing
    // by zero.
    const qsizetype n = m_lines.size();
    // Evenly: the same space above, between and below; else the first at the top, the last at the bottom.
    const double gap = m_even ? double(free) / double(n + 1) : (n > 1 ? double(free) / double(n - 1) : 0);
    double y = inner.top() + (m_even ? gap : 0);
    p.setPen(m_text);
    for (qsizetype i = 0; i < n; ++i) {
        const Line& line = m_lines[i];
        const QFont f = fontOf(line.fontSize, line.bold);
        p.setFont(f);
        // `y` stays fractional and is rounded per line, so rounding errors don't add up down the
        // tile.
        const QRect box(inner.left(), qRound(y), inner.width(), heights[i]);
        p.drawText(box, line.alignment | Qt::AlignVCenter,
                   QFontMetrics(f).elidedText(line.text, Qt::ElideRight, inner.width()));
        y += heights[i] + gap;
    }
}

// ---- PaymentSplitView ----

PaymentSplitView::PaymentSplitView(const PageContext& context, QString currentOrderId, QList<SimpleOrder> splitOrders,
                                   QWidget* parent)
    : Page(context, parent), m_currentOrderId(std::move(currentOrderId)), m_orders(std::move(splitOrders))
{
    setObjectName(QStringLiteral("PaymentSplitView"));
    // A group of fewer than two checks needs no strip. Returning before `build` leaves `m_viewAll`
    // null, which is why `retranslate` tests it.
    if (m_orders.size() < 2) {
        setFixedHeight(0);
        setVisible(false);
        return;
    }
    setFixedHeight(h(kHeight));
    build();
}

void PaymentSplitView::build()
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(w(8), h(8), w(8), h(8));
    column->setSpacing(h(8));

    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("PaymentSplitViewScroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Lets the row grow to the viewport's height, which the tiles then fill.
    scroll->setWidgetResizable(true);
    setKind(scroll, "transparent");
    m_row = new QWidget(scroll);
    m_row->setObjectName(QStringLiteral("PaymentSplitViewRow"));
    setKind(m_row, "transparent");
    auto* tiles = new QHBoxLayout(m_row);
    tiles->setContentsMargins(0, 0, 0, 0);
    tiles->setSpacing(w(8));
    const AppTheme& look = currentTheme();
    for (const SimpleOrder& order : m_orders) {
        const bool current = order.id == m_currentOrderId;
        QList<SplitOrderTile::Line> lines{
            {QStringLiteral("#") + order.getAdjustedOrderNumber(), double(sp(24)), true, Qt::AlignLeft},
            {MathUtils::currencyFormat(order.totalAmount), double(sp(20)), false, Qt::AlignRight}};
        auto* tile = new SplitOrderTile(std::move(lines), current ? look.primary : look.background,
                                        current ? kit::white : look.primary, m_row);
        tile->setObjectName(tileName(order.id));
        tile->setFixedWidth(w(kTileWidth));
        tile->setProperty("current", current);
        // An unpaid check also gets a stamp, at opacity 0, where its paint routine returns at
        // once.
        auto* stamp = new SplitPaidStamp(orderPaid(order) ? kPaidOpacity : 0, tile);
        auto* over = new QVBoxLayout(tile);
        over->setContentsMargins(0, 0, 0, 0);
        over->addWidget(stamp);
        const QString id = order.id;
        connect(tile, &QAbstractButton::clicked, this, [this, id] { open(id); });
        tiles->addWidget(tile);
    }
    // Takes up the spare width, so a few tiles stay together on the left.
    tiles->addStretch(1);
    scroll->setWidget(m_row);
    column->addWidget(scroll, 1);

    auto* button = new QPushButton(this);
    button->setObjectName(QStringLiteral("PaymentSplitViewViewAll"));
    button->setFixedHeight(h(56));
    button->setCursor(Qt::PointingHandCursor);
    setKind(button, "paymentSplitViewAll");
    setTextSize(button, 18, QFont::DemiBold);
    connect(button, &QPushButton::clicked, this,
            [this] { run([this] { return viewAll(); }, {}, {}, {.what = QStringLiteral("all split checks")}); });
    m_viewAll = button;
    column->addWidget(button);
}

void PaymentSplitView::retranslate()
{
    if (m_viewAll)
        m_viewAll->setText(text(QStringLiteral("pos.paymentPage.viewAll")) + QStringLiteral(" (") +
                           QString::number(m_orders.size()) + QStringLiteral(")"));
}

void PaymentSplitView::open(const QString& orderId)
{
    subscribe(container(), orderId);
}

QCoro::Task<> PaymentSplitView::viewAll()
{
    // Only the container and the host are used after the wait: the strip may be rebuilt meanwhile.
    ProviderContainer* c = &container();
    // Turns null if the container is destroyed while the dialog is open, which the bare pointer
    // `c` could not show.
    QPointer<ProviderContainer> alive(c);
    auto* picker = new ShowSplitOrder(context(), m_orders);
    auto showing = picker->ask();
    const auto chosen =
        co_await showing;  // unguarded: through a pointer; the choice counts once the strip went (alive)
    // No choice means the dialog was closed without picking a check; the held order then stays as
    // it is.
    if (!alive || !chosen) co_return;
    const QString id = *chosen;
    if (!id.isEmpty()) subscribe(*c, id);
}

// ---- ShowSplitOrder ----

QColor ShowSplitOrder::groundOf(const OrderStatusText& orderStatus)
{
    const std::optional<QString> hex = TableStatusColor::fromValue(orderStatus);
    // A check whose status has no table colour.
    if (!hex) return kit::grey500;
    // The stored colour has no leading hash. With eight digits Qt reads the first two as alpha, so
    // "80FF0000" would give a half transparent red; setting alpha to 255 makes the ground solid
    // either way.
    QColor c(QLatin1Char('#') + *hex);
    c.setAlpha(255);
    return c;
}

QString ShowSplitOrder::createdText(const DateTime& created)
{
    // The fixed locale keeps AM and PM in English whatever language the page uses. The hour has no
    // leading zero, and seven minutes past midnight reads "12:07 AM".
    return QLocale(QLocale::English, QLocale::UnitedStates)
        .toString(created.toLocal().toQDateTime().time(), QStringLiteral("h:mm AP"));
}

ShowSplitOrder::ShowSplitOrder(const PageContext& context, QList<SimpleOrder> splitOrders)
    : OverlayOf(context), m_orders(std::move(splitOrders))
{
    setObjectName(QStringLiteral("ShowSplitOrder"));
    setDismissible(true);
    auto* column = cardColumn({0, 0, 0, 0}, 0);

    m_header = new QWidget(this);
    m_header->setObjectName(QStringLiteral("ShowSplitOrderHeader"));
    m_header->setFixedHeight(h(120));
    setKind(m_header, "showSplitOrderHeader");
    auto* headerRow = new QHBoxLayout(m_header);
    headerRow->setContentsMargins(w(24), 0, w(16), 0);
    // The title comes from the first check; an empty list or a check without a table name leaves
    // it blank. As plain text, a name containing markup is shown literally.
    auto* title = new QLabel(m_orders.isEmpty() ? QString() : m_orders.first().tableName.value_or(QString()), m_header);
    title->setObjectName(QStringLiteral("ShowSplitOrderTitle"));
    title->setTextFormat(Qt::PlainText);
    setTextColour(title, kit::white);
    setTextSize(title, 40, QFont::Bold);
    headerRow->addWidget(title, 1);
    auto* close = new GlyphButton(
        kCloseGlyph, sp(60), [this] { finish(); }, m_header);
    close->setObjectName(QStringLiteral("ShowSplitOrderClose"));
    headerRow->addWidget(close);
    column->addWidget(m_header);

    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("ShowSplitOrderScroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidgetResizable(true);
    auto* grid = new QWidget(scroll);
    grid->setObjectName(QStringLiteral("ShowSplitOrderGrid"));
    auto* cells = new QGridLayout(grid);
    cells->setContentsMargins(w(16), h(16), w(16), h(16));
    cells->setSpacing(w(12));
    const QColor selectionText = currentTheme().textSelection;
    for (qsizetype i = 0; i < m_orders.size(); ++i) {
        const SimpleOrder& order = m_orders[i];
        const double size = sp(20);
        QList<SplitOrderTile::Line> lines{{QStringLiteral("# ") + order.getAdjustedOrderNumber(), size, true},
                                          {createdText(order.created), size},
                                          {order.serverName, size},
                                          {MathUtils::currencyFormat(order.totalAmount), size}};
        const bool open = orderStatusOf(order) == OrderStatus::Open;
        auto* tile =
            new SplitOrderTile(std::move(lines), groundOf(order.orderStatus), open ? selectionText : kit::white, grid);
        tile->setSpreadEvenly(true);
        tile->setObjectName(tileName(order.id));
        tile->setFixedHeight(h(160));
        const QString id = order.id;
        connect(tile, &QAbstractButton::clicked, this, [this, id] { answer(id); });
        // Fills row by row: index 5 goes to row 1, column 1.
        cells->addWidget(tile, int(i / kColumns), int(i % kColumns));
    }
    // Equal stretch on all four columns keeps a tile a quarter wide even when there are fewer than
    // four checks.
    for (int c = 0; c < kColumns; ++c) cells->setColumnStretch(c, 1);
    scroll->setWidget(grid);
    fillBackground(scroll->viewport(), kit::white);
    fillBackground(grid, kit::white);
    column->addWidget(scroll, 1);
}

QSize ShowSplitOrder::sizeHint() const
{
    // Rounds up to whole rows: 5 checks give (5 + 3) / 4 = 2, and none give 0.
    const int rows = int((m_orders.size() + kColumns - 1) / kColumns);
    // Repeats the margins, tile height and spacing set in the constructor, so the two must change
    // together. Two rows, before scaling, come to 32 + 320 + 12 = 364, plus 120 for the header.
    // The row gap uses `w` because the grid's spacing does.
    const int grid = h(16) * 2 + rows * h(160) + std::max(0, rows - 1) * w(12);
    return {w(1000), h(120) + grid};
}
