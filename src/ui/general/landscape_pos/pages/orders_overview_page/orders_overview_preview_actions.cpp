// What the orders overview does with the action chosen in an order's preview: the lock, the
// action's permission, its requests, and whether the order is released or handed on locked.

#include "constants/order_status.h"
#include "providers/held_orders.h"
#include "ui/general/landscape_pos/pages/orders_overview_page/orders_overview_page.h"

#include "models/orvo/data/data.h"
#include "platform/ui_feedback.h"
#include "providers/taking_order.h"
#include "services/flows/card_tip_adjust.h"
#include "services/http/api_service/api_service.h"
#include "services/orvo/payment_service.h"
#include "services/orvo/staff_service.h"
#include "services/print_service/print_service.h"
#include "ui/general/landscape_pos/widgets/delete_reason_view.h"
#include "ui/general/landscape_pos/widgets/dialogs/combine_order_dialog.h"
#include "ui/general/landscape_pos/widgets/landscape_pos_routes.h"
#include "ui/general/landscape_pos/widgets/order_preview/order_preview.h"
#include "ui/general/landscape_pos/widgets/order_reversal.h"
#include "ui/general/landscape_pos/widgets/tip_adjust_dialog.h"
#include "ui/shared_widgets/layout_helpers.h"
#include "ui/shared_widgets/notice_dialogs.h"
#include "ui/shared_widgets/status_alerts.h"
#include "ui/shell/overlay_host.h"
#include "ui/shell/router.h"

// Runs one round of the preview: ask for an action, lock and load the order, carry out the action
// under that lock, then release the order unless the action reports that it must stay held. The
// actions work through the order held by takingOrderProvider, so none of them may start before the
// subscription has succeeded.
QCoro::Task<> OrdersOverviewPage::_showPreviewDialog(QString orderId)
{
    // With nobody signed in this is an empty string, which loadAction treats as not being the
    // order's server.
    const QString staffNick = container().notifier(staffServiceProvider)->currentStaff().value_or(Staff{}).nickName;
    OrderPreview::Inputs in;
    in.orderId = orderId;
    in.source = QStringLiteral("all_order");
    in.showActions = true;
    auto asking = OrderPreview::ask(context(), in);
    std::optional<OrderPreviewResult> chosen;
    try {
        chosen = co_await guarded(asking);
    } catch (const std::exception&) {
        // A preview that fails counts as one closed without a choice; the order is still
        // subscribed to and then released below.
        chosen.reset();
    }
    // Whatever the answer, the order is locked and loaded first.
    auto subscribing = container().notifier(takingOrderProvider)->subscribeToOrder(orderId);
    OrderPtr held;
    bool failed = false;
    try {
        held = co_await guarded(subscribing);
    } catch (const std::exception&) {
        failed = true;  // the interceptor told the user
    }
    // Null has two causes: the call threw, or it answered without an order. Only the second raises
    // an alert here, and only if an action was chosen; closing the preview and then missing the
    // lock stays silent. The release guard does not exist yet, so leaving here gives nothing back.
    if (!held) {
        // The lock was refused: the order is open on another terminal.
        if (!failed && chosen) FailedAlert::show(context(), text(QStringLiteral("failure.serverRefused")));
        co_return;
    }
    // The actions get this copy, so what they read stays the same across their waits even if the
    // provider's order changes meanwhile.
    const Order order = *held;
    // True is the default because closing the preview, a result that is not an OrderPreviewAction,
    // and the print, customer and combine actions never set it; all of them end in a release.
    bool release = true;
    // A throw or the page going still gives the order back.
    ReleaseGuard releaseOnExit = orderreversal::heldOrderRelease(&container());
    {
        if (chosen) {
            if (const auto* action = std::get_if<OrderPreviewAction>(&*chosen)) {
                switch (*action) {
                    case OrderPreviewAction::load: {
                        auto loading = loadAction(order, staffNick);
                        release = co_await guarded(loading);
                        break;
                    }
                    case OrderPreviewAction::pay: {
                        auto paying = payAction();
                        release = co_await guarded(paying);
                        break;
                    }
                    case OrderPreviewAction::void_order: {
                        auto voiding = voidAction(order);
                        release = co_await guarded(voiding);
                        break;
                    }
                    case OrderPreviewAction::reopen: {
                        auto reopening = reopenAction(order);
                        release = co_await guarded(reopening);
                        break;
                    }
                    case OrderPreviewAction::tip: {
                        auto tipping = tipAction(order, orderId);
                        release = co_await guarded(tipping);
                        break;
                    }
                    case OrderPreviewAction::print: {
                        auto printing = printAction(order);
                        // These last three actions return nothing. They are awaited to their end,
                        // so the order is still held while they run, and release stays true.
                        co_await guarded(printing);
                        break;
                    }
                    case OrderPreviewAction::customer: {
                        auto opening = customerAction(order);
                        co_await guarded(opening);
                        break;
                    }
                    case OrderPreviewAction::combine: {
                        auto combining = combineAction(order);
                        co_await guarded(combining);
                        break;
                    }
                }
            }
        }
    }
    // Reached only when the action ended without a throw. From here the guard must no longer act:
    // the order is either handed on still locked or released explicitly just below.
    releaseOnExit.keep();
    // False comes from load and pay, where the pushed page takes over the held order, and from
    // tip, where a nested preview round has already dealt with it.
    if (!release) co_return;
    auto releasing = container().notifier(takingOrderProvider)->unsubscribeFromOrder();
    co_await guarded(releasing);
}

