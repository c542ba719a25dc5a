/*
 * Draws and runs the e-menu's sliding cart panel: two tabs, the order lines, the totals and the
 * closing action. redraw() reads the providers, turns the order into line contents and hands them
 * to the list and the payment block, which rebuild their rows. Taps go the other way: a row finds
 * the part that was hit, the list adds the line, and the panel starts a queued change, a dialog or
 * an edit. A changed order comes back through the provider watch and causes the next redraw.
 * Whether the panel is open is kept in the shared cartOpen flag; the dim layer and a finished send
 * switch it off, and place() moves the panel to match.
 */
#include "ui/general/tablet_order/widgets/emenu/emenu_cart.h"

#include <QAbstractButton>
#include <QBoxLayout>
#include <QEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPropertyAnimation>
#include <QScrollArea>
#include <QStyleHints>

#include "constants/staff_permission.h"
#include "models/general/menu/menu.h"
#include "models/orvo/store_snapshot.h"
#include "providers/device_mode_providers.h"
#include "providers/order_detail_request.h"
#include "providers/shared_state_providers.h"
#include "providers/taking_order.h"
#include "services/orvo/store_snapshot_provider.h"
#include "services/tablet_order/tablet_cart_texts.h"
#include "ui/general/tablet_order/widgets/emenu/emenu_options_popup.h"
#include "ui/general/tablet_order/widgets/emenu/emenu_sizes.h"
#include "ui/general/tablet_order/widgets/menu/line_changes.h"
#include "ui/general/tablet_order/widgets/service/call_service_dialogs.h"
#include "ui/general/tablet_order/widgets/settings/tablet_staff.h"
#include "ui/general/tablet_order/widgets/tablet_order_routes.h"
#include "ui/kit/debounce.h"
#include "ui/kit/guarded.h"
#include "ui/kit/icons.h"
#include "ui/kit/palette.h"
#include "ui/kit/scale.h"
#include "ui/kit/style.h"
#include "ui/kit/theme.h"
#include "ui/kit/ui_clock.h"
#include "ui/shared_widgets/buttons.h"
#include "ui/shared_widgets/shared_flag.h"
#include "ui/shell/overlay_host.h"
#include "ui/shell/router.h"
#include "utils/log_service.h"
#include "utils/math_utils.h"
#include "utils/translator.h"
using Part = EMenuV1TabletOrderMenuPageCartDetail::Part;

namespace {

// The layer that dims the page body while the cart is open: a tap on it, or a drag to the right
// by more than 12 logical pixels in one step, closes the cart (the item behind it stays untouched).
class CartDim : public QWidget {
public:
    CartDim(SharedFlag* open, QWidget* parent) : QWidget(parent), m_open(open)
    {
        setObjectName(QStringLiteral("EMenuCartDim"));
        // Nothing is filled in ahead of paintEvent(), so the page shows through the 38 percent
        // black.
        setAttribute(Qt::WA_NoSystemBackground);
        hide();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QColor dim = kit::black;
        dim.setAlphaF(0.38);
        QPainter(this).fillRect(rect(), dim);
    }
    // Starts a fresh gesture. Both the last x and the moved mark must be reset here, or the first
    // move would be measured against the previous touch.
    void mousePressEvent(QMouseEvent* event) override
    {
        m_pressAt = event->position();
        m_lastX = m_pressAt.x();
        m_moved = false;
    }
    // The step is taken from the last move event, not from the press. At a scale of 1, x positions
    // 100, 108 and 125 give steps of 8 and 17, and only the second passes the 12 that closes. A
    // step to the left is negative and so never closes the cart.
    void mouseMoveEvent(QMouseEvent* event) override
    {
        const QPointF at = event->position();
        const bool fast = at.x() - m_lastX > kit::r(emenu::kLogicalPixel * kCloseStep);
        m_lastX = at.x();
        // Once set, the mark stays until the next press, so a finger that wanders off and returns
        // to its start does not count as a tap.
        if ((at - m_pressAt).manhattanLength() > QGuiApplication::styleHints()->startDragDistance()) m_moved = true;
        if (fast && m_open) m_open->set(false);
    }
    void mouseReleaseEvent(QMouseEvent*) override
    {
        // A tap closes; a drag that never made a fast step to the right does not.
        if (!m_moved && m_open) m_open->set(false);
    }

private:
    static constexpr double kCloseStep = 12;  // logical pixels in one drag step
    SharedFlag* m_open;
    QPointF m_pressAt;
    double m_lastX = 0;
    bool m_moved = false;
};

constexpr int kMinusGlyph = 62146;
constexpr int kPlusGlyph = 62140;

QString textOf(const QString& key)
{
    return Translator::tr(key);
}
// cartKey("tax") gives tabletOrder.menuPage.cart.tax.
QString cartKey(const char* tail)
{
    return QStringLiteral("tabletOrder.menuPage.cart.") + QLatin1String(tail);
}

// Sizes are given in logical pixels and scaled here. Code that measures a text must ask for the
// same size and weight as the code that draws it.
QFont fontOf(const QWidget* w, double size, bool bold)
{
    QFont f = w->font();
    f.setPixelSize(qRound(kit::spf(emenu::kLogicalPixel * size)));
    f.setBold(bold);
    return f;
}

QLabel* plain(QWidget* parent, const char* name, double size, int weight = -1)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setTextFormat(Qt::PlainText);
    setTextSize(label, emenu::kLogicalPixel * size, weight);
    return label;
}

// A tab of the panel's bar: primary on white while chosen, dark on the page's light ground else.
class CartTab : public QAbstractButton {
public:
    using QAbstractButton::QAbstractButton;
    // A plain field, so changing it repaints nothing by itself; redraw() calls update() after
    // setting it.
    bool chosen = false;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), chosen ? kit::white : kit::grey100);
        p.setFont(fontOf(this, 18, chosen));
        p.setPen(chosen ? currentTheme().primary : kit::black87);
        p.drawText(rect(), Qt::AlignCenter, text());
    }
};

