/*
 * Changes the options of the selected order line: its variant, its modifiers and its combo parts.
 * An edit reads its target from the selection providers, gets a whole order back from the order
 * server or from the demo's held order, and writes that order and the lines picked from it into
 * the providers, so the next edit starts from the newest state. A missing identifier ends an edit
 * with an exception before its request goes out. The two requirement checks stand apart: they
 * change no state and only count choices against minimums.
 */
#include "services/orvo/item_option_services.h"

#include <algorithm>
#include <stdexcept>

#include "local_storage/device_role.h"
#include "local_storage/local_storage.h"
#include "models/general/menu/menu_item_links.h"
#include "services/http/api_service/api_service.h"
#include "services/http/api_service/combo_detail_api/combo_detail_api.h"
#include "services/http/api_service/modifier_api/modifier_api.h"
#include "services/http/api_service/order_api/order_api.h"
#include "services/http/api_service/order_detail_api/order_detail_api.h"
#include "services/orvo/demo_order.h"
#include "services/orvo/order_entry_state.h"
#include "services/orvo/order_server_mode.h"
#include "services/orvo/order_service.h"
#include "services/orvo/store_snapshot_provider.h"
#include "utils/date_time.h"

namespace {

// These two words tell a selected whole line from a selected combo part in the item's type.
const QString kDetail = QStringLiteral("detail");
const QString kComboDetail = QStringLiteral("combo_detail");

// Never returns, so callers may dereference right after their test. Thrown inside a coroutine, the
// exception is stored in its task and reaches whoever awaits it.
[[noreturn]] void missing(const char* what)
{
    throw std::invalid_argument(what);
}

// The lines an option edit works on: the counter POS's selected item, else the option pages' lines.
QList<OrderDetail> targetLines(ProviderContainer& window)
{
    // On the counter POS an empty selection throws here. The option pages' list comes back as it
    // is, possibly empty, which is why callers still test for that.
    if (roleOf(window) == Role::Pos) {
        const QList<SelectedDetailItem> items = window.read(selectedDetailItemsProvider);
        if (items.isEmpty()) missing("no selected item");
        return {items.first().detail};
    }
    return window.read(selectedOrderDetailsProvider);
}

QString idOf(const OrderDetail& line)
{
    if (!line.id) missing("the line has no identifier");
    return *line.id;
}

// Lines without an id never match. The result is empty when the order does not hold the line, and
// the callers then clear the selection.
QList<OrderDetail> linesWithId(const Order& order, const QString& id)
{
    QList<OrderDetail> out;
    for (const auto& line : order.getDetails())
        if (line.id == id) out.append(line);
    return out;
}

OrderComboDetail targetCombo(ProviderContainer& window)
{
    const QList<OrderComboDetail> combos = window.read(selectedComboDetailsProvider);
    if (combos.isEmpty()) missing("no selected combo line");
    return combos.first();
}

bool matches(const OrderComboDetail& combo, const ComboItem& item)
{
    // Section and item must both agree, since the same item can stand in two sections. An option
    // without a menu item id matches nothing.
    return combo.comboSectionID == item.sectionId && item.menuItemId && combo.menuItemID == *item.menuItemId;
}

// The line's one modifier line of that item; an empty one at quantity 0 when it has none.
template <class Line>
OrderModifierDetail modifierLine(const Line& line, int modifierItemId)
{
    // Serves order lines and combo parts alike. The 0 of the empty result lets stepped count from
    // nothing, so "add" on a modifier not yet held gives 1.
    for (const auto& m : line.modifierList)
        if (m.modifierItemID == modifierItemId) return m;
    return OrderModifierDetail{};
}

// The held order the demo's edits start from.
NotifierHandle<OrderService> demoOrders(ProviderContainer& window)
{
    return window.notifier(orderServiceProvider);
}

// Any action but "add" steps down, and the result is not held at 0. 2 with "add" gives 3, 1 with
// another word gives 0; callers treat 0 and below as a removal.
int stepped(int quantity, const QString& action)
{
    return action == QLatin1String("add") ? quantity + 1 : quantity - 1;
}

}  // namespace

// ---- variants ----

