// The dine-in page's handling of what staff choose in a table's order preview and in the
// shared-table and shared-order dialogs.

#include "constants/order_status.h"
#include "providers/held_orders.h"
#include "ui/general/landscape_pos/pages/dine_in_page/dine_in_page.h"

#include <algorithm>
#include <vector>

#include <QHash>
#include <QSet>

#include "models/orvo/data/data.h"
#include "models/orvo/store_snapshot.h"
#include "platform/ui_feedback.h"
#include "providers/shared_state_providers.h"
#include "providers/taking_order.h"
#include "services/flows/card_tip_adjust.h"
#include "services/flows/order_void.h"
#include "services/http/api_service/api_service.h"
#include "services/http/api_service/order_api/order_api.h"
#include "services/http/api_service/party_api/party_api.h"
#include "services/orvo/order_service.h"
#include "services/orvo/staff_service.h"
#include "services/print_service/print_service.h"
#include "ui/general/landscape_pos/widgets/delete_reason_view.h"
#include "ui/general/landscape_pos/widgets/dialogs/combine_dine_in_order_dialog.h"
#include "ui/general/landscape_pos/widgets/dialogs/order_types_view.h"
#include "ui/general/landscape_pos/widgets/dialogs/select_new_table_view.h"
#include "ui/general/landscape_pos/widgets/dialogs/share_table_dialogs.h"
#include "ui/general/landscape_pos/widgets/discount_surcharge_view.h"
#include "ui/general/landscape_pos/widgets/input/input_dialogs.h"
#include "ui/general/landscape_pos/widgets/order_reversal.h"
#include "ui/general/landscape_pos/widgets/tip_adjust_dialog.h"
#include "ui/shared_widgets/combine_party_view.h"
#include "ui/shared_widgets/notice_dialogs.h"
#include "ui/shared_widgets/number_input_popup.h"
#include "ui/shared_widgets/status_alerts.h"
#include "ui/shell/busy_press.h"
#include "ui/shell/overlay_host.h"
#include "ui/shell/router.h"
#include "utils/translator.h"

namespace {

using Action = OrderPreviewDineinActionButton;

// True also for a party without orders, so clearing such a party asks for no confirmation.
bool allPaid(const Party& party)
{
    for (const PartyOrder& o : party.orders)
        if (!orderPaid(o)) return false;
    return true;
}

}  // namespace

