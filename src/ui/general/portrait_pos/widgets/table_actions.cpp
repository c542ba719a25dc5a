/*
 * Reads an order's party when the opening lacks it, offers the actions open to that order in a
 * popup and runs the tapped one as a coroutine. The actions get their own copy of the opening,
 * which carries the window's context, the anchor widget and the completion callback. Most waits
 * are tied to the anchor, so an action belongs to the screen it was opened from. Where an action
 * asks for a permission, a confirmation or a choice, a missing answer ends it there. The menu and
 * the reason sheet are overlays whose ask() yields the answer, or nothing when they close without
 * one.
 */
#include "ui/general/portrait_pos/widgets/table_actions.h"

#include <algorithm>
#include <exception>
#include <memory>

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include "models/orvo/data/data.h"
#include "platform/run_for.h"
#include "providers/held_orders.h"
#include "providers/taking_order.h"
#include "services/flows/order_void.h"
#include "services/flows/reversal_message.h"
#include "services/http/api_service/party_api/party_api.h"
#include "services/orvo/party_service.h"
#include "services/orvo/store_snapshot_provider.h"
#include "ui/general/portrait_pos/widgets/combine_order_view.h"
#include "ui/general/portrait_pos/widgets/order_opening.h"
#include "ui/general/portrait_pos/widgets/pin_gate.h"
#include "ui/general/portrait_pos/widgets/portrait_pos_routes.h"
#include "ui/general/portrait_pos/widgets/switch_table_modal.h"
#include "ui/kit/debounce.h"
#include "ui/kit/guarded.h"
#include "ui/kit/handpos_order_palette.h"
#include "ui/kit/palette.h"
#include "ui/kit/style.h"
#include "ui/shared_widgets/combine_party_view.h"
#include "ui/shared_widgets/layout_helpers.h"
#include "ui/shared_widgets/status_alerts.h"
#include "ui/shared_widgets/wrap_layout.h"
#include "ui/shell/busy_press.h"
#include "ui/shell/overlay_host.h"
#include "ui/shell/router.h"
#include "utils/bounded_text.h"
#include "utils/log_service.h"
#include "utils/translator.h"

using handpos::dpText;
using handpos::px;