// Each action answers whether the order is to be released now.

QCoro::Task<bool> OrdersOverviewPage::loadAction(Order order, QString staffNick)
{
    // The emptiness test matters: without it an empty nickname would match an order whose
    // serverName is also empty, and the full-access permission would not be asked for.
    const bool own = !staffNick.isEmpty() && order.serverName == staffNick;
    QList<StaffPermission> needed{StaffPermission::takeOrder};
    if (!own) needed = {StaffPermission::fullAccessOrder, StaffPermission::takeOrder};
    auto checking = _checkPermission(needed);
    // An empty answer means the permission was not given; returning true then gives the lock back.
    if (!co_await guarded(checking)) co_return true;
    // Paid elsewhere meanwhile: nothing to edit.
    if (orderPaid(order)) co_return true;
    router().push(QStringLiteral("/taking-order"));
    co_return false;
}

QCoro::Task<bool> OrdersOverviewPage::payAction()
{
    auto checking = _checkPermission({StaffPermission::accessPaymentPage});
    if (!co_await guarded(checking)) co_return true;
    // No order is passed: the check applies to the order the provider holds, which is why the
    // subscription has to come first.
    auto validating = container().notifier(takingOrderProvider)->validateOrder();
    std::optional<OrderInvalidResponse> answer;
    try {
        answer = co_await guarded(validating);
    } catch (const std::exception&) {
        answer.reset();
    }
    // There are three outcomes. An answer without an invalid reason opens the payment page and
    // keeps the lock; an answer with a reason shows that reason; a failed call or a missing answer
    // shows "Oops". The last two release the order.
    if (answer && !answer->hasInvalidReason()) {
        router().push(QStringLiteral("/payment"));
        co_return false;
    }
    FailedAlert::show(context(), answer && answer->hasInvalidReason() ? *answer->reason : QStringLiteral("Oops"));
    co_return true;
}

