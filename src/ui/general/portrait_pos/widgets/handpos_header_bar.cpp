/*
 * Lays out the handheld's page header: back and home at the left, the given items at the right, a
 * thin line below. A tappable part is a button around a child that lets the mouse through. The
 * order bar wraps such a header and follows takingOrderProvider: a change there runs refresh(),
 * which rewrites the texts and shows or hides the items, while taps lead to routes, sheets and
 * permission checks. Room is shared out through size policies, so items go through adopt() before
 * they join the row, both in the constructor and in insertItemAfter().
 */
#include "ui/general/portrait_pos/widgets/handpos_header_bar.h"

#include <algorithm>

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

#include "constants/order_status.h"
#include "models/general/order/order.h"
#include "providers/taking_order.h"
#include "services/orvo/staff_service.h"
#include "ui/general/portrait_pos/widgets/change_server_modal.h"
#include "ui/general/portrait_pos/widgets/handpos_look.h"
#include "ui/general/portrait_pos/widgets/pin_gate.h"
#include "ui/general/portrait_pos/widgets/portrait_pos_routes.h"
#include "ui/general/portrait_pos/widgets/table_action_rules.h"
#include "ui/kit/guarded.h"
#include "ui/kit/icons.h"
#include "ui/kit/palette.h"
#include "ui/kit/scale.h"
#include "ui/kit/style.h"
#include "ui/kit/theme.h"
#include "ui/shared_widgets/elided_label.h"
#include "ui/shell/router.h"
#include "utils/math_utils.h"

using handpos::dpText;
using handpos::px;

namespace {

constexpr int kHomeGlyph = 0xF3A8;
constexpr int kOrderNumberGlyph = 0xF319;
constexpr int kTotalGlyph = 0xF36B;

QColor muted()
{
    return handpos::withOpacity(kit::black, 0.54);
}

QLabel* iconLabel(QWidget* parent, const QPixmap& pixmap)
{
    auto* icon = new QLabel(parent);
    icon->setPixmap(pixmap);
    icon->setAttribute(Qt::WA_TransparentForMouseEvents);
    return icon;
}

}  // namespace

// ---- items ----

HandposHeaderBarItem::HandposHeaderBarItem(QWidget* child, std::function<void()> onTap, QWidget* parent)
    : QAbstractButton(parent), m_child(child)
{
    setFocusPolicy(Qt::NoFocus);
    auto* box = new QHBoxLayout(this);
    // Outer room 4 and inner room 4 around the child.
    box->setContentsMargins(px(8), px(8), px(8), px(8));
    // The button takes the child over, so callers may pass one made without a parent. The child
    // lets the mouse through, so a press on it lands on the button.
    child->setParent(this);
    child->setAttribute(Qt::WA_TransparentForMouseEvents);
    box->addWidget(child);
    if (onTap) {
        setCursor(Qt::PointingHandCursor);
        connect(this, &QAbstractButton::clicked, this, std::move(onTap));
    } else {
        // With no action the item lets presses through to whatever lies behind it instead of
        // swallowing them.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }
}

// The size asked for is the child's plus the margins: with px one to one, a child 40 wide asks for
// 56, or 48 once the item is tight.
QSize HandposHeaderBarItem::sizeHint() const
{
    return layout()->sizeHint();
}

void HandposHeaderBarItem::setTight(bool tight)
{
    const int room = tight ? px(4) : px(8);
    layout()->setContentsMargins(room, room, room, room);
}

// The icon is made before the button exists and so has no parent at first; the base constructor
// takes it over.
HandposHeaderBarBack::HandposHeaderBarBack(std::function<void()> onBack, QWidget* parent)
    : HandposHeaderBarItem(iconLabel(nullptr, icons::tinted(QStringLiteral("icons/handpos/arrow_back.svg"), px(20),
                                                            handpos::withOpacity(kit::black, 0.87))),
                           std::move(onBack), parent)
{
    setObjectName(QStringLiteral("HandposHeaderBarBack"));
}

// The tap keeps its own copy of the context, as it runs long after the constructor's argument is
// gone. Without a router it does nothing.
HandposHeaderBarHome::HandposHeaderBarHome(PageContext context, QWidget* parent)
    : HandposHeaderBarItem(
          iconLabel(nullptr, icons::korGlyph(kHomeGlyph, px(12), muted())),
          [context] {
              if (context.router) context.router->replaceAll(handposroute::kHome);
          },
          parent)
{
    setObjectName(QStringLiteral("HandposHeaderBarHome"));
}

// An empty asset leaves the text alone in the row. The icon and its colour are settled here for
// good; setText() changes the text alone.
HandposHeaderBarUnclickable::HandposHeaderBarUnclickable(Options options, QWidget* parent) : QWidget(parent)
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(px(5));
    if (!options.iconAsset.isEmpty()) {
        const QColor colour = options.iconColor.value_or(muted());
        row->addWidget(iconLabel(this, icons::tinted(options.iconAsset, px(options.iconSize), colour)));
    }
    m_text = handpos::label(this, QStringLiteral("HandposHeaderBarText"), dpText(14), QFont::Bold, options.textKind);
    m_text->setText(options.text);
    row->addWidget(m_text);
}

