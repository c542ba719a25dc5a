/*
 * Builds the strip of order action buttons and carries out what they do. rebuild runs when the
 * order, the selection, the terminal settings or the store snapshot changes; it picks the
 * configured actions that apply, enables them by the selection code and binds each to a flow
 * holding a Snapshot of order and selection. A press runs the flow as a coroutine: checks,
 * permission and dialogs as needed, then a call on the order notifier. Flows that can remove lines
 * or insert a break line set the selection afterwards from the order that comes back.
 */
#include "ui/general/landscape_pos/pages/taking_order_page/widgets/taking_order_page_middle.h"

#include <algorithm>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

#include "local_storage/local_storage.h"
#include "models/orvo/data/data.h"
#include "providers/pos_terminal_settings.h"
#include "providers/selected_order_items.h"
#include "providers/shared_state_providers.h"
#include "services/orvo/order_server_mode.h"
#include "services/orvo/store_snapshot_provider.h"
#include "ui/general/landscape_pos/pages/taking_order_page/dialog/delay_send_popup.h"
#include "ui/general/landscape_pos/pages/taking_order_page/dialog/transfer_item_dialog.h"
#include "ui/general/landscape_pos/pages/taking_order_page/widgets/taking_order_page_state.h"
#include "ui/general/landscape_pos/widgets/action_column.h"
#include "ui/general/landscape_pos/widgets/discount_surcharge_view.h"
#include "ui/general/landscape_pos/widgets/input/input_dialogs.h"
#include "ui/general/landscape_pos/widgets/pos_staff_passcode.h"
#include "ui/kit/palette.h"
#include "ui/kit/style.h"
#include "ui/shared_widgets/buttons.h"
#include "ui/shared_widgets/status_alerts.h"
#include "ui/shell/overlay_host.h"
#include "ui/shell/overlay_of.h"