namespace {

const QString kCreateOrderTag = QStringLiteral("createOrder");
constexpr int kCreateOrderMs = 200;

QString translated(const char* key)
{
    return Translator::tr(QString::fromLatin1(key));
}

// Fills the card number into the translated text. A translation without the placeholder comes back
// unchanged.
QString withCard(const char* key, const QString& cardNum)
{
    return translated(key).replace(QStringLiteral("{cardNum}"), cardNum);
}

// A rounded button of the void sheet that paints its own look.
class SheetButton : public QAbstractButton {
public:
    enum class Look { chip, chosenChip, cancel, confirm };
    SheetButton(QWidget* parent, const QString& objectName, const QString& text, Look look)
        : QAbstractButton(parent), m_look(look)
    {
        setObjectName(objectName);
        setText(text);
        setFocusPolicy(Qt::NoFocus);
        setCursor(Qt::PointingHandCursor);
    }
    // Repaints without telling the layout. That is enough between chip and chosenChip, which share
    // one size; a change between a chip and a cancel or confirm look would also alter sizeHint.
    void setLook(Look look)
    {
        m_look = look;
        update();
    }
    // A confirm button at 30 % while nothing is chosen; it stays tappable and ignores the tap.
    void setDim(bool dim)
    {
        m_dim = dim;
        update();
    }
    bool isDim() const { return m_dim; }
    QSize sizeHint() const override
    {
        if (m_look == Look::cancel || m_look == Look::confirm) return {px(120), px(48)};
        // A chip is as wide as its text plus px(16) on both sides. paintEvent elides at the width
        // less px(16) in all, so a chip at its hinted width has room to spare and shows its full
        // text.
        return {QFontMetrics(labelFont()).horizontalAdvance(text()) + 2 * px(16), px(36)};
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const bool chip = m_look == Look::chip || m_look == Look::chosenChip;
        // The half-pixel inset puts the one-pixel border on pixel centres; on the bare rectangle
        // antialiasing would smear it over two rows and the outer half would be cut off.
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        // Half the height as radius turns a chip into a pill; the two larger buttons keep a fixed
        // corner.
        const double radius = chip ? box.height() / 2 : px(12);
        QColor border = kit::grey300, ground = kit::white, ink = kit::black87;
        switch (m_look) {
            case Look::chip:
                break;
            case Look::chosenChip:
                border = kit::red, ink = kit::red;
                break;
            case Look::cancel:
                ink = kit::iosLabel;
                break;
            case Look::confirm:
                border = ground = kit::voidConfirmRed, ink = kit::white;
                break;
        }
        // Set before the first drawing call, so border, ground and text fade together.
        if (m_dim) p.setOpacity(0.3);
        p.setPen(QPen(border, 1));
        p.setBrush(ground);
        p.drawRoundedRect(box, radius, radius);
        p.setFont(labelFont());
        p.setPen(ink);
        // The lower bound of 0 covers a button narrower than px(16), whose text room would
        // otherwise be negative.
        p.drawText(rect().adjusted(px(8), 0, -px(8), 0), Qt::AlignCenter,
                   QFontMetrics(labelFont()).elidedText(text(), Qt::ElideRight, std::max(0, width() - px(16))));
    }

private:
    // Shared by sizeHint and paintEvent, so the width is measured in the font that is drawn.
    QFont labelFont() const
    {
        QFont f = font();
        f.setPixelSize(handpos::sp(dpText(m_look == Look::chip || m_look == Look::chosenChip ? 14 : 16)));
        f.setWeight(QFont::Medium);
        return f;
    }

