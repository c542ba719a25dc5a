/*
 * Builds the order-taking screen and runs its send, hold and pay actions as coroutines over the
 * order in takingOrderProvider. The order column redraws when that provider or the bar tab
 * authorisation changes, while the page keeps a TakingOrderPageState that its panels share. Send,
 * hold and pay go through checkOrder() before they act, except for a send that
 * uncheckedSendNumber() lets through. Send and hold then finish in _doNavigation(), which clears
 * the selection and seat and picks the next route from the terminal settings. Network events
 * reload the held order or return to the home route until the destructor removes their handlers.
 */
#include "ui/general/landscape_pos/pages/taking_order_page/taking_order_page.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QSet>
#include <QStackedLayout>
#include <QTimer>
#include <QVBoxLayout>

#include "constants/order_status.h"
#include "local_storage/local_storage.h"
#include "models/general/order/order.h"
#include "platform/run_for.h"
#include "providers/pos_terminal_settings.h"
#include "providers/selected_order_items.h"
#include "providers/shared_state_providers.h"
#include "providers/taking_order.h"
#include "services/orvo/printer_service.h"
#include "services/orvo/store_snapshot_provider.h"
#include "services/orvo/transaction_service.h"
#include "services/theme/responsive_utils.h"
#include "ui/general/landscape_pos/pages/taking_order_page/dialog/order_number_dialog.h"
#include "ui/general/landscape_pos/pages/taking_order_page/widgets/order_detail_list.h"
#include "ui/general/landscape_pos/pages/taking_order_page/widgets/order_seat_panel.h"
#include "ui/general/landscape_pos/pages/taking_order_page/widgets/special_request_view.h"
#include "ui/general/landscape_pos/pages/taking_order_page/widgets/taking_order_page_bottom_left.h"
#include "ui/general/landscape_pos/pages/taking_order_page/widgets/taking_order_page_middle.h"
#include "ui/general/landscape_pos/pages/taking_order_page/widgets/taking_order_page_right.h"
#include "ui/general/landscape_pos/pages/taking_order_page/widgets/taking_order_page_state.h"
#include "ui/general/landscape_pos/widgets/card_auth_banner.h"
#include "ui/general/landscape_pos/widgets/landscape_pos_routes.h"
#include "ui/general/landscape_pos/widgets/order_detail_header.h"
#include "ui/general/landscape_pos/widgets/payment_info_view.h"
#include "ui/general/landscape_pos/widgets/pos_frame_actions.h"
#include "ui/general/landscape_pos/widgets/pos_main_content.h"
#include "ui/general/landscape_pos/widgets/pos_staff_passcode.h"
#include "ui/kit/debounce.h"
#include "ui/kit/load_state.h"
#include "ui/kit/scale.h"
#include "ui/kit/style.h"
#include "ui/kit/theme.h"
#include "ui/shared_widgets/status_alerts.h"
#include "ui/shell/overlay_host.h"
#include "ui/shell/router.h"
#include "utils/math_utils.h"