// The underlined promotion link, one or two lines.
class PromoLink : public QAbstractButton {
public:
    using QAbstractButton::QAbstractButton;
    // The height follows the number of newlines: "Promo Code:\n" with a code after it has one, and
    // so asks for two line spacings plus the margin, while the plain link asks for one.
    QSize sizeHint() const override
    {
        const QFontMetrics m(linkFont());
        return {kit::r(400), m.lineSpacing() * int(text().count(QLatin1Char('\n')) + 1) + kit::r(8)};
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setFont(linkFont());
        p.setPen(currentTheme().primary);
        p.drawText(rect(), Qt::AlignLeft | Qt::AlignVCenter, text());
    }

private:
    QFont linkFont() const
    {
        QFont f = fontOf(this, 16, false);
        f.setUnderline(true);
        return f;
    }
};

}  // namespace

// ---- EMenuV1TabletOrderMenuPageCartDetail ----

namespace {
// Measures of one cart line in logical pixels: they are multiplied by emenu::kLogicalPixel before
// scaling, unlike the bare numbers passed to kit::r(). Height, painting and hit areas share them,
// so a change here moves all three together.
constexpr int kPad = 14;
constexpr int kNameLine = 26;
constexpr int kAmountLine = 22;
constexpr int kSubLine = 22;
constexpr int kButtonsHigh = 30;
constexpr int kRound = 28;
constexpr int kQtyWide = 34;
}  // namespace

EMenuV1TabletOrderMenuPageCartDetail::EMenuV1TabletOrderMenuPageCartDetail(bool cartTab, int width, OrderDetail line,
                                                                           Content content, QWidget* parent)
    : QWidget(parent), m_cart(cartTab), m_line(std::move(line)), m_content(std::move(content))
{
    setObjectName(QStringLiteral("EMenuCartLine-") + m_line.id.value_or(QString()));
    // Promises Qt that the whole rectangle gets painted. paintEvent() keeps this by filling the
    // ground first, and that fill must stay.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // The extra 20 covers the gap of 16 that buttonsTop() leaves above the buttons and 4 below
    // them. A line in the order tab has no buttons and gets no such space.
    const int buttons = m_cart ? kit::r(emenu::kLogicalPixel * kButtonsHigh) + kit::r(20) : 0;
    m_height = subRowsTop() + int(m_content.subRows.size()) * kit::r(emenu::kLogicalPixel * kSubLine) + buttons +
               kit::r(emenu::kLogicalPixel * kPad);
    // Fixed for the row's lifetime, as line and content do not change after construction; a
    // changed order gets new rows from the list.
    setFixedHeight(m_height);
    setMinimumWidth(width / 2);
}

QSize EMenuV1TabletOrderMenuPageCartDetail::sizeHint() const
{
    return {kit::r(emenu::kLogicalPixel * EMenuV1TabletOrderMenuPageCart::kWidth), m_height};
}

// Padding, name and amount come first: 14 + 26 + 22 = 62 logical pixels, then a gap of 8 design
// units. paintEvent() and buttonsTop() both start from here, so sub rows and buttons cannot drift
// apart from the computed height.
int EMenuV1TabletOrderMenuPageCartDetail::subRowsTop() const
{
    return kit::r(emenu::kLogicalPixel * kPad) + kit::r(emenu::kLogicalPixel * kNameLine) +
           kit::r(emenu::kLogicalPixel * kAmountLine) + kit::r(8);
}

int EMenuV1TabletOrderMenuPageCartDetail::buttonsTop() const
{
    return subRowsTop() + int(m_content.subRows.size()) * kit::r(emenu::kLogicalPixel * kSubLine) + kit::r(16);
}

// The order of this list is the order on screen from left to right. Painting and partRect() both
// go through it, so a button left out here is neither drawn nor hit. Remove is there for each cart
// line; a line without notes that can be edited gives Remove, Edit.
QList<Part> EMenuV1TabletOrderMenuPageCartDetail::buttonParts() const
{
    QList<Part> parts;
    if (!m_cart) return parts;
    if (m_content.allowNote) parts << Part::Note;
    parts << Part::Remove;
    if (m_content.editable) parts << Part::Edit;
    return parts;
}

namespace {
QString partKey(Part part)
{
    switch (part) {
        case Part::Note:
            return cartKey("note");
        case Part::Remove:
            return cartKey("remove");
        case Part::Edit:
            return cartKey("edit");
        // Plus and Minus are drawn as glyphs and have no text, so they have no key.
        default:
            return {};
    }
}
}  // namespace

// The one source for where a part lies, used for drawing and for hit testing. A part the line does
// not show gives an empty rectangle, which mouseReleaseEvent() skips.
QRect EMenuV1TabletOrderMenuPageCartDetail::partRect(Part part) const
{
    const int right = width() - kit::r(emenu::kLogicalPixel * kPad);
    const int top = kit::r(emenu::kLogicalPixel * kPad);
    switch (part) {
        case Part::Plus:
            return m_cart ? QRect(right - kit::r(emenu::kLogicalPixel * kRound), top,
                                  kit::r(emenu::kLogicalPixel * kRound), kit::r(emenu::kLogicalPixel * kRound))
                          : QRect();
        // Two round buttons of 28 and a quantity space of 34 put the left edge 2 * 28 + 34 = 90
        // logical pixels from the right padding. Plus starts at 28 from it, which leaves the 34
        // between them for the number.
        case Part::Minus:
            return m_cart ? QRect(right - 2 * kit::r(emenu::kLogicalPixel * kRound) -
                                      kit::r(emenu::kLogicalPixel * kQtyWide),
                                  top, kit::r(emenu::kLogicalPixel * kRound), kit::r(emenu::kLogicalPixel * kRound))
                          : QRect();
        case Part::Note:
        case Part::Remove:
        case Part::Edit: {
            const QList<Part> parts = buttonParts();
            if (!parts.contains(part)) return {};
            // Has to be the font paintEvent() uses for these buttons, as their width is the
            // measured text plus 40.
            const QFontMetrics m(fontOf(this, 14, false));
            int x = kit::r(emenu::kLogicalPixel * kPad);
            // Each button starts after all those before it. At a scale of 1, widths of 100 and 120
            // put the third at the left padding + 100 + 16 + 120 + 16, or 236 past the first
            // button's right edge less its width of 100, plus that same 100: 252 from the padding
            // less nothing else.
            for (Part p : parts) {
                const int wide = m.horizontalAdvance(textOf(partKey(p))) + kit::r(40);
                if (p == part) return {x, buttonsTop(), wide, kit::r(emenu::kLogicalPixel * kButtonsHigh)};
                x += wide + kit::r(16);
            }
            return {};
        }
        case Part::None:
            break;
    }
    return {};
}