    Look m_look;
    bool m_dim = false;
};

// The anchor's box in its window's coordinates; none while it is not laid out on screen.
std::optional<QRect> boxOf(const QWidget* anchor)
{
    // Qt reports a widget as visible only when its ancestors are shown too, so an anchor on a
    // hidden page also gives no box.
    if (!anchor || !anchor->isVisible() || anchor->width() <= 0 || anchor->height() <= 0) return std::nullopt;
    return QRect(anchor->mapTo(anchor->window(), QPoint(0, 0)), anchor->size());
}

// ---- the actions ----

// The second order at the table becomes the held one: the open taking-order page shows it.
QCoro::Task<> createSharedOrder(PageContext context, QString table, int guests)
{
    // The window's one new order at a time, busy from the answer to the order server's.
    static PressGuard creatingOrder;
    // The guard is static and so shared by all calls; when it is already taken, this call ends
    // without an order. The press is a named local because it has to live in the coroutine frame
    // across the wait below.
    const std::optional<BusyPress> press = BusyPress::take(creatingOrder, context.overlays);
    if (!press) co_return;
    CreateOrderArgs args;
    args.tableName = table;
    args.guests = guests;
    auto creating = context.container->notifier(takingOrderProvider)->createOrder(QStringLiteral("stay"), args);
    const OrderPtr created =
        co_await creating;  // unguarded: not a member; a free function; touches only the window's providers
    // The new order is this handheld's own. handpos::leaveAndRelease reads the same flag and
    // releases the order only when it is false. Without a created order the flag stays as it was.
    if (created) context.container->set(handposOrderReadOnlyProvider, false);
}

// Asks for the permission, then for the number of guests, and leaves the creation to the
// debouncer. The coroutine therefore ends before the order exists, and the opening's completion is
// not called.
QCoro::Task<> shareTable(TableActionsOpening opening)
{
    QPointer<QWidget> screen = opening.anchor;
    auto checking = handpos::checkPermission(opening.context, {StaffPermission::shareTable});
    if (!co_await guardedBy(screen.data(), checking)) co_return;
    const QString table = opening.order.tableName.value_or(QString());
    auto asking = opening.context.router->pushForResult(GuestNumInputRoute(table));
    const RouteResult count = co_await guardedBy(screen.data(), asking);
    // The guest page may close without a result or with one of another type. Both end here, since
    // converting a non-number would give 0 guests.
    if (!count || count->typeId() != QMetaType::Int) co_return;
    const int guests = count->toInt();
    // The delayed lambda runs after this coroutine has ended, so it captures copies of the
    // context, table and count. The work is owned by the window's overlay host, not by the anchor.
    const PageContext context = opening.context;
    // A second answer within 200 ms replaces the first: one order.
    Debouncer::run(kCreateOrderTag, kCreateOrderMs, context.overlays, [context, table, guests] {
        runFor(context.overlays, [context, table, guests] { return createSharedOrder(context, table, guests); }, {}, {},
               {.what = QStringLiteral("share table")});
    });
}

QCoro::Task<> switchTable(TableActionsOpening opening)
{
    QPointer<QWidget> screen = opening.anchor;
    auto checking = handpos::checkPermission(opening.context, {StaffPermission::switchTable});
    if (!co_await guardedBy(screen.data(), checking)) co_return;
    std::optional<QString> partyId;
    // Both the party and its id may be missing; the sheet then gets no party id.
    if (opening.party && opening.party->id) partyId = *opening.party->id;
    auto* sheet = new SwitchTableModal(opening.context, partyId);
    auto asking = sheet->ask();
    const std::optional<QString> moved = co_await guardedBy(screen.data(), asking);
    // The answer is the picked table's name, but here only its presence counts: a sheet closed
    // with nothing leaves the completion uncalled.
    if (moved && opening.completion) opening.completion();
}

QCoro::Task<> clearTable(TableActionsOpening opening)
{
    QPointer<QWidget> screen = opening.anchor;
    try {
        std::optional<Party> party = opening.party;
        if (!party) {
            auto reading =
                opening.context.container->notifier(partyServiceProvider)->getPartyByOrderId(opening.order.id);
            party = co_await guardedBy(screen.data(), reading);
        }
        // A party read just above was not covered by the menu's availability check, so its orders
        // are tested here. The clear request goes out only when they are all paid.
        if (party && PortraitPosTableActions::isPartyPaid(party)) {
            auto clearing = PartyApi().clearTable(party->id.value_or(QString()));
            co_await guardedBy(screen.data(), clearing);
        }
        // Stands inside the try on purpose: a failed read or clear jumps past it to the log, and
        // the current page stays open.
        opening.context.router->replaceAll(handposroute::kHome);
    } catch (const std::exception& e) {
        LogService::info(QStringLiteral("Clear table failed: ") + exceptionText(e));
    }
}

QCoro::Task<> combine(TableActionsOpening opening)
{
    QPointer<QWidget> screen = opening.anchor;
    auto checking = handpos::checkPermission(opening.context, {StaffPermission::combineOrder});
    if (!co_await guardedBy(screen.data(), checking) || !opening.party) co_return;
    std::optional<bool> combined;
    // A party with a single order has nothing to combine within itself, so it is joined with
    // another party. With two or more, say three, the orders of this party are offered for
    // combining.
    if (opening.party->orders.size() < 2) {
        auto* view = new CombinePartyView(opening.context, *opening.party, opening.order.tableName.value_or(QString()));
        auto asking = view->ask();
        combined = co_await guardedBy(screen.data(), asking);
    } else {
        auto* view = new CombineOrderView(opening.context, opening.order, *opening.party);
        auto asking = view->ask();
        combined = co_await guardedBy(screen.data(), asking);
    }
    // Both a closed view and an answer of false leave the completion uncalled.
    if (combined && *combined && opening.completion) opening.completion();
}

// Passes three gates in order: an approving staff member, a confirmation and a reason. Nothing is
// voided until all three have answered; after that the run is no longer tied to the screen.
QCoro::Task<> voidOrder(TableActionsOpening opening)
{
    QPointer<QWidget> screen = opening.anchor;
    const PageContext context = opening.context;
    // Asks for the staff member and not just for a yes or no, because the approver's nickname is
    // handed to the void run.
    auto asking = handpos::askStaff(context, {StaffPermission::voidOrders});
    const std::optional<Staff> approver = co_await guardedBy(screen.data(), asking);
    if (!approver) co_return;
    auto* confirm = new ConfirmDialog(context, translated("notice"), translated("voidOrder.content"));
    // The question has to be answered with its buttons; a tap outside does not close it.
    confirm->setDismissible(false);
    auto confirming = confirm->ask();
    const std::optional<bool> yes = co_await guardedBy(screen.data(), confirming);
    if (!yes || !*yes) co_return;
    auto* sheet = new PortraitPosVoidOrderReasonModal(context);
    auto picking = sheet->ask();
    const std::optional<QString> reason = co_await guardedBy(screen.data(), picking);
    if (!reason || reason->isEmpty()) co_return;

    QPointer<OverlayHost> host(context.overlays);
    // The mask goes however the run ends, also once the screen went.
    BusyHold closeLoading = host->holdBusy(
        {.message = translated("voidOrder.voiding"), .mask = LoadingMask::Black, .indicatorColor = std::nullopt});
    // The callback shares ownership of this slot, so it does not depend on a reference into the
    // coroutine frame. A further refused card overwrites the number, so the alert names the last
    // one.
    auto refused = std::make_shared<std::optional<QString>>();
    OrderVoid::Screen port;
    port.cardRefused = [refused](const QString& cardNum, const QStringList&) { *refused = cardNum; };
    const OrderVoid::Rules rules{.recordRequired = false, .terminalFieldsRequired = true, .voidsBarTabAuth = false};
    auto voiding = OrderVoid::run(context.container, context.container ? heldTakingOrder(*context.container) : nullptr,
                                  opening.order, *reason, approver->nickName, rules, port);
    // The run goes to its end once started: a card voided on its terminal is recorded.
    const OrderVoid::Result result =
        co_await voiding;  // unguarded: through a pointer; looks at the screen through `screen` only
    // The void has run its course by now. If the screen or the router is gone, only the message
    // and the move to the home page are dropped.
    if (!screen || !context.router) co_return;
    // The order stays as it was: where it stopped and what went back already is said here.
    if (result.end == OrderVoid::End::Failed) {
        FailedAlert::show(context, reversalMessage(result.outcome));
        co_return;
    }
    context.router->replaceAll(handposroute::kHome);
    // After the new stack: replacing it closes what was open over the old one.
    if (*refused) FailedAlert::show(context, withCard("voidOrder.fail", **refused));
}

}  // namespace