namespace {

// "stay" alone does not mean the order has no table, so the callers pair this test with
// !isTableOrder() before showing an order number.
bool isCounterType(const QString& type)
{
    return type == QLatin1String("stay") || type == QLatin1String("to go");
}

// The lines a send of every new line takes (changed ones, and new ones not held back to a time).
bool sendable(const OrderDetail& line)
{
    // A missing status becomes an empty string and so is not sendable. A "modified" line counts
    // even with a sendTime, while a "new" line with a sendTime is left out.
    const QString status = line.sendStatus.value_or(QString());
    return status == QLatin1String("modified") || (status == QLatin1String("new") && !line.sendTime);
}

// The lines a send was to take that came back still unsent: they did not reach the kitchen.
QList<OrderDetail> linesLeftUnsent(const Order& before, const Order& after, const QList<SelectedOrderItem>& selected,
                                   bool single)
{
    // First gather the ids the send was meant to take, judged on the order as it was before. With
    // single set that is each sendable() line; otherwise it is each selected line not already
    // "sent". Lines without an id cannot be matched afterwards and are skipped.
    QSet<QString> wanted;
    for (const OrderDetail& line : before.getDetails()) {
        if (!line.id) continue;
        const bool pick =
            single ? sendable(line)
                   : std::any_of(selected.begin(), selected.end(), [&](const auto& e) { return e.id == *line.id; }) &&
                         line.sendStatus.value_or(QString()) != QLatin1String("sent");
        if (pick) wanted.insert(*line.id);
    }
    // A wanted line counts as unsent when its status did not change: "new" before and "new" after
    // is reported, "new" before and "sent" after is not. A line absent from the returned order is
    // not reported. The getDetail() result can be dereferenced because the wanted ids were taken
    // from that same order.
    QList<OrderDetail> unsent;
    for (const OrderDetail& line : after.getDetails())
        if (line.id && wanted.contains(*line.id) && line.sendStatus == before.getDetail(*line.id)->sendStatus)
            unsent << line;
    return unsent;
}

}  // namespace

// ---- the order column ----

QString TakingOrderPageLeft::authBannerText(const QString& cardType, const QString& cardNum, double saleAmount)
{
    return cardAuthBannerText(cardType, cardNum, saleAmount);
}

TakingOrderPageLeft::TakingOrderPageLeft(const PageContext& context, TakingOrderPageState* state, QWidget* parent)
    : Page(context, parent), m_state(state)
{
    setObjectName(QStringLiteral("TakingOrderPageLeft"));
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("TakingOrderPageLeftContent"));
    setKind(content, "panel");
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new OrderDetailHeader(context, content));
    auto* divider = new QFrame(content);
    divider->setObjectName(QStringLiteral("TakingOrderPageLeftDivider"));
    divider->setFixedHeight(1);
    setKind(divider, "divider");
    column->addWidget(divider);
    auto* row = new QHBoxLayout;
    row->setSpacing(0);
    m_seats = new OrderSeatPanel(context, content);
    m_list = new OrderDetailList(context, state, content);
    row->addWidget(m_seats);
    // The stretch of 1 gives the list the spare width, so it also takes the seat panel's space
    // when redraw() hides that panel.
    row->addWidget(m_list, 1);
    column->addLayout(row, 1);
    m_note = new QLabel(content);
    m_note->setObjectName(QStringLiteral("TakingOrderPageOrderNote"));
    m_note->setTextFormat(Qt::PlainText);
    m_note->setWordWrap(true);
    setKind(m_note, "orderNote");
    column->addWidget(m_note);
    m_auth = new QLabel(content);
    m_auth->setObjectName(QStringLiteral("TakingOrderPageAuthBanner"));
    m_auth->setTextFormat(Qt::PlainText);
    m_auth->setAlignment(Qt::AlignCenter);
    setKind(m_auth, "orderAuthBanner");
    column->addWidget(m_auth);
    m_totals = new QWidget(content);
    m_totals->setObjectName(QStringLiteral("TakingOrderPageTotals"));
    setKind(m_totals, "orderTotals");
    auto* totalsColumn = new QVBoxLayout(m_totals);
    totalsColumn->setContentsMargins(w(12), h(6), w(12), h(6));
    PaymentInfoView::Options totals;
    // In the order column, which keeps its pixels on a narrower screen: so do the totals.
    totals.fontSize = kit::keptPixels(16);
    totals.totalFontSize = kit::keptPixels(24);
    totalsColumn->addWidget(new PaymentInfoView(context, totals, m_totals));
    column->addWidget(m_totals);
    // The held order shows once it is in; until then it loads here, with the kit's bound and Retry.
    m_load = new LoadState(content, this);
    m_load->setObjectName(QStringLiteral("TakingOrderPageLeftLoad"));
    // Only failure has a callback here. Success shows up as an order in takingOrderProvider, whose
    // watch calls redraw(), and that finishes the load state. The attempt number from begin() goes
    // back with the failure so that it is tied to the try it belongs to.
    m_load->setRetry([this] {
        const int attempt = m_load->begin();
        run(container().notifier(takingOrderProvider)->getOrderFromOrvo(), {},
            [this, attempt](const RunFailure& failure) { m_load->fail(failure, attempt); });
    });
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(m_load);

    watch(takingOrderProvider, [this](const OrderPtr&) { redraw(); });
    // The state may be null, in which case the column works without an authorisation banner;
    // redraw() makes the same test.
    if (m_state) connect(m_state, &TakingOrderPageState::barTabAuthTransactionChanged, this, [this] { redraw(); });
}