QCoro::Task<bool> OrdersOverviewPage::voidAction(Order order)
{
    auto checking = _checkPermission({StaffPermission::voidOrders});
    // The staff member who gave the permission is kept, because the void below is recorded under
    // that nickname and not under the one read in _showPreviewDialog.
    const std::optional<Staff> approver = co_await guarded(checking);
    if (!approver) co_return true;
    std::optional<QString> note;
    // A missing id and an empty one are treated alike: no dispatch, so no extra warning in the
    // dialog.
    if (!order.dispatchValidationId.value_or(QString()).isEmpty())
        note = text(QStringLiteral("voidOrder.dispatchWarning"));
    auto* confirm =
        new ConfirmDialog(context(), text(QStringLiteral("notice")), text(QStringLiteral("voidOrder.content")), note);
    confirm->setDismissible(false);
    auto confirming = confirm->ask();
    const std::optional<bool> yes = co_await guarded(confirming);
    if (!yes || !*yes) co_return true;
    auto* reasons = new DeleteReasonView(context(), QStringLiteral("order"));
    auto picking = reasons->ask();
    const std::optional<QString> reason = co_await guarded(picking);
    // Closing the reason view and giving an empty reason both cancel. Up to this point nothing has
    // been voided, so every earlier exit leaves the order as it was.
    if (!reason || reason->isEmpty()) co_return true;

    const orderreversal::LoadingShown loading(context(), text(QStringLiteral("voidOrder.voiding")));
    // Cards, pre-authorisation, house account, dispatch, then the order: a retry after a failure
    // repeats only what is not done.
    const OrderVoid::Rules rules{.recordRequired = true,
                                 .terminalFieldsRequired = false,
                                 .voidsBarTabAuth = true,
                                 .refundsHouseAccount = true,
                                 .cancelsDispatch = true};
    auto voiding = OrderVoid::run(&container(), heldTakingOrder(container()), order, *reason, approver->nickName, rules,
                                  orderreversal::alerts(this, context()), storeLookups());
    const OrderVoid::Result result = co_await guarded(voiding);
    orderreversal::tellEnd(this, context(), result);
    // The order is released whatever the result, after a failed void as well.
    co_return true;
}

QCoro::Task<bool> OrdersOverviewPage::reopenAction(Order order)
{
    auto checking = _checkPermission({StaffPermission::reopenOrders});
    if (!co_await guarded(checking)) co_return true;
    auto* confirm =
        new ConfirmDialog(context(), text(QStringLiteral("notice")), text(QStringLiteral("reopenOrder.content")));
    confirm->setDismissible(false);
    auto confirming = confirm->ask();
    const std::optional<bool> yes = co_await guarded(confirming);
    if (!yes || !*yes) co_return true;

    // Declared outside the block so that it outlives the loading notice, which goes away at the
    // closing brace, before the success or failure message is shown.
    std::optional<OrderVoid::Result> result;
    {
        const orderreversal::LoadingShown loading(context(), text(QStringLiteral("voidOrder.voiding")));
        // Unlike voidAction, this does not set voidsBarTabAuth or cancelsDispatch, so both keep
        // the defaults of Rules.
        const OrderVoid::Rules rules{
            .recordRequired = true, .terminalFieldsRequired = false, .refundsHouseAccount = true};
        auto reopening = OrderVoid::reopen(&container(), heldTakingOrder(container()), order, rules,
                                           orderreversal::alerts(this, context()), storeLookups());
        result = co_await guarded(reopening);
    }
    if (result->outcome.done())
        SuccessfulAlert::show(context(), text(QStringLiteral("reopenSuccess")));
    else
        orderreversal::tellEnd(this, context(), *result);
    co_return true;
}