void EMenuV1TabletOrderMenuPageCartDetail::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), kit::white);
    p.fillRect(
        QRect(kit::r(emenu::kLogicalPixel * kPad), height() - 1, width() - 2 * kit::r(emenu::kLogicalPixel * kPad), 1),
        kit::grey300);
    const QColor primary = currentTheme().primary;
    const int left = kit::r(emenu::kLogicalPixel * kPad);
    const int right = width() - kit::r(emenu::kLogicalPixel * kPad);
    // Name and amount end 16 before the minus button, or, in the order tab, 120 before the right
    // padding, where only the number stands. Longer names are elided to this width.
    const int qtyLeft = m_cart ? partRect(Part::Minus).left() - kit::r(16) : right - kit::r(120);
    const int textWide = qtyLeft - left;

    QFont name = fontOf(this, 18, true);
    p.setFont(name);
    p.setPen(kit::black87);
    int y = kit::r(emenu::kLogicalPixel * kPad);
    p.drawText(QRect(left, y, textWide, kit::r(emenu::kLogicalPixel * kNameLine)), Qt::AlignLeft | Qt::AlignVCenter,
               QFontMetrics(name).elidedText(m_content.name, Qt::ElideRight, textWide));
    y += kit::r(emenu::kLogicalPixel * kNameLine);
    const QFont amount = fontOf(this, 16, false);
    p.setFont(amount);
    p.setPen(kit::grey700);
    p.drawText(QRect(left, y, textWide, kit::r(emenu::kLogicalPixel * kAmountLine)), Qt::AlignLeft | Qt::AlignVCenter,
               m_content.amount);

    const QFont qty = fontOf(this, 18, true);
    p.setFont(qty);
    p.setPen(kit::black87);
    if (m_cart) {
        const QRect minus = partRect(Part::Minus);
        const QRect plus = partRect(Part::Plus);
        p.drawPixmap(minus, icons::korGlyph(kMinusGlyph, minus.height(), primary));
        p.drawPixmap(plus, icons::korGlyph(kPlusGlyph, plus.height(), primary));
        p.drawText(QRect(minus.right(), minus.top(), plus.left() - minus.right(), minus.height()), Qt::AlignCenter,
                   QString::number(m_line.quantity));
    } else {
        p.drawText(QRect(qtyLeft, kit::r(emenu::kLogicalPixel * kPad), right - qtyLeft,
                         kit::r(emenu::kLogicalPixel * kNameLine)),
                   Qt::AlignRight | Qt::AlignVCenter, QString::number(m_line.quantity));
    }

    const QFont sub = fontOf(this, 16, false);
    const QFontMetrics subMetrics(sub);
    p.setFont(sub);
    y = subRowsTop();
    const int wide = right - left;
    for (const auto& row : m_content.subRows) {
        using Kind = emenucart::SubRow::Kind;
        int x = left;
        // Only a combo's modifiers are indented, by 28; a combo itself gets a dot 12 wide and its
        // text starts 20 in. The text width below is what remains up to the right padding, so an
        // indented row is elided sooner.
        if (row.kind == Kind::ComboModifier) x += kit::r(28);
        if (row.kind == Kind::Combo) {
            p.setPen(Qt::NoPen);
            p.setBrush(primary);
            p.setRenderHint(QPainter::Antialiasing, true);
            p.drawEllipse(QPointF(x + kit::r(6), y + kit::r(emenu::kLogicalPixel * kSubLine) / 2.0), kit::r(6),
                          kit::r(6));
            p.setRenderHint(QPainter::Antialiasing, false);
            x += kit::r(20);
        }
        // Must come after the dot, which leaves the painter without a pen; text drawn with no pen
        // would not appear.
        p.setPen(row.kind == Kind::Note ? kit::black87 : primary);
        p.drawText(QRect(x, y, left + wide - x, kit::r(emenu::kLogicalPixel * kSubLine)),
                   Qt::AlignLeft | Qt::AlignVCenter, subMetrics.elidedText(row.text, Qt::ElideRight, left + wide - x));
        y += kit::r(emenu::kLogicalPixel * kSubLine);
    }

    const QFont small = fontOf(this, 14, false);
    p.setFont(small);
    p.setRenderHint(QPainter::Antialiasing, true);
    for (Part part : buttonParts()) {
        const QRect r = partRect(part);
        p.setPen(QPen(primary, 1));
        p.setBrush(Qt::NoBrush);
        // A pen one pixel wide is centred on its path. Moving the outline in by half a pixel puts
        // it on whole pixels and keeps it inside the rectangle.
        p.drawRoundedRect(QRectF(r).adjusted(0.5, 0.5, -0.5, -0.5), kit::r(12), kit::r(12));
        p.drawText(r, Qt::AlignCenter, textOf(partKey(part)));
    }
}

