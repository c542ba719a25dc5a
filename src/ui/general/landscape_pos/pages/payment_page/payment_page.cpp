/*
 * Shows the order being paid in three columns and takes it from payment to the screen that
 * follows. The columns share one PaymentPageState, whose callbacks lead back here to complete an
 * order or refetch its split checks. Messages from the other screens mostly reload the held order
 * first and then act on it. A completion runs in the shared OrderCompletion flow, which calls back
 * for the dialog; its answer leads to printing, the next open check, clearing the table and
 * navigation. The page can disappear during a wait, so code that outlives it works through
 * QPointers and locals.
 */
#include "ui/general/landscape_pos/pages/payment_page/payment_page.h"

#include <chrono>

#include <QHBoxLayout>
#include <QStackedLayout>
#include <QTimer>
#include <QVBoxLayout>

#include <qcorotimer.h>

#include "constants/order_status.h"
#include "extensions/cents.h"
#include "local_storage/local_storage.h"
#include "models/general/setting/printer_setting.h"
#include "models/orvo/data/data.h"
#include "providers/held_orders.h"
#include "providers/online_order.h"
#include "providers/pos_terminal_settings.h"
#include "providers/shared_state_providers.h"
#include "providers/taking_order.h"
#include "providers/udp_event_manager.h"
#include "receipt_generator/printer_pool.h"
#include "services/flows/card_sale.h"
#include "services/flows/customer_display_amounts.h"
#include "services/flows/order_completion.h"
#include "services/http/api_service/order_api/order_api.h"
#include "services/http/api_service/party_api/party_api.h"
#include "services/orvo/credit_card_service.h"
#include "services/orvo/order_service.h"
#include "services/orvo/payment_terminal_service.h"
#include "services/orvo/printer_service.h"
#include "services/orvo/secondary_screen_service.h"
#include "services/orvo/store_snapshot_provider.h"
#include "services/orvo/transaction_service.h"
#include "services/print_service/print_service.h"
#include "services/theme/responsive_utils.h"
#include "ui/general/landscape_pos/pages/payment_page/widgets/payment_page_left.h"
#include "ui/general/landscape_pos/pages/payment_page/widgets/payment_page_middle.h"
#include "ui/general/landscape_pos/pages/payment_page/widgets/payment_page_right.h"
#include "ui/general/landscape_pos/pages/payment_page/widgets/payment_page_state.h"
#include "ui/general/landscape_pos/widgets/landscape_pos_routes.h"
#include "ui/general/landscape_pos/widgets/overlay_widget.h"
#include "ui/general/landscape_pos/widgets/payment_complete_dialog.h"
#include "ui/general/landscape_pos/widgets/pos_frame_actions.h"
#include "ui/general/landscape_pos/widgets/pos_main_content.h"
#include "ui/kit/theme.h"
#include "ui/shared_widgets/status_alerts.h"
#include "ui/shell/overlay_host.h"
#include "ui/shell/router.h"
#include "utils/bounded_text.h"
#include "utils/date_time.h"
#include "utils/log_service.h"

// ---- the page ----

namespace {

// The drawer and the receipt leave now rather than at the print queue's next tick: the customer
// is waiting at the counter for them.
void deliverPrintsNow()
{
    // There may be no printer pool, in which case this does nothing.
    if (PrinterPool* pool = PrinterPool::instance()) pool->doPrintJobs();
}

// A task that is finished at once, for callbacks that must return a task but have nothing to wait
// for.
QCoro::Task<> done()
{
    co_return;
}

}  // namespace