// Takes the order in hand, checks that the staff member may touch it, runs the chosen action and,
// where the action did not keep it, gives the order back. The order has to be subscribed first
// because most actions work through takingOrderProvider, which acts on the held order. If it can't
// be subscribed, nothing happens.
QCoro::Task<> DineInPage::_handleOrderPreviewResponse(QString orderId, OrderPreviewDineinActionButton action,
                                                      QString tableName, std::optional<Party> party)
{
    auto subscribing = container().notifier(takingOrderProvider)->subscribeToOrder(orderId);
    const OrderPtr subscribed = co_await guarded(subscribing);
    if (!subscribed) co_return;
    // A copy from the moment of subscribing. Later changes to the held order do not show in it, so
    // steps that need the current state read the provider or use what a call returns.
    const Order order = *subscribed;
    const std::optional<Staff> staff = container().notifier(staffServiceProvider)->currentStaff();
    // An order without a server name belongs to nobody, so it takes the stricter check, as does
    // one whose server has another nickname.
    const bool own = staff && !order.serverName.isEmpty() && order.serverName == staff->nickName;
    QList<StaffPermission> ownership{StaffPermission::takeOrder};
    if (!own) ownership = {StaffPermission::fullAccessOrder, StaffPermission::takeOrder};
    auto owning = _checkPermission(ownership);
    if (!co_await guarded(owning)) co_return;

    auto permitted = [this](StaffPermission p) { return _checkPermission({p}); };
    // Says whether the order is given back at the end. Actions that open a page working on the
    // held order set it to false, since a release would take the order away from under that page.
    bool release = true;
    switch (action) {
        case Action::load:
            if (!orderPaid(order)) router().push(QStringLiteral("/taking-order"));
            release = false;
            break;
        case Action::discount: {
            auto d = discountProcedure();
            release = co_await guarded(d);
            break;
        }
        case Action::pay: {
            auto p = payProcedure();
            release = co_await guarded(p);
            break;
        }
        case Action::shareTable: {
            release = false;
            auto c = permitted(StaffPermission::shareTable);
            if (!co_await guarded(c)) break;
            auto s = shareTableProcedure(tableName);
            co_await guarded(s);
            break;
        }
        // The order's own type, not the page's floor, picks the bar or the table call. Without a
        // party there is nothing to clear and the order is just given back.
        case Action::clearTable:
            if (party) {
                release = false;
                auto clearing = order.orderType == QLatin1String("bar")
                                    ? PartyApi().clearBartable(party->id.value_or(QString()))
                                    : PartyApi().clearTable(party->id.value_or(QString()));
                co_await guarded(clearing);
            }
            break;
        case Action::tip: {
            auto c = permitted(StaffPermission::tipAdjust);
            // A refused permission leaves the switch with release still true, so the order is
            // given back unchanged.
            if (!co_await guarded(c)) break;
            auto t = tipProcedure(order);
            co_await guarded(t);
            break;
        }
        case Action::switchTable: {
            auto c = permitted(StaffPermission::switchTable);
            // The permission is asked before the party is tested; without a party no table view
            // opens.
            if (!co_await guarded(c) || !party) break;
            auto* view = new SelectNewTableView(context(), tableName, party->id, m_floorType);
            auto asking = view->ask();
            co_await guarded(asking);
            break;
        }
        case Action::changeServer: {
            auto c = permitted(StaffPermission::changeServer);
            if (!co_await guarded(c)) break;
            const auto data = storeData();
            // The dialog answers with a position in this list, so the same list has to be used to
            // turn the answer back into a nickname.
            QStringList nicks;
            if (data)
                for (const Staff& s : data->staffs) nicks << s.nickName;
            auto* dialog = new SelectionDialog(context(), text(QStringLiteral("assignStaff")), nicks);
            auto asking = dialog->ask();
            const std::optional<int> chosen = co_await guarded(asking);
            // Guards the lookup below. Without store data the list is empty and no index passes.
            if (chosen && *chosen >= 0 && *chosen < nicks.size()) {
                auto setting = container().notifier(takingOrderProvider)->setStaff(nicks[*chosen]);
                co_await guarded(setting);
            }
            break;
        }
        case Action::combine: {
            auto c = permitted(StaffPermission::combineOrder);
            if (!co_await guarded(c) || !party) break;
            auto combining = combineProcedure(order, *party);
            release = co_await guarded(combining);
            break;
        }
        // Three endings: a refused permission keeps the order held, a sent order opens the split
        // page and stays held for it, and an order with unsent items shows a message and is given
        // back.
        case Action::split: {
            auto c = permitted(StaffPermission::splitOrder);
            if (!co_await guarded(c)) {
                release = false;
                break;
            }
            if (order.areItemsSent()) {
                router().push(QStringLiteral("/split-check"));
                release = false;
            } else {
                overlays().showMessage(text(QStringLiteral("itemsNotSent")), ToastPosition::Center);
            }
            break;
        }
        case Action::orderType: {
            auto* view = new OrderTypesView(context(), {QStringLiteral("to go")});
            auto asking = view->ask();
            const std::optional<QString> type = co_await guarded(asking);
            if (type && !type->isEmpty()) {
                auto setting = container().notifier(takingOrderProvider)->setOrderType(*type);
                co_await guarded(setting);
            }
            break;
        }
        // Both buttons do the same: checkProcedure prints and, depending on the path, marks the
        // check as requested.
        case Action::check:
        case Action::print: {
            auto k = checkProcedure(order);
            co_await guarded(k);
            break;
        }
        case Action::send: {
            auto sending = container().notifier(takingOrderProvider)->sendNew();
            co_await guarded(sending);
            break;
        }
        case Action::void_order: {
            // A throw or the page going still gives the order back.
            ReleaseGuard releaseOnExit = orderreversal::heldOrderRelease(&container());
            auto v = voidProcedure(order);
            release = co_await guarded(v);
            // Reached only when voidProcedure ended without a throw. From here the release flag
            // decides, so the guard must not give the order back as well.
            releaseOnExit.keep();
            break;
        }
    }
    if (!release) co_return;
    auto releasing = container().notifier(takingOrderProvider)->unsubscribeFromOrder();
    co_await guarded(releasing);
}

