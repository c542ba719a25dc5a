/*
 * Takes back a gift-card order so that the order itself is voided last: first the gift cards'
 * value in the cloud, then each card payment, then the order under its lock. A step that does not
 * end done leaves through stopped(), which logs it and marks where the run ended. The result is
 * passed along and filled as the steps go, so a stopped run still reports what was moved before
 * it.
 */
#include "services/flows/card_order_void.h"

#include <exception>

#include "models/general/gift_card/gift_card_transaction.h"
#include "services/flows/release_guard.h"
#include "services/orvo/card_order_service.h"
#include "services/orvo/credit_card_service.h"
#include "utils/bounded_text.h"
#include "utils/log_service.h"

namespace {

using Step = Reversal::Step;
using End = Reversal::End;

// Takes the result by value and hands it back with the end and step set, so the moved total, the
// card and its message gathered earlier stay in it.
CardOrderVoid::Result stopped(CardOrderVoid::Result result, End end, Step step, const QString& why)
{
    LogService::error(QStringLiteral("Card order void stopped: ") + why);
    result.outcome.end = end;
    result.outcome.stoppedAt = step;
    return result;
}

// The order server's answer to the card order's own void; throws when none came.
QCoro::Task<bool> voidUnderLock(QString id, QString by, QString reason, std::optional<CardOrder>* voided)
{
    // Made before the lock is asked for, so the lock is also given back when the answer to the
    // lock request was lost.
    ReleaseGuard lock([] { return CardOrderService::unlockOrder(); }, QStringLiteral("card order ") + id);
    bool done = false;
    std::exception_ptr failed;
    try {
        auto locking = CardOrderService::lockOrder(id);
        const std::optional<CardOrder> locked = co_await locking;
        // No card order back from the lock means no void is tried, and the answer stays false.
        if (locked) {
            auto voiding = CardOrderService::voidCardOrder(by, reason);
            done = co_await voiding;
        }
    } catch (...) {
        // Kept for later because a catch block cannot co_await, and the release has to be awaited
        // before the error goes on.
        failed = std::current_exception();
    }
    // getOrder() is given no id, so it is asked while the lock is still held.
    if (done) {
        try {
            auto reading = CardOrderService::getOrder();
            *voided = co_await reading;
        } catch (const std::exception& e) {
            // The void stands whatever happens to its paper.
            LogService::info(QStringLiteral("Voided card order not read for its paper: ") + exceptionText(e));
        }
    }
    // Given back before the run ends on every way out, a failed void too: a retry's lock must
    // not meet this run's release still on its way.
    auto releasing = lock.release();
    co_await releasing;
    // A caller can thus tell a failure, which throws, from an order server that answered without
    // voiding, which returns false.
    if (failed) std::rethrow_exception(failed);
    co_return done;
}

}  // namespace

QCoro::Task<CardOrderVoid::Result> CardOrderVoid::run(CardOrder order, By by, QString reason, StoreLookups store,
                                                      std::shared_ptr<UiFeedback> ui, CardVoided cardVoided)
{
    Result result;
    const QString id = order.id.value_or(QString());
    QList<GiftCardTransaction> voids;
    for (const CardOrderDetail& line : order.detailsList) {
        GiftCardTransaction t;
        t.cardNumber = line.cardNumber;
        t.amt = line.totalAmount;
        t.balance = line.totalAmount;
        t.issueBy = by.id;
        t.voidCard(store);
        voids.append(t);
    }
    Reversal reversal;
    if (!voids.isEmpty()) {
        auto adjusting = reversal.voidGiftCards(id, voids, ui);
        const Reversal::Outcome step = co_await adjusting;
        // Added before the check, so what a stopped step did move is still counted.
        result.outcome.moved += step.moved;
        if (!step.done())
            co_return stopped(std::move(result), step.end, step.stoppedAt,
                              QStringLiteral("the cloud refused the gift cards"));
    }

    QList<CcTransactionResponse> cards;
    try {
        auto listing = CreditCardService::getCardOrderCreditCardTransactions(id);
        cards = co_await listing;
    } catch (const std::exception& e) {
        // Without the list it is not known which cards are still charged, so neither a card nor
        // the order is touched.
        co_return stopped(std::move(result), End::Unknown, Step::CardList, exceptionText(e));
    }
    // A card voided on its terminal on an earlier press is only recorded again.
    for (const CcTransactionResponse& card : cards) {
        auto voiding = reversal.voidCard(card, by.nickName, id, Reversal::ownTerminalVoid(card));
        const Reversal::Outcome step = co_await voiding;
        result.outcome.moved += step.moved;
        if (!step.done()) {
            result.outcome.card = card.cardNum;
            result.outcome.message = step.message;
            co_return stopped(std::move(result), step.end, step.stoppedAt,
                              QStringLiteral("card ") + card.posReferenceNumber);
        }
        // Called before the next card is tried, so the slips of cards already voided do not depend
        // on a later card going through.
        if (step.record && cardVoided) cardVoided(*step.record);
    }

    // A card still charged keeps its order: the order is voided only once every card went back.
    bool voided = false;
    // Stands when the server answered without voiding; an exception replaces it with the end that
    // endOf() reads from it.
    End end = End::Refused;
    try {
        auto voiding = voidUnderLock(id, by.nickName, reason, &result.voided);
        voided = co_await voiding;
    } catch (const std::exception& e) {
        end = Reversal::endOf(e);
        LogService::info(QStringLiteral("Card order not voided: ") + exceptionText(e));
    }
    if (!voided)
        co_return stopped(std::move(result), end, Step::Order, QStringLiteral("the order server did not void it"));
    // Reached only once the order is void, as each stop above returns first.
    reversal.orderReversed(id);
    result.outcome.end = End::Done;
    result.outcome.stoppedAt = Step::None;
    co_return result;
}
