/*
 * Takes a card payment for an order the guest places, from working out the amounts to letting the
 * order go. charge() runs the sale and either records the approval at once or leaves it for
 * recordApproval(), which adds the signature; complete() then finishes a paid order and gives up
 * its lock. settle() and abandon() are the way out, and look for a running sale, an unrecorded
 * approval or an unknown outcome before the order is dropped. The window carries the container,
 * which can disappear during an await and is therefore checked again, and the held order, whose
 * state is read afresh after a wait.
 */
#include "services/flows/self_order_card.h"

#include <exception>

#include <QSet>

#include "constants/order_status.h"
#include "extensions/cents.h"
#include "local_storage/local_storage.h"
#include "models/general/setting/tips_setting.h"
#include "models/orvo/data/data.h"
#include "models/orvo/payment/cc_transaction_response.h"
#include "platform/usage_analytics.h"
#include "services/flows/card_journal_settler.h"
#include "services/orvo/lock_service.h"
#include "services/orvo/notification_service.h"
#include "services/orvo/order_service.h"
#include "services/orvo/payment_terminal_service.h"
#include "services/orvo/staff_service.h"
#include "services/orvo/store_snapshot_provider.h"
#include "services/print_service/print_service.h"
#include "utils/bounded_text.h"
#include "utils/date_time.h"
#include "utils/flavor_utils.h"
#include "utils/log_service.h"
#include "utils/translator.h"