// Lines of the order tab are for reading only and report no taps.
void EMenuV1TabletOrderMenuPageCartDetail::mouseReleaseEvent(QMouseEvent* event)
{
    if (!m_cart) return;
    const QPoint at = event->position().toPoint();
    for (Part part : {Part::Minus, Part::Plus, Part::Note, Part::Remove, Part::Edit}) {
        const QRect r = partRect(part);
        // The touch area is 8 larger on each side than what is drawn. Text buttons lie 16 apart,
        // so neighbouring areas meet without one covering the other. The empty test comes first
        // because growing an absent part's rectangle would turn it into a real target near the
        // corner.
        if (!r.isEmpty() && r.adjusted(-kit::r(8), -kit::r(8), kit::r(8), kit::r(8)).contains(at)) {
            emit tapped(part);
            return;
        }
    }
}

// ---- EMenuV1TabletOrderMenuPageCartDetails ----

EMenuV1TabletOrderMenuPageCartDetails::EMenuV1TabletOrderMenuPageCartDetails(int width, QWidget* parent)
    : QWidget(parent), m_width(width)
{
    setObjectName(QStringLiteral("EMenuCartDetails"));
    setKind(this, "panel");
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* heading = new QWidget(this);
    auto* headingRow = new QHBoxLayout(heading);
    headingRow->setContentsMargins(kit::r(emenu::kLogicalPixel * kPad), kit::r(20), kit::r(emenu::kLogicalPixel * kPad),
                                   kit::r(20));
    m_heading = plain(heading, "EMenuCartHeading", 18, QFont::Bold);
    headingRow->addWidget(m_heading, 1);
    m_badge = plain(heading, "EMenuCartBadge", 14, QFont::Bold);
    m_badge->setAlignment(Qt::AlignCenter);
    m_badge->setFixedSize(kit::r(52), kit::r(52));
    setKind(m_badge, "emenuBadge");
    headingRow->addWidget(m_badge);
    column->addWidget(heading);
    m_scroll = new QScrollArea(this);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setWidgetResizable(true);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    useSlimScrollBar(m_scroll->verticalScrollBar());
    m_list = new QWidget(m_scroll);
    setKind(m_list, "panel");
    m_listColumn = new QVBoxLayout(m_list);
    m_listColumn->setContentsMargins(0, 0, 0, 0);
    m_listColumn->setSpacing(0);
    // Takes up the spare height so that few lines stay at the top. show() inserts its rows in
    // front of it.
    m_listColumn->addStretch(1);
    m_scroll->setWidget(m_list);
    column->addWidget(m_scroll, 1);
}

void EMenuV1TabletOrderMenuPageCartDetails::show(
    const QString& heading, bool cartTab,
    const QList<std::pair<OrderDetail, EMenuV1TabletOrderMenuPageCartDetail::Content>>& lines)
{
    m_heading->setText(heading);
    int quantity = 0;
    // Counts pieces, not lines: one line of 2 and one of 3 show 5.
    for (const auto& [line, content] : lines) quantity += line.quantity;
    m_badge->setText(QString::number(quantity));
    m_badge->setVisible(!lines.isEmpty());
    // A row may be the one whose tap changed the order: it goes once its event is over.
    for (auto* row : m_rows) {
        // Hiding takes the old row out of the layout's space at once, while the object itself
        // lives until the event loop deletes it.
        row->hide();
        row->deleteLater();
    }
    m_rows.clear();
    int at = 0;
    for (const auto& [line, content] : lines) {
        auto* row = new EMenuV1TabletOrderMenuPageCartDetail(cartTab, m_width, line, content, m_list);
        // The connection keeps its own copy of the line, so a tap reports the line as it was
        // drawn, whatever the order holds by then.
        connect(row, &EMenuV1TabletOrderMenuPageCartDetail::tapped, this,
                [this, line](Part part) { emit tapped(line, part); });
        // Inserting from index 0 keeps the new rows in order and ahead of both the stretch and any
        // old rows still waiting to be deleted.
        m_listColumn->insertWidget(at++, row);
        m_rows << row;
    }
    m_scroll->setVisible(!lines.isEmpty());
}

QString EMenuV1TabletOrderMenuPageCartDetails::headingText() const
{
    return m_heading->text();
}
QString EMenuV1TabletOrderMenuPageCartDetails::badgeText() const
{
    // isHidden() reports the badge's own state. isVisible() would also be false while the panel
    // around it is not shown.
    return m_badge->isHidden() ? QString() : m_badge->text();
}

// ---- EMenuV1TabletOrderMenuPageCartPaymentInfoRow ----