QCoro::Task<> VariantService::setVariant(int variantId)
{
    // Nothing reads this local. It sits in the coroutine's frame so that what keepAlive returned
    // is held across the wait for the server.
    const auto alive = keepAlive();
    const QList<OrderDetail> targets = targetLines(ref().container());
    // An empty list on the option pages ends the call quietly here, where the modifier edits
    // throw.
    if (targets.isEmpty()) co_return;
    const QString lineId = idOf(targets.first());
    Order answer;
    if (hasOrderServer()) {
        auto call = ApiService().orderDetail().setVariant(variantId, lineId);
        answer = co_await call;
    } else {
        // The demo takes the change as a callback on the line and, like the server, answers with
        // an order, so everything after the branch serves both.
        answer = demoOrders(ref().container())->demoLineEdited(lineId, [&](OrderDetail& line) {
            demoorder::setVariant(line, variantId);
        });
    }
    ProviderContainer& window = ref().container();
    const QList<OrderDetail> lines = linesWithId(answer, lineId);
    window.notifier(selectedOrderDetailsProvider)->setState(lines);
    OrderService::showOnSecondaryScreen(window, answer);
    window.notifier(orderServiceProvider)->setState(answer);
    // Stays empty when the answer lacks the line, which clears the selection instead of leaving
    // the old line in it.
    QList<SelectedDetailItem> items;
    if (!lines.isEmpty()) {
        SelectedDetailItem item;
        item.detailId = lineId;
        item.detail = lines.first();
        item.type = kDetail;
        items.append(item);
    }
    window.notifier(selectedDetailItemsProvider)->setState(items);
}

// ---- modifiers ----

void ModifierService::setNewData(const Order& order)
{
    ProviderContainer& window = ref().container();
    // Must be read before the setState calls below, which replace the very selection the id comes
    // from.
    const QList<OrderDetail> targets = targetLines(window);
    if (targets.isEmpty()) missing("no selected line");
    const QList<OrderDetail> lines = linesWithId(order, idOf(targets.first()));
    OrderService::showOnSecondaryScreen(window, order);
    window.notifier(orderServiceProvider)->setState(order);
    window.notifier(selectedOrderDetailsProvider)->setState(lines);
    QList<SelectedDetailItem> items;
    if (!lines.isEmpty()) {
        SelectedDetailItem item;
        item.detailId = idOf(lines.first());
        item.detail = lines.first();
        // The selection carries the quantity of the last modifier in the list: modifiers at 1 and
        // 3 give 3. Without modifiers the item's default stays.
        if (!lines.first().modifierList.isEmpty()) item.quantity = lines.first().modifierList.last().quantity;
        item.type = kDetail;
        items.append(item);
    }
    window.notifier(selectedDetailItemsProvider)->setState(items);
}

QCoro::Task<bool> ModifierService::setModifier(int modifierItemId)
{
    const auto alive = keepAlive();
    const QList<OrderDetail> targets = targetLines(ref().container());
    if (targets.isEmpty()) missing("no selected line");
    ModifierRequest r;
    r.detailId = idOf(targets.first());
    r.modifierId = modifierItemId;
    // With false the detail id names an order line. ComboService sends the same request with true
    // and the id of a combo part.
    r.isCombo = false;
    Order answer;
    if (hasOrderServer()) {
        auto call = ApiService().modifier().toggle(r);
        answer = co_await call;
    } else {
        answer = demoOrders(ref().container())->demoLineEdited(*r.detailId, [&](OrderDetail& line) {
            demoorder::toggleModifier(line, modifierItemId);
        });
    }
    setNewData(answer);
    co_return true;
}

QCoro::Task<> ModifierService::modifyModifierQty(int modifierItemId, QString action)
{
    const QList<OrderDetail> selected = ref().container().read(selectedOrderDetailsProvider);
    if (selected.isEmpty()) missing("no selected line");
    const OrderDetail& line = selected.first();
    const QString lineId = idOf(line);
    // Counts from the quantity on the selected line: a modifier at 1 that is stepped down gives 0
    // and goes to the delete branch, as the quantity request is meant for 1 and up.
    const int quantity = stepped(modifierLine(line, modifierItemId).quantity, action);
    if (quantity > 0) {
        // The change is handed off and not awaited, so this method's task finishes without telling
        // whether the change succeeded.
        detachTask(setModifierQty(modifierItemId, lineId, quantity), "modifier quantity");
    } else {
        // The wrapper awaits the deletion and drops its bool, turning it into a task without a
        // result. The task comes in as a parameter and not as a capture, because a coroutine keeps
        // its parameters in its own frame, while captures would go with the temporary lambda.
        detachTask([](QCoro::Task<bool> t) -> QCoro::Task<> { co_await t; }(deleteModifier(modifierItemId, lineId)),
                   "modifier delete");
    }
    co_return;
}