// ---- the opening ----

QCoro::Task<> PortraitPosTableActions::show(TableActionsOpening opening)
{
    QPointer<QWidget> screen = opening.anchor;
    // A failed read is logged and the menu still opens without a party. For an open order that
    // leaves sharing on, and transfer, clearing and combining greyed out.
    if (!opening.party) {
        try {
            auto reading =
                opening.context.container->notifier(partyServiceProvider)->getPartyByOrderId(opening.order.id);
            opening.party = co_await guardedBy(screen.data(), reading);
        } catch (const std::exception& e) {
            LogService::info(QStringLiteral("The order's party was not read: ") + exceptionText(e));
        }
    }
    // The anchor may have gone while the party was being read, and the menu needs it for its
    // position.
    if (!screen) co_return;
    const PortraitPosTableActionsAvailability open = availability(opening.order, opening.party);
    if (!open.any()) co_return;
    // Wraps an action without starting it. The opening is captured by value here, so this has to
    // come after the party was filled in, or the actions would get an opening without it.
    auto action = [opening](QCoro::Task<> (*run)(TableActionsOpening)) {
        return [opening, run]() { return run(opening); };
    };
    // These four entries are listed even when they are off; their flag only greys them. The last
    // two values are the divider and the destructive look.
    QList<PortraitPosTableActionItem> items{
        {QStringLiteral("handpos.takingOrderPage.shareTable"), action(&shareTable), open.canShareTable, false, false},
        {QStringLiteral("handpos.takingOrderPage.transferTable"), action(&switchTable), open.canTransferTable, false,
         false},
        {QStringLiteral("handpos.takingOrderPage.clearTable"), action(&clearTable), open.canClearTable, false, false},
        {QStringLiteral("handpos.takingOrderPage.combineTable"), action(&combine), open.canCombineTable, false, false},
    };
    if (opening.showVoidOrder)
        items.append(
            {QStringLiteral("handpos.takingOrderPage.voidOrder"), action(&voidOrder), open.canVoidOrder, true, true});
    auto showing = PortraitPosTakingOrderTableActionsMenu::show(opening.context, screen, items, opening.preferBelow);
    co_await guardedBy(screen.data(), showing);
}