// Asks for a discount and applies it to the held order. The result tells the caller whether to
// give the order back: true after applying or cancelling, false when the permission was refused.
QCoro::Task<bool> DineInPage::discountProcedure()
{
    const auto data = storeData();
    Suggestion suggestion;
    QList<DiscountSurchargePreset> presets;
    // Without store data the dialog still opens, with a default suggestion and no presets.
    if (data) {
        suggestion = data->surchargeSuggestionSettingDiscount.value_or(Suggestion{});
        presets = DiscountSurchargePreset::listOf(data->discountSetting);
    }
    const OrderPtr held = container().read(takingOrderProvider);
    auto* dialog = new DiscountSurchargeView(context(), suggestion, presets, QStringLiteral("orderDiscount"),
                                             held ? std::optional<Order>(*held) : std::nullopt);
    dialog->setDismissible(true);
    auto asking = dialog->ask();
    const std::optional<DiscountSurchargeChoice> choice = co_await guarded(asking);
    if (!choice) co_return true;
    const DiscountSurcharge value = choice->value;
    // The permission follows from the start of the name, with case counting: "Employee Discount
    // 20%" needs employeeDiscount, while "employee discount" or "Happy Hour" needs discountAll.
    // Renaming such a preset therefore changes who may give it.
    const bool employee = value.name.startsWith(QStringLiteral("Employee Discount"));
    auto checking = _checkPermission({employee ? StaffPermission::employeeDiscount : StaffPermission::discountAll});
    if (!co_await guarded(checking)) co_return false;
    // A choice without a rate is applied with 0.
    auto applying =
        container().notifier(takingOrderProvider)->discountOrder(value.name, value.type, value.rate.value_or(0));
    co_await guarded(applying);
    co_return true;
}

// Validates the held order, sends what is still unsent and opens the payment page. It returns
// false where the order has to stay held, and true after a failed validation, so that the caller
// gives the order back.
QCoro::Task<bool> DineInPage::payProcedure()
{
    auto checking = _checkPermission({StaffPermission::accessPaymentPage});
    if (!co_await guarded(checking)) co_return false;
    auto validating = container().notifier(takingOrderProvider)->validateOrder();
    const std::optional<OrderInvalidResponse> answer = co_await guarded(validating);
    if (answer && !answer->hasInvalidReason()) {
        // Read from the provider after validation, not taken from the copy made when the preview
        // was answered.
        OrderPtr inHand = container().read(takingOrderProvider);
        if (inHand && !inHand->areItemsSent()) {
            auto sending = container().notifier(takingOrderProvider)->sendNew();
            // The order returned by sending replaces the earlier one, so the test below sees
            // whether the items really went out. If some did not, or no order came back, the
            // payment page does not open.
            inHand = co_await guarded(sending);
        }
        if (inHand && inHand->areItemsSent()) router().push(QStringLiteral("/payment"));
        co_return false;
    }
    // No answer at all shows "Oops"; an answer with a reason shows that reason.
    FailedAlert::show(context(), answer && answer->hasInvalidReason() ? *answer->reason : QStringLiteral("Oops"));
    co_return true;
}