QCoro::Task<> ModifierService::setModifierQty(int modifierItemId, QString lineId, int quantity)
{
    const auto alive = keepAlive();
    ModifierQuantityRequest r;
    r.detailId = lineId;
    r.modifierId = modifierItemId;
    r.isCombo = false;
    r.quantity = quantity;
    Order answer;
    if (hasOrderServer()) {
        auto call = ApiService().modifier().setQuantity(r);
        answer = co_await call;
    } else {
        answer = demoOrders(ref().container())->demoLineEdited(lineId, [&](OrderDetail& line) {
            demoorder::setModifierQuantity(line, modifierItemId, quantity);
        });
    }
    setNewData(answer);
}

QCoro::Task<bool> ModifierService::deleteModifier(int modifierItemId, QString lineId)
{
    const auto alive = keepAlive();
    ModifierRequest r;
    r.detailId = lineId;
    r.modifierId = modifierItemId;
    r.isCombo = false;
    Order answer;
    if (hasOrderServer()) {
        auto call = ApiService().modifier().remove(r);
        answer = co_await call;
    } else {
        answer = demoOrders(ref().container())->demoLineEdited(lineId, [&](OrderDetail& line) {
            // The demo removes through its quantity edit, with 0 as the quantity.
            demoorder::setModifierQuantity(line, modifierItemId, 0);
        });
    }
    setNewData(answer);
    co_return true;
}

RequirementAnswer ModifierService::isModifierMeetRequirement(const MenuItem& item,
                                                             const QList<OrderDetailReqBodyModifier>& chosen)
{
    RequirementAnswer answer;
    // The answer is keyed by the group's position in the item's list, not by the group's id, so
    // callers must read it against the same list.
    for (int i = 0; i < item.modifierGroups.size(); ++i) {
        const auto& link = item.modifierGroups[i];
        if (!link || !link->modifierGroup) missing("a modifier-group link without its group");
        const ModifierGroup& group = *link->modifierGroup;
        int total = 0;
        // Quantities are summed over the options of the group, so a minimum of 2 is met by one
        // option at quantity 2 or by two at 1. An option that stands in two groups counts in both.
        for (const auto& row : chosen)
            if (std::any_of(group.modifierItems.cbegin(), group.modifierItems.cend(),
                            [&](const ModifierItem& option) { return option.id == row.modifierId; }))
                total += row.quantity;
        // A group with a minimum of 0 is met with nothing chosen.
        answer[i] = total >= group.minSelections;
    }
    return answer;
}

// ---- combos ----

void ComboService::setNewData(Order order, const ComboItem& item)
{
    ProviderContainer& window = ref().container();
    const int seat = window.read(seatNumberProvider);
    const QList<OrderDetail> before = window.read(selectedOrderDetailsProvider);
    QList<OrderDetail> kept;
    // A seat outside the order's list is not an error: no line is kept, and the selection below is
    // cleared.
    if (seat >= 0 && seat < order.seatList.size()) {
        // A reference into the order, so the sort changes the order that is published below and
        // not a copy of it.
        QList<OrderDetail>& lines = order.seatList[seat].detailsList;
        // Checked for the whole seat before sorting, because the comparison dereferences the
        // times. Throwing here leaves the providers as they were.
        for (const auto& line : lines)
            if (!line.addedTime) missing("a line without its added time");
        std::stable_sort(lines.begin(), lines.end(),
                         [](const OrderDetail& a, const OrderDetail& b) { return *a.addedTime < *b.addedTime; });
        // The line to keep is the first one selected before the edit, found again by its id so
        // that its new state is taken.
        if (!before.isEmpty())
            for (const auto& line : lines)
                if (line.id == before.first().id) kept.append(line);
    }
    // Follows the sort, so the published order shows the seat's lines by added time.
    window.notifier(orderServiceProvider)->setState(order);
    OrderService::mirror(window, order);
    window.notifier(selectedOrderDetailsProvider)->setState(kept);

    // Stands in when the answer no longer holds such a part, as after its last one was deleted. It
    // has no id and quantity 0, and it still goes into the provider below. targetCombo will
    // therefore find an entry, and the edits that need an id stop at their own test.
    OrderComboDetail chosen;
    chosen.menuItemID = 0;
    chosen.quantity = 0;
    // Runs on to the end without a break, so the last of several equal parts is selected. After an
    // addition in the demo, which appends, that is the new one.
    if (!kept.isEmpty())
        for (const auto& combo : kept.first().comboDetailsList)
            if (matches(combo, item)) chosen = combo;
    QList<SelectedDetailItem> items;
    if (!kept.isEmpty()) {
        SelectedDetailItem selected;
        selected.detailId = kept.first().id.value_or(QString());
        selected.detail = kept.first();
        selected.comboDetailId = chosen.id;
        selected.quantity = chosen.quantity;
        selected.type = kComboDetail;
        items.append(selected);
    }
    window.notifier(selectedDetailItemsProvider)->setState(items);
    window.notifier(selectedComboDetailsProvider)->setState({chosen});
}