void TakingOrderPageLeft::applyTheme(const AppTheme& theme)
{
    m_load->setSpinnerColor(theme.primary);
    setTextSize(m_note, 14);
    setTextSize(m_auth, 14);
    redraw();
}

// Brings the column in line with the held order. It may run at any time, including before an order
// exists, so it must stay cheap to repeat.
void TakingOrderPageLeft::redraw()
{
    const OrderPtr order = container().read(takingOrderProvider);
    if (!order) {
        // Begin only from the idle state. A redraw caused by a theme change would otherwise
        // restart a running wait or wipe out a failure that is offering Retry. This marks the wait
        // but sends no request.
        if (!m_load->isLoading() && !m_load->hasFailed()) m_load->begin();
        return;
    }
    m_load->finish();
    // One seat needs no choice, so the panel appears from two seats upwards.
    m_seats->setVisible(order->seatList.size() > 1);
    m_note->setVisible(!order->note.isEmpty());
    m_note->setText(order->note);
    // The conditional yields a temporary optional, and binding it to a const reference keeps it
    // alive to the end of the function. Without a state it is empty and the banner stays hidden.
    const auto& auth = m_state ? m_state->barTabAuthTransaction() : std::nullopt;
    m_auth->setVisible(auth.has_value());
    if (auth) m_auth->setText(authBannerText(auth->cardType, auth->cardNum, auth->saleAmount));
}

// ---- the page ----

TakingOrderPage::TakingOrderPage(const PageContext& context) : Page(context), m_state(new TakingOrderPageState(this))
{
    setObjectName(QStringLiteral("TakingOrderPage"));
    auto* body = new QWidget;
    body->setObjectName(QStringLiteral("TakingOrderPageBody"));
    auto* row = new QHBoxLayout(body);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);

    const orderpage::Card card = orderpage::addCard(row, body, QStringLiteral("TakingOrderPage"));
    QWidget* left = card.left->parentWidget();
    card.left->addWidget(new TakingOrderPageLeft(context, m_state, left), 1);
    TakingOrderPageBottomLeft::Actions actions;
    // The button asks for navigation after the send; _send() can still stay on the page because of
    // the stored setting or because only selected lines were sent.
    actions.send = [this] { send(true); };
    actions.hold = [this] { hold(); };
    actions.pay = [this] { pay(); };
    actions.selectToggle = [this] { selectToggle(); };
    card.left->addWidget(new TakingOrderPageBottomLeft(context, std::move(actions), left));
    card.middle->addWidget(new TakingOrderPageMiddle(context, m_state, card.middle->parentWidget()));

    auto* right = new QWidget(body);
    auto* stack = new QStackedLayout(right);
    // StackAll keeps both widgets showing instead of just the current one, so the request view has
    // to be hidden by hand and raised above the right panel when it opens.
    stack->setStackingMode(QStackedLayout::StackAll);
    m_specialRequest = new SpecialRequestView(
        context, [this] { m_state->setSpecialRequestOpen(false); }, right);
    stack->addWidget(m_specialRequest);
    stack->addWidget(new TakingOrderPageRight(context, m_state, right));
    m_specialRequest->setVisible(false);
    // The view closes by changing the state rather than hiding itself, so the flag and the visible
    // widget stay in step whichever side makes the change.
    connect(m_state, &TakingOrderPageState::specialRequestOpenChanged, this, [this](bool open) {
        m_specialRequest->setVisible(open);
        if (open) m_specialRequest->raise();
    });
    row->addWidget(right, 1);

    PosMainContent::Options frame = orderpage::frame(body);
    frame.showCustomerButton = true;
    frame.resizeForKeyboard = false;
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(new PosMainContent(context, frame, this));

    // Opening: the event handlers, the baseline of the lines, the menu (not a modifier panel),
    // and the tab's card authorisation.
    m_orderHandler =
        UdpEventManager::AddUpdateOrderEventHandler(this, [this](const QString& data) { _reloadOrder(data); });
    m_savedHandler = UdpEventManager::AddAnOrderSomewhereUpdatedEventHandler(
        this, [this](const QString& id) { _reloadOrderByOrderId(id); });
    m_removedHandler = UdpEventManager::AddReturnHomeEventHandler(this, [this] { _returnHome(); });
    container().notifier(takingOrderProvider)->takeSnapshotOfOrderDetails();
    container().set(modifierToggleProvider, false);
    run([this] { return _setAuth(); }, {}, {}, {.what = QStringLiteral("bar tab authorisation")});
}

