/*
 * Draws a narrow column for choosing which seat of the held order is active, plus an overlay for
 * setting the number of guests. The order and the active seat index live in two providers. Clicks
 * write to those providers, and watching them brings control back to redraw, which recolours the
 * buttons and matches their number to the seat list. Index 0 is the shared seat, so numbered
 * buttons start at index 1. The overlay keeps its own count until it is confirmed; the panel then
 * passes the answer to the order.
 */
#include "ui/general/landscape_pos/pages/taking_order_page/widgets/order_seat_panel.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

#include "providers/selected_order_items.h"
#include "providers/taking_order.h"
#include "ui/kit/icons.h"
#include "ui/kit/palette.h"
#include "ui/kit/scale.h"
#include "ui/kit/style.h"
#include "ui/kit/theme.h"
#include "ui/shell/overlay_host.h"

namespace {

// A square seat button: a glyph and/or a short text on a fill.
class SeatButton : public QAbstractButton {
public:
    // The class has no Q_OBJECT macro, so qobject_cast to it does not compile. Code holding a base
    // pointer reaches setLook and setCaption through static_cast, which relies on the pointer
    // having been created as a SeatButton.
    SeatButton(const QString& name, int glyph, QWidget* parent) : QAbstractButton(parent), m_glyph(glyph)
    {
        setObjectName(name);
        setCursor(Qt::PointingHandCursor);
        // This size is only a default; the overlay replaces it with setFixedSize after
        // construction.
        setFixedSize(kit::sp(40), kit::sp(40));
    }
    void setLook(QColor fill, QColor ink)
    {
        m_fill = fill;
        m_ink = ink;
        update();
    }
    // The size is unscaled here; paintEvent applies kit::sp to it, so callers must not scale it
    // themselves.
    void setCaption(QString caption, double size)
    {
        m_caption = std::move(caption);
        m_captionSize = size;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(kit::grey300, 1));
        p.setBrush(m_fill);
        // The half pixel inset centres the one pixel pen inside the widget; without it the outer
        // half of the border would be clipped.
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
        QFont f = font();
        // QFont rejects pixel sizes of zero or less, so a caption size that scales down to 0 is
        // raised to 1.
        f.setPixelSize(std::max(1, kit::sp(m_captionSize)));
        f.setBold(true);
        p.setFont(f);
        p.setPen(m_ink);
        if (m_glyph) {
            // A glyph alone is centred; with a caption it shrinks and moves up to leave room
            // below. If scaling left sizes unchanged, a 40 pixel button would put a lone glyph at
            // (40 - 24) / 2 = 8, and a captioned one at 3 to 23, leaving 17 pixels for the text.
            const int side = m_caption.isEmpty() ? kit::sp(24) : kit::sp(20);
            const int top = m_caption.isEmpty() ? (height() - side) / 2 : kit::sp(3);
            p.drawPixmap((width() - side) / 2, top, icons::korGlyph(m_glyph, side, m_ink));
            if (!m_caption.isEmpty())
                p.drawText(QRect(0, top + side, width(), height() - top - side), Qt::AlignHCenter | Qt::AlignTop,
                           m_caption);
        } else {
            p.drawText(rect(), Qt::AlignCenter, m_caption);
        }
    }

private:
    // Zero means no glyph, and the caption is then centred over the whole button, as on the
    // numbered seats and the confirm button.
    int m_glyph;
    QString m_caption;
    double m_captionSize = 14;
    QColor m_fill = kit::white;
    QColor m_ink = kit::black;
};