QCoro::Task<> ComboService::addComboItem(ComboItem item)
{
    const auto alive = keepAlive();
    const QList<OrderDetail> selected = ref().container().read(selectedOrderDetailsProvider);
    if (selected.isEmpty()) missing("no selected line");
    AddComboItemRequest r;
    r.detailId = idOf(selected.last());
    r.comboSectionId = item.sectionId;
    r.menuItemId = item.menuItemId;
    r.price = item.price;
    Order answer;
    if (hasOrderServer()) {
        auto call = ApiService().comboDetail().addItem(r);
        answer = co_await call;
    } else {
        const QString lineId = *r.detailId;
        answer = demoOrders(ref().container())->demoLineEdited(lineId, [&](OrderDetail& line) {
            line.comboDetailsList.append(demoorder::newComboPart(item, std::nullopt, lineId, Clock::current().now()));
        });
    }
    setNewData(std::move(answer), item);
}

QCoro::Task<> ComboService::deleteComboItem(ComboItem item)
{
    const auto alive = keepAlive();
    const QList<OrderDetail> selected = ref().container().read(selectedOrderDetailsProvider);
    if (selected.isEmpty()) missing("no selected line");
    const OrderDetail& line = selected.first();
    // Points into selected, which stays unchanged in the coroutine's frame, so it is still valid
    // after the wait. The last match wins: of three equal parts the third is deleted.
    const OrderComboDetail* last = nullptr;
    for (const auto& combo : line.comboDetailsList)
        if (matches(combo, item)) last = &combo;
    // Having no such part is not an error. The call ends with no request sent and the selection
    // untouched.
    if (!last) co_return;
    if (!last->id) missing("the combo line has no identifier");
    Order answer;
    if (hasOrderServer()) {
        auto call = ApiService().comboDetail().deleteItem(idOf(line), *last->id);
        answer = co_await call;
    } else {
        const QString partId = *last->id;
        answer = demoOrders(ref().container())->demoLineEdited(idOf(line), [&](OrderDetail& edited) {
            demoorder::removePart(edited, partId);
        });
    }
    setNewData(std::move(answer), item);
}

QCoro::Task<> ComboService::setComboItemVariant(int variantId, ComboItem item)
{
    const auto alive = keepAlive();
    ProviderContainer& window = ref().container();
    const QList<OrderDetail> targets = targetLines(window);
    if (targets.isEmpty()) missing("no selected line");
    // A copy, so the part's id stays the same while the request runs, even if the selection
    // changes meanwhile.
    const OrderComboDetail combo = targetCombo(window);
    if (!combo.id) missing("the combo line has no identifier");
    Order answer;
    if (hasOrderServer()) {
        auto call = ApiService().comboDetail().setVariant(variantId, idOf(targets.last()), *combo.id);
        answer = co_await call;
    } else {
        answer = demoOrders(window)->demoLineEdited(
            idOf(targets.last()), [&](OrderDetail& line) { demoorder::setPartVariant(line, *combo.id, variantId); });
    }
    // Has to come before the next line, which moves the order away.
    OrderService::showOnSecondaryScreen(ref().container(), answer);
    setNewData(std::move(answer), item);
}