EMenuV1TabletOrderMenuPageCartPaymentInfoRow::EMenuV1TabletOrderMenuPageCartPaymentInfoRow(const QString& label,
                                                                                           const QString& value,
                                                                                           bool bold, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("EMenuCartTotalsRow"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    m_label = plain(this, "EMenuCartTotalsLabel", 20, bold ? QFont::Bold : -1);
    m_value = plain(this, "EMenuCartTotalsValue", 20, bold ? QFont::Bold : -1);
    m_label->setText(label);
    m_value->setText(value);
    m_value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    row->addWidget(m_label, 1);
    row->addWidget(m_value);
}

QString EMenuV1TabletOrderMenuPageCartPaymentInfoRow::label() const
{
    return m_label->text();
}
QString EMenuV1TabletOrderMenuPageCartPaymentInfoRow::value() const
{
    return m_value->text();
}

// ---- EMenuV1TabletOrderMenuPageCartPaymentInfo ----

EMenuV1TabletOrderMenuPageCartPaymentInfo::EMenuV1TabletOrderMenuPageCartPaymentInfo(int, std::function<void()> onPromo,
                                                                                     std::function<void()> onAction,
                                                                                     QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("EMenuCartPaymentInfo"));
    setKind(this, "emenuLightGround");
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(kit::r(emenu::kLogicalPixel * kPad), kit::r(20), kit::r(emenu::kLogicalPixel * kPad),
                               kit::r(28));
    column->setSpacing(kit::r(12));
    auto* rows = new QWidget(this);
    m_rowsColumn = new QVBoxLayout(rows);
    m_rowsColumn->setContentsMargins(0, 0, 0, 0);
    m_rowsColumn->setSpacing(kit::r(4));
    column->addWidget(rows);
    auto* closing = new QHBoxLayout;
    m_promo = new PromoLink(this);
    m_promo->setObjectName(QStringLiteral("EMenuCartPromo"));
    m_promo->setCursor(Qt::PointingHandCursor);
    // Takes its own copy of the callback, which may be empty; a tap then does nothing.
    connect(m_promo, &QAbstractButton::clicked, this, [onPromo] {
        if (onPromo) onPromo();
    });
    closing->addWidget(m_promo, 1);
    ButtonOptions look;
    look.width = kit::r(300);
    look.height = kit::r(90);
    look.radius = kit::r(12);
    look.fontSize = 36;
    look.fontWeight = QFont::Bold;
    look.action = std::move(onAction);
    m_action = new Button(look, this);
    m_action->setObjectName(QStringLiteral("EMenuCartAction"));
    closing->addWidget(m_action);
    column->addLayout(closing);
}

// Without an order the whole block disappears, and the rows of the previous order are dropped
// before the early return, so rows() is empty too.
void EMenuV1TabletOrderMenuPageCartPaymentInfo::show(const Order* order, bool cartTab)
{
    setVisible(order != nullptr);
    for (auto* row : m_rows) row->deleteLater();
    m_rows.clear();
    if (!order) return;
    auto add = [this](const QString& label, const QString& value, bool bold = false) {
        auto* row = new EMenuV1TabletOrderMenuPageCartPaymentInfoRow(label, value, bold, m_rowsColumn->parentWidget());
        m_rowsColumn->addWidget(row);
        m_rows << row;
    };
    // Discounts and promotions are taken as positive amounts and only shown as negative, so 3.50
    // appears with a minus in front of the formatted value.
    const auto minus = [](double amount) { return QStringLiteral("-") + MathUtils::currencyFormat(amount); };
    add(textOf(cartKey("subtotal")), MathUtils::currencyFormat(order->subtotalAmount));
    add(textOf(cartKey("tax")), MathUtils::currencyFormat(order->totalTaxAmount));
    // Shown only above zero, whereas subtotal, tax and total have their rows even when they are 0.
    if (order->itemDiscountAmount > 0) add(textOf(QStringLiteral("itemDiscount")), minus(order->itemDiscountAmount));
    for (const auto& d : order->discountList) add(d.name, minus(d.amount));
    for (const auto& p : order->promotionList) add(p.name, minus(p.amount));
    add(textOf(cartKey("total")), MathUtils::currencyFormat(order->totalAmount), true);
    // A missing code and an empty one both lead to the link that invites the guest to apply one.
    const QString code = order->promotionCode.value_or(QString());
    m_promo->setText(code.isEmpty() ? textOf(cartKey("applyPromo")) : QStringLiteral("Promo Code:\n") + code);
    m_promo->updateGeometry();
    // Only the label is chosen here. The action given by the panel looks at its current tab when
    // pressed, and the two agree because setTab() redraws on each change.
    m_action->setLabel(textOf(cartKey(cartTab ? "send" : "checkout")));
}

QList<std::pair<QString, QString>> EMenuV1TabletOrderMenuPageCartPaymentInfo::rows() const
{
    QList<std::pair<QString, QString>> out;
    for (auto* row : m_rows) out.append({row->label(), row->value()});
    return out;
}

QString EMenuV1TabletOrderMenuPageCartPaymentInfo::promoText() const
{
    return m_promo->text();
}
QString EMenuV1TabletOrderMenuPageCartPaymentInfo::actionText() const
{
    return m_action->text();
}

// ---- EMenuV1TabletOrderMenuPageCartNote ----

EMenuV1TabletOrderMenuPageCartNote::EMenuV1TabletOrderMenuPageCartNote(const PageContext& context, OrderDetail line)
    : OverlayOf(context), m_line(std::move(line))
{
    setObjectName(QStringLiteral("EMenuV1TabletOrderMenuPageCartNote"));
    setDismissible(true);
    setKind(this, "emenuDialog");
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(kit::r(48), kit::r(48), kit::r(48), kit::r(48));
    column->setSpacing(kit::r(32));
    m_title = plain(this, "EMenuCartNoteTitle", 22, QFont::Bold);
    m_title->setAlignment(Qt::AlignCenter);
    column->addWidget(m_title);
    m_field = new QLineEdit(this);
    m_field->setObjectName(QStringLiteral("EMenuCartNoteField"));
    setKind(m_field, "textInput");
    setTextSize(m_field, 36);
    // Starts from the note the line already has, so confirming without typing sends the same note
    // again.
    m_field->setText(m_line.note.value_or(QString()));
    column->addWidget(m_field);
    ButtonOptions look;
    look.width = kit::r(320);
    look.height = kit::r(90);
    look.radius = kit::r(12);
    look.fontSize = 36;
    look.color = kit::white;
    look.textColor = currentTheme().primary;
    look.action = [this] { onSubmit(); };
    m_confirm = new Button(look, this);
    m_confirm->setObjectName(QStringLiteral("EMenuCartNoteConfirm"));
    column->addWidget(m_confirm, 0, Qt::AlignHCenter);
    m_field->setFocus();
}

QSize EMenuV1TabletOrderMenuPageCartNote::sizeHint() const
{
    return sizeForWidth(kit::r(1000));
}