QCoro::Task<bool> OrdersOverviewPage::tipAction(Order order, QString orderId)
{
    auto checking = _checkPermission({StaffPermission::tipAdjust});
    if (!co_await guarded(checking)) co_return true;
    TipAdjustDialog::Options options;
    options.title = text(QStringLiteral("updateTips"));
    options.baseAmount = order.tipSuggestionBaseAmount(storeLookups());
    options.orderType = order.orderType;
    // Only payments of type "credit" are offered for a card tip: an order paid with one cash and
    // two credit payments gives a list of two.
    QList<PaymentDetail> cards;
    for (const PaymentDetail& p : order.paymentList)
        if (p.paymentType == QLatin1String("credit")) cards.append(p);
    options.creditCardPayments = cards;
    options.isPaid = orderPaid(order);
    options.isAmount = true;
    options.allowModeSwitch = true;
    auto asking = TipAdjustDialog::ask(context(), options, false);
    const std::optional<TipAdjustDialogResult> result = co_await guarded(asking);
    // Closing the dialog releases the order and does not bring the preview back.
    if (!result) co_return true;
    try {
        // The reference number decides the route. Without one, only the amount is sent, through
        // the payment service; with one, the tip is adjusted on that single card payment.
        if (!result->posReferenceNumber) {
            auto adjusting = container().notifier(paymentServiceProvider)->adjustTip(result->amount);
            co_await guarded(adjusting);
        } else {
            auto adjusting = CardTipAdjust::adjust(*result->posReferenceNumber, result->amount,
                                                   container().read(uiFeedbackProvider));
            co_await guarded(adjusting);
        }
    } catch (const std::exception&) {
        // reported by the order-server client
    }
    // The new round of the preview ends with its own release.
    auto again = _showPreviewDialog(orderId);
    co_await guarded(again);
    // False keeps the outer round from releasing a second time. With tip chosen twice and the
    // third preview closed, the innermost round releases and the two outer ones do not.
    co_return false;
}

QCoro::Task<> OrdersOverviewPage::printAction(Order order)
{
    // Printing goes ahead unasked if all items are sent, or if the order is no longer Open and is
    // not from an online platform. An Open order with unsent items gets the question, and so does
    // a closed platform order with unsent items.
    const bool direct =
        order.areItemsSent() || (orderStatusOf(order) != OrderStatus::Open && !order.isOnlineOrderPlatform());
    if (direct) {
        run(PrintService::printOrder(order));
        co_return;
    }
    auto* confirm = new ConfirmAlert(context(), text(QStringLiteral("promptCheckParty")));
    auto asking = confirm->ask();
    const std::optional<bool> yes = co_await guarded(asking);
    if (yes && *yes) {
        auto sending = container().notifier(takingOrderProvider)->sendUnsent();
        OrderPtr sent;
        try {
            sent = co_await guarded(sending);
        } catch (const std::exception&) {
            sent = nullptr;
        }
        // A failed send, or one that leaves items unsent, prints nothing.
        if (sent && sent->areItemsSent()) run(PrintService::printOrder(order));
        co_return;
    }
    // Reached on a "no" and on a dismissed question alike: the receipt is printed with its items
    // unsent, which needs a permission of its own.
    auto checking = _checkPermission({StaffPermission::printUnsentReceipt}, true);
    if (co_await guarded(checking)) run(PrintService::printOrder(order));
}

QCoro::Task<> OrdersOverviewPage::customerAction(Order order)
{
    auto checking = _checkPermission({StaffPermission::customerInfo});
    if (!co_await guarded(checking)) co_return;
    // The route gets the phone number, not the held order, so the caller can release the lock once
    // the route is pushed.
    router().push(CustomerRoute(order.customerPhone));
}

QCoro::Task<> OrdersOverviewPage::combineAction(Order order)
{
    auto checking = _checkPermission({StaffPermission::combineOrder});
    if (!co_await guarded(checking)) co_return;
    auto* dialog = new CombineOrderDialog(context(), order);
    auto asking = dialog->ask();
    const std::optional<QList<SimpleOrder>> chosen = co_await guarded(asking);
    // No answer and an empty selection both mean there is nothing to combine.
    if (!chosen || chosen->isEmpty()) co_return;
    QList<QString> ids;
    for (const SimpleOrder& o : *chosen) ids.append(o.id);
    // Only the ids of the chosen orders are passed; the order they are combined with is the one
    // the provider holds, so the call is awaited before the caller releases it.
    auto combining = container().notifier(takingOrderProvider)->combineOrder(ids);
    try {
        co_await guarded(combining);
    } catch (const std::exception&) {
        // reported by the order-server client
    }
}