// Makes a further order at a table that is already in use and opens it for entry. Cancelling the
// guest prompt creates nothing.
QCoro::Task<> DineInPage::shareTableProcedure(QString tableName)
{
    auto* popup = new NumberInputPopup(context(), text(QStringLiteral("numberGuest")), NumberInputPopup::Kind::Int);
    popup->setDismissible(false);
    auto asking = popup->ask();
    const std::optional<NumberInputEntry> entry = co_await guarded(asking);
    if (!entry) co_return;
    // Taken after the prompt and held until the coroutine ends, so a second press during creation
    // gets nothing and returns instead of making another order.
    const std::optional<BusyPress> press = BusyPress::take(m_press, &overlays());
    if (!press) co_return;  // the table's second order is being made already
    CreateOrderArgs args;
    args.tableName = tableName;
    // Zero or a negative count becomes 1 here, while newOrderAtTable gives up on it: 0 gives 1
    // guest, 4 gives 4.
    args.guests = entry->number > 0 ? int(entry->number) : 1;
    auto creating =
        container()
            .notifier(takingOrderProvider)
            ->createOrder(m_floorType == QLatin1String("dinein") ? QStringLiteral("stay") : QStringLiteral("bar"),
                          args);
    // Awaited, so the pages are replaced only after the call has ended; a throw leaves them as
    // they are.
    co_await guarded(creating);
    // The order-entry page replaces every page above home, this one too.
    Router* routes = &router();
    // The router pointer is fetched beforehand because this pop takes the page itself off the
    // stack, and router() is a call on the page.
    routes->popUntil(QStringLiteral("MainRoute"));
    routes->push(QStringLiteral("/taking-order"));
}

// Lets staff enter a tip and sends it one of two ways: to the held order, or to a single card
// payment.
QCoro::Task<> DineInPage::tipProcedure(Order order)
{
    TipAdjustDialog::Options options;
    options.title = orderPaid(order) ? QStringLiteral("Update Tips") : QStringLiteral("Add Tips");
    options.baseAmount = order.tipSuggestionBaseAmount(storeLookups());
    options.orderType = order.orderType;
    options.allowModeSwitch = true;
    // Only payments of type "credit" are offered for adjustment; cash and other kinds are left
    // out.
    QList<PaymentDetail> cards;
    for (const PaymentDetail& p : order.paymentList)
        if (p.paymentType == QLatin1String("credit")) cards.append(p);
    options.creditCardPayments = cards;
    options.isPaid = false;
    auto asking = TipAdjustDialog::ask(context(), options, false);
    const std::optional<TipAdjustDialogResult> result = co_await guarded(asking);
    if (!result) co_return;
    // A reference number means that staff picked a card payment, so the tip is adjusted on that
    // payment. Without one the amount is set on the held order.
    if (!result->posReferenceNumber) {
        auto setting = container().notifier(takingOrderProvider)->setTips(result->amount);
        co_await guarded(setting);
    } else {
        auto adjusting =
            CardTipAdjust::adjust(*result->posReferenceNumber, result->amount, container().read(uiFeedbackProvider));
        co_await guarded(adjusting);
    }
}

// Merges the chosen orders into the held one, then gives the party their tables, unless a payment
// exists on one of the orders. Returns true when the order can be given back.
QCoro::Task<bool> DineInPage::combineProcedure(Order order, Party party)
{
    auto* dialog = new CombineDineInOrderDialog(context(), order);
    auto asking = dialog->ask();
    const std::optional<QList<SimplePartyOrder>> chosen = co_await guarded(asking);
    // Nothing chosen combines nothing.
    if (!chosen || chosen->isEmpty()) co_return true;
    QList<QString> ids;
    for (const SimplePartyOrder& o : *chosen) ids.append(o.orderID);
    auto combining = container().notifier(takingOrderProvider)->combineOrder(ids);
    co_await guarded(combining);
    // QCoro tasks start when they are created, so filling the vector sends out all the lookups
    // together; the loop below then collects the answers in list order. Awaiting inside the first
    // loop would make them run one after another.
    std::vector<QCoro::Task<std::optional<Order>>> fetches;
    for (const QString& id : ids)
        fetches.push_back(container().notifier(orderServiceProvider)->getOrderById(id, false));
    // The held order counts too: one payment on it or on a combined order is enough to skip the
    // table copy.
    bool anyPayment = !order.paymentList.isEmpty();
    for (auto& fetch : fetches) {
        std::optional<Order> fetched;
        try {
            fetched = co_await guarded(fetch);
        } catch (const std::exception&) {
            fetched.reset();
        }
        // One order that can't be read is enough to stop, since its payments are unknown. The
        // merge itself has already been done, and false keeps the order held.
        if (!fetched) co_return false;  // the table copy waits for orders it can see
        if (!fetched->paymentList.isEmpty()) anyPayment = true;
    }
    if (!anyPayment) {
        // The table names come as comma-separated text and are collected once each in order of
        // first appearance: "A1,A2" and "A2,B3" give A1, A2, B3. The set only tests for repeats;
        // the list keeps the order.
        QList<QString> tables;
        QSet<QString> seen;
        for (const SimplePartyOrder& o : *chosen)
            for (const QString& t : o.tableNames.split(QLatin1Char(','), Qt::SkipEmptyParts))
                if (!seen.contains(t)) {
                    seen.insert(t);
                    tables.append(t);
                }
        auto copying = PartyApi().copyTable(party.id.value_or(QString()), tables);
        co_await guarded(copying);
    }
    co_return true;
}