void EMenuV1TabletOrderMenuPageCartNote::retranslate()
{
    m_title->setText(text(cartKey("note")));
    m_confirm->setLabel(text(QStringLiteral("confirm")));
}

// The field is read when the debounced action runs, not at the press. An emptied field goes out as
// an empty string, not as a missing note.
void EMenuV1TabletOrderMenuPageCartNote::onSubmit()
{
    Debouncer::run(QStringLiteral("note"), kDebounceMs, this, [this] {
        UpdateDetailRequest request;
        request.itemID = m_line.id;
        request.itemType = QStringLiteral("detail");
        request.note = m_field->text();
        ProviderContainer* c = &container();
        // The line's earlier changes may keep this task waiting while the guest dismisses the
        // dialog. The task therefore captures the container and a QPointer instead of this. If
        // saving throws, finish() is not reached and the dialog stays open with its text.
        QPointer<EMenuV1TabletOrderMenuPageCartNote> self(this);
        // In the line's queue: after its earlier changes, and the dialog closes once the server took it.
        linechanges::queue(*c, m_line.id.value_or(QString()), [c, request, self]() -> QCoro::Task<> {
            auto saving = c->notifier(takingOrderProvider)->addItemNoteByUpdateDetailRequest(request);
            co_await saving;  // unguarded: through a pointer; the dialog is looked at through its QPointer
            if (self) self->finish();
        });
    });
}

// ---- EMenuV1TabletOrderMenuPageCart ----

EMenuV1TabletOrderMenuPageCart::EMenuV1TabletOrderMenuPageCart(const PageContext& context, EMenuCartInputs inputs,
                                                               QWidget* parent)
    : QWidget(parent), m_context(context), m_inputs(std::move(inputs))
{
    setObjectName(QStringLiteral("EMenuV1TabletOrderMenuPageCart"));
    setKind(this, "panel");
    setFixedWidth(kit::r(emenu::kLogicalPixel * kWidth));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* bar = new QHBoxLayout;
    bar->setSpacing(0);
    // The cart tab must come first: redraw() tells the tabs apart by index and casts each one to
    // CartTab.
    for (const char* which : {"cart", "order"}) {
        auto* tab = new CartTab(this);
        tab->setObjectName(QStringLiteral("EMenuCartTab-") + QLatin1String(which));
        tab->setFixedHeight(kit::r(100));
        tab->setCursor(Qt::PointingHandCursor);
        const QString value = QLatin1String(which);
        connect(tab, &QAbstractButton::clicked, this, [this, value] { setTab(value); });
        bar->addWidget(tab, 1);
        m_tabs << tab;
    }
    column->addLayout(bar);
    auto* divider = new QWidget(this);
    divider->setFixedHeight(1);
    setKind(divider, "divider");
    column->addWidget(divider);
    m_details = new EMenuV1TabletOrderMenuPageCartDetails(kit::r(emenu::kLogicalPixel * kWidth), this);
    connect(m_details, &EMenuV1TabletOrderMenuPageCartDetails::tapped, this,
            [this](const OrderDetail& line, Part part) {
                switch (part) {
                    case Part::Plus:
                        onIncreaseQty(line);
                        break;
                    case Part::Minus:
                        // The quantity is the one on the tapped row. At 2 or more one piece is
                        // taken off; at 1 the line is deleted instead of being brought to 0.
                        if (line.quantity > 1)
                            onDecreaseQty(line);
                        else
                            onDelete(line);
                        break;
                    case Part::Remove:
                        onDelete(line);
                        break;
                    case Part::Note:
                        onNote(line);
                        break;
                    case Part::Edit:
                        onEdit(line);
                        break;
                    case Part::None:
                        break;
                }
            });
    column->addWidget(m_details, 1);
    m_payment = new EMenuV1TabletOrderMenuPageCartPaymentInfo(
        kit::r(emenu::kLogicalPixel * kWidth),
        [this] {
            if (m_inputs.onPromo) m_inputs.onPromo();
        },
        [this] {
            // Looked up at the press, so the one button sends the new lines from the cart tab and
            // asks for the bill from the order tab.
            if (m_tab == QLatin1String("cart"))
                onSend();
            else
                runFor(this, checkOut());
        },
        this);
    column->addWidget(m_payment);

    m_slide = new QPropertyAnimation(this, "pos", this);
    m_slide->setDuration(kSlideMs);
    m_slide->setEasingCurve(QEasingCurve::OutCubic);
    // The panel is placed by hand, not by a layout, so it has to watch its parent for size
    // changes.
    if (parent) parent->installEventFilter(this);
    // A child of the parent and not of the panel, because it has to cover the page beside the
    // panel. Without a cartOpen flag there is nothing to close and no layer is made.
    if (parent && m_inputs.cartOpen) m_dim = new CartDim(m_inputs.cartOpen, parent);
    if (m_inputs.cartOpen) connect(m_inputs.cartOpen, &SharedFlag::changed, this, [this] { place(true); });

    ProviderContainer& c = *m_context.container;
    // The four watches that call redraw() match the four providers it reads. A further provider
    // read there needs a watch here, or the panel goes on showing its old value.
    c.watch(takingOrderProvider, this, std::function<void(const OrderPtr&)>([this](const OrderPtr&) { redraw(); }));
    c.watch(tabletOrderModeProvider, this,
            std::function<void(const TabletOrderSetting&)>([this](const TabletOrderSetting&) { redraw(); }));
    c.watch(storeSnapshotProvider, this,
            std::function<void(const StoreSnapshotPtr&)>([this](const StoreSnapshotPtr&) { redraw(); }));
    c.watch(languageCodeProvider, this, std::function<void(const int&)>([this](const int&) { redraw(); }));
    c.watch(isMenuItemAddedProvider, this, std::function<void(const bool&)>([this](const bool&) { watchItemAdded(); }));
    // Called once by hand as well, so an item added before the panel existed also brings the cart
    // tab forward.
    watchItemAdded();
    // The first placement does not animate; otherwise the panel would slide across the page as it
    // is created.
    place(false);
    redraw();
    raise();
}