// The table with the seat circles around it.
class CircularLayout : public QWidget {
public:
    explicit CircularLayout(QWidget* parent) : QWidget(parent)
    {
        setObjectName(QStringLiteral("SeatPreviewTable"));
        setFixedHeight(400);
        setMinimumWidth(400);
    }
    void set(QString tableName, int count)
    {
        m_table = std::move(tableName);
        m_count = count;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QColor dark = currentTheme().primaryDark;
        // All drawing is relative to this centre, so the picture stays in the middle when the
        // layout makes the widget wider than its minimum.
        const QPointF centre(width() / 2.0, height() / 2.0);
        p.fillRect(QRectF(centre.x() - 50, centre.y() - 50, 100, 100), dark);
        QFont f = font();
        f.setPixelSize(24);
        p.setFont(f);
        p.setPen(kit::white);
        p.drawText(QRectF(centre.x() - 50, centre.y() - 50, 100, 100), Qt::AlignCenter, m_table);
        f.setPixelSize(20);
        p.setFont(f);
        const QList<QPointF> seats = SeatPreview::seatPositions(m_count);
        for (int i = 0; i < seats.size(); ++i) {
            // A seat position is the offset of the circle's centre from the table's centre, so
            // half the diameter is subtracted to get the top left corner. An offset of (100, 0)
            // gives a box from 75 to 125 right of the centre and from 25 above to 25 below it.
            const QRectF circle(centre + seats[i] - QPointF(25, 25), QSizeF(50, 50));
            p.setPen(QPen(dark, 2));
            p.setBrush(kit::white);
            // Shrinking by one pixel on each side keeps the two pixel outline within the 50 pixel
            // box.
            p.drawEllipse(circle.adjusted(1, 1, -1, -1));
            p.setPen(dark);
            p.drawText(circle, Qt::AlignCenter, QString::number(i + 1));
        }
    }

private:
    QString m_table;
    int m_count = 0;
};

}  // namespace

OrderSeatPanel::OrderSeatPanel(const PageContext& context, QWidget* parent) : Page(context, parent)
{
    setObjectName(QStringLiteral("OrderSeatPanel"));
    setFixedWidth(kit::sp(50));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, kit::sp(3), 0, kit::sp(3));
    column->setSpacing(kit::sp(3));
    auto* preview = new SeatButton(QStringLiteral("OrderSeatPanelPreview"), kPreviewGlyph, this);
    auto* shared = new SeatButton(QStringLiteral("OrderSeatPanelShared"), kSharedSeatGlyph, this);
    auto* add = new SeatButton(QStringLiteral("OrderSeatPanelAdd"), kAddSeatGlyph, this);
    // The members hold the base type because SeatButton is local to this source file; redraw casts
    // them back.
    m_preview = preview;
    m_shared = shared;
    m_add = add;
    auto* scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidgetResizable(true);
    // The panel paints the ground under the scrolling seats too.
    scroll->viewport()->setAutoFillBackground(false);
    m_seats = new QWidget;
    m_seats->setObjectName(QStringLiteral("OrderSeatPanelSeats"));
    m_seatColumn = new QVBoxLayout(m_seats);
    m_seatColumn->setContentsMargins(0, 0, 0, 0);
    m_seatColumn->setSpacing(kit::sp(3));
    m_seatColumn->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    // The scroll area takes ownership here, which is why the widget was created without a parent.
    scroll->setWidget(m_seats);
    // Must come after setWidget, because QScrollArea::setWidget turns automatic background filling
    // on for the widget it receives.
    m_seats->setAutoFillBackground(false);
    column->addWidget(preview, 0, Qt::AlignHCenter);
    column->addWidget(shared, 0, Qt::AlignHCenter);
    // The only stretch in the column: the seats take the height left over, and the add button
    // stays at the bottom however few seats there are.
    column->addWidget(scroll, 1);
    column->addWidget(add, 0, Qt::AlignHCenter);

    connect(preview, &QAbstractButton::clicked, this,
            [this] { run([this] { return openPreview(); }, {}, {}, {.what = QStringLiteral("seat preview")}); });
    connect(shared, &QAbstractButton::clicked, this, [this] { container().notifier(seatNumberProvider)->setState(0); });
    connect(add, &QAbstractButton::clicked, this, [this] {
        const OrderPtr order = container().read(takingOrderProvider);
        if (!order) return;
        // Taken before the guest change, so it is the index just past the old end of the list.
        // With 4 entries, indexes 0 to 3, the selection becomes 4.
        const int seats = int(order->seatList.size());
        run(container().notifier(takingOrderProvider)->setGuests(int(order->numOfGuest) + 1), {}, {},
            {.what = QStringLiteral("add seat")});
        container().notifier(seatNumberProvider)->setState(seats);
    });
    watch(takingOrderProvider, [this](const OrderPtr&) { redraw(); });
    watch(seatNumberProvider, [this](int) { redraw(); });
}