// The handlers capture this page, so they must be removed before it goes; an event arriving later
// would otherwise call into a destroyed object.
TakingOrderPage::~TakingOrderPage()
{
    UdpEventManager::RemoveUpdateOrderEventHandler(m_orderHandler);
    UdpEventManager::RemoveAnOrderSomewhereUpdatedEventHandler(m_savedHandler);
    UdpEventManager::RemoveReturnHomeEventHandler(m_removedHandler);
}

void TakingOrderPage::showEvent(QShowEvent* event)
{
    Page::showEvent(event);
    // Qt sends a show event each time the page becomes visible again, and a search typed since the
    // first showing must not be cleared then.
    if (m_firstShown) return;
    m_firstShown = true;
    // After the first frame: no search left over in the menu panel.
    QTimer::singleShot(0, this, [this] { container().set(menuSearchQueryProvider, QString()); });
}

// Fetches the card authorisation of a bar tab for the banner. An order without a reference, or
// with an empty one, makes no request. The result is stored even when it is empty.
QCoro::Task<> TakingOrderPage::_setAuth()
{
    const OrderPtr order = container().read(takingOrderProvider);
    if (!order || !order->barTabAuthRef || order->barTabAuthRef->isEmpty()) co_return;
    auto loading = container().notifier(transactionServiceProvider)->getTransaction(*order->barTabAuthRef);
    std::optional<CcTransactionResponse> transaction = co_await guarded(loading);
    m_state->setBarTabAuthTransaction(std::move(transaction));
}

void TakingOrderPage::_reloadOrder(const QString& data)
{
    // The event text carries an order status, and any status but Open is ignored.
    if (orderStatusOf(data) != OrderStatus::Open) return;
    run(container().notifier(takingOrderProvider)->getOrderFromOrvo(), {}, {},
        {.what = QStringLiteral("order reload")});
}

void TakingOrderPage::_reloadOrderByOrderId(const QString& orderId)
{
    // Orders saved elsewhere are announced by id, so an event about another order, or one arriving
    // while none is held, must not trigger a refresh.
    const OrderPtr order = container().read(takingOrderProvider);
    if (!order || order->id != orderId) return;
    run(container().notifier(takingOrderProvider)->refreshFromOrvo(), {}, {}, {.what = QStringLiteral("order reload")});
}

void TakingOrderPage::_returnHome()
{
    router().replaceAll(QStringLiteral("/"));
}