EMenuV1TabletOrderMenuPageCart::~EMenuV1TabletOrderMenuPageCart()
{
    // Ends the pending one-shot wait. Its callback also checks a QPointer before it touches the
    // panel.
    if (m_backToCart) m_backToCart->cancel();
}

void EMenuV1TabletOrderMenuPageCart::setTab(const QString& tab)
{
    // Tapping the current tab returns here and saves a rebuild of all rows.
    if (m_tab == tab) return;
    m_tab = tab;
    redraw();
}

QStringList EMenuV1TabletOrderMenuPageCart::tabTexts() const
{
    QStringList out;
    for (auto* tab : m_tabs) out << tab->text();
    return out;
}

// With a parent 1920 wide and a panel of 600, the open panel rests at x = 1320 and the closed one
// at 1920, just past the right edge. Without a cartOpen flag it counts as closed.
QPoint EMenuV1TabletOrderMenuPageCart::restingPosition() const
{
    const int right = parentWidget() ? parentWidget()->width() : width();
    const bool open = m_inputs.cartOpen && m_inputs.cartOpen->isOn();
    return {open ? right - width() : right, 0};
}

// Brings height, dim layer and position in line with the parent and the flag. Changes of the flag
// slide; construction and resizing jump.
void EMenuV1TabletOrderMenuPageCart::place(bool animate)
{
    if (parentWidget()) setFixedHeight(parentWidget()->height());
    if (m_dim) {
        m_dim->setGeometry(parentWidget() ? parentWidget()->rect() : QRect());
        m_dim->setVisible(m_inputs.cartOpen && m_inputs.cartOpen->isOn());
        // The dim layer goes above the page first and the panel above the layer second. In the
        // other order the layer would darken the panel and take its taps.
        m_dim->raise();
        raise();
    }
    const QPoint target = restingPosition();
    // A slide still under way would go on moving the panel after the move() below.
    m_slide->stop();
    if (!animate || pos() == target) {
        move(target);
        return;
    }
    // Starts from where the panel is now, so closing it halfway through opening turns it round
    // without a jump.
    m_slide->setStartValue(pos());
    m_slide->setEndValue(target);
    m_slide->start();
}

bool EMenuV1TabletOrderMenuPageCart::eventFilter(QObject* watched, QEvent* event)
{
    // A slide cut short by a resize ends at once in its resting place. The event is passed on
    // through the base class, so the parent still handles its own resize.
    if (watched == parentWidget() && event->type() == QEvent::Resize) place(false);
    return QWidget::eventFilter(watched, event);
}

void EMenuV1TabletOrderMenuPageCart::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) redraw();
}

// Rebuilds everything shown from the current provider values, so it can be called at any time and
// keeps nothing from the previous run. The local order and store pointers hold both objects for as
// long as the contents are being built.
void EMenuV1TabletOrderMenuPageCart::redraw()
{
    ProviderContainer& c = *m_context.container;
    const OrderPtr order = c.read(takingOrderProvider);
    const TabletOrderSetting setting = c.read(tabletOrderModeProvider);
    const StoreSnapshotPtr store = c.read(storeSnapshotProvider);
    const int language = c.read(languageCodeProvider);
    const bool cart = m_tab == QLatin1String("cart");
    for (int i = 0; i < m_tabs.size(); ++i) {
        auto* tab = static_cast<CartTab*>(m_tabs[i]);
        tab->setText(textOf(cartKey(i == 0 ? "cart" : "order")));
        // True for exactly one tab. In the cart tab, index 0 gives true == true and index 1 gives
        // false == true; in the order tab the results swap.
        tab->chosen = (i == 0) == cart;
        tab->update();
    }
    const StoreLookups lookups{store, language};
    const QString noteLabel = textOf(QStringLiteral("note"));
    QList<std::pair<OrderDetail, EMenuV1TabletOrderMenuPageCartDetail::Content>> lines;
    for (const OrderDetail& line : emenucart::tabLines(order.get(), cart)) {
        EMenuV1TabletOrderMenuPageCartDetail::Content content;
        // Until a store snapshot has arrived, the name saved in the line itself is shown, or an
        // empty one if it has none.
        content.name =
            store ? line.getName(lookups, language, order->orderType) : line.menuItemName.value_or(QString());
        content.amount = MathUtils::currencyFormat(line.subtotalAmount);
        content.subRows = emenucart::subRows(store.get(), line, language, noteLabel);
        content.allowNote = setting.allowNote;
        content.editable = tabletcart::isEditable(store.get(), line);
        lines.append({line, content});
    }
    m_details->show(textOf(cartKey("orderNumPrefix")) + (order ? order->orderNumber : QString()), cart, lines);
    m_payment->show(order.get(), cart);
}

// Each change of the flag starts the wait over, and the flag is looked at only when the wait ends.
// Resetting it then may trigger the watch once more; that second wait finds the flag down and does
// nothing.
void EMenuV1TabletOrderMenuPageCart::watchItemAdded()
{
    if (m_backToCart) m_backToCart->cancel();
    QPointer<EMenuV1TabletOrderMenuPageCart> self(this);
    m_backToCart = uiClock()->start("emenuCartItemAdded", kBackToCartMs, false, [self] {
        if (!self) return;
        auto added = self->m_context.container->notifier(isMenuItemAddedProvider);
        if (!added->state()) return;
        // The tab is switched before the flag is reset, so the new item is in view by the time the
        // mark is gone.
        self->setTab(QStringLiteral("cart"));
        added->resetIsMenuItemAdded();
    });
}

