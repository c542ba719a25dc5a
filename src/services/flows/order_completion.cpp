/*
 * Takes a held order from a trigger to its end: complete() reloads it and picks the path, for an
 * order on the server or one worked out here, and runSteps() awaits the role's steps one after
 * another. Between steps the run stops if the container or the screen is gone. Failures of the
 * drawer, the receipt and the table clearing are logged, so later steps still run. m_running holds
 * the ids of orders being completed; a RunMark adds the id and removes it when the coroutine ends.
 */
#include "services/flows/order_completion.h"

#include <algorithm>
#include <chrono>

#include <qcorotimer.h>

#include "constants/order_status.h"
#include "models/general/setting/printer_setting.h"
#include "models/orvo/data/data.h"
#include "platform/provider/async_value.h"
#include "receipt_generator/printer_pool.h"
#include "services/delivery_dispatch/deliverect_service.h"
#include "services/orvo/credit_card_service.h"
#include "services/orvo/party_service.h"
#include "services/orvo/payment_terminal_service.h"
#include "services/orvo/printer_service.h"
#include "services/orvo/store_snapshot_provider.h"
#include "services/orvo/transaction_service.h"
#include "services/print_service/print_service.h"
#include "utils/bounded_text.h"
#include "utils/date_time.h"
#include "utils/log_service.h"

namespace {

int g_localPrintMs = 1000;

// Takes the order off the running completions when the run ends, however it ends.
class RunMark {
public:
    // The owner is held along with its set: a run is suspended at many points, and without the
    // shared pointer the set could be gone when the destructor removes the id.
    RunMark(std::shared_ptr<OrderCompletion> owner, QSet<QString>* running)
        : m_owner(std::move(owner)), m_running(running)
    {
    }
    ~RunMark()
    {
        // No id is set when the run ended early, for instance because another run has the order;
        // that run's mark must stay.
        if (!m_id.isEmpty()) m_running->remove(m_id);
    }
    void set(const QString& id)
    {
        if (id.isEmpty()) return;
        m_id = id;
        m_running->insert(id);
    }

private:
    std::shared_ptr<OrderCompletion> m_owner;
    QSet<QString>* m_running;
    QString m_id;
};

// The drawer and the receipt leave now rather than at the print queue's next tick: the customer
// is waiting at the counter for them.
void deliverPrintsNow()
{
    if (PrinterPool* pool = PrinterPool::instance()) pool->doPrintJobs();
}

// A step whose failure the order server's client has already reported; completion goes on.
template <class T>
QCoro::Task<std::optional<T>> attempt(QCoro::Task<T> task)
{
    // The await rethrows what the task threw; the caller then gets no value and picks its own
    // fallback.
    try {
        co_return co_await task;
    } catch (const std::exception&) {
        co_return std::nullopt;
    }
}

// The receipt is paper only: one that cannot be made is logged, and the paid order still
// completes (the screen clears its printing tile and asks what next).
QCoro::Task<> printReceipt(QCoro::Task<> printing)
{
    try {
        co_await printing;
    } catch (const std::exception& e) {
        LogService::error(QStringLiteral("Sales receipt not printed: ") + exceptionText(e));
    }
}

// The drawer is hardware: one that does not open is logged, the order is paid.
QCoro::Task<> openDrawer()
{
    try {
        auto drawer = PrinterService::openCashDrawer();
        co_await drawer;
    } catch (const std::exception& e) {
        LogService::error(QStringLiteral("Cash drawer not opened: ") + exceptionText(e));
    }
}

void call(const std::function<void()>& f)
{
    if (f) f();
}

// The container pointer turns null when the container is destroyed. A screen that gives no
// present() counts as still there, so only the container can then end its run.
bool gone(const QPointer<ProviderContainer>& container, const OrderCompletion::Screen& screen)
{
    return !container || (screen.present && !screen.present());
}

}  // namespace

void OrderCompletion::setLocalPrintDelayForTesting(int ms)
{
    g_localPrintMs = ms;
}

bool OrderCompletion::Steps::paid(const Order& order) const
{
    return orderPaid(order, closedIsPaid ? ClosedCounts::Yes : ClosedCounts::No);
}