// ---- the menu ----

PortraitPosTakingOrderTableActionsMenu::PortraitPosTakingOrderTableActionsMenu(const PageContext& context,
                                                                               const QRect& anchor,
                                                                               QList<PortraitPosTableActionItem> items,
                                                                               bool preferBelow)
    : OverlayOf(context)
{
    setObjectName(QStringLiteral("PortraitPosTakingOrderTableActionsMenu"));
    setDismissible(true);
    setBarrierColor(kit::transparent);
    setPlacement(Placement::Anchored);
    int dividers = 0;
    for (const auto& item : items) dividers += item.showDivider ? 1 : 0;
    // Computed first, since the anchor, the fixed size and sizeHint all take it from m_box. The
    // entries and gaps added below must add up to the same height.
    m_box = placement(anchor, int(items.size()), dividers, preferBelow);
    // The host places an anchored overlay under its anchor: the box's own top edge is that anchor.
    setAnchor(QRect(m_box.left(), m_box.top(), m_box.width(), 0));
    setFixedSize(m_box.size());

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    for (int i = 0; i < items.size(); ++i) {
        if (items[i].showDivider) {
            auto* gap = new QWidget(this);
            // The same px(16) per divider that placement counts; change both together.
            gap->setFixedHeight(px(16));
            auto* line = new QVBoxLayout(gap);
            line->setContentsMargins(0, 0, 0, 0);
            line->addWidget(handpos::divider(gap), 0, Qt::AlignVCenter);
            column->addWidget(gap);
        }
        auto* view = new PortraitPosTableActionItemView(items[i], this);
        // The answer is the entry's index in the list given to the constructor. show() uses it on
        // its own copy of that list, so the order must stay the same.
        connect(view, &QAbstractButton::clicked, this, [this, i] { answer(i); });
        column->addWidget(view);
    }
}

// Take px as one to one, an anchor at left 20, top 600, 100 wide and 40 high, five entries and one
// divider. The width becomes 180 and the height 5 * 48 + 16 = 256. Above, the top is 600 - 256 - 8
// = 336, so the box ends at 592; below, it starts at 600 + 40 + 8 = 648.
QRect PortraitPosTakingOrderTableActionsMenu::placement(const QRect& anchor, int itemCount, int dividerCount,
                                                        bool preferBelow)
{
    const int width = std::max(anchor.width(), px(180));
    const int height = itemCount * px(48) + dividerCount * px(16);
    // Uses top plus height because QRect::bottom() is one less than the true lower edge.
    const int top = preferBelow ? anchor.top() + anchor.height() + px(8) : anchor.top() - height - px(8);
    return {anchor.left(), top, width, height};
}