// Prints the order's check in one of three ways. A fully sent order prints at once; otherwise
// staff are asked whether to send first; if they decline, printing the unsent order needs its own
// permission.
QCoro::Task<> DineInPage::checkProcedure(Order order)
{
    if (order.areItemsSent()) {
        // Printing is started without waiting for it, so a slow printer does not delay marking the
        // check as requested.
        run(PrintService::printOrder(order));
        auto marking = PartyApi().checkRequested();
        co_await guarded(marking);
        co_return;
    }
    auto* confirm = new ConfirmAlert(context(), text(QStringLiteral("promptCheckParty")));
    auto asking = confirm->ask();
    const std::optional<bool> yes = co_await guarded(asking);
    if (yes && *yes) {
        auto sending = container().notifier(takingOrderProvider)->sendUnsent();
        const OrderPtr sent = co_await guarded(sending);
        // Printing and marking depend on the order returned by the send. If items are still
        // unsent, nothing is printed.
        if (sent && sent->areItemsSent()) {
            run(PrintService::printOrder(order));
            auto marking = PartyApi().checkRequested();
            co_await guarded(marking);
        }
        // Having agreed to send, staff are not led on to the unsent print, even when sending did
        // not succeed.
        co_return;
    }
    // Reached on "no" and on a dismissed question alike. The second argument is skipPopup. This
    // path prints without marking the check as requested.
    auto checking = _checkPermission({StaffPermission::printUnsentReceipt}, true);
    if (co_await guarded(checking)) run(PrintService::printOrder(order));
}

// Asks for permission, confirmation and a reason, in that order, before anything is voided. False,
// after a refusal or a "no", keeps the order held; true, after an empty reason or a finished run,
// lets the caller give it back.
QCoro::Task<bool> DineInPage::voidProcedure(Order order)
{
    auto checking = _checkPermission({StaffPermission::voidOrders});
    // The approver is kept because the void is recorded under this nickname, who need not be the
    // member signed in.
    const std::optional<Staff> approver = co_await guarded(checking);
    if (!approver) co_return false;
    auto* confirm =
        new NoticeDialog(context(), text(QStringLiteral("notice")), text(QStringLiteral("voidOrder.content")),
                         text(QStringLiteral("no")), text(QStringLiteral("yes")));
    auto confirming = confirm->ask();
    const std::optional<bool> yes = co_await guarded(confirming);
    if (!yes || !*yes) co_return false;
    auto* picker = new DeleteReasonView(context(), QStringLiteral("order"));
    auto picking = picker->ask();
    const std::optional<QString> picked = co_await guarded(picking);
    if (!picked || picked->isEmpty()) co_return true;
    const QString reason = *picked;

    // Declared outside the block so that it outlives the loading display, which ends with the
    // block. A throw from the run leaves the method, so the result is set whenever tellEnd reads
    // it.
    std::optional<OrderVoid::Result> result;
    {
        const orderreversal::LoadingShown loading(context(), text(QStringLiteral("voidOrder.voiding")));
        // A card voided on its terminal without its server record counts as refused here.
        const OrderVoid::Rules rules{.recordRequired = true, .terminalFieldsRequired = false, .voidsBarTabAuth = true};
        auto voiding = OrderVoid::run(&container(), heldTakingOrder(container()), order, reason, approver->nickName,
                                      rules, orderreversal::alerts(this, context()));
        result = co_await guarded(voiding);
    }
    // After the loading look: a run that did not end done says where it stopped.
    orderreversal::tellEnd(this, context(), *result);
    co_return true;
}