// `print` sets printAsked, not the print step: this receipt ignores the store's setting and the
// cashier's choice, and comes out for an unpaid order too. With both steps on, a paid order could
// print twice.
OrderCompletion::Steps OrderCompletion::Steps::handheld(bool print, bool clearTable)
{
    Steps steps;
    steps.voidUnusedPreAuth = false;
    steps.drawer = false;
    steps.kitchen.reset();
    steps.print = false;
    steps.printAsked = print;
    steps.clearTable = clearTable;
    steps.clearOnlyWhenAllPaid = true;
    steps.acceptDispatch = false;
    steps.release = true;
    steps.unpaidToo = true;
    steps.next = QStringLiteral("/dine-in");
    return steps;
}

// With doPrint false, accepting a delivery quote and asking what next are left; the
// pre-authorisation is not voided either.
OrderCompletion::Steps OrderCompletion::Steps::counter(bool doPrint)
{
    Steps steps;
    steps.voidUnusedPreAuth = doPrint;
    steps.drawer = doPrint;
    if (!doPrint) steps.kitchen.reset();
    steps.print = doPrint;
    return steps;
}

QCoro::Task<OrderCompletion::Result> OrderCompletion::complete(QPointer<ProviderContainer> container,
                                                               std::shared_ptr<HeldOrder> held, Steps steps,
                                                               Screen screen)
{
    if (!container || !held) co_return Result{};
    const bool here = held->workedOutHere();
    if (here && steps.unpaidToo) {
        // No order server: the order worked out here is let go as it stands; no party to clear.
        const std::optional<Order> order = held->order();
        if (!order) co_return Result{};
        steps.clearTable = false;
        // Passing `paid` as false leaves the asked receipt and the release as the only steps that
        // can run, the table step being off.
        auto releasing = runSteps(container, held, *order, steps, screen, false);
        co_return co_await releasing;
    }
    if (here) {
        auto completing = completeLocally(container, held, screen);
        co_return co_await completing;
    }
    // shared_from_this() throws std::bad_weak_ptr unless a shared_ptr owns this object. The mark
    // is still empty, so a return before set() removes nothing.
    RunMark mark(shared_from_this(), &m_running);

    // A trigger while this order's completion runs only brings the order up to date.
    const std::optional<Order> before = held->order();
    if (before && isCompleting(before->id)) {
        auto reloading = held->reload();
        co_await reloading;
        co_return Result{};
    }
    // The id goes in before this run first suspends; set after the reload, it would let a second
    // trigger pass the check above and run the steps twice.
    if (before) mark.set(before->id);

    auto reloading = held->reload();
    const std::optional<Order> reloaded = co_await reloading;
    // Without the server's copy the order does not count as paid, even if the held copy says so.
    // Counter steps then end with Nothing; with unpaidToo the held copy is let go.
    const bool paid = reloaded && steps.paid(*reloaded);
    if (gone(container, screen) || (!paid && !steps.unpaidToo)) co_return Result{};
    // Not paid in full: let go as it stands, the server's copy, else the one held here when the
    // server was not reached.
    const std::optional<Order> order = reloaded ? reloaded : before;
    if (!order) co_return Result{};
    // With no order held before, the id is known only now, and another run may have marked it
    // during the reload, so the check is made again.
    if (!before) {
        if (isCompleting(order->id)) co_return Result{};
        mark.set(order->id);
    }
    auto running = runSteps(container, held, *order, steps, screen, paid);
    co_return co_await running;
}