void TakingOrderPage::selectToggle()
{
    container().notifier(selectedOrderItemsProvider)->toggleSelectionMode();
}

void TakingOrderPage::send(bool doNavigation)
{
    // A repeated tap inside the throttle window is dropped, not queued, so a double tap does not
    // start a second send.
    if (!Throttle::allow(kSendThrottleTag, kSendThrottleMs)) return;
    run([this, doNavigation] { return _send(doNavigation); }, {}, {}, {.what = QStringLiteral("send")});
}

void TakingOrderPage::hold()
{
    run([this] { return _hold(); }, {}, {}, {.what = QStringLiteral("hold")});
}

void TakingOrderPage::pay()
{
    run([this] { return _pay(); }, {}, {}, {.what = QStringLiteral("pay")});
}

// Asks for the order to be checked and returns true only for an answer without an invalid reason.
// Otherwise it marks the offending line through the state and shows the reason. A thrown error or
// a missing answer clears the mark and shows "Oops", so a failed check blocks the action just as
// an invalid order does.
QCoro::Task<bool> TakingOrderPage::validate()
{
    std::optional<OrderInvalidResponse> answer;
    try {
        auto checking = container().notifier(takingOrderProvider)->validateOrder();
        answer = co_await guarded(checking);
    } catch (const std::exception&) {
        // The failure itself is reported by the order-server client: here it is no answer.
    }
    if (answer && !answer->hasInvalidReason()) {
        m_state->setInvalidDetailId(QString());
        co_return true;
    }
    m_state->setInvalidDetailId(answer ? answer->detailID.value_or(QString()) : QString());
    FailedAlert::show(context(), answer ? answer->reason.value_or(QString()) : QStringLiteral("Oops"));
    co_return false;
}

// Returns true when there is nothing to act on, having already shown the alert, so callers just
// stop. Having no held order counts as empty.
bool TakingOrderPage::saysEmpty()
{
    const OrderPtr held = container().read(takingOrderProvider);
    if (held && held->hasDetails()) return false;
    FailedAlert::show(context(), QStringLiteral("Order is empty"));
    return true;
}

QCoro::Task<bool> TakingOrderPage::checkOrder()
{
    // The empty test comes first, so an empty order costs no validation request and gets its own
    // message.
    if (saysEmpty()) co_return false;
    auto checking = validate();
    co_return co_await guarded(checking);
}