// ---- shared tables ----

QCoro::Task<> DineInPage::_showShareTable(QList<Party> parties, QString tableName)
{
    auto* dialog = new ShowShareTable(context(), parties, tableName);
    auto asking = dialog->ask();
    const std::optional<ShareTableChoice> chosen = co_await guarded(asking);
    if (!chosen) co_return;
    // The text alternative stands for a new order at this table; its content is not used. A party
    // goes by its order count: one opens the preview, two or more open the shared-order dialog,
    // none does nothing.
    if (std::holds_alternative<QString>(*chosen)) {
        auto starting = newOrderAtTable(tableName);
        co_await guarded(starting);
        co_return;
    }
    const Party party = std::get<Party>(*chosen);
    if (party.orders.size() == 1) {
        const PartyOrder& o = party.orders.first();
        auto showing = _showOrderPreview(party, tableName, o.orderID.value_or(QString()), o.orderStatus);
        co_await guarded(showing);
    } else if (party.orders.size() >= 2) {
        auto choosing = _showShareOrder(party, tableName);
        co_await guarded(choosing);
    }
}

// Lets staff pick one order of the party for a preview, or an action on the whole party.
QCoro::Task<> DineInPage::_showShareOrder(Party party, QString tableName)
{
    auto* dialog = new ShowShareOrder(context(), party);
    auto asking = dialog->ask();
    const std::optional<ShareOrderChoice> chosen = co_await guarded(asking);
    if (!chosen) co_return;
    if (const auto* order = std::get_if<PartyOrder>(&*chosen)) {
        auto showing = _showOrderPreview(party, tableName, order->orderID.value_or(QString()), order->orderStatus);
        co_await guarded(showing);
        co_return;
    }
    switch (std::get<ShareOrderAction>(*chosen)) {
        case ShareOrderAction::clearParty: {
            auto clearing = clearParty(party);
            co_await guarded(clearing);
            break;
        }
        case ShareOrderAction::combineParty: {
            auto checking = _checkPermission({StaffPermission::combineOrder});
            if (!co_await guarded(checking)) break;
            // The first entry may be unset as well as absent; in both cases the view gets an empty
            // table name.
            QString firstTable;
            if (!party.tables.isEmpty() && party.tables.first()) firstTable = *party.tables.first();
            auto* view = new CombinePartyView(context(), party, firstTable, m_floorType);
            view->setEmptyChoiceDoesNothing(true);
            auto combining = view->ask();
            co_await guarded(combining);
            break;
        }
        // Uses the combine permission, because undoing a split merges orders again.
        case ShareOrderAction::undoSplit: {
            auto checking = _checkPermission({StaffPermission::combineOrder});
            if (!co_await guarded(checking)) break;
            auto undoing = undoSplit(party);
            co_await guarded(undoing);
            break;
        }
        case ShareOrderAction::switchTable: {
            auto checking = _checkPermission({StaffPermission::switchTable});
            if (!co_await guarded(checking)) break;
            auto* view = new SelectNewTableView(context(), party.name.value_or(QString()), party.id, m_floorType);
            auto choosing = view->ask();
            co_await guarded(choosing);
            break;
        }
        case ShareOrderAction::check: {
            auto checking = checkParty(party);
            co_await guarded(checking);
            break;
        }
    }
}