// A delta of 0 stands for removing the line, not for leaving it alone; 1 and -1 are passed on as
// changes. Only the id goes to the queue, not the quantity that was drawn.
void EMenuV1TabletOrderMenuPageCart::changeQuantity(const OrderDetail& line, int delta)
{
    // The line's queue works the quantity out from the order when the request's turn comes; a
    // line of one that would go to 0 is removed instead.
    const QString lineId = line.id.value_or(QString());
    if (delta == 0)
        linechanges::removeHeld(*m_context.container, lineId);
    else
        linechanges::changeHeldQuantity(*m_context.container, lineId, delta);
}

void EMenuV1TabletOrderMenuPageCart::onIncreaseQty(const OrderDetail& line)
{
    changeQuantity(line, 1);
}
void EMenuV1TabletOrderMenuPageCart::onDecreaseQty(const OrderDetail& line)
{
    changeQuantity(line, -1);
}
void EMenuV1TabletOrderMenuPageCart::onDelete(const OrderDetail& line)
{
    changeQuantity(line, 0);
}

void EMenuV1TabletOrderMenuPageCart::onNote(const OrderDetail& line)
{
    // The dialog gets its own copy of the line, since the row that was tapped may be replaced
    // while the dialog is open.
    if (m_context.overlays) m_context.overlays->open(new EMenuV1TabletOrderMenuPageCartNote(m_context, line));
}

void EMenuV1TabletOrderMenuPageCart::onEdit(const OrderDetail& line)
{
    runFor(this, edit(line));
}

// Takes the line by value, because a coroutine's reference parameter could outlive the row it came
// from. The popup needs the menu's own entry for the item; if the snapshot has none, the tap has
// no effect.
QCoro::Task<> EMenuV1TabletOrderMenuPageCart::edit(OrderDetail line)
{
    const StoreSnapshotPtr store = m_context.container->read(storeSnapshotProvider);
    const MenuMenuItemPtr row = tabletcart::menuBookRow(store.get(), line);
    if (!row || !row->menuItem) co_return;
    // The shared request is filled from the line before the popup is opened, so it already holds
    // this line's data by then.
    m_context.container->notifier(orderDetailRequestProvider)->setReqBodyWithOrderDetail(line, false);
    emenu::OptionsPopupArgs args;
    args.item = row->menuItem;
    args.menuId = row->menuId.value_or(0);
    args.orderDetailId = line.id;
    args.edit = true;
    auto showing = emenu::showOptionsPopup(m_context, args);
    co_await showing;  // unguarded: no this after the await; nothing of the panel is touched afterwards
}

QCoro::Task<> EMenuV1TabletOrderMenuPageCart::checkOut()
{
    auto* dialog = new CallServiceCheckOutDialog(m_context);
    auto asking = dialog->ask();
    co_await asking;  // unguarded: no this after the await; nothing of the panel is touched afterwards
}

// When the store sends straight to the kitchen no approval is asked for. Otherwise the passcode
// page is pushed, and sending goes on from onRequestSend() once staff have entered their digits.
void EMenuV1TabletOrderMenuPageCart::onSend()
{
    const TabletOrderSetting setting = m_context.container->read(tabletOrderModeProvider);
    if (setting.directSendKitchen) {
        if (!m_sending) runFor(this, sendToKitchen(std::nullopt, {}));
        return;
    }
    Debouncer::run(QStringLiteral("askSend"), kAskSendMs, this, [this] {
        // The passcode page keeps this callback, so it holds the panel weakly and does nothing
        // once the panel is gone.
        QPointer<EMenuV1TabletOrderMenuPageCart> self(this);
        m_context.router->push(PasscodeRoute([self](QLineEdit* entry) {
            if (self) self->onRequestSend(entry);
        }));
    });
}

void EMenuV1TabletOrderMenuPageCart::onRequestSend(QLineEdit* entry)
{
    // A second confirmation during a running send stops here, before the digits are looked at
    // again.
    if (m_sending) return;
    const StoreSnapshotPtr store = m_context.container->read(storeSnapshotProvider);
    const auto approver = tablet_staff::approverOfPin(store ? store->data().get() : nullptr, m_context.overlays, entry,
                                                      StaffPermission::takeOrder);
    if (!approver) return;
    // The entry belongs to the passcode page, which may close during the send, so it is handed on
    // as a QPointer.
    runFor(this, sendToKitchen(approver, QPointer<QLineEdit>(entry)));
}

QCoro::Task<> EMenuV1TabletOrderMenuPageCart::sendToKitchen(std::optional<Staff> approver, QPointer<QLineEdit> entry)
{
    // Raised ahead of the first wait, so a press during the send finds it up. Both ways out below
    // lower it, or no later order could be sent.
    m_sending = true;
    auto sending = m_context.container->notifier(takingOrderProvider)->sendNew();
    try {
        co_await guardedBy(this, sending);
    } catch (const std::exception& e) {
        // The order-server client showed why; the panel (and the passcode page with its digits) stays.
        LogService::info(QStringLiteral("e-menu send failed: ") + QString::fromUtf8(e.what()));
        m_sending = false;
        co_return;
    }
    m_sending = false;
    QString sent = QStringLiteral("e-menu order sent to the kitchen");
    if (approver) sent += QStringLiteral(", approved by staff ") + QString::number(approver->id.value_or(0));
    LogService::info(sent);
    Router* router = m_context.router;
    const auto current = router->current();
    // Pops only when the entry still exists and the passcode page is on top; otherwise some other
    // page would be taken away. A direct send has no entry and never pops.
    if (entry && current && current->path == QLatin1String("/password")) router->pop();
    if (m_context.overlays)
        m_context.overlays->showMessage(textOf(QStringLiteral("kiosk.tableOrderSentTitle")), ToastPosition::Center);
    // Changing the flag is enough to close the panel: its change signal leads to place(true),
    // which slides it out and hides the dim layer.
    if (m_inputs.cartOpen) m_inputs.cartOpen->set(false);
}