QCoro::Task<> PortraitPosTakingOrderTableActionsMenu::show(PageContext context, QPointer<QWidget> anchor,
                                                           QList<PortraitPosTableActionItem> items, bool preferBelow)
{
    const std::optional<QRect> box = boxOf(anchor.data());
    if (!box) co_return;
    auto* menu = new PortraitPosTakingOrderTableActionsMenu(context, *box, items, preferBelow);
    auto asking = menu->ask();
    const std::optional<int> tapped = co_await guardedBy(anchor.data(), asking);
    // No answer means the menu was closed without a choice. The index, the enabled flag and the
    // callback are checked again before the entry runs.
    if (!tapped || *tapped < 0 || *tapped >= items.size() || !items[*tapped].enabled || !items[*tapped].onTap)
        co_return;
    // The menu has answered by now, so an action can open its own overlay or page. The list is a
    // by-value parameter and keeps the entry's callback alive while it runs.
    auto running = items[*tapped].onTap();
    co_await guardedBy(anchor.data(), running);
}

void PortraitPosTakingOrderTableActionsMenu::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const double radius = px(12);
    // A soft edge for the elevation, then the white card.
    for (int i = 3; i >= 1; --i) {
        p.setPen(QPen(handpos::withOpacity(kit::black, 0.04 * i), 1));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(QRectF(rect()).adjusted(4 - i, 4 - i, i - 4, i - 4), radius, radius);
    }
    p.setPen(QPen(kit::grey300, 1));
    p.setBrush(kit::white);
    p.drawRoundedRect(QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5), radius, radius);
}

PortraitPosTableActionItemView::PortraitPosTableActionItemView(const PortraitPosTableActionItem& item, QWidget* parent)
    : QAbstractButton(parent), m_destructive(item.isDestructive)
{
    // Takes the part after the last dot, so the key handpos.takingOrderPage.clearTable gives
    // PortraitPosTableActionItem-clearTable. The name stays the same in all languages.
    setObjectName(QStringLiteral("PortraitPosTableActionItem-") + item.labelKey.section(QLatin1Char('.'), -1));
    setText(Translator::tr(item.labelKey));
    // A disabled Qt button sends no clicked signal, so a greyed entry cannot answer the menu.
    setEnabled(item.enabled);
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::PointingHandCursor);
    // Must match the px(48) per entry in placement, which sizes the whole menu.
    setFixedHeight(px(48));
    setTextSize(this, dpText(16), QFont::Medium);
}

QColor PortraitPosTableActionItemView::ink() const
{
    // Checked first, so a destructive entry that is off is grey and not red.
    if (!isEnabled()) return kit::iosDisabled;
    return m_destructive ? kit::red : kit::iosLabel;
}

void PortraitPosTableActionItemView::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // The entry is painted over its parent's card; the 2 pixels left free at the sides keep the
    // card's border visible while pressed.
    if (isDown()) p.fillRect(rect().adjusted(2, 0, -2, 0), kit::grey100);
    p.setPen(ink());
    const QRect box = rect().adjusted(px(16), 0, -px(16), 0);
    p.drawText(box, Qt::AlignVCenter | Qt::AlignLeft, fontMetrics().elidedText(text(), Qt::ElideRight, box.width()));
}

// ---- the void-reason sheet ----

