/*
 * Takes back the money on an order and then has the order server void or reopen it. Both ways
 * start with the card payments, go on to the house account where the rules ask for it, and end in
 * the same closing step; a void adds the bar-tab authorisation and the delivery dispatch in
 * between. One Result is handed from step to step and gathers what moved. A step that fails
 * returns it at once, the dispatch excepted, so the order server is asked to change the order only
 * after the money is back.
 */
#include "services/flows/order_void.h"

#include <exception>
#include <optional>

#include "constants/order_status.h"
#include "models/orvo/payment/cc_transaction_response.h"
#include "platform/crash_report.h"
#include "platform/provider/provider.h"
#include "platform/ui_feedback.h"
#include "services/delivery_dispatch/deliverect_service.h"
#include "services/flows/held_order.h"
#include "services/http/client/http_client.h"
#include "services/orvo/credit_card_service.h"
#include "services/orvo/payment_terminal_service.h"
#include "services/orvo/printer_service.h"
#include "services/orvo/staff_service.h"
#include "services/orvo/transaction_service.h"
#include "utils/bounded_text.h"
#include "utils/log_service.h"

namespace {

using Step = Reversal::Step;
using REnd = Reversal::End;

// An absent field and an empty one read alike, so callers need only test isEmpty().
QString text(const std::optional<QString>& value)
{
    return value.value_or(QString());
}

// Closes a run on an error, logged and reported, and keeps what `result` already holds, so money
// moved before the stop still reaches the caller. `end` tells a refusal from an unknown answer,
// `step` where it happened.
OrderVoid::Result failed(OrderVoid::Result result, const QString& error, REnd end, Step step)
{
    const QString message = QStringLiteral("Order void stopped: ") + error;
    LogService::error(message);
    FirebaseCrashlyticsUtils::recordError(message);
    result.end = OrderVoid::End::Failed;
    result.error = error;
    result.outcome.end = end;
    result.outcome.stoppedAt = step;
    return result;
}

void tell(const std::function<void(QString)>& say, const QString& cardNum)
{
    if (say) say(cardNum);
}

// The terminal's answer; a terminal call that fails counts as a refusal.
QCoro::Task<bool> voidOnTerminal(QString type, QString address, QString reference, QString refNum, double amount)
{
    try {
        auto voiding = PaymentTerminalService::voidCC(type, address, reference, refNum, amount);
        co_return co_await voiding;
    } catch (const std::exception& e) {
        LogService::error(QStringLiteral("Card void on the terminal failed: ") + exceptionText(e));
        co_return false;
    }
}

// The order's own record after its money went back: voided (or reopened), or why not.
template <class Call>
QCoro::Task<OrderVoid::Result> settleOrder(QPointer<ProviderContainer> container, std::shared_ptr<HeldOrder> holder,
                                           Order order, OrderVoid::Result result, bool reopening, Call call)
{
    // The money is back by now: each early return below keeps outcome.moved and names Reopen or
    // Order as the step it stopped at.
    const Step step = reopening ? Step::Reopen : Step::Order;
    // The QPointer goes null when the container is destroyed, which can happen during the awaits
    // before this one; the order server is then not asked at all.
    if (!container) co_return failed(std::move(result), QStringLiteral("the window went"), REnd::Unknown, step);
    try {
        auto asking = call(holder);
        const std::optional<Order> answer = co_await asking;
        // The order itself, voided or open again: a refusal reads as an order of no id.
        const bool held = answer && answer->id == order.id &&
                          (reopening ? orderStatusOf(*answer) != OrderStatus::Void && !orderPaid(*answer)
                                     : orderStatusOf(*answer) == OrderStatus::Void);
        // An answer alone is not enough. After a void, the order of the same id must read Void;
        // after a reopen, it must be neither void nor paid. An order that comes back still open
        // after a void is therefore Refused, not Done.
        if (!held)
            co_return failed(std::move(result), QStringLiteral("the order server did not take the order's reversal"),
                             REnd::Refused, step);
    } catch (const std::exception& e) {
        // endOf sorts the exception into Refused or Unknown, so an order server that may have
        // taken the reversal is not reported as having turned it down.
        co_return failed(std::move(result), QStringLiteral("the order's reversal was not taken: ") + exceptionText(e),
                         Reversal::endOf(e), step);
    }
    // The kept postings are forgotten only once the order itself is reversed. Any earlier, and a
    // retry after a failed void would post the house-account refund a second time.
    Reversal().orderReversed(order.id);
    // result.end is left alone: it is still the Voided that reverseCards set, for a reopened order
    // too.
    result.outcome.end = REnd::Done;
    result.outcome.stoppedAt = Step::None;
    co_return result;
}

// Adds the refund's moves to those of the cards. On success result.end stays as it came, so the
// callers' test for End::Voided still passes; a refund that is not done turns it into Failed.
QCoro::Task<OrderVoid::Result> refundHouseAccount(QPointer<ProviderContainer> container, Order order,
                                                  OrderVoid::Result result, StoreLookups store)
{
    // A container that has gone does not stop the refund; it only leaves it without a UI.
    const std::shared_ptr<UiFeedback> ui = container ? container->read(uiFeedbackProvider) : nullptr;
    auto refunding = Reversal().refundHouseAccount(order, store, ui);
    const Reversal::Outcome refund = co_await refunding;
    result.outcome.moved += refund.moved;
    if (!refund.done())
        co_return failed(std::move(result), QStringLiteral("the house-account refund was not posted"), refund.end,
                         Step::HouseAccount);
    co_return result;
}

}  // namespace