// The container is read without a check, so callers test it with no await in between. The order is
// a copy: a reload of the held order during an await does not change what these steps work on.
QCoro::Task<OrderCompletion::Result> OrderCompletion::runSteps(QPointer<ProviderContainer> container,
                                                               std::shared_ptr<HeldOrder> held, Order order,
                                                               Steps steps, Screen screen, bool paid)
{
    const StoreSnapshotPtr store = container->read(storeSnapshotProvider);
    const PrinterSetting printerSetting =
        store && store->data() && store->data()->printerSetting ? *store->data()->printerSetting : PrinterSetting{};
    // The cashier's choice wins over the store's autoSalesReceipt: false suppresses the receipt
    // although the store prints by default, and no choice leaves it to the store.
    const std::optional<bool> receiptChoice = held->receiptChoice();
    // An order let go unpaid gets only the receipt asked for.
    const bool noReceipt = !paid || !steps.print || (receiptChoice ? *receiptChoice : !printerSetting.autoSalesReceipt);

    if (!noReceipt) call(screen.showPrinting);
    if (paid && steps.voidUnusedPreAuth) {
        auto voiding = voidUnusedPreAuth(container, order, screen);
        co_await voiding;
        if (gone(container, screen)) co_return Result{};
    }
    if (paid && steps.drawer && order.containsPaymentType()) {
        auto drawer = openDrawer();
        co_await drawer;
        if (gone(container, screen)) co_return Result{};
    }
    if (paid && steps.kitchen) {
        // A failed send is logged by the port; the order is paid and completes.
        auto sending = held->sendToKitchen(*steps.kitchen);
        co_await sending;
        if (gone(container, screen)) co_return Result{};
    }
    if (steps.clearTable) {
        auto clearing = clearTableOf(container, order, steps.clearOnlyWhenAllPaid);
        co_await clearing;
        if (gone(container, screen)) co_return Result{};
    }
    if (steps.printAsked) {
        auto printing = printReceipt(PrintService::printOrder(order));
        co_await printing;
        if (gone(container, screen)) co_return Result{};
    }
    if (!noReceipt) {
        QList<CcTransactionResponse> transactions;
        if (printerSetting.ccInSalesReceipt) {
            // Without the card records the receipt still prints.
            auto loading = attempt(CreditCardService::getOrderCreditCardTransactions());
            transactions = (co_await loading).value_or(QList<CcTransactionResponse>{});
            if (gone(container, screen)) co_return Result{};
        }
        auto printing = printReceipt(PrintService::printOrder(order, order.changeAmount > 0, transactions));
        co_await printing;
        if (gone(container, screen)) co_return Result{};
    }
    // Decided by the flags, not by what was queued: counter(true) flushes even when the receipt is
    // suppressed, so the drawer does not wait, while counter(false) has nothing to flush.
    if ((paid && (steps.voidUnusedPreAuth || steps.drawer)) || steps.printAsked || !noReceipt) deliverPrintsNow();
    // Called for a paid order even when the tile was not shown, so clearPrinting must bear a call
    // without showPrinting before it.
    if (paid) call(screen.clearPrinting);

    if (paid && steps.acceptDispatch) {
        auto dispatching = acceptDispatch(order, screen);
        co_await dispatching;
        if (gone(container, screen)) co_return Result{};
    }
    if (steps.release) {
        // A lock the server did not let go of is logged and ends with its own time-out.
        auto releasing = held->release();
        co_await releasing;
        if (gone(container, screen)) co_return Result{};
    }
    // The caller's RunMark lives until this question is answered, so a trigger meanwhile only
    // reloads the order.
    if (paid && screen.whatNext) {
        auto asking = screen.whatNext(order);
        co_await asking;
    }
    co_return Result{paid ? Next::Complete : Next::Released, order, steps.next};
}

QCoro::Task<OrderCompletion::Result> OrderCompletion::completeLocally(QPointer<ProviderContainer> container,
                                                                      std::shared_ptr<HeldOrder> held, Screen screen)
{
    RunMark mark(shared_from_this(), &m_running);
    const std::optional<Order> order = held->order();
    const QString id = order ? order->id : QString();
    // Tested before set(): marking first would make the run find its own id and stop, and its mark
    // would then take the other run's id away.
    if (isCompleting(id)) co_return Result{};
    mark.set(id);
    call(screen.showPrinting);
    auto waiting = QCoro::sleepFor(std::chrono::milliseconds(g_localPrintMs));
    co_await waiting;
    if (gone(container, screen)) co_return Result{};
    call(screen.clearPrinting);
    auto creating = held->holdNewOrder();
    co_await creating;
    if (gone(container, screen)) co_return Result{};
    co_return Result{Next::NewOrder, std::nullopt};
}