void HandposHeaderBarUnclickable::setText(const QString& text)
{
    // The same text again returns early, so a refresh that changes nothing here costs no new
    // layout.
    if (text == m_text->text()) return;
    m_text->setText(text);
    // The item around it is as wide as its text: the bar lays it out again, or a longer total
    // keeps the width of the shorter one before it.
    updateGeometry();
    if (parentWidget()) parentWidget()->updateGeometry();
}
QString HandposHeaderBarUnclickable::text() const
{
    return m_text->text();
}

// ---- staff ----

HandposHeaderBarStaff::HandposHeaderBarStaff(PageContext context, bool orderFlag, QWidget* parent)
    : QWidget(parent), m_context(context), m_orderFlag(orderFlag)
{
    // orderFlag picks one of two sources for the widget's whole life: the server of the current
    // order, with a tap to change it, or the member held by staffServiceProvider, for display
    // only.
    setObjectName(orderFlag ? QStringLiteral("HandposHeaderBarServer") : QStringLiteral("HandposHeaderBarStaff"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    const QString name = QStringLiteral("HandposHeaderBarStaffName");
    std::function<void()> tap;
    if (orderFlag) {
        // The server's name is the one text of the order bar that may give way: it keeps its
        // width where the bar has room and is cut with an ellipsis where the order's items need it.
        m_label = new ElidedLabel;
        m_label->setObjectName(name);
        setKind(m_label, "hhText");
        setTextSize(m_label, dpText(14), QFont::Bold);
        m_label->setMaximumWidth(px(60));
        m_label->setMinimumWidth(px(12));
        // Just the server's name gets an action. For the staff name `tap` stays empty, and the
        // item then ignores the mouse.
        tap = [this] { runFor(this, changeServer(), {}, {}, {.what = QStringLiteral("change server")}); };
    } else {
        m_label = handpos::label(nullptr, name, dpText(14), QFont::Bold);
    }
    m_item = new HandposHeaderBarItem(m_label, std::move(tap), this);
    // Preferred lets the item shrink below its hint, down to the label's minimum of 12, which
    // frees room for the order's other items. adopt() leaves this widget's policy alone for the
    // same reason.
    if (orderFlag) m_item->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    row->addWidget(m_item);
    auto& container = *context.container;
    if (orderFlag)
        container.watch(takingOrderProvider, this, [this](const OrderPtr&) { refresh(); });
    else
        container.watch(staffServiceProvider, this, [this](const AsyncValue<std::optional<Staff>>&) { refresh(); });
    // Fills the label now, without relying on a first report from the watch.
    refresh();
}

// Empty just when this widget is on screen and its item is hidden, which means there is nobody to
// show. While the widget itself is off screen the item counts as not visible too, which says
// nothing about the name, so the label's text is given.
QString HandposHeaderBarStaff::shownText() const
{
    return m_item->isVisible() || !isVisible() ? m_label->text() : QString();
}

// In the order bar the item stays visible, with an empty name when there is no order. For the
// staff name, a value that is not there yet and a value without a member both hide the item;
// requireValue() is called only after hasData() has said yes.
void HandposHeaderBarStaff::refresh()
{
    QString text;
    bool shown = true;
    if (m_orderFlag) {
        const OrderPtr order = m_context.container->read(takingOrderProvider);
        text = order ? order->serverName : QString();
    } else {
        const auto staff = m_context.container->read(staffServiceProvider);
        shown = staff.hasData() && staff.requireValue().has_value();
        if (shown) text = staff.requireValue()->nickName;
    }
    if (m_orderFlag) {
        // In its 60 the name takes a smaller size, down to 12, before it is cut ("Mana…").
        QFont font = m_label->font();
        // Starts from the full size each time, so the smaller font of a long name does not stick
        // to a shorter one after it. The floor of 1 is there because QFont rejects a pixel size of
        // 0 or less.
        font.setPixelSize(std::max(1, handpos::sp(dpText(14))));
        m_label->setFont(handpos::fittedFont(font, text, m_label->maximumWidth(), 12));
    }
    m_label->setText(text);
    m_item->setVisible(shown);
}

// Without the permission nothing opens. Both waits are tied to this widget through guardedBy, as
// the code between them still uses m_context. The sheet's answer is not read here: the label
// changes when takingOrderProvider reports an order with another server.
QCoro::Task<> HandposHeaderBarStaff::changeServer()
{
    auto checking = handpos::checkPermission(m_context, {StaffPermission::changeServer});
    if (!co_await guardedBy(this, checking)) co_return;
    auto* sheet = new ChangeServerModal(m_context);
    auto asking = sheet->ask();
    co_await guardedBy(this, asking);
}

// ---- the bar ----

HandposHeaderBar::HandposHeaderBar(PageContext context, Options options, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("HandposHeaderBar"));
    setKind(this, "hhPage");
    // The extra pixel is for the line that paintEvent() draws along the bottom, and the row's
    // bottom margin of 1 keeps the items off it. The three belong together: a height of 50 gives
    // 51 with px one to one.
    setFixedHeight(px(options.height) + 1);
    auto* row = new QHBoxLayout(this);
    // Tight, the back item's own spacing is the gap at the left.
    row->setContentsMargins(options.tight ? px(4) : px(12), 0, px(4), 1);
    row->setSpacing(0);
    m_leading = new QWidget(this);
    auto* leading = new QHBoxLayout(m_leading);
    leading->setContentsMargins(0, 0, 0, 0);
    leading->setSpacing(0);
    if (options.back) {
        m_back = new HandposHeaderBarBack(std::move(options.back), m_leading);
        leading->addWidget(m_back);
    }
    if (options.showHome) leading->addWidget(new HandposHeaderBarHome(context, m_leading));
    leading->addStretch(1);
    // Must be set before the items are adopted below, since adopt() reads it. Back and home do not
    // pass through adopt(), so they are tightened here.
    m_tight = options.tight;
    if (options.tight)
        for (auto* item : m_leading->findChildren<HandposHeaderBarItem*>()) item->setTight(true);
    // With a screen 400 wide and px one to one, the leading area's limit below comes to 200 + 38 -
    // 12 = 226 with a back item and 188 without.
    const double half = kit::screenSize().width() / 2;
    // Half the bar at most: the items at the right keep their whole texts (an order number and
    // total cut to "10…" and "$0." tell the waiter nothing) and take the room they need first.
    m_leading->setMaximumWidth(qRound(half) + (m_back ? px(38) : 0) - px(12));
    // Measured after back and home are in place and tightened. Without this minimum the Ignored
    // policy below would let the row squeeze the area to less than they need.
    m_leading->setMinimumWidth(m_leading->minimumSizeHint().width());
    // Short of room, the leading area keeps only what it holds; with room to spare it takes it.
    m_leading->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    row->addWidget(m_leading, 1);
    for (QWidget* item : options.items) {
        adopt(item);
        row->addWidget(item);
    }
    if (options.showStaff) row->addWidget(new HandposHeaderBarStaff(context, false, this));
}

// Takes either a bare item or a widget with items inside, such as HandposHeaderBarStaff. Both the
// cast and the search are needed, because findChildren() does not return the widget it is called
// on.
void HandposHeaderBar::adopt(QWidget* item) const
{
    if (m_tight) {
        if (auto* one = qobject_cast<HandposHeaderBarItem*>(item)) one->setTight(true);
        for (auto* inner : item->findChildren<HandposHeaderBarItem*>()) inner->setTight(true);
    }
    // An item keeps its whole text; only the server's name may give way.
    if (!qobject_cast<HandposHeaderBarStaff*>(item)) item->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
}

// `before` has to be in the row already: for a stranger indexOf() gives -1, and the new item would
// land at 0, ahead of the leading area. The cast holds because the constructor gives the bar a
// QHBoxLayout.
void HandposHeaderBar::insertItemAfter(QWidget* before, QWidget* item)
{
    adopt(item);
    auto* row = static_cast<QHBoxLayout*>(layout());
    row->insertWidget(row->indexOf(before) + 1, item);
}

// A bar made without a back action has no back item, and the call then does nothing.
void HandposHeaderBar::setBackShown(bool shown)
{
    if (m_back) m_back->setVisible(shown);
}

// Asks isHidden() rather than isVisible(), so the answer is right even while the bar itself is not
// on screen yet.
bool HandposHeaderBar::isBackShown() const
{
    return m_back && !m_back->isHidden();
}

void HandposHeaderBar::paintEvent(QPaintEvent* event)
{
    QWidget::paintEvent(event);
    QPainter p(this);
    p.fillRect(QRect(0, height() - 1, width(), 1), handpos::withOpacity(kit::grey500, 0.5));
}

// ---- the order bar ----

QString HandposOrderHeaderBar::orderNumberText(const Order& order)
{
    return order.getOrderNumber();
}

// Each space in the joined tables' text becomes a plus: table "5" with " 6 7" reads "5+6+7". The
// first plus comes from the leading space, as none is added between the two parts.
QString HandposOrderHeaderBar::tableText(const Order& order)
{
    QString combined = order.combinedFromTables.value_or(QString());
    combined.replace(QLatin1Char(' '), QLatin1Char('+'));
    return order.tableName.value_or(QString()) + combined;
}

namespace {

// An order item's text: its icon at 15 and the text.
HandposHeaderBarUnclickable* orderItemText(const QString& icon, const char* kind,
                                           std::optional<QColor> colour = std::nullopt)
{
    HandposHeaderBarUnclickable::Options o;
    o.iconAsset = icon;
    o.iconSize = 15;
    o.iconColor = colour;
    o.textKind = kind;
    return new HandposHeaderBarUnclickable(o);
}

}  // namespace

// `back` is copied into m_back before it is moved into the bar's options, because onTable() hands
// it on as well. The flag behind m_menuShown is shared with the caller, and onOrderNumber() writes
// to it.
HandposOrderHeaderBar::HandposOrderHeaderBar(PageContext context, std::function<void()> back,
                                             std::shared_ptr<bool> menuShown, QWidget* parent)
    : QWidget(parent), m_context(context), m_menuShown(std::move(menuShown)), m_back(back)
{
    setObjectName(QStringLiteral("HandposOrderHeaderBar"));
    m_numberText = orderItemText(icons::korGlyphAsset(kOrderNumberGlyph), "hhMuted");
    m_number = new HandposHeaderBarItem(m_numberText, [this] { onOrderNumber(); });
    m_number->setObjectName(QStringLiteral("HandposOrderHeaderBarNumber"));
    m_total = orderItemText(icons::korGlyphAsset(kTotalGlyph), "hhMuted");
    auto* total = new HandposHeaderBarItem(m_total);
    total->setObjectName(QStringLiteral("HandposOrderHeaderBarTotal"));
    HandposHeaderBar::Options options;
    options.back = std::move(back);
    options.showHome = true;
    options.height = 50;
    options.tight = true;
    options.items = {m_number, total, new HandposHeaderBarStaff(context, true)};
    // Remembered because the guests and the table, made later, are placed relative to the total.
    m_totalItem = total;
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_bar = new HandposHeaderBar(context, std::move(options), this);
    layout->addWidget(m_bar);
    context.container->watch(takingOrderProvider, this, [this](const OrderPtr&) { refresh(); });
    refresh();
}

void HandposOrderHeaderBar::refresh()
{
    const OrderPtr order = m_context.container->read(takingOrderProvider);
    // The number is hidden until the order has one, while the total stays and shows zero when
    // there is no order.
    m_number->setVisible(order && !order->orderNumber.isEmpty());
    if (order) m_numberText->setText(orderNumberText(*order));
    m_total->setText(MathUtils::currencyFormat(order ? order->totalAmount : 0));
    // The guests and the table are made once an order has them: many orders show neither.
    const bool guests = order && order->numOfGuest > 0;
    if (guests && !m_guests) makeGuests();
    // Once made, the item is kept and hidden when the count drops to 0, then shown again when it
    // rises.
    if (m_guests) {
        m_guests->setVisible(guests);
        if (order) m_guestsText->setText(QString::number(order->numOfGuest));
    }
    const bool table = order && order->tableName && !order->tableName->isEmpty();
    if (table && !m_table) makeTable();
    if (m_table) {
        m_table->setVisible(table);
        if (table) m_tableText->setText(tableText(*order));
    }
}

// Goes straight after the total even when the table is already there, so the order is total,
// guests, table whichever of the two is made first.
void HandposOrderHeaderBar::makeGuests()
{
    m_guestsText = orderItemText(QStringLiteral("icons/handpos/people.svg"), "hhMuted");
    m_guests = new HandposHeaderBarItem(
        m_guestsText, [this] { runFor(this, onGuests(), {}, {}, {.what = QStringLiteral("guest count")}); });
    m_guests->setObjectName(QStringLiteral("HandposOrderHeaderBarGuests"));
    m_bar->insertItemAfter(m_totalItem, m_guests);
}

void HandposOrderHeaderBar::makeTable()
{
    m_tableText = orderItemText(QStringLiteral("icons/handpos/table.svg"), "hhPrimaryText", currentTheme().primary);
    m_table = new HandposHeaderBarItem(m_tableText, [this] { onTable(); });
    m_table->setObjectName(QStringLiteral("HandposOrderHeaderBarTable"));
    // Without a guests item the table follows the total; one made later slips in between.
    m_bar->insertItemAfter(m_guests ? static_cast<QWidget*>(m_guests) : m_totalItem, m_table);
}

// On the order page itself no second page is pushed: the shared menu flag is cleared and
// m_menuSwitched, if set, is told. The flag has to change first, so that the callback finds the
// new value. From another page the order page is pushed instead, and without a router nothing
// happens.
void HandposOrderHeaderBar::onOrderNumber()
{
    const auto current = m_context.router ? m_context.router->current() : std::nullopt;
    if (current && current->name == handposroute::kTakingOrderName) {
        if (m_menuShown) *m_menuShown = false;
        if (m_menuSwitched) m_menuSwitched();
        return;
    }
    if (m_context.router) m_context.router->push(PortraitPosTakingOrderRoute(false));
}

// Runs from the table item's tap, so m_table exists by the time it serves as the anchor. m_back is
// copied into the opening, not moved, so the next tap still has it.
void HandposOrderHeaderBar::onTable()
{
    TableActionsOpening opening;
    opening.context = m_context;
    opening.anchor = m_table;
    opening.completion = m_back;
    opening.preferBelow = true;
    opening.showVoidOrder = true;
    handpos::openHeldTableActions(this, std::move(opening));
}

// Does nothing without an order or for one that is paid or void, and asks for the permission
// before opening the input page. The new count goes to the provider's notifier, not into the
// label, which follows through the watch and refresh().
QCoro::Task<> HandposOrderHeaderBar::onGuests()
{
    const OrderPtr order = m_context.container->read(takingOrderProvider);
    if (!order || orderPaid(*order) || orderStatusOf(*order) == OrderStatus::Void) co_return;
    auto checking = handpos::checkPermission(m_context, {StaffPermission::changeGuestNumber});
    if (!co_await guardedBy(this, checking)) co_return;
    auto asking = m_context.router->pushForResult(GuestNumInputRoute(order->tableName.value_or(QString())));
    const RouteResult count = co_await guardedBy(this, asking);
    // Leaving the page without a result, or with one that is not a number, keeps the guests as
    // they were.
    if (!count || !count->canConvert<int>()) co_return;
    auto setting = m_context.container->notifier(takingOrderProvider)->setGuests(count->toInt());
    co_await guardedBy(this, setting);
}