// Asks the function that makes the terminal call, so a card counts as offline here exactly when
// reverseCards has no call to give voidCard for it.
bool OrderVoid::isOffline(const CcTransactionResponse& card)
{
    return !Reversal::ownTerminalVoid(card);
}

// Works in two passes: the checks look at the whole list, then the cards are voided. A third card
// that lacks its terminal address thus stops the run, where the rules require the field, while the
// first two are still untouched. An order without cards ends Voided, even with nobody signed in.
QCoro::Task<OrderVoid::Result> OrderVoid::reverseCards(QPointer<ProviderContainer> container, Order order, Rules rules,
                                                       Screen screen)
{
    Result result;
    if (!container) co_return failed(result, QStringLiteral("the window went"), REnd::Unknown, Step::CardList);
    // Read once before the first await, so all voids of the run go under one name even if the
    // sign-in changes meanwhile, and the container is not needed again.
    const std::optional<Staff> signedIn = container->notifier(staffServiceProvider)->currentStaff();

    QList<CcTransactionResponse> cards;
    try {
        auto listing = CreditCardService::getOrderCreditCardTransactions();
        cards = co_await listing;
    } catch (const std::exception& e) {
        co_return failed(result, QStringLiteral("the card payments could not be read: ") + exceptionText(e),
                         REnd::Unknown, Step::CardList);
    }
    if (!cards.isEmpty() && !signedIn)
        co_return failed(result, QStringLiteral("nobody is signed in to record the card voids under"), REnd::Refused,
                         Step::SignIn);
    // Offline cards have no terminal to name and cards already void need no call, so neither is
    // held to this rule.
    if (rules.terminalFieldsRequired)
        for (const CcTransactionResponse& card : cards)
            if (!isOffline(card) && card.status != QLatin1String("Void") &&
                (text(card.creditTerminalType).isEmpty() || text(card.terminalIP).isEmpty() ||
                 text(card.terminalPort).isEmpty() || text(card.refNum).isEmpty())) {
                result.outcome.card = card.cardNum;
                co_return failed(result,
                                 QStringLiteral("card payment %1 lacks its terminal").arg(card.posReferenceNumber),
                                 REnd::Refused, Step::CardTerminal);
            }

    const QString staffNick = signedIn ? signedIn->nickName : QString();
    Reversal reversal;
    // One card at a time: a refusal has to leave the later cards untouched, and voidedCards has to
    // follow the list's order.
    for (const CcTransactionResponse& card : cards) {
        auto voiding = reversal.voidCard(card, staffNick, order.id, Reversal::ownTerminalVoid(card));
        const Reversal::Outcome step = co_await voiding;
        // Added before the stop is judged, so a card voided on its terminal but not recorded still
        // counts as money given back.
        result.outcome.moved += step.moved;
        // An offline card not voided is still on the order: nothing is kept to record it later.
        if (step.stoppedAt == Step::CardTerminal || (step.stoppedAt == Step::CardRecord && rules.recordRequired) ||
            step.stoppedAt == Step::SignIn || step.stoppedAt == Step::OfflineCard) {
            // Copied field by field, because assigning the whole step would overwrite
            // outcome.moved and lose the moves of the cards before this one.
            result.end = End::CardRefused;
            result.outcome.end = step.end;
            result.outcome.stoppedAt = step.stoppedAt;
            result.outcome.card = card.cardNum;
            result.outcome.message = step.message;
            result.outcome.cents = step.cents;
            // A refusal on the terminal is the screen's to tell, with the cards before it.
            if (step.stoppedAt == Step::CardTerminal && step.end == REnd::Refused && screen.cardRefused) {
                screen.cardRefused(card.cardNum, result.voidedCards);
                // Keeps needsMessage() false so the stop is not told twice. An unknown outcome is
                // not told here and stays for the screen to word.
                result.told = true;
            }
            co_return result;
        }
        // Also takes in cards found void already and, without rules.recordRequired, cards whose
        // record is still missing, so the list can be longer than the number of slips printed.
        result.voidedCards.append(card.cardNum);
        // Voided by an earlier try and on the order server already, or kept for its record.
        if (!step.record) continue;
        tell(screen.cardVoided, card.cardNum);
        try {
            auto printing = PrinterService::printCreditCardTransaction(*step.record);
            co_await printing;
        } catch (const std::exception& e) {
            // The void stands whatever happens to its paper.
            LogService::error(QStringLiteral("Card void slip not printed: ") + exceptionText(e));
        }
    }
    result.end = End::Voided;
    result.outcome.end = REnd::Done;
    co_return result;
}