// Sends lines to the kitchen in a fixed order: check, bar tab, send, look for lines left behind,
// print, show the number, navigate. Each step that fails ends the rest.
QCoro::Task<> TakingOrderPage::_send(bool doNavigation)
{
    OverlayHost* overlay = &overlays();
    auto order = container().notifier(takingOrderProvider);
    // An order with nothing to check sends every line at once, under the number it gives.
    if (const std::optional<QString> number = order->uncheckedSendNumber()) {
        // Nothing to send is said so, as with an order server, not shown as a sent order.
        if (saysEmpty()) co_return;
        BusyHold busy = overlay->holdBusy({.message = text(QStringLiteral("sending")), .mask = LoadingMask::Black});
        auto sending = order->sendNew();
        co_await guarded(sending);
        // The hold is released by hand here because the coroutine goes on to the number dialog,
        // which must not wait behind the loading mask.
        busy.release();
        auto showing = OrderNumberDialog::showAndWait(context(), QStringLiteral("orderSent"), *number);
        co_await guarded(showing);
        co_return;
    }

    const OrderPtr held = container().read(takingOrderProvider);
    if (!held) co_return;
    auto selectionState = container().notifier(selectedOrderItemsProvider);
    // Mode and selection are copied before the first wait, so that changes made during the checks
    // do not alter what is sent. SINGLE here means no lines are being picked, and the send takes
    // the new ones; in the other mode it takes exactly the selection.
    const bool single = selectionState->mode() == SelectionMode::SINGLE;
    const QList<SelectedOrderItem> selected = selectionState->state();
    auto checking = checkOrder();
    const bool valid = co_await guarded(checking);
    if (!valid) co_return;
    auto barTab = _doBarTab();
    // The tab step runs before anything is sent, so a refusal leaves the lines unsent.
    const bool barTabPassed = co_await guarded(barTab);
    if (!barTabPassed) co_return;

    OrderPtr updated;
    {
        // The inner block ends the busy hold as soon as the send returns, before an alert or
        // dialog is shown.
        const BusyHold busy =
            overlay->holdBusy({.message = text(QStringLiteral("sending")), .mask = LoadingMask::Black});
        auto sending = single ? order->sendNew() : order->sendSelected(selected);
        updated = co_await guarded(sending);
    }
    if (!updated) co_return;
    // Compares the order held before the send with the one returned. If lines stayed behind, their
    // names are listed, as in "Soup, Tea", and the return skips printing, the number and
    // navigation so that staff still have the order in front of them.
    if (const QList<OrderDetail> unsent = linesLeftUnsent(*held, *updated, selected, single); !unsent.isEmpty()) {
        const StoreLookups lookups = storeLookups();
        const int language = container().read(languageCodeProvider);
        QStringList names;
        for (const OrderDetail& line : unsent) names << line.getName(lookups, language);
        FailedAlert::show(
            context(),
            text(QStringLiteral("linesNotSent")).replace(QStringLiteral("{items}"), names.join(QStringLiteral(", "))));
        co_return;
    }

    const PosTerminalSetting setting = container().read(posTerminalSettingsProvider);
    // This stands before the mode test below, so sending the last remaining lines by selection
    // prints the check too. The print is given the container instead of the page as its context,
    // because the navigation that follows can destroy the page.
    if (updated->areItemsSent() && setting.generalSetting.order.printCheckAfterSendAll)
        runFor(&container(), PrinterService::printOrder(*updated), {}, {},
               {.what = QStringLiteral("sales check after send")});

    // After sending a selection the user stays on the order, with no number dialog.
    if (!single) co_return;
    // A "to go" order without a table shows its number; a "stay" order seated at a table does not.
    if (isCounterType(updated->orderType) && !updated->isTableOrder()) {
        auto showing = OrderNumberDialog::showAndWait(context(), QStringLiteral("orderSent"), updated->orderNumber);
        co_await guarded(showing);
    }
    const auto stored = LocalStorage::posTerminalSetting();
    // With no stored setting this is false, and the page navigates away.
    const bool stay = stored && stored->generalSetting.other.stayOnOrderAfterSend;
    if (doNavigation && !stay) {
        auto moving = _doNavigation(updated->orderType, updated->isTableOrder());
        co_await guarded(moving);
    }
}

// Parks the order without sending its lines: it is checked, given a sequence number and then left.
// Unlike a send, it navigates whatever the stay-on-order setting says.
QCoro::Task<> TakingOrderPage::_hold()
{
    if (!container().notifier(takingOrderProvider)->offersOrderActions()) co_return;
    auto checking = checkOrder();
    const bool valid = co_await guarded(checking);
    if (!valid) co_return;
    auto numbering = container().notifier(takingOrderProvider)->getSeqNumber();
    const OrderPtr numbered = co_await guarded(numbering);
    if (!numbered) co_return;
    // An empty number is not shown, but the hold still completes and moves on.
    if (!numbered->orderNumber.isEmpty() && isCounterType(numbered->orderType) && !numbered->isTableOrder()) {
        auto showing = OrderNumberDialog::showAndWait(context(), QStringLiteral("orderHold"), numbered->orderNumber);
        co_await guarded(showing);
    }
    auto moving = _doNavigation(numbered->orderType, numbered->isTableOrder());
    co_await guarded(moving);
}