PaymentPage::PaymentPage(const PageContext& context) : Page(context), m_state(new PaymentPageState(this))
{
    setObjectName(QStringLiteral("PaymentPage"));
    // Both callbacks are set before the columns are built, because the columns receive m_state in
    // their constructors and may use it from then on.
    m_state->onOrderCompleted = [this]() { return _orderCompleted(true); };
    m_state->fetchSplitOrders = [this](QString groupId) { return _fetchSplitOrders(std::move(groupId)); };

    auto* body = new QWidget;
    body->setObjectName(QStringLiteral("PaymentPageBody"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    // The frame takes the body while it is empty: what is built in it then takes the window's
    // sheet as it is made, where a body built apart would be restyled whole on entering.
    outer->addWidget(new PosMainContent(context, orderpage::frame(body), this));
    // The order of adding fixes the indexes that the redraw below relies on: 0 is the empty layer
    // and 1 the columns.
    m_layers = new QStackedLayout(body);
    auto* empty = new QWidget(body);
    empty->setObjectName(QStringLiteral("PaymentPageEmpty"));
    m_layers->addWidget(empty);
    auto* columns = new QWidget(body);
    columns->setObjectName(QStringLiteral("PaymentPageColumns"));
    auto* row = new QHBoxLayout(columns);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    // The order and the actions on one white card, as on the order-entry page.
    const orderpage::Card card = orderpage::addCard(row, columns, QStringLiteral("PaymentPage"));
    card.left->addWidget(new PaymentPageLeft(context, m_state, card.left->parentWidget()));
    card.middle->addWidget(new PaymentPageMiddle(context, m_state, card.middle->parentWidget()));
    row->addWidget(new PaymentPageRight(context, m_state, columns), 1);
    m_layers->addWidget(columns);

    // Every drawing starts the amount at the open balance.
    auto redraw = [this](const OrderPtr& order) {
        // Without an order the empty layer covers the columns and the amount is 0, so no figure of
        // the previous order is left in the controller.
        m_layers->setCurrentIndex(order ? 1 : 0);
        m_state->amountController()->setAmount(order ? order->balanceAmount : 0);
    };
    // watch() hands back the present order and keeps the lambda for later changes, so the first
    // drawing and the later ones take the same path.
    redraw(watch(takingOrderProvider, redraw));

    // The handles are kept because the handlers capture this page: the destructor needs them to
    // unregister before the page is gone.
    m_orderHandler =
        UdpEventManager::AddUpdateOrderEventHandler(this, [this](const QString& s) { _orderStatusChangedEvent(s); });
    m_screenHandler = UdpEventManager::AddSecondaryScreenEventHandler(
        this, [this](const QString& t) { _secondaryScreenMessageEvent(t); });
    // Runs from the event loop, after the constructor has returned. With the page as context
    // object, the timer drops the call if the page is destroyed first.
    QTimer::singleShot(10, this, [this] { container().notifier(isNoReceiptProvider)->clear(); });
    // Loads in the background; the page is drawn without waiting for the split checks.
    run([this] { return _fetchSplitOrders(); }, {}, {}, {.what = QStringLiteral("split orders")});
    m_display = container().read(displayWindowListenersProvider);
    if (m_display && m_display->displayWindowOpen()) {
        // Records that the listener was really added. The window's state can change during the
        // page's life, so the destructor goes by this flag and does not ask again whether the
        // window is open.
        m_listensToDisplay = true;
        m_display->addListener(this, [this](const QString& name, const std::optional<QString>& argument) {
            onEventFromWindow(name, argument);
        });
    }
}

PaymentPage::~PaymentPage()
{
    UdpEventManager::RemoveUpdateOrderEventHandler(m_orderHandler);
    UdpEventManager::RemoveSecondaryScreenEventHandler(m_screenHandler);
    if (m_listensToDisplay && m_display) m_display->removeListener(this);
}

// The overlay is state in the container, not a child of this page, so it stays up until something
// clears it. Paths that show the printing overlay therefore need a matching call to this.
void PaymentPage::clearOverlay()
{
    container().notifier(overlayProvider)->clear();
}

void PaymentPage::showPrintingOverlay()
{
    container()
        .notifier(overlayProvider)
        ->setState(KORIconWidget::request(KORIconWidget::kPrinterGlyph,
                                          text(QStringLiteral("pos.paymentPage.printingReceipt"))));
}

// Picks the id to ask for in three steps: the argument, else the held order's group, else the
// order's own id. An order B in group A asks for A, and an ungrouped B asks for B. With neither an
// argument nor a held order there is nothing to ask, so the list stays as it is.
QCoro::Task<> PaymentPage::_fetchSplitOrders(QString groupId)
{
    QString id = groupId;
    if (id.isEmpty()) {
        const OrderPtr order = container().read(takingOrderProvider);
        if (!order) co_return;
        id = order->orderGroupID && !order->orderGroupID->isEmpty() ? *order->orderGroupID : order->id;
    }
    auto loading = OrderService2::getSplitOrders(id);
    QList<SimpleOrder> orders = co_await guarded(loading);
    // No checks before and none now: the columns stay as drawn.
    if (orders.isEmpty() && m_state->splitOrders().isEmpty()) co_return;
    // An empty result is stored as well when there were checks before; otherwise checks that no
    // longer exist would stay on the page.
    m_state->setSplitOrders(std::move(orders));
}

// Any status other than Open means there is nothing left to pay here, so the whole route stack is
// replaced by the start page. An order that is Open is reloaded and sent through the completion
// flow with printing off.
void PaymentPage::_orderStatusChangedEvent(const QString& status)
{
    if (orderStatusOf(status) != OrderStatus::Open) {
        router().replaceAll(QStringLiteral("/"));
        return;
    }
    reloadThen(QStringLiteral("order reopened elsewhere"), [this] { return _orderCompleted(false); });
}

void PaymentPage::_secondaryScreenMessageEvent(const QString& updateType)
{
    if (updateType == QLatin1String("REQUEST_TO_REFETCH_ORDER")) {
        reloadThen(QStringLiteral("order refetch"), [this] {
            // The overlay goes after the reload and before the completion, which puts up its own
            // printing overlay when it needs one.
            clearOverlay();
            return _orderCompleted(true);
        });
    } else if (updateType == QLatin1String("REQUEST_TO_CANCEL_CURRENT_PAYMENT")) {
        run(
            [this]() -> QCoro::Task<> {
                auto screen = container().notifier(secondaryScreenServiceProvider);
                // The cancel request is raised, the overlay removed, and the request lowered again
                // in that order. Leaving out the reset would leave the request standing for the
                // next payment.
                auto setting = screen->setRequestCancelPayment();
                co_await guarded(setting);
                clearOverlay();
                auto resetting = screen->resetRequestCancelPayment();
                co_await guarded(resetting);
                // Read after the waits above, because the held order may have changed or been
                // released meanwhile. The secondary screen goes back to the order page just when
                // there is an order to show.
                if (const OrderPtr order = container().read(takingOrderProvider)) {
                    auto showing = screen->showSecondaryScreenOrderPage(*order);
                    co_await guarded(showing);
                }
                FailedAlert::show(context(), text(QStringLiteral("pos.paymentPage.transactionAborted")));
            },
            {}, {}, {.what = QStringLiteral("payment cancel request")});
    }
}

// Reacts to three messages, the card hand-over, "cancel" and "payment_complete", and ignores other
// names before touching the overlay. All three reload the order, since the display may have
// changed it.
void PaymentPage::onEventFromWindow(const QString& name, const std::optional<QString>& argument)
{
    if (name == CustomerDisplayCard::kHandOverMethod) {
        // The guest left the display with the card approved but not recorded (or unanswered): the
        // order's sale holds it now, and the next card press records or settles it.
        clearOverlay();
        reloadThen(QStringLiteral("display window message"), [this] {
            FailedAlert::show(context(), text(QStringLiteral("pos.paymentPage.cardHandedOver")));
            return done();
        });
        return;
    }
    const bool cancel = name == QLatin1String("cancel");
    if (!cancel && name != QLatin1String("payment_complete")) return;
    clearOverlay();
    // The captures are copies: this step runs after the reload, when the arguments of the call no
    // longer exist.
    reloadThen(QStringLiteral("display window message"), [this, cancel, argument]() -> QCoro::Task<> {
        if (!cancel) {
            // An order that takes the display's card itself takes it now.
            auto paying = CustomerDisplayCard::takePaid(heldTakingOrder(container()), argument);
            co_await guarded(paying);
        }
        if (!cancel) {
            auto completing = _orderCompleted(true);
            co_await guarded(completing);
            co_return;
        }
        FailedAlert::show(context(), text(QStringLiteral("pos.paymentPage.transactionAborted")));
        auto finishing = done();
        co_await guarded(finishing);
    });
}

// Runs `then` on the order as the server has it now, not on the copy held when the message came
// in. If the reload throws, `then` is skipped, so no step works on stale data.
void PaymentPage::reloadThen(const QString& what, std::function<QCoro::Task<>()> then)
{
    run(
        [this, then = std::move(then)]() -> QCoro::Task<> {
            auto reloading = container().notifier(takingOrderProvider)->getOrderFromOrvo();
            co_await guarded(reloading);
            auto next = then();
            co_await guarded(next);
        },
        {}, {}, {.what = what});
}

// Asks the same completion object that _orderCompleted() hands its work to, so the page needs no
// flag of its own.
bool PaymentPage::isCompleting(const QString& orderId) const
{
    return container().read(orderCompletionProvider)->isCompleting(orderId);
}

// Hands the held order to the shared completion flow, with a set of callbacks for what has to
// appear on screen. The argument chooses whether the flow's steps include printing.
QCoro::Task<> PaymentPage::_orderCompleted(bool doPrint)
{
    // The flow keeps these callbacks: they look at the page through `self`.
    QPointer<PaymentPage> self(this);
    QPointer<Router> routes(&router());
    OrderCompletion::Screen screen;
    // Once the page is gone, this callback and the ones below turn into no-ops instead of reaching
    // into a deleted widget.
    screen.showPrinting = [self] {
        if (self) self->showPrintingOverlay();
    };
    screen.clearPrinting = [self] {
        if (self) self->clearOverlay();
    };
    screen.alert = [self](const QString& key) {
        if (self) FailedAlert::show(self->context(), self->text(key));
    };
    screen.present = [self] { return !self.isNull(); };
    // The flow waits for the returned task, so it gets a finished one when there is no page left
    // to ask.
    screen.whatNext = [self](Order order) { return self ? self->_askWhatNext(std::move(order)) : done(); };
    // Held as a shared pointer for the length of this coroutine, so the flow's object lives at
    // least until its result is back.
    const std::shared_ptr<OrderCompletion> completion = container().read(orderCompletionProvider);
    auto completing = completion->complete(&container(), heldTakingOrder(container()),
                                           OrderCompletion::Steps::counter(doPrint), screen);
    const OrderCompletion::Result result = co_await guarded(completing);
    // Just the NewOrder result is navigated from here. When the dialog was shown,
    // _showPaymentCompleteDialog() has already chosen the way on.
    if (result.next != OrderCompletion::Next::NewOrder || !routes) co_return;
    // Going back to the main route first takes the payment page off the stack, so the back button
    // of the new order does not return to a paid one. The router is used through a local, because
    // this page may be deleted by the first call.
    routes->popUntil(QStringLiteral("MainRoute"));
    routes->push(QStringLiteral("/taking-order"));
}

QCoro::Task<> PaymentPage::_askWhatNext(Order order)
{
    if (m_state->isCompleteDialogShown) co_return;
    // Set before the first wait: a second completion that arrives while the secondary screen is
    // being switched finds the flag and returns, so two dialogs cannot open. It is lowered once
    // the dialog has been answered.
    m_state->isCompleteDialogShown = true;
    auto receiptPage = container().notifier(secondaryScreenServiceProvider)->showSecondaryScreenReceiptPage();
    co_await guarded(receiptPage);
    auto dialog = _showPaymentCompleteDialog(std::move(order));
    co_await guarded(dialog);
}

QCoro::Task<> PaymentPage::_showPaymentCompleteDialog(Order order)
{
    // Taken before the dialog opens, because the host is needed after a wait of unknown length and
    // may be gone by then.
    QPointer<OverlayHost> host(&overlays());
    const StoreSnapshotPtr store = container().read(storeSnapshotProvider);
    const auto data = store ? store->data() : nullptr;
    // The snapshot, its data and the setting can each be absent; any gap counts as "no automatic
    // clearing".
    const std::optional<bool> autoClean =
        data && data->posOtherSetting ? data->posOtherSetting->autoCleanTable : std::optional<bool>();
    const bool autoCleanTable = autoClean.value_or(false);
    // Clearing is offered for orders with a table name, unless the setting clears the table by
    // itself, which would make the choice pointless.
    bool offerClearTable = order.tableName && !order.tableName->isEmpty() && !autoCleanTable;
    // With more than one check, this payment may not be the table's last, so the party's status
    // decides: the offer stays just when the table counts as Paid. A single check saves the
    // request. If no party is found, the offer stays.
    if (offerClearTable && m_state->splitOrders().size() > 1) {
        OrderApi api;
        auto loading = api.getPartyByOrderId(order.id);
        const std::optional<Party> party = co_await guarded(loading);
        if (party) offerClearTable = tableStatusOf(party->getStatus()) == TableStatus::Paid;
    }

    PaymentCompleteDialog::Inputs inputs;
    inputs.total = order.totalAmount;
    inputs.paid = order.paidAmount;
    inputs.paymentType = order.getPaymentString();
    inputs.change = order.changeAmount;
    inputs.showClearTable = offerClearTable;
    auto asking = PaymentCompleteDialog::ask(context(), inputs);
    const std::optional<PaymentCompleteDialogSelection> answer = co_await guarded(asking);
    if (!host) co_return;
    // The hold is a local that lives to the end of the coroutine, so it spans the printing, the
    // refetching and the navigation on each way out.
    const BusyHold busy = host->holdBusy(
        {.message = text(QStringLiteral("pleaseWait")), .mask = LoadingMask::Black, .indicatorColor = std::nullopt});
    // Lowered before the next check is taken, so that check's own completion can open the dialog
    // again.
    m_state->isCompleteDialogShown = false;

    // The answer is optional: a dialog closed without a choice equals neither value, so it prints
    // nothing and carries on with the steps below.
    if (answer == PaymentCompleteDialogSelection::PRINT) {
        auto printing = PrintService::printOrder(order);
        co_await guarded(printing);
        deliverPrintsNow();
    }
    const bool grouped = order.orderGroupID && !order.orderGroupID->isEmpty();
    // The stored list may date from before this payment and still show the paid check as Open, so
    // it is fetched again before the loop looks for the next one.
    if (grouped || m_state->splitOrders().size() > 1) {
        auto refreshing = _fetchSplitOrders();
        co_await guarded(refreshing);
    }
    // Takes the first check that is still open and stays on this page. With A paid and B and C
    // open, B is taken now and C after B's completion. The return skips clearing and navigation
    // while something is unpaid.
    for (const SimpleOrder& next : m_state->splitOrders()) {
        if (orderStatusOf(next) != OrderStatus::Open) continue;
        auto locking = container().notifier(takingOrderProvider)->subscribeToOrder(next.id);
        co_await guarded(locking);
        // The id is passed explicitly because the held order is now the next check; without it an
        // ungrouped lookup would use that check's id. The refetch also replaces the list this loop
        // walks, so the function must return right after it.
        auto refreshing = _fetchSplitOrders(grouped ? *order.orderGroupID : order.id);
        co_await guarded(refreshing);
        co_return;
    }

    // With the automatic setting the table is cleared whatever the answer was. This point is
    // reached when no open check is left in the list.
    if (answer == PaymentCompleteDialogSelection::CLEAR_TABLE || autoCleanTable) {
        PartyApi api;
        auto loading = api.getPartyByOrderId(order.id);
        const std::optional<Party> party = co_await guarded(loading);
        // An order without a party, or a party without an id, has no table to clear, and the
        // navigation goes ahead.
        if (party && party->id) {
            const QString partyId = *party->id;
            auto clearing =
                order.orderType == QLatin1String("bar") ? api.clearBartable(partyId) : api.clearTable(partyId);
            co_await guarded(clearing);
        }
    }
    // These facts come from the paid order's own copy, not from the held order, which may have
    // been replaced by now.
    auto moving = _doNavigation(order.orderType, order.isTableOrder(), order.origin == QStringLiteral("Online Order"));
    co_await guarded(moving);
}

// The parameters are taken by value because a coroutine keeps its own copies across waits, while
// references could dangle once the caller's order is gone.
QCoro::Task<> PaymentPage::_doNavigation(QString orderType, bool isTableOrder, bool isOnlineOrder)
{
    // The page may be gone after the first navigation: only the window's parts are used here.
    ProviderContainer& c = container();
    QPointer<Router> routes(&router());
    const QString destination = c.read(posTerminalSettingsProvider).generalSetting.other.destinationAfterOrder;
    // Opens a route directly above the main one. The router is checked again after popping, since
    // that can take down more than this page.
    auto aboveHome = [&](const RouteRequest& request) {
        routes->popUntil(QStringLiteral("MainRoute"));
        if (routes) routes->push(request);
    };

    if (destination == QLatin1String("New Order")) {
        const bool bar = orderType == QLatin1String("bar");
        // Bar orders and dine-in orders with a table go back to the table view. A "stay" order
        // without a table falls to the next branch and starts a new order of the same type.
        if ((orderType == QLatin1String("stay") && isTableOrder) || bar) {
            posframe::releaseHeldOrder(c, false);
            aboveHome(DineInRoute(bar ? QStringLiteral("bar") : QStringLiteral("dinein")));
        } else if (orderType == QLatin1String("to go") || orderType == QLatin1String("sale") ||
                   orderType == QLatin1String("stay")) {
            // The new order is created before the route opens, so the order page finds it already
            // held.
            auto creating = c.notifier(takingOrderProvider)->createOrder(orderType);
            co_await creating;  // unguarded: through a pointer; navigates through the router's QPointer once the page
                                // went
            if (routes) aboveHome(RouteRequest::byPath(QStringLiteral("/taking-order")));
        } else if (orderType == QLatin1String("delivery") || orderType == QLatin1String("pickup")) {
            // The customer page takes the order held as it opens for the one it edits: released
            // first, it opens on a new order and not on the one just paid.
            try {
                auto releasing = c.notifier(takingOrderProvider)->unsubscribeFromOrder(false);
                co_await releasing;  // unguarded: through a pointer; navigates through the router's QPointer once the
                                     // page went
            } catch (const std::exception& e) {
                // A failed release is logged and goes no further, so the cashier still gets to the
                // customer page.
                LogService::error(QStringLiteral("release the held order: ") + exceptionText(e));
            }
            if (routes) aboveHome(CustomerInfoRoute(orderType));
        }
    } else if (destination == QLatin1String("Home")) {
        posframe::releaseHeldOrder(c, false);
        routes->replaceAll(QStringLiteral("/"));
    } else if (destination == QLatin1String("Previous Page")) {
        posframe::releaseHeldOrder(c, false);
        if (isOnlineOrder) {
            // Refreshed before the pages are popped, so the list the user returns to already
            // reflects the payment.
            auto refreshing = c.notifier(onlineOrderProvider)->fetchOrders();
            co_await refreshing;  // unguarded: through a pointer; navigates through the router's QPointer once the page
                                  // went
        }
        static const QStringList orderPages{QStringLiteral("TakingOrderRoute"), QStringLiteral("PaymentRoute"),
                                            QStringLiteral("SplitCheckRoute2")};
        // Pops order pages until another kind is on top: from MainRoute, TakingOrderRoute,
        // PaymentRoute two pages go and MainRoute remains. The depth check keeps the last page on
        // the stack.
        while (routes && routes->depth() > 1) {
            const auto top = routes->current();
            if (top && !orderPages.contains(top->name)) break;
            // A refused pop has to end the loop, because the same page would stay on top and the
            // loop would not finish.
            if (!routes->pop()) break;
        }
    }
}