PortraitPosVoidOrderReasonModal::PortraitPosVoidOrderReasonModal(const PageContext& context)
    : OverlayOf(context, 0.55, false)
{
    setObjectName(QStringLiteral("PortraitPosVoidOrderReasonModal"));
    // The sheet is left through its two buttons; a tap outside does not close it.
    setDismissible(false);
    // The reasons are copied once, when the sheet is built. Without a snapshot or its data there
    // are no chips, so Confirm stays inert and Cancel is the way out.
    const StoreSnapshotPtr store = context.container->read(storeSnapshotProvider);
    if (store && store->data())
        for (const VoidReason& r : store->data()->voidReasons) m_reasons.append(r.name.value_or(QString()));

    const int inset = handpos::sheetPadding();
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(inset, px(20), inset, px(16));
    column->setSpacing(px(12));
    m_title =
        handpos::label(this, QStringLiteral("PortraitPosVoidOrderReasonTitle"), dpText(14), QFont::Normal, "hhMuted");
    column->addWidget(m_title);

    auto* body = new QWidget;
    setKind(body, "transparent");
    auto* chips = new WrapLayout(px(8), body);
    // Chips are appended in the order of the reasons, so one index fits both lists; refresh()
    // relies on that.
    for (int i = 0; i < m_reasons.size(); ++i) {
        auto* chip = new SheetButton(body, QStringLiteral("PortraitPosVoidOrderReason-") + QString::number(i),
                                     m_reasons[i], SheetButton::Look::chip);
        connect(chip, &QAbstractButton::clicked, this, [this, i] {
            // Keeps the name and not the index. Two reasons of the same name are therefore
            // highlighted together. Tapping another chip replaces the choice; tapping the chosen
            // one again keeps it.
            m_chosen = m_reasons[i];
            refresh();
        });
        chips->addWidget(chip);
        m_chips.append(chip);
    }
    // The stretch of 1 gives the list the height that is left, so many reasons scroll while the
    // buttons stay in view.
    column->addWidget(handpos::scrollArea(this, QStringLiteral("PortraitPosVoidOrderReasonList"), body), 1);

    auto* row = new QHBoxLayout;
    row->setSpacing(px(8));
    // Both buttons start without text; retranslate() at the end of the constructor fills it in.
    m_cancel =
        new SheetButton(this, QStringLiteral("PortraitPosVoidOrderReasonCancel"), QString(), SheetButton::Look::cancel);
    m_confirm = new SheetButton(this, QStringLiteral("PortraitPosVoidOrderReasonConfirm"), QString(),
                                SheetButton::Look::confirm);
    for (QAbstractButton* b : {m_cancel, m_confirm}) {
        b->setFixedHeight(px(48));
        row->addWidget(b, 1);
    }
    column->addLayout(row);
    // Finishes without a value, which voidOrder takes as a stop before anything is voided.
    connect(m_cancel, &QAbstractButton::clicked, this, [this] { finish(); });
    connect(m_confirm, &QAbstractButton::clicked, this, [this] {
        // The dim look does not disable the button, so its clicks still arrive and the choice has
        // to be tested here.
        if (m_chosen && !m_chosen->isEmpty()) answer(*m_chosen);
    });
    // Comes last because it uses the title, both buttons and the chips. Called from the
    // constructor, it runs this class's version.
    retranslate();
}

// Sets the texts that come from the translator. The reason names are the store's own data and stay
// as they are, and the choice is kept.
void PortraitPosVoidOrderReasonModal::retranslate()
{
    m_title->setText(translated("handpos.takingOrderPage.voidReason"));
    m_cancel->setText(translated("handpos.takingOrderPage.cancel"));
    m_confirm->setText(translated("handpos.takingOrderPage.confirmVoid"));
    refresh();
}

// Brings the chips and the Confirm button in line with m_chosen, and has to run after each change
// of it. The casts hold because the constructor fills these members with SheetButton objects; the
// header knows them only as QAbstractButton, since SheetButton is local to this source.
void PortraitPosVoidOrderReasonModal::refresh()
{
    for (int i = 0; i < m_chips.size(); ++i)
        static_cast<SheetButton*>(m_chips[i])
            ->setLook(m_chosen && *m_chosen == m_reasons[i] ? SheetButton::Look::chosenChip : SheetButton::Look::chip);
    static_cast<SheetButton*>(m_confirm)->setDim(!m_chosen || m_chosen->isEmpty());
}