QCoro::Task<> OrderCompletion::voidUnusedPreAuth(QPointer<ProviderContainer> container, Order order, Screen screen)
{
    const QString reference = order.barTabAuthRef.value_or(QString());
    // A card payment carrying this reference means the pre-authorisation was used; voiding it then
    // could cancel money the order counts as paid.
    if (reference.isEmpty() || order.hasCreditCardPayment(reference)) co_return;
    auto lookup = container->notifier(transactionServiceProvider)->getTransaction(reference);
    const std::optional<CcTransactionResponse> transaction = co_await lookup;
    // A reference with no transaction ends the step without an alert; only a void that was tried
    // and failed is shown.
    if (gone(container, screen) || !transaction) co_return;
    // The pre-authorisation is voided on the terminal that took it.
    const QString type = transaction->creditTerminalType.value_or(QString()).isEmpty()
                             ? QStringLiteral("pax")
                             : *transaction->creditTerminalType;
    auto voiding = PaymentTerminalService::voidCC(type, transaction->terminalIP.value_or(QString()),
                                                  transaction->ecrRefNum.value_or(QString()),
                                                  transaction->refNum.value_or(QString()), 0);
    const bool voided = co_await voiding;
    if (gone(container, screen)) co_return;
    if (!voided && screen.alert) screen.alert(QStringLiteral("alert.voidFailed"));
}

QCoro::Task<> OrderCompletion::acceptDispatch(Order order, Screen screen)
{
    const QString validationId = order.dispatchValidationId.value_or(QString());
    if (validationId.isEmpty()) co_return;
    // A quote without an expiry time counts as expired, and so does one whose time is exactly now:
    // at 12:00:00 a quote expiring at 12:00:00 is not accepted and the notice below is shown.
    if (order.dispatchExpiresAt && order.dispatchExpiresAt->isAfter(Clock::current().now())) {
        auto accepting = DeliverectService::acceptQuote(validationId, order);
        const bool accepted = co_await accepting;
        if (!accepted && screen.alert && (!screen.present || screen.present()))
            screen.alert(QStringLiteral("pos.paymentPage.dispatchAcceptFailed"));
        co_return;
    }
    if (screen.alert) screen.alert(QStringLiteral("pos.paymentPage.dispatchQuoteExpired"));
}

QCoro::Task<> OrderCompletion::clearTableOf(QPointer<ProviderContainer> container, Order order, bool onlyWhenAllPaid)
{
    // Only a table order has a table; and with the rule, a party with an order left to pay keeps it.
    if (onlyWhenAllPaid && !order.isTableOrder()) co_return;
    std::exception_ptr error;
    try {
        auto parties = container->notifier(partyServiceProvider);
        auto finding = parties->getPartyByOrderId(order.id);
        const std::optional<Party> party = co_await finding;
        // all_of is true for an empty list, so a party without orders counts as paid. Under the
        // rule, two paid orders and an open one keep the table; without the rule the party found
        // is cleared whatever is owed.
        const bool allPaid = party && std::all_of(party->orders.begin(), party->orders.end(),
                                                  [](const PartyOrder& o) { return orderPaid(o); });
        if (party && (allPaid || !onlyWhenAllPaid)) {
            auto clearing = parties->clearTable(party->id.value_or(QString()));
            const bool cleared = co_await clearing;
            if (!cleared) LogService::error(QStringLiteral("Table of order %1 not cleared").arg(order.id));
        }
    } catch (...) {
        error = std::current_exception();
    }
    if (error) LogService::error(QStringLiteral("Table not cleared: ") + exceptionText(error));
}

// Made with make_shared because complete() calls shared_from_this(). Runs see each other's marks
// only through the same instance, so screens must take it from here.
const Provider<std::shared_ptr<OrderCompletion>> orderCompletionProvider(QStringLiteral("orderCompletionProvider"),
                                                                         [](Ref&) {
                                                                             return std::make_shared<OrderCompletion>();
                                                                         });