QCoro::Task<> ComboService::setComboItemModifierQty(ComboItem item, int modifierItemId, QString action)
{
    const auto alive = keepAlive();
    const OrderComboDetail combo = targetCombo(ref().container());
    if (!combo.id) missing("the combo line has no identifier");
    const int quantity = stepped(modifierLine(combo, modifierItemId).quantity, action);
    // Each branch fills this or throws, so the dereference at the end always finds an order.
    std::optional<Order> answer;
    if (quantity > 0) {
        ModifierQuantityRequest r;
        r.detailId = combo.id;
        r.modifierId = modifierItemId;
        r.isCombo = true;
        r.quantity = quantity;
        auto call = ApiService().modifier().setQuantity(r);
        answer = co_await call;
    } else {
        const bool held = std::any_of(combo.modifierList.cbegin(), combo.modifierList.cend(),
                                      [&](const OrderModifierDetail& m) { return m.modifierItemID == modifierItemId; });
        // A modifier the part does not hold counts from 0, so stepping down gives -1 and leads
        // into this branch. Without the test a deletion would be sent for something that is not
        // there.
        if (!held) missing("the combo line does not hold that modifier");
        auto staff = OrderService::staffText(ref().container());
        DeleteComboModifierItemRequest r;
        r.deletedBy = co_await staff;
        r.deleteReason = QStringLiteral("Not a right one");
        r.itemID = QString::number(modifierItemId);
        r.itemType = QStringLiteral("combo_modifier");
        // Names the order line and the part in one text, parted by a comma: line "12" and part
        // "34" give "12,34". An unset line id leaves the place before the comma empty.
        r.detailParentID = combo.orderDetailsID.value_or(QString()) + QLatin1Char(',') + *combo.id;
        auto call = OrderApi().deleteComboModifierItem(r);
        answer = co_await call;
    }
    setNewData(std::move(*answer), item);
}

QCoro::Task<bool> ComboService::updateComboItemModifier(int modifierItemId)
{
    const auto alive = keepAlive();
    const OrderComboDetail combo = targetCombo(ref().container());
    if (!combo.id) missing("the combo line has no identifier");
    ModifierRequest r;
    r.detailId = combo.id;
    r.modifierId = modifierItemId;
    r.isCombo = true;
    Order answer;
    if (hasOrderServer()) {
        auto call = ApiService().modifier().toggle(r);
        answer = co_await call;
    } else {
        // The demo edits by order line, so the parent's id picks the line and the part's id then
        // picks the part in it. The server request carries the part's id alone.
        answer = demoOrders(ref().container())
                     ->demoLineEdited(combo.orderDetailsID.value_or(QString()), [&](OrderDetail& line) {
                         demoorder::togglePartModifier(line, *combo.id, modifierItemId);
                     });
    }
    OrderService::showOnSecondaryScreen(ref().container(), answer);
    // setNewData uses the option only to find the part again through matches, which reads the
    // section and the menu item, so these two fields are enough.
    ComboItem worked;
    worked.sectionId = combo.comboSectionID;
    worked.menuItemId = combo.menuItemID;
    setNewData(std::move(answer), worked);
    co_return true;
}

RequirementAnswer ComboService::isComboMeetRequirement(const MenuItem& item,
                                                       const QList<OrderDetailReqBodyComboDetail>& chosen)
{
    // A copy of the list, so sorting leaves the item's own order alone.
    QList<ComboSectionPtr> sections = item.comboSections;
    // Comes before the sort, whose comparison dereferences both the section and its position.
    for (const auto& section : sections)
        if (!section || !section->orderIndex) missing("a combo section without its position");
    std::stable_sort(sections.begin(), sections.end(), [](const ComboSectionPtr& a, const ComboSectionPtr& b) {
        return *a->orderIndex < *b->orderIndex;
    });
    // Taken once, so all choices are judged against the same configuration. Without one, the first
    // choice looked up throws.
    const StoreSnapshotPtr store = currentStoreSnapshot();
    RequirementAnswer answer;
    for (int i = 0; i < sections.size(); ++i) {
        const ComboSection& section = *sections[i];
        int total = 0;
        bool failed = false;
        for (const auto& row : chosen) {
            const MenuItemPtr* choice = store ? store->menuItemMap().find(row.menuItemId) : nullptr;
            if (!choice || !*choice) missing("a combo choice whose item is not in the configuration");
            // The choice's own modifier minimums are tested before its section is compared, so a
            // single choice with an unmet group leaves every section of the answer false.
            const RequirementAnswer options = ModifierService::isModifierMeetRequirement(**choice, row.modifierList);
            if (std::find(options.cbegin(), options.cend(), false) != options.cend()) {
                failed = true;
                break;
            }
            // Only the rows of this section count, by quantity: two rows at 1 meet a minimum of 2.
            if (row.comboSectionId == section.id) total += row.quantity;
        }
        // The key is the position after sorting. Sections listed with positions 20 and 10 are
        // answered as 1 and 0.
        answer[i] = !failed && total >= section.minSelections;
    }
    return answer;
}

const AsyncNotifierProvider<VariantService> variantServiceProvider(QStringLiteral("variantServiceProvider"));
const AsyncNotifierProvider<ModifierService> modifierServiceProvider(QStringLiteral("modifierServiceProvider"));
const AsyncNotifierProvider<ComboService> comboServiceProvider(QStringLiteral("comboServiceProvider"));