void OrderSeatPanel::paintEvent(QPaintEvent* event)
{
    QPainter p(this);
    p.fillRect(event->rect(), kit::white);
}

// Can be run repeatedly: it reads both providers afresh and reuses the existing buttons. Without
// an order the seat list counts as empty, so every numbered button is removed while the fixed ones
// remain.
void OrderSeatPanel::redraw()
{
    const AppTheme& t = theme();
    const OrderPtr order = container().read(takingOrderProvider);
    const int current = container().read(seatNumberProvider);
    auto* preview = static_cast<SeatButton*>(m_preview);
    preview->setLook(t.primaryDark, kit::white);
    preview->setCaption(text(QStringLiteral("preview")), 7);
    static_cast<SeatButton*>(m_shared)->setLook(current == 0 ? t.primaryDark : kit::white,
                                                current == 0 ? kit::white : t.primaryDark);
    static_cast<SeatButton*>(m_add)->setLook(t.primary, kit::white);

    QList<OrderSeat> seats = order ? order->seatList : QList<OrderSeat>();
    // Buttons 1 .. n-1, labelled by the seat number of the k-th seat plus one.
    const int wanted = std::max(0, int(seats.size()) - 1);
    // Buttons are removed only from the end, so the one at layout position k - 1 keeps the index k
    // its click handler captured. Removing from the middle would make later buttons select the
    // wrong seat. takeAt hands over the layout item, and deleting that does not delete its widget,
    // hence the two deletes.
    while (m_seatColumn->count() > wanted) {
        QLayoutItem* item = m_seatColumn->takeAt(m_seatColumn->count() - 1);
        delete item->widget();
        delete item;
    }
    // With 5 seats, 4 buttons are wanted; if 2 exist, this adds those for k = 3 and k = 4.
    while (m_seatColumn->count() < wanted) {
        const int k = m_seatColumn->count() + 1;
        auto* b = new SeatButton(QStringLiteral("OrderSeatPanelSeat_%1").arg(k), 0, m_seats);
        connect(b, &QAbstractButton::clicked, this,
                [this, k] { container().notifier(seatNumberProvider)->setState(k); });
        m_seatColumn->addWidget(b, 0, Qt::AlignHCenter);
    }
    for (int k = 1; k <= wanted; ++k) {
        auto* b = static_cast<SeatButton*>(m_seatColumn->itemAt(k - 1)->widget());
        // The label comes from the seat's own number, while selection uses the list index. An
        // entry at index 2 whose seat is 4 shows 5, yet clicking it sets the active seat to 2.
        b->setCaption(QString::number(seats[k].seat + 1), 16);
        b->setLook(current == k ? t.primaryDark : kit::white, current == k ? kit::white : t.primaryDark);
    }
}

QCoro::Task<> OrderSeatPanel::openPreview()
{
    const OrderPtr order = container().read(takingOrderProvider);
    if (!order) co_return;
    const int seats = int(order->seatList.size());
    // The shared entry is not counted: 5 entries open the overlay at 4, while an empty list or the
    // shared entry alone opens it at 1.
    auto* preview = new SeatPreview(context(), order->tableName.value_or(QString()), std::max(1, seats - 1));
    auto asking = preview->ask();
    const auto answer = co_await guarded(asking);
    // Ending without an answer leaves both the order and the active seat as they were.
    if (!answer) co_return;
    auto change = container().notifier(takingOrderProvider)->setGuests(*answer);
    co_await guarded(change);
    container().notifier(seatNumberProvider)->setState(seats);
}

// ---- the seat preview ----