namespace {

// Bits for the kinds of selected records. enabledMask combines them, and rebuild tests the result
// against the code of the selection. Bit 1 has no name here and is written out where used; 0x3F is
// the sum of all six bits, 1 + 2 + 4 + 8 + 16 + 32.
constexpr int kBreakline = 2, kDetail = 4, kCombo = 8, kModifier = 16, kRequest = 32;
const QString kPaidMessage = QStringLiteral("Order already paid. Reopen to continue.");

// The records an entry of the selection names in an order, found through its parent path.
struct EntryRecords {
    // These point into the order given to locate and own nothing, so they hold only while that
    // order lives. What was not found, or does not apply to the entry's kind, stays null.
    const OrderDetail* line = nullptr;
    const OrderComboDetail* combo = nullptr;
    const OrderModifierDetail* modifier = nullptr;
    const OrderSpecialRequest* request = nullptr;
    const OrderModifierSpecialRequest* modifierRequest = nullptr;
};

// Gives a pointer to the first match, or null. The return type is worked out from front() without
// calling it, so an empty list does no harm.
template <class List>
auto findById(const List& list, const QString& id) -> decltype(&list.front())
{
    for (const auto& record : list)
        if (record.id == id) return &record;
    return nullptr;
}

EntryRecords locate(const Order& order, const SelectedOrderItem& entry)
{
    EntryRecords found;
    // The path runs from the order line downwards and ends before the entry itself. For a
    // combo_modifier_special_request with id R4 and parents "L1,C2,M3", the line is L1, the combo
    // C2 and the modifier M3, and R4 is looked up among the requests of M3.
    const QStringList path = entry.parentIds ? entry.parentIds->split(QLatin1Char(',')) : QStringList{};
    const QString& kind = entry.type;
    if (path.isEmpty()) {
        found.line = order.getDetail(entry.id);
        return found;
    }
    found.line = order.getDetail(path[0]);
    // Nothing below a missing line can be found, and the lookups that follow dereference it.
    if (!found.line) return found;
    if (kind == "combo_detail") {
        found.combo = found.line->getCombo(entry.id);
    } else if (kind == "modifier") {
        found.modifier = findById(found.line->modifierList, entry.id);
    } else if (kind == "combo_modifier" && path.size() > 1) {
        // The assignment inside the condition is meant: it keeps the combo and goes on only if
        // there is one, since the next step reads its list.
        if ((found.combo = found.line->getCombo(path[1])))
            found.modifier = findById(found.combo->modifierList, entry.id);
    } else if (kind == "special_request") {
        found.request = findById(found.line->specialRequestList, entry.id);
    } else if (kind == "combo_special_request" && path.size() > 1) {
        if ((found.combo = found.line->getCombo(path[1])))
            found.request = findById(found.combo->specialRequestList, entry.id);
    } else if (kind == "modifier_special_request" && path.size() > 1) {
        if ((found.modifier = findById(found.line->modifierList, path[1])))
            found.modifierRequest = findById(found.modifier->specialRequestList, entry.id);
    } else if (kind == "combo_modifier_special_request" && path.size() > 2) {
        // A step that fails leaves the earlier finds in place, so a caller has to test the very
        // pointer it needs, not just the line.
        if ((found.combo = found.line->getCombo(path[1])) &&
            (found.modifier = findById(found.combo->modifierList, path[2])))
            found.modifierRequest = findById(found.modifier->specialRequestList, entry.id);
    }
    return found;
}

// The quantity of the record the order list registered for the entry; none when it drew none.
std::optional<int> registeredQuantity(const SelectedOrderItems& store, const SelectedOrderItem& entry)
{
    // The entry's type is not consulted: the id is tried against each kind of record in turn, and
    // the first that is registered gives the quantity.
    if (auto r = store.reference<OrderDetail>(entry.id)) return r->quantity;
    if (auto r = store.reference<OrderComboDetail>(entry.id)) return r->quantity;
    if (auto r = store.reference<OrderModifierDetail>(entry.id)) return r->quantity;
    if (auto r = store.reference<OrderSpecialRequest>(entry.id)) return r->quantity;
    if (auto r = store.reference<OrderModifierSpecialRequest>(entry.id)) return r->quantity;
    return std::nullopt;
}

// lookOf fills this by position, so the order of the fields must not change on its own.
struct ActionLook {
    QString label;  // a translation key, or the fixed text
    bool fixedLabel = false;
    QString svg;    // under icons/taking_order_page/
    int glyph = 0;  // a KorIcons glyph when there is no SVG
};

ActionLook lookOf(OrderActions action)
{
    switch (action) {
        case OrderActions::SpecialRequest:
            return {"specialRequest", false, "special-request-icon.svg"};
        case OrderActions::QuantityUp:
            return {"add", false, "add-icon.svg"};
        case OrderActions::QuantityDown:
            return {"minus", false, "minus-icon.svg"};
        case OrderActions::Delete:
            return {"delete", false, "delete-icon.svg"};
        case OrderActions::DelaySend:
            return {"delaySend", false, "delay-send-icon.svg"};
        case OrderActions::DueTime:
            // Has no look because rebuild never shows a button for it.
            return {};
        case OrderActions::AssignSeat:
            return {"assignSeat", false, {}, 0xF3E9};
        case OrderActions::Discount:
            return {"discount", false, "discount-icon.svg"};
        case OrderActions::Comp:
            return {"comp", false, "comp-icon.svg"};
        case OrderActions::Breakline:
            return {"breakline", false, {}, 0xF3C4};
        case OrderActions::Note:
            return {"note", false, "note-icon.svg"};
        case OrderActions::PriceOverride:
            return {"priceOverride", false, "price-override-icon.svg"};
        case OrderActions::TransferItem:
            return {"transferItem", false, {}, 0xF34C};
        case OrderActions::MarkStay:
            return {"togo", false, {}, 0xF316};
        case OrderActions::Scale:
            return {"orderDetailOperations.scale", false, {}, 0xF36C};
        case OrderActions::Surcharge:
            return {"surcharge", false, {}, 0xF3A5};
        case OrderActions::Modifier:
            return {"Modifier", true, {}, 0xF2F3};
        case OrderActions::Search:
            return {"Search", true, {}, 0xF2D2};
    }
    return {};
}

// The menu search field hanging to the right of the Search button.
class MenuSearchPopover : public OverlayOf<void> {
public:
    // The anchor is the button's rectangle in global coordinates. The overlay fills its host with
    // a transparent barrier, so a press beside the field reaches mousePressEvent.
    MenuSearchPopover(const PageContext& context, QRect anchor) : OverlayOf(context), m_anchor(anchor)
    {
        setObjectName(QStringLiteral("MenuSearchPopover"));
        setPlacement(Placement::Fill);
        setBarrierColor(kit::transparent);
        setDismissible(true);
        m_field = new QLineEdit(this);
        m_field->setObjectName(QStringLiteral("MenuSearchField"));
        m_field->setPlaceholderText(QStringLiteral("Search"));
        m_field->setClearButtonEnabled(true);
        setKind(m_field, "menuSearchField");
        // The current query is put in before textChanged is connected, so opening the field does
        // not write it back to the provider.
        m_field->setText(container().read(menuSearchQueryProvider));
        QFont font = m_field->font();
        font.setPixelSize(sp(18));
        m_field->setFont(font);
        // The query changes with every edit, not on closing, and closing the popover does not
        // clear it.
        connect(m_field, &QLineEdit::textChanged, this,
                [this](const QString& text) { container().set(menuSearchQueryProvider, text); });
    }
    QLineEdit* field() const { return m_field; }

protected:
    void showEvent(QShowEvent* event) override
    {
        Overlay::showEvent(event);
        // Worked out on showing, not in the constructor, because mapping from global coordinates
        // needs the overlay to be in its place.
        const QPoint at = mapFromGlobal(m_anchor.topRight());
        // Sits to the right of the button and is centred on it in height: beside a button 60 high,
        // a field 56 high starts 2 lower than the button's top.
        m_field->setGeometry(at.x() + w(8), at.y() + (m_anchor.height() - h(56)) / 2, w(300), h(56));
        m_field->setFocus();
    }
    void mousePressEvent(QMouseEvent* event) override
    {
        // A press outside the field closes the popover.
        if (!m_field->geometry().contains(event->position().toPoint())) finish();
    }

private:
    QRect m_anchor;
    QLineEdit* m_field;
};

}  // namespace