QCoro::Task<> TakingOrderPage::_pay()
{
    auto checking = checkOrder();
    const bool valid = co_await guarded(checking);
    if (!valid) co_return;
    PosStaffPasscode::Options options;
    options.permissions = {StaffPermission::accessPaymentPage};
    // The passcode is asked after validation, so staff are not prompted for an order that cannot
    // be paid. An empty result stops here with selection and seat untouched.
    auto gate = PosStaffPasscode::ask(context(), options);
    const std::optional<Staff> staff = co_await guarded(gate);
    if (!staff) co_return;
    // Seat and selection are shared state that outlives this page's view, so they are reset before
    // the payment route opens.
    container().notifier(seatNumberProvider)->setState(0);
    container().notifier(selectedOrderItemsProvider)->resetSelection();
    router().push(QStringLiteral("/payment"));
}

// Leaves the finished order for the destination in the settings. The type is taken by value, so
// the coroutine owns a copy that stays valid after the held order is released.
QCoro::Task<> TakingOrderPage::_doNavigation(QString orderType, bool isTableOrder)
{
    // Container and router are fetched up front because the page itself may be destroyed by the
    // route changes below, after which its own accessors could not be called.
    ProviderContainer& c = container();
    Router& routes = router();
    const QString destination = c.read(posTerminalSettingsProvider).generalSetting.other.destinationAfterOrder;
    // These resets run for any destination, including an unrecognised one, which then changes no
    // route.
    c.notifier(selectedOrderItemsProvider)->resetSelection();
    c.notifier(seatNumberProvider)->setState(0);

    if (destination == QLatin1String("New Order")) {
        const bool bar = orderType == QLatin1String("bar");
        // A table order or a bar order goes back to its floor: "stay" at a table opens "dinein",
        // "bar" opens "bar". A "stay" order without a table falls to the next branch, which
        // creates another order of the same type and keeps this page.
        if ((orderType == QLatin1String("stay") && isTableOrder) || bar) {
            posframe::releaseHeldOrder(c, false);
            routes.popUntil(QStringLiteral("MainRoute"));
            routes.push(DineInRoute(bar ? QStringLiteral("bar") : QStringLiteral("dinein")));
        } else if (orderType == QLatin1String("to go") || orderType == QLatin1String("sale") ||
                   orderType == QLatin1String("stay")) {
            auto creating = c.notifier(takingOrderProvider)->createOrder(orderType);
            co_await guarded(creating);
        } else if (orderType == QLatin1String("delivery") || orderType == QLatin1String("pickup")) {
            posframe::releaseHeldOrder(c, false);
            // Above the root the current page is replaced, so going back does not lead to the
            // finished order; at depth 1 the root is kept and the form goes on top.
            if (routes.depth() > 1)
                routes.replace(CustomerInfoRoute(std::nullopt));
            else
                routes.push(CustomerInfoRoute(std::nullopt));
        }
    } else if (destination == QLatin1String("Home")) {
        posframe::releaseHeldOrder(c, false);
        routes.replaceAll(QStringLiteral("/"));
    } else if (destination == QLatin1String("Previous Page")) {
        posframe::releaseHeldOrder(c, false);
        // The order pages at the top go; the page is gone after the first pop.
        static const QStringList orderPages{QStringLiteral("TakingOrderRoute"), QStringLiteral("PaymentRoute"),
                                            QStringLiteral("SplitCheckRoute2")};
        // The guarded pointer turns null if the router is destroyed, so it is tested on each pass.
        QPointer<Router> r(&routes);
        // With DineInRoute, TakingOrderRoute and PaymentRoute above the root, the last two are
        // popped and the loop stops at DineInRoute. A route without a name is popped as well, the
        // root never is, and a refused pop ends the loop instead of spinning.
        while (r && r->depth() > 1) {
            const auto top = r->current();
            if (top && !top->name.isEmpty() && !orderPages.contains(top->name)) break;
            if (!r->pop()) break;
        }
    }
}