namespace selforder {

namespace {

constexpr int kApproved = 5;
constexpr int kRecordRetryMs = 100;
constexpr int kTestModeWaitMs = 5000;
const QString kAdyenTerminal = QStringLiteral("adyenTerminal");

// Paid as these roles' completion counts it ("closed" too).
bool isPaid(const Order& order)
{
    // Uses the kiosk steps for table-side orders as well; that holds because tableSideSteps()
    // starts from them and leaves closedIsPaid alone.
    return kioskSteps().paid(order);
}

// CardConnect readers report short brand codes.
QString recordedCardType(const std::optional<QString>& cardType, bool cardConnect)
{
    const QString type = cardType.value_or(QString());
    if (cardConnect && type == QLatin1String("MC")) return QStringLiteral("MASTERCARD");
    if (cardConnect && type == QLatin1String("DISC")) return QStringLiteral("DISCOVER");
    return type;
}

// Needs a live container, which callers check first. Staff and terminal name are read at this
// moment, so a record made after a signature page carries whoever is signed in then, not at the
// time of the sale.
RecordingContext recordingContext(const Window& window)
{
    RecordingContext context;
    context.branch = window.branch;
    context.staff = window.container->notifier(staffServiceProvider)->currentStaff();
    context.terminalName = LocalStorage::terminalName();
    context.readerType = window.readerType;
    return context;
}

// The held order's ledger with what these roles add to the transaction.
std::shared_ptr<CardSale::Ledger> ledgerOf(std::shared_ptr<HeldOrder> held, RecordingContext context, QString signature)
{
    // The order is looked up when the ledger completes a transaction, not when the ledger is
    // built, so the record gets the order's state at that time. With no order held the transaction
    // passes through unchanged.
    return std::make_shared<HeldOrderLedger>(held, [held, context, signature](CreditCardTransaction& transaction) {
        if (const std::optional<Order> order = held->order())
            completeTransaction(transaction, *order, signature, context);
    });
}

// Keeps the approval for its record after the signature or the name.
std::shared_ptr<CardSale::Ledger> recordLaterLedger(std::shared_ptr<HeldOrder> held)
{
    // The context and signature can stay empty here, because the later record goes through
    // recordWith(), which builds a ledger with the real ones.
    return std::make_shared<RecordLaterLedger>(ledgerOf(held, RecordingContext{}, QString()));
}

// The common way to get an order's sale in this code. The container must be alive. Reference maker
// and terminal are set on every call, so a change of test mode takes effect with the next one;
// outside test mode an empty terminal replaces any simulated one set before.
std::shared_ptr<CardSale> saleOf(const Window& window, const QString& orderId)
{
    auto sale = cardSaleFor(*window.container, orderId);
    sale->setReferenceMaker(referenceMaker(orderId, window.held));
    sale->setTerminal(inCardTestMode() ? testModeTerminal(window) : CardSale::Terminal{});
    return sale;
}

// The order is read from the holder after the sale, so it includes what recording put on it. An
// approval alone never counts as paid: the sale must be recorded and the order must pass isPaid(),
// so a recorded part payment gives Recorded with paid false. For a decline the terminal's message
// comes first, then the payment response's.
Charge chargeOf(const CardSale::Outcome& outcome, const std::shared_ptr<HeldOrder>& held)
{
    Charge out;
    out.result = outcome.result;
    out.approval = outcome.approval;
    out.order = held->order();
    out.paid = outcome.result == CardSale::Result::Recorded && out.order && isPaid(*out.order);
    if (outcome.result == CardSale::Result::Declined) {
        out.decline = outcome.terminal.decline;
        out.message = outcome.terminal.message;
        if (out.message.isEmpty() && outcome.terminal.paymentResponse)
            out.message = outcome.terminal.paymentResponse->message.value_or(QString());
        // The guest reads why in their own language, whatever the terminal's text.
        if (out.decline == DeclineKind::InsufficientFunds)
            out.message = Translator::tr(QStringLiteral("ccProcessing.notEnoughMoney"));
    }
    return out;
}

// No terminal and no order server: the order takes the card itself at once, approved and recorded.
QCoro::Task<Charge> chargeOnTheOrder(std::shared_ptr<HeldOrder> held, CardSale::Sale sale)
{
    // The order takes the payment before the approval is made up, and the result is Recorded at
    // once, so charge() returns it without a ledger or a second recording attempt.
    auto paying = held->payHere(QStringLiteral("credit"), sale.amountCents, sale.tipCents);
    Charge out;
    out.order = co_await paying;
    PaymentResponse demo;
    demo.transactionTime = Clock::current().now().toIso8601String();
    demo.cardType = QStringLiteral("Demo");
    demo.ecrRefNum = sale.reference;
    demo.saleAmount = demo.totalAmount = Cents::toAmount(sale.amountCents);
    demo.tipAmount = Cents::toAmount(sale.tipCents);
    demo.isSuccess = true;
    out.approval = CardSale::Approval{demo, sale.surchargeCents};
    out.result = CardSale::Result::Recorded;
    out.paid = out.order && isPaid(*out.order);
    co_return out;
}

// Records an approval that is already waiting; it does not start a sale. Without a container or an
// order it returns a default Charge. recordOnceMore() relies on the check for a waiting approval:
// if an earlier attempt got through after all, the second one ends as Recorded without sending
// anything.
QCoro::Task<Charge> recordWith(Window window, QString signature)
{
    Charge out;
    if (!window.container) co_return out;
    auto held = window.held;
    const std::optional<Order> order = held->order();
    if (!order) co_return out;
    auto sale = saleOf(window, order->id);
    if (!sale->unrecordedApproval()) {
        // Nothing waits: the order server may hold it already (recorded by another attempt).
        out.result = CardSale::Result::Recorded;
        out.order = order;
        out.paid = isPaid(*order);
        co_return out;
    }
    auto ledger = ledgerOf(held, recordingContext(window), signature);
    // The sale passed is empty because the amounts belong to the waiting approval. The check above
    // must stay ahead of this call, or an empty sale would be charged with nothing to record.
    auto recording = sale->charge(CardSale::Sale{}, std::move(ledger));
    const CardSale::Outcome outcome = co_await recording;
    co_return chargeOf(outcome, held);
}

// A refused record once more, after a short pause; the order is asked first whether it has it.
QCoro::Task<Charge> recordOnceMore(Window window, QString signature)
{
    // The pause needs the container, while recordWith() checks for it again itself, since it may
    // have gone during the wait.
    LogService::info(QStringLiteral("createCreditCardTransaction retry"));
    if (window.container) {
        auto pausing = window.pause("card recording retry", kRecordRetryMs);
        co_await pausing;
    }
    auto again = recordWith(window, signature);
    co_return co_await again;
}

}  // namespace

// The limit depends on the terminal type: a 36-character id is cut to 20 characters for Adyen and
// 32 for the others, and a shorter id is used whole. The same order and type always give the same
// reference, which lets a repeated attempt be matched to the first.
QString saleReference(const QString& orderId, const QString& terminalType)
{
    return orderId.left(terminalType == kAdyenTerminal ? 20 : 32);
}

CardSale::ReferenceMaker referenceMaker(const QString& orderId, std::shared_ptr<HeldOrder> held)
{
    // Terminal type and order are read when the reference is asked for, not when the maker is
    // created.
    return [orderId, held] {
        const QString first = saleReference(orderId, PaymentTerminalService::configuredTerminalType());
        // A terminal answers a reference it approved once with that approval again: a sale after
        // one recorded on the order is a new sale under a new reference.
        const std::optional<Order> order = held ? held->order() : std::nullopt;
        // The id is compared because the holder may have moved on to another order by then, whose
        // payments say nothing about this one.
        if (order && order->id == orderId && order->hasCreditCardPayment(first)) return CardSale::newReference();
        return first;
    };
}

// Both the stored setting and a UAT build are needed. Elsewhere the setting is logged and ignored,
// so a device left in test mode still uses its real terminal.
bool inCardTestMode()
{
    if (!LocalStorage::creditCardTestMode()) return false;
    if (FlavorUtils::isUAT()) return true;
    LogService::info(QStringLiteral("credit card test mode is ignored outside UAT builds"));
    return false;
}

// Stands in for the card terminal: waits, then approves whatever it is asked for. Without a
// container it answers NotSent, since no sale has begun.
CardSale::Terminal testModeTerminal(Window window)
{
    return [window](CardSale::Sale sale) -> QCoro::Task<PaymentResult> {
        if (!window.container) co_return PaymentResult::failed(QString(), PaymentResult::Outcome::NotSent);
        const Order order = window.held->order().value_or(Order{});
        auto waiting = window.pause("card test mode", kTestModeWaitMs);
        co_await waiting;
        // The sale without what the order adds beside it (gratuity and service charge).
        const qint64 addedCents =
            Cents::fromAmount(order.gratutityAmount) + Cents::fromAmount(order.serviceChargeAmount);
        // Example: 5000 cents asked, with 6.00 gratuity and 4.00 service charge on the order,
        // gives a sale amount of 40.00 and a total of 50.00. The sale amount stops at zero when
        // the additions exceed what is charged.
        auto response = std::make_shared<PaymentResponse>();
        response->statusID = kApproved;
        response->additionalInfo = QString();
        response->nameOnCard = QStringLiteral("Korvessa");
        response->saleAmount = Cents::toAmount(std::max<qint64>(sale.amountCents - addedCents, 0));
        response->totalAmount = Cents::toAmount(sale.amountCents);
        response->tipAmount = Cents::toAmount(sale.tipCents);
        response->authCode = QStringLiteral("000000");
        response->cardNum = QStringLiteral("1234");
        response->ecrRefNum = order.id.left(16);
        response->terminalIP = QStringLiteral("0.0.0.0");
        response->terminalPort = PaymentTerminalService::configuredTerminalType() == QLatin1String("pax")
                                     ? QStringLiteral("10009")
                                     : QStringLiteral("8443");
        response->transactionNumber = QString::number(order.sequenceNumber.value_or(0));
        response->expDate = QStringLiteral("12/25");
        response->cardType = QStringLiteral("VISA");
        co_return PaymentResult::ok(std::move(response));
    };
}

// Splits what is to be charged into base, surcharge and tip, all in cents. Each amount is
// converted before it is added, so floating-point remainders do not build up. Example: subtotal
// 40.00, discount 5.00, tax 3.00 and gratuity 6.00 make 4400 cents due.
CardSale::Amounts cardAmounts(const TipsSetting* tips, const Order& order, std::optional<qint64> tipCents)
{
    const qint64 due = Cents::fromAmount(order.subtotalAmount) - Cents::fromAmount(order.orderDiscountAmount) +
                       Cents::fromAmount(order.totalTaxAmount) + Cents::fromAmount(order.gratutityAmount) +
                       Cents::fromAmount(order.serviceChargeAmount);
    const qint64 tipsLeft = Cents::fromAmount(order.getTipsRemaining());
    CardSale::Amounts out;
    // Once a payment is on the order only its balance is left to charge.
    out.baseCents = order.paymentList.isEmpty() ? due
                                                : std::clamp<qint64>(Cents::fromAmount(order.balanceAmount) - tipsLeft,
                                                                     0, std::max<qint64>(due, 0));
    out.surchargeCents = CardSale::surchargeCents(tips, Cents::fromAmount(order.getChargeAmount()) - tipsLeft);
    // The tip chosen goes with the order's first card sale; once a card payment is on the order
    // what is left of the tips is the order's own.
    const bool cardPaid = PaymentDetail::anyOfType(order.paymentList, QStringLiteral("credit"));
    // Three cases: the chosen tip while no card payment is on the order; otherwise zero when
    // nothing has been paid; otherwise the tips still open. A cash payment therefore does not
    // displace the guest's chosen tip, but a first card payment does, so the tip is not charged
    // twice.
    const qint64 tip = tipCents && !cardPaid ? *tipCents : order.paymentList.isEmpty() ? 0 : tipsLeft;
    out.tipCents = std::max<qint64>(tip, 0);
    return out;
}

// No value means nothing has been paid yet, which callers can tell apart from zero left. Otherwise
// it is the full amount of the next card sale: base 2500, surcharge 75 and tip 500 give 3075.
std::optional<qint64> leftToChargeCents(const Order& order, std::optional<qint64> tipCents)
{
    if (order.paymentList.isEmpty()) return std::nullopt;
    const CardSale::Amounts left = cardAmounts(tipsSettingOf(currentStoreSnapshot()), order, tipCents);
    return left.baseCents + left.surchargeCents + left.tipCents;
}

// False as well while the store data or its self-order settings are not there.
bool printsUnpaidOnFail()
{
    const auto data = currentStoreData();
    return data && data->selfOrderSetting && data->selfOrderSetting->printUnpaidReceiptOnFail;
}

// Changes the transaction in place just before it is recorded. Branch and staff are filled in only
// when known; otherwise those fields keep what they had.
void completeTransaction(CreditCardTransaction& t, const Order& order, const QString& signature,
                         const RecordingContext& c)
{
    const bool adyen = c.readerType == QLatin1String("adyenCardReader") || c.readerType == kAdyenTerminal;
    const bool cardConnect = c.readerType == QLatin1String("cardconnect");
    if (c.branch) {
        t.companyID = c.branch->companyID;
        t.branchID = c.branch->id;
    }
    if (c.staff) {
        t.staffId = c.staff->id;
        t.serverID = c.staff->id;
    }
    t.invoiceId = order.id;
    t.tableName = order.tableName;
    t.guestNum = int(order.numOfGuest);
    // Adyen readers report the sale with the tip in it.
    if (adyen) t.saleAmount -= t.tipAmount;
    t.cardType = recordedCardType(t.cardType, cardConnect);
    t.isBatchClosed = false;
    t.status = QStringLiteral("Approved");
    t.statusID = kApproved;
    t.taxAmount = order.totalTaxAmount;
    t.transactionTime = Clock::current().now();
    // An empty signature leaves the field alone, so recording without one does not blank what is
    // there.
    if (!signature.isEmpty()) t.signature = signature;
    t.posName = c.terminalName;
    const QString noAddress = QStringLiteral("0.0.0.0");
    // CardConnect and Adyen get the placeholder address even if the transaction has one; other
    // readers keep theirs and get the placeholder only when it is absent.
    t.terminalIP = cardConnect || adyen ? noAddress : t.terminalIP.value_or(noAddress);
    t.terminalPort = cardConnect ? QStringLiteral("0") : t.terminalPort.value_or(QStringLiteral("0"));
}

// The base set for every role here: tableSideSteps() copies it, and isPaid() asks it what counts
// as paid. A change to closedIsPaid therefore also changes what charge() and settle() report.
OrderCompletion::Steps kioskSteps()
{
    OrderCompletion::Steps s;
    s.voidUnusedPreAuth = false;
    s.drawer = false;
    s.kitchen = HeldOrder::KitchenSend::AllLines;
    s.print = false;
    s.next = QStringLiteral("/receipt");
    s.closedIsPaid = true;
    return s;
}

// Differs from the kiosk in sending only new lines to the kitchen, since a table orders in rounds
// and earlier lines may have gone already. The table is cleared only when staff take the order.
OrderCompletion::Steps tableSideSteps(bool staffOrderMode)
{
    OrderCompletion::Steps s = kioskSteps();
    s.kitchen = HeldOrder::KitchenSend::NewLines;
    s.clearTable = staffOrderMode;
    return s;
}

OrderCompletion::Steps tableSideSteps(const Window& window)
{
    return tableSideSteps(window.tableSideMode == TableSideMode::StaffOrder);
}

// Charges the held order's card. Only an approval that could not be recorded goes further than the
// first attempt: with recordLater it comes back marked awaitingRecord, otherwise recording is
// tried once more. Every other result is returned as it is, and the card is not charged again for
// a failed record.
QCoro::Task<Charge> charge(Window window, std::optional<qint64> tipCents, bool recordLater)
{
    Charge out;
    if (!window.container) co_return out;
    auto held = window.held;
    const std::optional<Order> order = held->order();
    if (!order) {
        LogService::error(QStringLiteral("Card sale without a held order"));
        co_return out;
    }
    auto sale = saleOf(window, order->id);
    const CardSale::Sale proposed =
        sale->next(cardAmounts(tipsSettingOf(currentStoreSnapshot()), *order, tipCents), false);
    // Asked before a ledger is built, because this way uses neither a terminal nor the order
    // server.
    if (sale->takesCardOnTheOrder()) {
        auto paying = chargeOnTheOrder(held, proposed);
        co_return co_await paying;
    }
    auto ledger = recordLater ? recordLaterLedger(held) : ledgerOf(held, recordingContext(window), QString());
    auto charging = sale->charge(proposed, std::move(ledger));
    const CardSale::Outcome outcome = co_await charging;
    out = chargeOf(outcome, held);
    if (outcome.result != CardSale::Result::NotRecorded || !outcome.approval) co_return out;
    if (recordLater) {
        // This mark tells the caller that money was taken and recordApproval() is still due. Until
        // then the approval waits in the sale, where settle() finds it if the guest walks away.
        out.awaitingRecord = true;
        LogService::info(QStringLiteral("credit card payment go through, go to signature page"));
        co_return out;
    }
    auto again = recordOnceMore(window, QString());
    out = co_await again;
    co_return out;
}

// At most two attempts, both with the same signature. If the second fails too, NotRecorded goes
// back to the caller and the approval is left for settle().
QCoro::Task<Charge> recordApproval(Window window, QString signature)
{
    auto recording = recordWith(window, signature);
    const Charge first = co_await recording;
    if (first.result != CardSale::Result::NotRecorded) co_return first;
    auto again = recordOnceMore(window, signature);
    co_return co_await again;
}

// True only when the completion asks for the complete page. An unpaid order or a missing container
// ends it before any step has run, including the purchase event. The caller's steps decide what
// paid means here.
QCoro::Task<bool> complete(Window window, Order paid, OrderCompletion::Steps steps)
{
    const QPointer<ProviderContainer> container = window.container;
    const bool isPaid = steps.paid(paid);
    LogService::info(QStringLiteral("complete credit card payment %1").arg(isPaid ? "true" : "false"));
    if (!container || !isPaid) co_return false;
    FirebaseAnalyticsUtils::logPurchase(paid);
    auto completion = container->read(orderCompletionProvider);
    OrderCompletion::Screen screen;
    screen.present = [container] { return !container.isNull(); };
    auto completing = completion->complete(container, window.held, steps, screen);
    const OrderCompletion::Result result = co_await completing;
    // The container may have closed during completion; the result is still reported, but there is
    // no lock service left to ask.
    if (!container) co_return result.next == OrderCompletion::Next::Complete;
    // The order stays in the holder for the receipt page; its lock goes now.
    std::exception_ptr error;
    // A failed unlock is only logged, because the payment and the completion stand regardless.
    try {
        auto unlocking = container->notifier(lockServiceProvider)->unlockOrder();
        co_await unlocking;
    } catch (...) {
        error = std::current_exception();
    }
    if (error) LogService::error(QStringLiteral("Order %1 not unlocked: %2").arg(paid.id, exceptionText(error)));
    LogService::info(QStringLiteral("unlock order"));
    co_return result.next == OrderCompletion::Next::Complete;
}

// With an approval, the printout shows that one card transaction; without one, no list is passed
// to the printer. Errors are logged and not thrown, so settle() still goes on to tell staff.
QCoro::Task<> printWithApproval(Order order, std::optional<PaymentResponse> approval)
{
    std::optional<QList<CcTransactionResponse>> transactions;
    if (approval) transactions = QList<CcTransactionResponse>{CcTransactionResponse::fromPaymentResponse(*approval)};
    std::exception_ptr error;
    try {
        auto printing = PrintService::printOrder(std::move(order), false, transactions);
        co_await printing;
    } catch (...) {
        error = std::current_exception();
    }
    if (error) LogService::error(QStringLiteral("Failure print not printed: ") + exceptionText(error));
}

// Finds out what became of the order's money before the screen resets. Held means the money or the
// order must be left as it is, None that nothing was paid, and Printed that staff have to follow
// it up on paper. The checks go from the least settled state to the most, and a missing container
// counts as Held because nothing can be ruled out.
QCoro::Task<Money> settle(Window window, OrderCompletion::Steps steps, TellStaff tellStaff)
{
    if (!window.container) co_return Money::Held;
    auto held = window.held;
    const std::optional<Order> order = held->order();
    if (!order) co_return Money::None;
    auto sale = saleOf(window, order->id);
    // Must come first: while a sale is running, the other checks would read a state that can still
    // change.
    if (sale->busy()) {
        // A sale or record is out now: whatever it brings belongs to the order.
        LogService::info(QStringLiteral("Order %1 left during its card sale").arg(order->id));
        co_return Money::Held;
    }
    if (const auto waiting = sale->unrecordedApproval()) {
        // One last attempt, without a signature since the guest has gone. Once recorded, the order
        // is completed only if fully paid; a part payment also ends as Held.
        auto recording = recordWith(window, QString());
        const Charge recorded = co_await recording;
        if (recorded.result == CardSale::Result::Recorded) {
            if (recorded.paid && recorded.order) {
                auto completing = complete(window, *recorded.order, steps);
                co_await completing;
            }
            co_return Money::Held;
        }
        const QString reference = waiting->reference();
        LogService::error(QStringLiteral("Card payment %1 of order %2 not recorded before the reset: printed for staff")
                              .arg(reference, order->id));
        auto printing = printWithApproval(held->order().value_or(*order), waiting->response);
        co_await printing;
        if (tellStaff) {
            auto telling = tellStaff(*order, reference);
            co_await telling;
        }
        // No screen of the order comes back here: the journal's settler records it once the
        // order server answers, while the program runs.
        sale->handOver();
        CardJournalSettler::instance()->start();
        co_return Money::Printed;
    }
    if (const auto unknown = sale->unsettledSale()) {
        LogService::error(QStringLiteral("Card sale %1 of order %2 of unknown outcome at the reset: printed for staff")
                              .arg(unknown->reference, order->id));
        // The slip shows the amounts that were sent, not approved ones: 2000 cents with a 300 tip
        // prints a total of 23.00 and the status Unknown. The reference lets staff look the sale
        // up on the terminal.
        PaymentResponse asSent;
        asSent.ecrRefNum = unknown->reference;
        asSent.saleAmount = Cents::toAmount(unknown->amountCents);
        asSent.tipAmount = Cents::toAmount(unknown->tipCents);
        asSent.totalAmount = Cents::toAmount(unknown->amountCents + unknown->tipCents);
        asSent.status = QStringLiteral("Unknown");
        auto printing = printWithApproval(*order, asSent);
        co_await printing;
        if (tellStaff) {
            auto telling = tellStaff(*order, unknown->reference);
            co_await telling;
        }
        co_return Money::Printed;
    }
    // Any payment on the order, or a status other than open, is enough for Held, which keeps
    // abandon() from voiding it.
    if (!order->paymentList.isEmpty() || orderStatusOf(*order) != OrderStatus::Open) co_return Money::Held;
    co_return Money::None;
}

// Looks at the same three states as settle() but changes nothing: it uses cardSaleFor() directly,
// so reference maker and terminal stay as they are.
bool moneyPending(const Window& window)
{
    const std::optional<Order> order = window.held->order();
    if (!order) return false;
    const auto sale = cardSaleFor(*window.container, order->id);
    return sale->busy() || sale->unrecordedApproval() || sale->unsettledSale();
}

// Without a UI the notice does nothing. A failed notification is logged and swallowed, so settle()
// still reaches the handover to the journal's settler.
TellStaff staffNotice(std::shared_ptr<UiFeedback> ui)
{
    return [ui](Order order, QString reference) -> QCoro::Task<> {
        if (!ui) co_return;
        std::exception_ptr error;
        try {
            auto sending = NotificationService::sendNotificationToPOS(
                *ui,
                Translator::tr(QStringLiteral("kiosk.creditCard.paymentTaken")) + QStringLiteral(" (") + reference +
                    QStringLiteral(")"),
                order.tableName.value_or(QString()));
            co_await sending;
        } catch (...) {
            error = std::current_exception();
        }
        if (error) LogService::error(QStringLiteral("Staff not told of card payment ") + reference);
    };
}

// Lines in the kitchen (the guest sent to pay at the counter, a table's rounds) are food being
// made for someone: such an order is never voided by a guest's road.
static bool linesInKitchen(const Order& order)
{
    for (const OrderDetail& d : order.getDetails())
        if (d.sendStatus.value_or(QStringLiteral("new")) != QLatin1String("new")) return true;
    return false;
}

// The orders printed for the cashier in this run.
static QSet<QString>& atTheCounter()
{
    // Kept for the life of the process and only added to, so an order sent to the counter is not
    // voided by abandon() in the same run.
    static QSet<QString> ids;
    return ids;
}

// The mark stays even when printing fails, so the order is still treated as the counter's.
QCoro::Task<> sendToCounter(Order order)
{
    // Marked before the paper goes: a reset while it prints already finds it the counter's.
    if (!order.id.isEmpty()) atTheCounter().insert(order.id);
    std::exception_ptr error;
    try {
        auto printing = PrintService::printOrder(order);
        co_await printing;
    } catch (...) {
        error = std::current_exception();
    }
    if (error)
        LogService::error(
            QStringLiteral("Order %1 not printed for the counter: %2").arg(order.id, exceptionText(error)));
}

// Leaves the order when the guest goes or time runs out. The money is settled first; only then may
// an order be voided, and only if the guest was ordering, nothing was printed for staff and the
// order server's copy shows it untouched. At the end the order is either just forgotten here or
// released along with its lock.
QCoro::Task<Money> abandon(Window window, OrderCompletion::Steps steps, TellStaff tellStaff, Leave leave)
{
    const QPointer<ProviderContainer> container = window.container;
    if (!container) co_return Money::Held;
    if (window.held && window.held->workedOutHere()) {
        // No order server: the order worked out here is only forgotten.
        auto orders = container->notifier(orderServiceProvider);
        if (orders->holdsOrder()) orders->setState(Order{});
        co_return Money::None;
    }
    auto settling = settle(window, steps, std::move(tellStaff));
    Money money = co_await settling;
    if (!container) co_return money;
    auto held = window.held;
    const std::optional<Order> copy = held->order();
    bool voided = false;  // the void released the lock itself, and that is enough
    if (money != Money::Printed && leave.guestOrdering && copy) {
        // What the order server shows: an order paid or held at the counter is not ours to void.
        auto reading = held->reload();
        // Read again because the local copy may be behind, for instance after a payment at the
        // counter. If nothing comes back, the order is left alone unless the guest asked to leave;
        // then the local copy is judged by the same conditions.
        std::optional<Order> now = co_await reading;
        if (!container) co_return money;
        if (!now) {
            LogService::info(QStringLiteral("Can not find order on inactivity, orderId: ") + copy->id);
            if (leave.guestAsked) now = copy;
        }
        // Every condition must hold. One line already sent to the kitchen, one payment or an
        // earlier print for the cashier is enough to keep the order and report Held.
        const bool untouched = now && orderStatusOf(*now) == OrderStatus::Open && now->paymentList.isEmpty() &&
                               !linesInKitchen(*now) && !atTheCounter().contains(now->id);
        if (money == Money::None && untouched) {
            std::exception_ptr error;
            try {
                auto voiding = container->notifier(orderServiceProvider)->deleteOrder(leave.voidReason);
                co_await voiding;
            } catch (...) {
                error = std::current_exception();
            }
            if (error) LogService::error(QStringLiteral("Order %1 not voided: %2").arg(now->id, exceptionText(error)));
            // A void that failed leaves this false, so the lock is still released below when the
            // caller wants it. The same happens after a successful void if unlockAfterVoid is set.
            voided = !error && !leave.unlockAfterVoid;
        } else if (now) {
            LogService::info(QStringLiteral("Can not void not open order, oderId: ") + now->id);
            money = Money::Held;
        }
    }
    if (!container) co_return money;
    if (!leave.unlock || voided) {
        // Only forgotten: the next guest's road never acts on it.
        auto orders = container->notifier(orderServiceProvider);
        if (orders->holdsOrder()) orders->setState(Order{});
        co_return money;
    }
    auto releasing = held->release();
    co_await releasing;
    co_return money;
}

}  // namespace selforder