QList<QPointF> SeatPreview::seatPositions(int count, double radius)
{
    QList<QPointF> out;
    for (int i = 0; i < count; ++i) {
        // Three seats use quarter turns, at 0, 90 and 180 degrees, which are the first three
        // places of the four seat layout; even spacing would put them 120 degrees apart. Other
        // counts share the full circle, so 6 seats are 60 degrees apart. A count of 0 never enters
        // the loop, so nothing is divided by zero.
        const double angle = count == 3 ? i * std::numbers::pi / 2 : i * 2 * std::numbers::pi / count;
        // Clockwise on the screen from the right: y grows downwards.
        out << QPointF(radius * std::cos(angle), radius * std::sin(angle));
    }
    return out;
}

// The count is limited to 1 to 24 from the start, so an order with 30 seats opens at 24.
SeatPreview::SeatPreview(const PageContext& context, QString tableName, int count)
    : OverlayOf(context), m_tableName(std::move(tableName)), m_count(std::clamp(count, 1, 24))
{
    setObjectName(QStringLiteral("SeatPreview"));
    setDismissible(true);
    setKind(this, "panel");
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 12);
    m_title = new QLabel(this);
    m_title->setObjectName(QStringLiteral("SeatPreviewTitle"));
    m_title->setAlignment(Qt::AlignCenter);
    m_title->setFixedHeight(60);
    setKind(m_title, "seatPreviewTitle");
    column->addWidget(m_title);
    auto* row = new QHBoxLayout;
    auto* buttons = new QVBoxLayout;
    auto* plus = new SeatButton(QStringLiteral("SeatPreviewPlus"), OrderSeatPanel::kAddSeatGlyph, this);
    auto* minus = new SeatButton(QStringLiteral("SeatPreviewMinus"), kMinusGlyph, this);
    plus->setFixedSize(60, 60);
    minus->setFixedSize(60, 60);
    m_plus = plus;
    m_minus = minus;
    buttons->addWidget(plus);
    buttons->addWidget(minus);
    buttons->addStretch(1);
    row->addSpacing(12);
    row->addLayout(buttons);
    auto* right = new QVBoxLayout;
    auto* picture = new CircularLayout(this);
    m_picture = picture;
    right->addWidget(picture);
    auto* confirm = new SeatButton(QStringLiteral("SeatPreviewConfirm"), 0, this);
    confirm->setFixedSize(260, 50);
    m_confirm = confirm;
    right->addWidget(confirm, 0, Qt::AlignHCenter);
    row->addLayout(right, 1);
    column->addLayout(row);

    connect(plus, &QAbstractButton::clicked, this, [this] { setCount(m_count + 1); });
    connect(minus, &QAbstractButton::clicked, this, [this] { setCount(m_count - 1); });
    // Hands the current count to the co_await in openPreview.
    connect(confirm, &QAbstractButton::clicked, this, [this] { answer(m_count); });
    // Runs last because setCount uses both step buttons and the picture, which must exist by then.
    setCount(m_count);
}

// The single place where the count changes, keeping number, buttons and picture in step. At 24
// plus is disabled, at 1 minus is; the clamp holds the range for any other caller.
void SeatPreview::setCount(int count)
{
    m_count = std::clamp(count, 1, 24);
    m_plus->setEnabled(m_count <= 23);
    m_minus->setEnabled(m_count >= 2);
    static_cast<CircularLayout*>(m_picture)->set(m_tableName, m_count);
}

QSize SeatPreview::sizeHint() const
{
    return sizeForWidth(600);
}

void SeatPreview::retranslate()
{
    m_title->setText(text(QStringLiteral("preview")));
    static_cast<SeatButton*>(m_confirm)->setCaption(text(QStringLiteral("confirm")), 18);
}

// The step buttons and the confirm button get their colours only here; until then they paint with
// SeatButton's default black on white.
void SeatPreview::applyTheme(const AppTheme& theme)
{
    setTextSize(m_title, 25);
    static_cast<SeatButton*>(m_plus)->setLook(theme.primary, kit::white);
    static_cast<SeatButton*>(m_minus)->setLook(theme.primary, kit::white);
    static_cast<SeatButton*>(m_confirm)->setLook(theme.primary, kit::white);
}