// Looks the authorisation up by the order's barTabAuthRef and voids it on the terminal it names.
// One that is not found goes to no terminal and counts as not accepted, just like a refusal or a
// failed call.
QCoro::Task<bool> OrderVoid::voidBarTabAuth(QPointer<ProviderContainer> container, Order order, Screen screen,
                                            QStringList voidedBefore)
{
    const QString authRef = text(order.barTabAuthRef);
    if (authRef.isEmpty()) co_return true;
    if (!container) co_return false;
    std::optional<CcTransactionResponse> auth;
    try {
        auto lookup = container->notifier(transactionServiceProvider)->getTransaction(authRef);
        auth = co_await lookup;
    } catch (const std::exception& e) {
        LogService::error(QStringLiteral("Bar tab authorisation not found: ") + exceptionText(e));
    }
    bool accepted = false;
    if (auth) {
        // Pre-authorisations without a terminal type were taken on PAX.
        const QString type =
            text(auth->creditTerminalType).isEmpty() ? QStringLiteral("pax") : *auth->creditTerminalType;
        auto voiding = voidOnTerminal(type, text(auth->terminalIP), text(auth->ecrRefNum), text(auth->refNum), 0);
        accepted = co_await voiding;
    }
    if (!accepted) {
        if (screen.cardRefused) screen.cardRefused(auth ? auth->cardNum : QStringLiteral("N/A"), voidedBefore);
        co_return false;
    }
    // `accepted` can only turn true inside the `if (auth)` above, so `auth` holds a value here.
    tell(screen.cardVoided, auth->cardNum);
    co_return true;
}

// A stop leaves all later steps undone. With two cards and a house-account payment, a refused
// second card ends the run with one card voided, no refund posted and the order still open.
QCoro::Task<OrderVoid::Result> OrderVoid::run(QPointer<ProviderContainer> container, std::shared_ptr<HeldOrder> held,
                                              Order order, QString reason, QString approvedBy, Rules rules,
                                              Screen screen, StoreLookups store)
{
    auto reversing = reverseCards(container, order, rules, screen);
    Result result = co_await reversing;
    if (result.end != End::Voided) co_return result;
    if (rules.voidsBarTabAuth) {
        auto releasing = voidBarTabAuth(container, order, screen, result.voidedCards);
        // voidBarTabAuth answers with a bare bool, so the end and the step are filled in here; the
        // cards voided before it stay in voidedCards and outcome.moved.
        if (!co_await releasing) {
            result.end = End::CardRefused;
            result.outcome.end = REnd::Refused;
            result.outcome.stoppedAt = Step::BarTabAuth;
            result.told = true;
            co_return result;
        }
    }
    if (rules.refundsHouseAccount) {
        // `result` is moved into the task and comes back as its return value; nothing may read it
        // in between.
        auto refunding = refundHouseAccount(container, order, std::move(result), store);
        result = co_await refunding;
        if (result.end != End::Voided) co_return result;
    }
    if (rules.cancelsDispatch) {
        // A throw leaves this false, so an error and a plain no are told to the screen alike, and
        // the void goes on.
        bool cancelled = false;
        try {
            auto cancelling = DeliverectService::cancelDispatch(order);
            cancelled = co_await cancelling;
        } catch (const std::exception& e) {
            LogService::error(QStringLiteral("Dispatch not cancelled: ") + exceptionText(e));
        }
        if (!cancelled && screen.dispatchNotCancelled) screen.dispatchNotCancelled();
    }
    // settleOrder takes the lambda and the HeldOrder by value, so both live in its frame until the
    // call they start has answered.
    auto settling = settleOrder(container, held, order, std::move(result), false,
                                [reason, approvedBy](auto taking) { return taking->voidOrder(reason, approvedBy); });
    co_return co_await settling;
}

// Shares the card and house-account steps with run; voidsBarTabAuth and cancelsDispatch are not
// read here. The `true` given to settleOrder makes an answer that is still void or paid count as
// refused.
QCoro::Task<OrderVoid::Result> OrderVoid::reopen(QPointer<ProviderContainer> container, std::shared_ptr<HeldOrder> held,
                                                 Order order, Rules rules, Screen screen, StoreLookups store)
{
    auto reversing = reverseCards(container, order, rules, screen);
    Result result = co_await reversing;
    if (result.end != End::Voided) co_return result;
    if (rules.refundsHouseAccount) {
        auto refunding = refundHouseAccount(container, order, std::move(result), store);
        result = co_await refunding;
        if (result.end != End::Voided) co_return result;
    }
    auto settling =
        settleOrder(container, held, order, std::move(result), true, [](auto taking) { return taking->reopen(); });
    co_return co_await settling;
}