// Clears the party's table, asking first only while an order is unpaid. A "no" or a dismissed
// dialog leaves the party alone.
QCoro::Task<> DineInPage::clearParty(Party party)
{
    if (!allPaid(party)) {
        auto* confirm =
            new NoticeDialog(context(), text(QStringLiteral("notice")), text(QStringLiteral("promptClearParty")),
                             text(QStringLiteral("no")), text(QStringLiteral("yes")));
        auto asking = confirm->ask();
        const std::optional<bool> yes = co_await guarded(asking);
        if (!yes || !*yes) co_return;
    }
    const QString id = party.id.value_or(QString());
    // Decided by the page's floor, since a party may hold several orders or none to take a type
    // from.
    auto clearing = m_floorType == QLatin1String("bar") ? PartyApi().clearBartable(id) : PartyApi().clearTable(id);
    co_await guarded(clearing);
}

// Puts split orders back together by combining each order group of the party. One order is held
// throughout, because combining goes through the order notifier, and it is given back at the end.
QCoro::Task<> DineInPage::undoSplit(Party party)
{
    auto loading = ApiService().order().getOrdersInParty(party.id.value_or(QString()));
    const QList<Order> orders = co_await guarded(loading);
    if (orders.isEmpty()) co_return;
    // The first order is only the one to hold. If the party has no orders or this one can't be
    // held, nothing is combined.
    auto subscribing = container().notifier(takingOrderProvider)->subscribeToOrder(orders.first().id);
    const OrderPtr held = co_await guarded(subscribing);
    if (!held) co_return;
    // Groups in the list position of their first order; orders without a group form one.
    QList<QString> keys;
    // QHash has no defined iteration order, so keys remembers the order of the groups. Orders
    // A(g1), B(no group), C(g1), D(no group) give the keys g1 and empty, with the groups A, C and
    // B, D.
    QHash<QString, QList<Order>> groups;
    for (const Order& o : orders) {
        const QString key = o.orderGroupID.value_or(QString());
        if (!groups.contains(key)) keys.append(key);
        groups[key].append(o);
    }
    for (const QString& key : keys) {
        QList<Order> group = groups.value(key);
        // A group of one has nothing to merge with.
        if (group.size() < 2) continue;
        // Puts the oldest order first in the id list. A missing creation time counts as 0 and
        // sorts before the rest, so times 3000, none, 1000 become none, 1000, 3000; the stable
        // sort leaves equal times in list order.
        std::stable_sort(group.begin(), group.end(), [](const Order& a, const Order& b) {
            const qint64 ta = a.created ? a.created->millisecondsSinceEpoch() : 0;
            const qint64 tb = b.created ? b.created->millisecondsSinceEpoch() : 0;
            return ta < tb;
        });
        QList<QString> ids;
        for (const Order& o : group) ids.append(o.id);
        auto combining = container().notifier(takingOrderProvider)->combineOrder(ids);
        // Awaited inside the loop so that one group is finished before the next is started on the
        // same notifier.
        co_await guarded(combining);
    }
    auto releasing = container().notifier(takingOrderProvider)->unsubscribeFromOrder();
    co_await guarded(releasing);
}

// Runs the check for each order of the party in turn. They can't run side by side, because
// checkProcedure sends items through the notifier's held order, which each subscription replaces.
QCoro::Task<> DineInPage::checkParty(Party party)
{
    auto loading = ApiService().order().getOrdersInParty(party.id.value_or(QString()));
    const QList<Order> orders = co_await guarded(loading);
    for (const Order& o : orders) {
        auto subscribing = container().notifier(takingOrderProvider)->subscribeToOrder(o.id);
        OrderPtr held;
        try {
            held = co_await guarded(subscribing);
        } catch (const std::exception&) {
            // An order that can't be loaded is skipped, so the others still get their check.
            held = nullptr;
        }
        if (!held) continue;
        // The freshly subscribed order is used instead of the list's copy, so the test for unsent
        // items sees the held state.
        auto k = checkProcedure(*held);
        co_await guarded(k);
    }
    // One release after the loop is enough: each subscription took over from the one before, and
    // only the last is still held.
    auto releasing = container().notifier(takingOrderProvider)->unsubscribeFromOrder();
    co_await guarded(releasing);
}