TakingOrderPageMiddle::TakingOrderPageMiddle(const PageContext& context, TakingOrderPageState* state, QWidget* parent)
    : Page(context, parent), m_state(state)
{
    setObjectName(QStringLiteral("TakingOrderPageMiddle"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    // Behind the buttons: takes the keyboard focus back from a closed note editor.
    m_focusHolder = new QWidget(this);
    m_focusHolder->setObjectName(QStringLiteral("TakingOrderPageMiddleFocus"));
    m_focusHolder->setFocusPolicy(Qt::StrongFocus);
    m_focusHolder->setGeometry(0, 0, 15, 15);
    m_column = action_column::build(this, outer, objectName());

    // Each of these feeds rebuild. A further source read there needs its own watch, or the buttons
    // and the snapshots bound to them go stale.
    watch(takingOrderProvider, [this](const OrderPtr&) { rebuild(); });
    watch(selectedOrderItemsProvider, [this](const QList<SelectedOrderItem>&) { rebuild(); });
    watch(posTerminalSettingsProvider, [this](const PosTerminalSetting&) { rebuild(); });
    watch(storeSnapshotProvider, [this](const StoreSnapshotPtr&) { rebuild(); });
}

// Gives the selection kinds an action accepts; it depends on the arguments alone. A mask only
// enables or disables a button, while whether there is a button at all is settled in rebuild.
int TakingOrderPageMiddle::enabledMask(OrderActions action, int seatCount)
{
    switch (action) {
        case OrderActions::SpecialRequest:
            return kDetail | kCombo | kModifier;
        case OrderActions::QuantityUp:
        case OrderActions::QuantityDown:
        case OrderActions::PriceOverride:
            return kDetail | kCombo | kModifier | kRequest;
        case OrderActions::Delete:
            return kBreakline | kDetail | kCombo | kModifier | kRequest;
        case OrderActions::AssignSeat:
            // With fewer than two seats, assignSeat splits the order itself and ignores the
            // selection, so bit 1 is accepted too: the mask is 1 + 4 = 5. From two seats on it
            // moves lines, and only 4 remains.
            return seatCount < 2 ? 1 | kDetail : kDetail;
        case OrderActions::DelaySend:
        case OrderActions::Discount:
        case OrderActions::Comp:
        case OrderActions::Breakline:
        case OrderActions::Surcharge:
            return 1 | kDetail;
        case OrderActions::Note:
            // 1 + 4 + 8 + 16 = 29, which leaves out break lines (2) and requests (32).
            return 1 | kDetail | kCombo | kModifier;
        case OrderActions::TransferItem:
            return 1;
        case OrderActions::MarkStay:
            return kDetail;
        case OrderActions::Scale:
            return kDetail | kCombo;
        case OrderActions::Modifier:
            return kDetail | kCombo | kModifier;
        case OrderActions::Search:
            return 0x3F;
        case OrderActions::DueTime:
            return 0;
    }
    return 0;
}

QString TakingOrderPageMiddle::buttonName(OrderActions action)
{
    return QStringLiteral("TakingOrderPageMiddle_") + enumName(action);
}

void TakingOrderPageMiddle::retranslate()
{
    rebuild();
}

// On the order card, which draws the white and the rule beside the strip.
void TakingOrderPageMiddle::applyTheme(const AppTheme&)
{
    // The colour is fixed in each button's look when it is made, so a new theme needs new buttons.
    if (!settingUp()) rebuild();
}

void TakingOrderPageMiddle::rebuild()
{
    // A press may be what changed the state: the old buttons go once it has been handled.
    action_column::clear(m_buttons);
    const OrderPtr order = container().read(takingOrderProvider);
    // The strip has been cleared by now, so without an order it stays empty.
    if (!order) return;

    // Copied into every flow bound below. A flow therefore works on the order and selection its
    // button was built for, even if these change while one of its dialogs is open.
    Snapshot snap;
    snap.order = order;
    snap.selection = container().read(selectedOrderItemsProvider);
    snap.code = SelectedItemUtils::getSelectionCode(snap.selection);
    // An order worked out here has only the line edits it makes itself.
    const bool server = container().notifier(takingOrderProvider)->offersOrderActions();
    const bool dineIn = order->isDineIn();
    const auto data = storeData();
    const auto display = data ? data->posDisplaySetting : std::nullopt;
    // Without store data or a display setting both switches count as off, which hides the seat and
    // delayed send buttons.
    const bool orderBySeat = display && display->orderBySeat.value_or(false);
    const bool delaySendOn = display && display->delaySend.value_or(false);
    const auto snapshot = store();
    const bool hasRequestGroups = snapshot && !snapshot->specialRequestGroups().isEmpty();
    const int seats = int(order->seatList.size());

    // Decides whether an action gets a button at all, before enabledMask decides whether it can be
    // pressed. With server false only quantity up, quantity down and delete are left.
    auto shown = [&](OrderActions a) {
        switch (a) {
            case OrderActions::QuantityUp:
            case OrderActions::QuantityDown:
            case OrderActions::Delete:
                return true;
            case OrderActions::DueTime:
                return false;
            case OrderActions::SpecialRequest:
                return server && hasRequestGroups;
            case OrderActions::DelaySend:
                return server && dineIn && delaySendOn;
            case OrderActions::AssignSeat:
                return server && dineIn && orderBySeat;
            case OrderActions::TransferItem:
            case OrderActions::MarkStay:
                return server && dineIn;
            default:
                return server;
        }
    };

    const auto setting = container().read(posTerminalSettingsProvider);
    // Counts the buttons placed, not the entries read, so a hidden action leaves no gap: of three
    // entries with the second hidden, the third lands at position 1.
    int at = 0;
    for (OrderActions action :
         OrderActionsCustomization::parseActiveCsv(setting.customizationSetting.activeOrderActions)) {
        if (!shown(action)) continue;
        const ActionLook l = lookOf(action);
        action_column::ButtonLook look;
        look.glyph = l.glyph;
        if (!l.svg.isEmpty()) look.svgPath = QStringLiteral("icons/taking_order_page/") + l.svg;
        look.label = l.fixedLabel ? l.label : text(l.label);
        look.colour = theme().primaryDark;
        // The seat count comes from the same order as the snapshot, so the enabled state and the
        // flow agree.
        look.enabled = allows(enabledMask(action, seats), snap.code);
        // Made without a click action, which is connected below because it depends on the kind of
        // action.
        auto* button = action_column::button(look, {}, this);
        button->setObjectName(buttonName(action));
        if (action == OrderActions::Search) {
            // A rebuild can discard the button, and the guarded pointer then reads null instead of
            // dangling.
            QPointer<QWidget> anchor(button);
            connect(button, &QAbstractButton::clicked, this, [this, anchor] {
                if (anchor) showSearch(anchor);
            });
        } else if (auto flow = flowFor(action, snap)) {
            connect(button, &QAbstractButton::clicked, this, flow);
        }
        m_column->insertWidget(at++, button);
        // Kept so that the next rebuild can clear exactly these.
        m_buttons.append(button);
    }
}

// Gives the function to run on a press, or an empty one for actions without a flow of their own.
// Everything it returns holds copies of the snapshot, since the caller's is gone by the time of
// the press.
std::function<void()> TakingOrderPageMiddle::flowFor(OrderActions action, const Snapshot& snap)
{
    // Turns a member coroutine taking a Snapshot into a press handler. The inner lambdas copy
    // their captures, as this helper does not outlive the call.
    auto flow = [this, snap](auto member, const char* what) {
        return [this, snap, member, what] {
            start(QString::fromLatin1(what), [this, snap, member] { return (this->*member)(snap); });
        };
    };
    // Puts the payment check before the flow, so an order with payments opens no dialog. Inside
    // this method the name hides the guarded that the flows await with.
    auto guarded = [this](std::function<void()> f) {
        return [this, f] {
            if (paymentGuard()) f();
        };
    };
    switch (action) {
        case OrderActions::SpecialRequest:
            // Toggles the panel, and does nothing without a page state.
            return [this] {
                if (m_state) m_state->setSpecialRequestOpen(!m_state->isSpecialRequestOpen());
            };
        case OrderActions::QuantityUp:
            return [this, snap] {
                start(QStringLiteral("raising quantities"), [this, snap] { return addQuantity(snap, 1); });
            };
        case OrderActions::QuantityDown:
            return [this, snap] {
                start(QStringLiteral("lowering quantities"), [this, snap] { return addQuantity(snap, -1); });
            };
        case OrderActions::Delete:
            return flow(&TakingOrderPageMiddle::deleteItems, "deleting items");
        case OrderActions::DelaySend:
            return flow(&TakingOrderPageMiddle::delaySend, "delaying the send");
        case OrderActions::AssignSeat:
            return flow(&TakingOrderPageMiddle::assignSeat, "assigning seats");
        case OrderActions::Discount:
            return guarded(flow(&TakingOrderPageMiddle::discountDialog, "discount"));
        case OrderActions::Surcharge:
            return guarded(flow(&TakingOrderPageMiddle::surchargeDialog, "surcharge"));
        case OrderActions::Comp:
            return flow(&TakingOrderPageMiddle::doComp, "comp");
        case OrderActions::Breakline:
            return flow(&TakingOrderPageMiddle::breakLine, "break line");
        case OrderActions::Note:
            return guarded(flow(&TakingOrderPageMiddle::showNoteDialog, "note"));
        case OrderActions::PriceOverride:
            return guarded(flow(&TakingOrderPageMiddle::priceOverrideDialog, "price override"));
        case OrderActions::TransferItem:
            return flow(&TakingOrderPageMiddle::showTransferItemDialog, "transfer items");
        case OrderActions::MarkStay:
            return flow(&TakingOrderPageMiddle::markTogo, "marking to go");
        case OrderActions::Scale:
            return guarded(flow(&TakingOrderPageMiddle::updateWeight, "weight override"));
        case OrderActions::Modifier:
            return [this] { container().set(modifierToggleProvider, !container().read(modifierToggleProvider)); };
        case OrderActions::Search:
        case OrderActions::DueTime:
            // Search is connected in rebuild because it needs its button as anchor; DueTime gets
            // no button.
            return {};
    }
    return {};
}

// The common way into the coroutines. Only a name for the action is handed along and no follow-up,
// so each flow does its own closing steps before it ends.
void TakingOrderPageMiddle::start(const QString& what, std::function<QCoro::Task<>()> flow)
{
    run(std::move(flow), {}, {}, {.what = what});
}

// The guarded actions need an order without payments, read at the moment of the press.
bool TakingOrderPageMiddle::paymentGuard() const
{
    const OrderPtr order = container().read(takingOrderProvider);
    // A single payment is enough to block, whatever its amount. A missing order is refused with
    // the same message.
    if (order && order->paymentList.isEmpty()) return true;
    FailedAlert::showOnTopLevel(kPaidMessage);
    return false;
}

// True only when the passcode step comes back with a staff member; anything else counts as
// refused. skipPopup is passed on for a caller that wants to know about a right without asking for
// a passcode.
QCoro::Task<bool> TakingOrderPageMiddle::checkPermission(QList<StaffPermission> permissions, bool skipPopup)
{
    PosStaffPasscode::Options options;
    options.permissions = std::move(permissions);
    options.skipPopup = skipPopup;
    auto asking = PosStaffPasscode::ask(context(), options);
    const std::optional<Staff> staff = co_await guarded(asking);
    co_return staff.has_value();
}

QCoro::Task<bool> TakingOrderPageMiddle::validate()
{
    auto taking = container().notifier(takingOrderProvider);
    auto checking = taking->validateOrder();
    const std::optional<OrderInvalidResponse> answer = co_await guarded(checking);
    // No answer counts as not valid, and the mark on an invalid line is left as it was.
    if (!answer) co_return false;
    if (answer->hasInvalidReason()) {
        // Marks the line the answer names; an answer without one clears the mark.
        if (m_state) m_state->setInvalidDetailId(answer->detailID.value_or(QString()));
        FailedAlert::show(context(), *answer->reason);
        co_return false;
    }
    // A valid order lifts the mark left by an earlier failed check.
    if (m_state) m_state->setInvalidDetailId(QString());
    co_return true;
}

// Index of the one selected line within the current seat. It has to be taken before the change is
// sent, because a removed line can no longer be looked up by id afterwards.
int TakingOrderPageMiddle::selectedLinePosition(const Snapshot& snap) const
{
    QList<SelectedOrderItem> lines;
    for (const auto& e : snap.selection)
        if (e.type == "detail") lines.append(e);
    // With no line or several lines selected the answer is 0, which moveSelectionAfterRemoval
    // treats as the top of the list.
    if (lines.size() != 1 || !snap.order) return 0;
    const int seat = container().read(seatNumberProvider);
    // The seat number is kept apart from the order, so it is checked against this order's seats
    // before it is used as an index.
    if (seat < 0 || seat >= snap.order->seatList.size()) return 0;
    const auto& details = snap.order->seatList[seat].detailsList;
    for (int i = 0; i < details.size(); ++i)
        if (details[i].id == lines[0].id) return i;
    return 0;
}

void TakingOrderPageMiddle::moveSelectionAfterRemoval(const Snapshot& snap, int position, const OrderPtr& after)
{
    // No order came back, so the selection is left alone.
    if (!after) return;
    auto selection = container().notifier(selectedOrderItemsProvider);
    // When the one entry was part of a line that is still there, that line becomes the selection:
    // deleting a modifier selects the item it belonged to.
    if (snap.selection.size() == 1) {
        const SelectedOrderItem& entry = snap.selection[0];
        if (const auto top = entry.getTopLevelParent()) {
            if (const OrderDetail* line = after->getDetail(*top)) {
                selection->replaceSelectionWithOne(
                    SelectedOrderItem::fromOrderDetail(entry.seatNumber.value_or(0), *line));
                return;
            }
        }
    }
    const int seat = container().read(seatNumberProvider);
    // Nothing is left to select in this seat, or the seat itself is gone.
    if (seat < 0 || seat >= after->seatList.size() || after->seatList[seat].detailsList.isEmpty()) {
        selection->clearSelection();
        return;
    }
    const auto& details = after->seatList[seat].detailsList;
    // Selects the line above the removed one. With A, B, C, D and C removed, position 2 gives
    // index 1, which is B. Position 0 stays 0, the new first line, and the upper bound covers an
    // order that shrank by more than one line.
    const int index = std::min<int>(std::max(position - 1, 0), int(details.size()) - 1);
    selection->replaceSelectionWithOne(SelectedOrderItem::fromOrderDetail(seat, details[index]));
}

QCoro::Task<> TakingOrderPageMiddle::addQuantity(Snapshot snap, int step)
{
    auto taking = container().notifier(takingOrderProvider);
    auto store = container().notifier(selectedOrderItemsProvider);
    if (step < 0) {
        // Taking a sent line below what was sent needs the right; what was added since does not.
        bool belowSent = false;
        for (const auto& e : snap.selection) {
            // Only whole lines are weighed against what was sent; modifiers, combo parts and
            // requests do not ask for the right.
            if (e.type != "detail") continue;
            const OrderDetail* line = snap.order->getDetail(e.id);
            if (!line) continue;
            const auto sent = TakingOrder::getOrderDetailFromSnapshot(e.id);
            // With 2 sent and 3 on the line, lowering to 2 is free; at 2 the next step would go
            // below and needs the right. A line that was never sent counts as 0 sent, so a
            // quantity of 1 or more passes.
            if (line->quantity <= (sent ? sent->quantity : 0)) belowSent = true;
        }
        if (belowSent) {
            // Asked once for the whole selection, before anything is changed.
            auto asking = checkPermission({StaffPermission::qtyReduction});
            const bool allowed = co_await guarded(asking);
            if (!allowed) co_return;
        }
    }
    QList<std::pair<SelectedOrderItem, int>> quantities;
    bool belowOne = false;
    for (const auto& e : snap.selection) {
        const auto quantity = registeredQuantity(*store, e);
        // Entries without a registered record are left out rather than guessed at.
        if (!quantity) continue;
        // The new quantity is passed, not the step: 3 lowered by one goes out as 2. From 1 it
        // becomes 0, which sets belowOne.
        quantities.append({e, *quantity + step});
        belowOne = belowOne || *quantity + step < 1;
    }
    // Read before the wait, while the line is still in its old place.
    const int position = selectedLinePosition(snap);
    auto changing = taking->setItemQuantity(quantities);
    const OrderPtr after = co_await guarded(changing);
    // A target below 1 is treated as a removal, so the selection moves on. With several entries
    // selected it is not touched here.
    if (step < 0 && snap.selection.size() == 1 && belowOne) moveSelectionAfterRemoval(snap, position, after);
}

QCoro::Task<> TakingOrderPageMiddle::deleteItems(Snapshot snap)
{
    auto taking = container().notifier(takingOrderProvider);
    std::optional<QString> reason;
    // Without the need for approval, reason stays unset and no dialog opens.
    if (deleteNeedsApproval(*snap.order, snap.selection)) {
        auto asking = checkPermission({StaffPermission::deleteItem});
        const bool allowed = co_await guarded(asking);
        if (!allowed) co_return;
        QStringList reasons;
        // Only reasons with a name are offered. Their position in this list is what the dialog
        // answers with, so the list must not change before the answer is looked up.
        if (const auto data = storeData())
            for (const auto& r : data->deleteItemReasons)
                if (r.name && !r.name->isEmpty()) reasons.append(*r.name);
        // A store without named reasons gets a free text field instead of a list.
        if (reasons.isEmpty()) {
            TextInputDialog::Texts texts;
            texts.title = text(QStringLiteral("deleteReason"));
            auto* dialog = new TextInputDialog(context(), texts);
            auto asked = dialog->ask();
            const auto answer = co_await guarded(asked);
            if (!answer) co_return;
            reason = *answer;
        } else {
            auto* dialog = new SelectionDialog(context(), text(QStringLiteral("deleteReason")), reasons);
            auto asked = dialog->ask();
            const auto answer = co_await guarded(asked);
            if (!answer) co_return;
            // value() gives an empty string for an index out of range, which the test below turns
            // into a stop.
            reason = reasons.value(*answer);
        }
        // Both dialogs have set a reason by now. One that is blank or only spaces ends the flow
        // with nothing deleted.
        if (reason->trimmed().isEmpty()) co_return;
    }
    // Taken only after the dialogs, so it follows the seat shown at that moment, and before the
    // lines go.
    const int position = selectedLinePosition(snap);
    auto deleting = taking->deleteItems(snap.selection, reason);
    const OrderPtr after = co_await guarded(deleting);
    moveSelectionAfterRemoval(snap, position, after);
}

// The snapshot goes unused, but the parameter is needed for the member to fit the flow helper.
QCoro::Task<> TakingOrderPageMiddle::delaySend(Snapshot)
{
    // The popup sends the changed lines itself and gives nothing back.
    auto checking = validate();
    const bool valid = co_await guarded(checking);
    if (!valid) co_return;
    auto* dialog = new DineInPageDelaySendPopup(context());
    auto asked = dialog->ask();
    co_await guarded(asked);
}

QCoro::Task<> TakingOrderPageMiddle::assignSeat(Snapshot snap)
{
    // The order is checked before any choice is offered, so a seat is not picked for an order that
    // fails.
    auto checking = validate();
    const bool valid = co_await guarded(checking);
    if (!valid) co_return;
    auto taking = container().notifier(takingOrderProvider);
    if (snap.order->seatList.size() > 1) {
        // The position in this list is the seat index handed to reseatItems. Three seats give
        // Shared, Seat 1 and Seat 2, and the answer 2 means seatList[2]. Reordering the options
        // would move items to the wrong seat.
        QStringList options;
        for (int i = 0; i < snap.order->seatList.size(); ++i)
            options.append(i == 0 ? QStringLiteral("Shared") : QStringLiteral("Seat %1").arg(i));
        auto* dialog = new SelectionDialog(context(), text(QStringLiteral("assignItemTo")), options);
        auto asked = dialog->ask();
        const auto answer = co_await guarded(asked);
        if (!answer) co_return;
        auto moving = taking->reseatItems(snap.selection, *answer);
        co_await guarded(moving);
    } else {
        // An order with a single seat list has nowhere to move items to, so it is switched to
        // ordering by seat; the selection plays no part.
        auto turning = taking->orderBySeat();
        co_await guarded(turning);
    }
}

// This and surchargeDialog only fix the flag, as the flow helper binds members that take nothing
// but a Snapshot. Neither is a coroutine itself; they pass on the task.
QCoro::Task<> TakingOrderPageMiddle::discountDialog(Snapshot snap)
{
    return discountOrSurcharge(std::move(snap), true);
}

QCoro::Task<> TakingOrderPageMiddle::surchargeDialog(Snapshot snap)
{
    return discountOrSurcharge(std::move(snap), false);
}

// A discount asks for the right after the dialog (it depends on the name chosen), a surcharge
// before it.
QCoro::Task<> TakingOrderPageMiddle::discountOrSurcharge(Snapshot snap, bool discount)
{
    if (!discount) {
        auto asking = checkPermission({StaffPermission::surcharge});
        const bool allowed = co_await guarded(asking);
        if (!allowed) co_return;
    }
    const auto data = storeData();
    // Yields one of orderDiscount, itemDiscount, orderSurcharge and itemSurcharge.
    const QString mode = QString(snap.wholeOrder() ? "order" : "item") + (discount ? "Discount" : "Surcharge");
    Suggestion suggestion;
    QList<DiscountSurchargePreset> presets;
    // Without store data the dialog still opens, with an empty suggestion and no presets.
    if (data) {
        suggestion = (discount ? data->surchargeSuggestionSettingDiscount : data->surchargeSuggestionSettingSurcharge)
                         .value_or(Suggestion{});
        presets = discount ? DiscountSurchargePreset::listOf(data->discountSetting)
                           : DiscountSurchargePreset::listOf(data->surchargeSetting);
    }
    auto* dialog = new DiscountSurchargeView(context(), suggestion, presets, mode, *snap.order);
    auto asked = dialog->ask();
    const auto answer = co_await guarded(asked);
    if (!answer) co_return;
    const DiscountSurcharge value = answer->value;
    if (discount) {
        // The right hangs on how the name begins: "Employee Discount 20%" asks for
        // employeeDiscount, any other name for discountAll. Renaming such a preset changes which
        // right is asked for.
        const bool employee = value.name.startsWith(QStringLiteral("Employee Discount"));
        auto asking = checkPermission({employee ? StaffPermission::employeeDiscount : StaffPermission::discountAll});
        const bool allowed = co_await guarded(asking);
        if (!allowed) co_return;
    }
    auto taking = container().notifier(takingOrderProvider);
    // A value without a rate is applied as 0.
    const double rate = value.rate.value_or(0);
    // The same test that chose the dialog's mode picks the call, and both read the snapshot, so
    // they agree even if the selection changed meanwhile.
    if (snap.wholeOrder()) {
        auto applying = discount ? taking->discountOrder(value.name, value.type, rate)
                                 : taking->surcharge(value.name, value.type, rate);
        co_await guarded(applying);
    } else {
        auto applying = discount ? taking->discountItems(snap.selection, value.name, value.type, rate)
                                 : taking->surchargeItems(snap.selection, value.name, value.type, rate);
        co_await guarded(applying);
    }
}

QCoro::Task<> TakingOrderPageMiddle::doComp(Snapshot snap)
{
    // The right is asked for first, for the whole order and for single items alike.
    auto asking = checkPermission({StaffPermission::comp});
    const bool allowed = co_await guarded(asking);
    if (!allowed) co_return;
    auto taking = container().notifier(takingOrderProvider);
    if (snap.wholeOrder()) {
        auto comping = taking->compOrder();
        co_await guarded(comping);
    } else {
        auto comping = taking->compItems(snap.selection);
        co_await guarded(comping);
    }
}

QCoro::Task<> TakingOrderPageMiddle::breakLine(Snapshot snap)
{
    auto taking = container().notifier(takingOrderProvider);
    auto inserting = taking->breakLine(snap.selection);
    const OrderPtr after = co_await guarded(inserting);
    if (!after) co_return;
    // The newest break line becomes the selection; a line without a time ties with any other.
    struct Found {
        // Points into the returned order, which after keeps alive until the coroutine ends.
        const OrderDetail* line;
        int seat;
    };
    QList<Found> lines;
    for (int s = 0; s < after->seatList.size(); ++s)
        for (const auto& d : after->seatList[s].detailsList) lines.append({&d, s});
    // Insertion keeps the sort well defined although "no time" ties with everything.
    for (qsizetype i = 1; i < lines.size(); ++i) {
        // Moves each line up past those that are strictly older, so the newest come first: times
        // 5, 9, 7 end as 9, 7, 5. A missing time on either side stops the move, so 5, none, 9
        // stays as it is.
        for (qsizetype j = i; j > 0; --j) {
            const auto& later = lines[j].line->updateTime;
            const auto& earlier = lines[j - 1].line->updateTime;
            if (!later || !earlier || !(*later > *earlier)) break;
            lines.swapItemsAt(j, j - 1);
        }
    }
    // The first break line in this order is selected. If there is none, the selection remains as
    // it was.
    for (const Found& f : lines) {
        if (!f.line->breakLine) continue;
        container()
            .notifier(selectedOrderItemsProvider)
            ->replaceSelectionWithOne(SelectedOrderItem::fromOrderDetail(f.seat, *f.line));
        co_return;
    }
}

QCoro::Task<> TakingOrderPageMiddle::showNoteDialog(Snapshot snap)
{
    QString initial;
    // The field starts with the present note for the whole order or a single entry. With several
    // entries it starts empty, as their notes may differ.
    if (snap.wholeOrder()) {
        initial = snap.order->note;
    } else if (snap.selection.size() == 1) {
        const EntryRecords found = locate(*snap.order, snap.selection[0]);
        const QString& kind = snap.selection[0].type;
        if (kind == "detail" && found.line)
            initial = found.line->note.value_or(QString());
        else if (kind == "combo_detail" && found.combo)
            initial = found.combo->note.value_or(QString());
        else if (found.modifier && (kind == "modifier" || kind == "combo_modifier"))
            initial = found.modifier->note.value_or(QString());
    }
    const QString key =
        snap.wholeOrder() ? QStringLiteral("customItem.orderNote") : QStringLiteral("customItem.itemRemark");
    TextInputDialog::Texts texts;
    texts.title = text(key);
    texts.message = text(key);
    texts.initial = initial;
    auto* dialog = new TextInputDialog(context(), texts);
    auto asked = dialog->ask();
    const auto answer = co_await guarded(asked);
    // Key input goes back to the page, not to the closed editor.
    if (QWidget* focused = QApplication::focusWidget()) focused->clearFocus();
    // Done before the answer is looked at, so the focus also comes back when the dialog is
    // cancelled.
    m_focusHolder->setFocus();
    // Only cancelling stops here; an empty text is not filtered out and goes on like any other.
    if (!answer) co_return;
    auto taking = container().notifier(takingOrderProvider);
    if (snap.wholeOrder()) {
        auto saving = taking->setOrderNote(*answer);
        co_await guarded(saving);
    } else {
        auto saving = taking->addItemNote(snap.selection, *answer, 0.0);
        co_await guarded(saving);
    }
}

QCoro::Task<> TakingOrderPageMiddle::priceOverrideDialog(Snapshot snap)
{
    std::optional<double> minimum;
    // Only finds out whether the markup right is there: skipPopup is set, and a no does not end
    // the flow.
    auto markup = checkPermission({StaffPermission::priceOverrideMarkup}, true);
    const bool mayMarkUp = co_await guarded(markup);
    // The markup right alone suffices for a single entry, whose present price becomes the lower
    // limit. Without it, or with several entries, the full right is needed before the keypad
    // opens.
    if (mayMarkUp && snap.selection.size() == 1) {
        // The limit is the price in force: an existing override comes before the listed price. For
        // a request on a modifier, locate sets the modifier too, so the modifier branch has to
        // test the kind as well; otherwise the modifier's amount would become the limit instead of
        // the request's price.
        const EntryRecords f = locate(*snap.order, snap.selection[0]);
        const QString& kind = snap.selection[0].type;
        if (kind == "detail" && f.line)
            minimum = f.line->priceOverride.value_or(f.line->price);
        else if (kind == "combo_detail" && f.combo)
            minimum = f.combo->priceOverride.value_or(f.combo->price);
        else if ((kind == "modifier" || kind == "combo_modifier") && f.modifier)
            minimum = f.modifier->subtotalAmount;
        else if (f.request)
            minimum = f.request->price;
        else if (f.modifierRequest)
            minimum = f.modifierRequest->price;
    } else {
        auto asking = checkPermission({StaffPermission::priceOverride});
        const bool allowed = co_await guarded(asking);
        if (!allowed) co_return;
    }
    auto* popup = new AmountKeypadDialog(context(), text(QStringLiteral("enterNewPrice")));
    auto asked = popup->ask();
    const auto answer = co_await guarded(asked);
    if (!answer) co_return;
    const double price = *answer;
    // With a limit of 12.00, a price of 12.00 or 13.00 goes through and 11.00 asks for the full
    // right.
    if (minimum && price < *minimum) {
        // Lowering the price needs someone with the full right.
        auto asking = checkPermission({StaffPermission::priceOverride});
        const bool allowed = co_await guarded(asking);
        if (!allowed) co_return;
    }
    auto taking = container().notifier(takingOrderProvider);
    auto overriding = taking->priceOverrideItems(snap.selection, price);
    co_await guarded(overriding);
}

QCoro::Task<> TakingOrderPageMiddle::showTransferItemDialog(Snapshot)
{
    // Checked before the passcode, so nobody is asked for one over an order that cannot be
    // transferred yet.
    auto checking = validate();
    const bool valid = co_await guarded(checking);
    if (!valid) co_return;
    auto asking = checkPermission({StaffPermission::transferItem});
    const bool allowed = co_await guarded(asking);
    if (!allowed) co_return;
    auto transferring = TransferItemDialog::showSteps(context());
    co_await guarded(transferring);
}

QCoro::Task<> TakingOrderPageMiddle::markTogo(Snapshot snap)
{
    auto taking = container().notifier(takingOrderProvider);
    // Only the selection is passed, with no target order type.
    auto marking = taking->itemOrderType(snap.selection);
    co_await guarded(marking);
}

QCoro::Task<> TakingOrderPageMiddle::updateWeight(Snapshot snap)
{
    // The same right as for lowering a sent line, here asked for before the keypad whichever way
    // the weight will change.
    auto asking = checkPermission({StaffPermission::qtyReduction});
    const bool allowed = co_await guarded(asking);
    if (!allowed) co_return;
    auto* dialog = new AmountKeypadDialog(context(), text(QStringLiteral("pos.scaleOverride")));
    auto asked = dialog->ask();
    const auto answer = co_await guarded(asked);
    if (!answer) co_return;
    auto taking = container().notifier(takingOrderProvider);
    auto weighing = taking->weightOverrideItems(snap.selection, *answer);
    co_await guarded(weighing);
}

void TakingOrderPageMiddle::showSearch(QWidget* anchor)
{
    // Only the rectangle is handed over, in global coordinates the popover can map to its own. The
    // open popover does not depend on the button, which a rebuild may remove.
    const QRect global(anchor->mapToGlobal(QPoint(0, 0)), anchor->size());
    overlays().open(new MenuSearchPopover(context(), global));
}
