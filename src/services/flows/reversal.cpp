/*
 * Gives money back for cards, house accounts and gift cards, and reports what moved, where a try
 * stopped and whether that was a refusal or an unknown. Card money taken on a terminal goes back
 * there first, is then kept in the journal and last recorded on the order server; recordKept does
 * that last part for new and earlier tries alike. House-account and gift-card money goes back by a
 * cloud posting through MoneyPosting, whose entry is kept until orderReversed is called. The
 * journal is handed by value to the coroutines, so a task does not depend on the Reversal that
 * started it.
 */
#include "services/flows/reversal.h"

#include "services/flows/money_posting.h"

#include <exception>

#include "extensions/cents.h"
#include "models/service/house_account/house_account_transaction.h"
#include "platform/crash_report.h"
#include "platform/provider/provider.h"
#include "platform/ui_feedback.h"
#include "services/cloud/cloud_service.h"
#include "services/http/api_service/api_service.h"
#include "services/http/api_service/cardconnect_terminal_api/cardconnect_terminal_api.h"
#include "services/http/client/http_client.h"
#include "services/http/order_server.h"
#include "services/orvo/card_terminal_operations.h"
#include "services/orvo/credit_card_service.h"
#include "services/orvo/payment_terminal_service.h"
#include "services/orvo/printer_service.h"
#include "services/orvo/staff_service.h"
#include "utils/bounded_text.h"
#include "utils/date_time.h"
#include "utils/log_service.h"
#include "utils/translator.h"

namespace {

const QString kVoid = QStringLiteral("Void");

// Adds the staff name and the card number, since a later try has only the entry to record and
// report from.
CardJournal::Entry newEntry(CardJournal::Kind kind, const QString& orderId, const QString& reference, qint64 cents,
                            const QString& staff, const QString& card)
{
    CardJournal::Entry e = CardJournal::newEntry(kind, orderId, reference, cents);
    e.staff = staff;
    e.card = card;
    return e;
}

// A terminal call that throws has gone out and not come back: its outcome is unknown.
QCoro::Task<PaymentResult> onTerminal(Reversal::TerminalCall call)
{
    try {
        auto calling = call();
        co_return co_await calling;
    } catch (const std::exception& e) {
        LogService::error(QStringLiteral("Card terminal call failed: ") + exceptionText(e));
        // Reported as a plain failure, this would invite a second refund of a card that may have
        // its money back already.
        co_return PaymentResult::failed(QString(), PaymentResult::Outcome::Unknown);
    }
}

QCoro::Task<PaymentResult> voidThrough(std::shared_ptr<CardTerminalOperations> ops, CcTransactionResponse card)
{
    auto voiding = ops->voidCC(card.creditTerminalType.value_or(QString()), card.terminalIP.value_or(QString()),
                               card.posReferenceNumber, card.refNum.value_or(QString()), card.totalAmount);
    co_return co_await voiding;
}

QCoro::Task<PaymentResult> returnThrough(std::shared_ptr<CardTerminalOperations> ops, CcTransactionResponse card,
                                         QString capture)
{
    // A captured payment goes back as a return that names the capture's transaction number, for
    // the payment's full amount.
    auto returning = ops->returnCC(card.creditTerminalType.value_or(QString()), capture, card.totalAmount);
    co_return co_await returning;
}

QCoro::Task<PaymentResult> voidOnGateway(QString reference)
{
    CardconnectRequest request;
    request.transactionID = reference;
    auto voiding = ApiService(orderserver::kPrintPort).cardconnectTerminal().delete_(request);
    const bool voided = co_await voiding;
    // The gateway answers only yes or no, so a success carries an empty PaymentResponse;
    // voidCardIn does not read it.
    co_return voided ? PaymentResult::ok(std::make_shared<PaymentResponse>()) : PaymentResult::failed(QString());
}

QCoro::Task<PaymentResult> voidOnOwnTerminal(CcTransactionResponse card)
{
    auto voiding = PaymentTerminalService::voidTransaction(card.creditTerminalType.value_or(QString()),
                                                           card.terminalIP.value_or(QString()), card.posReferenceNumber,
                                                           card.refNum.value_or(QString()), card.totalAmount);
    co_return co_await voiding;
}

QCoro::Task<PaymentResult> refundThrough(std::shared_ptr<CardTerminalOperations> ops, QString type, QString reference,
                                         double amount)
{
    auto refunding = ops->refundCC(type, reference, amount);
    co_return co_await refunding;
}

// A card payment taken on no terminal, voided on the order server alone: no money moves on a
// card, so nothing is journalled; a lost answer is settled by the card list, which shows it void.
QCoro::Task<Reversal::Outcome> voidOffline(CcTransactionResponse card, QString staff)
{
    Reversal::Outcome out;
    out.card = card.cardNum;
    std::optional<CcTransactionResponse> record;
    // Tells two empty records apart: the server answered without one (Refused), or the call threw
    // and the payment may be void all the same (Unknown).
    bool answered = true;
    try {
        auto recording = CreditCardService::recordVoid(staff, card.posReferenceNumber);
        record = co_await recording;
    } catch (const std::exception& e) {
        answered = false;
        LogService::error(QStringLiteral("Offline card payment %1 not voided: ").arg(card.posReferenceNumber) +
                          exceptionText(e));
    }
    const qint64 cents = Cents::fromAmount(card.totalAmount);
    if (record) {
        // Marked as recorded at once, because for an offline card the order server's record is the
        // whole void.
        out.moved.append(Reversal::Moved{Reversal::Moved::Kind::CardVoided, card.cardNum, cents, true});
        out.record = record;
        co_return out;
    }
    out.end = answered ? Reversal::End::Refused : Reversal::End::Unknown;
    out.stoppedAt = Reversal::Step::OfflineCard;
    out.cents = cents;
    co_return out;
}

}  // namespace

Reversal::Reversal(std::shared_ptr<CardJournal> journal) : m_journal(std::move(journal)) {}

// MoneyPosting decides what the exception means. Whatever is not a clear refusal becomes Unknown,
// the cautious reading when money may have moved.
Reversal::End Reversal::endOf(const std::exception& e)
{
    return MoneyPosting::outcomeOf(e) == MoneyPosting::Outcome::Refused ? End::Refused : End::Unknown;
}

// A kind not named here falls through to CardVoided. `recorded` is not set: recordKept does that
// once the server has answered with a record.
Reversal::Moved Reversal::movedOf(const CardJournal::Entry& entry)
{
    Moved m;
    m.kind = entry.kind == CardJournal::Kind::Refunded         ? Moved::Kind::CardRefunded
             : entry.kind == CardJournal::Kind::HouseRefunded  ? Moved::Kind::HouseAccountRefunded
             : entry.kind == CardJournal::Kind::GiftCardVoided ? Moved::Kind::GiftCardsVoided
                                                               : Moved::Kind::CardVoided;
    m.card = entry.card;
    m.cents = entry.amountCents;
    return m;
}

// An empty call means that no terminal took the card. Both signs must be missing for that: a type
// of "none" with an address still gets a call, and so does a real type without an address. The
// card is captured by copy, so the call can run after the caller's list is gone.
Reversal::TerminalCall Reversal::ownTerminalVoid(const CcTransactionResponse& card)
{
    const QString type = card.creditTerminalType.value_or(QString());
    if ((type.isEmpty() || type == QLatin1String("none")) && card.terminalIP.value_or(QString()).isEmpty()) return {};
    return [card] { return voidOnOwnTerminal(card); };
}

// Chooses by terminal type first and by status second: a cardconnect payment goes to the gateway
// whatever its status, another one that is Captured is returned against its capture number, and
// the rest are voided.
Reversal::TerminalCall Reversal::terminalVoid(std::shared_ptr<CardTerminalOperations> ops,
                                              const CcTransactionResponse& card)
{
    // The lambdas that need `ops` hold their own shared_ptr, so one made here lives until the call
    // is over.
    if (!ops) ops = std::make_shared<CardTerminalOperations>();
    if (card.creditTerminalType.value_or(QString()) == QLatin1String("cardconnect"))
        return [reference = card.posReferenceNumber] { return voidOnGateway(reference); };
    if (card.status == QLatin1String("Captured")) {
        const auto capture = card.transactionInfo.find(QStringLiteral("capture_transaction_no"));
        if (capture == card.transactionInfo.end()) return {};
        return [ops, card, number = capture->second] { return returnThrough(ops, card, number); };
    }
    return [ops, card] { return voidThrough(ops, card); };
}

// Lets a throw pass for recordKept to sort. An entry that is neither a void nor a refund with its
// approval gives no record, which recordKept reads as refused.
QCoro::Task<std::optional<CcTransactionResponse>> Reversal::recordEntry(CardJournal::Entry entry)
{
    if (entry.kind == CardJournal::Kind::Voided) {
        auto recording = CreditCardService::recordVoid(entry.staff, entry.reference);
        co_return co_await recording;
    }
    if (entry.kind == CardJournal::Kind::Refunded && entry.approval) {
        auto recording = CreditCardService::recordRefund(entry.staff, *entry.approval);
        co_return co_await recording;
    }
    co_return std::nullopt;
}

// The money has gone back on the terminal before this is called, so each way out appends `moved`,
// whether the record was taken or not.
QCoro::Task<Reversal::Outcome> Reversal::recordKept(std::shared_ptr<CardJournal> journal, CardJournal::Entry entry,
                                                    Outcome outcome)
{
    Moved moved = movedOf(entry);
    if (!outcome.card.isEmpty()) moved.card = outcome.card;
    // Claiming first keeps two tries from sending the same record at once. The loser cannot see
    // the other's answer, hence Unknown.
    if (!journal->claim(entry)) {
        // Another window or the settler records it right now.
        outcome.moved.append(moved);
        outcome.end = End::Unknown;
        outcome.stoppedAt = Step::CardRecord;
        co_return outcome;
    }
    std::optional<CcTransactionResponse> record;
    bool answered = true;
    try {
        auto recording = recordEntry(entry);
        record = co_await recording;
    } catch (const std::exception& e) {
        answered = false;
        LogService::error(QStringLiteral("Card %1 %2 not recorded: ")
                              .arg(entry.reference, entry.kind == CardJournal::Kind::Refunded ? "refund" : "void") +
                          exceptionText(e));
    }
    // Given up on success and failure alike, or a later try could not claim the entry.
    journal->release(entry.id);
    if (record) {
        // Removed only with the record in hand. Removed after a lost answer, the journal would no
        // longer know that this card still needs recording.
        journal->remove(entry.id);
        moved.recorded = true;
        outcome.moved.append(moved);
        outcome.record = record;
        outcome.end = End::Done;
        outcome.stoppedAt = Step::None;
        co_return outcome;
    }
    // Kept in the journal: a retry or the settler records it.
    logMoneyStop(QStringLiteral("Card %1 given back on its terminal, its record kept for the order server")
                     .arg(entry.reference));
    outcome.moved.append(moved);
    outcome.end = answered ? End::Refused : End::Unknown;
    outcome.stoppedAt = Step::CardRecord;
    co_return outcome;
}

// Not a coroutine itself: it passes on a copy of the journal pointer and returns the task, so a
// temporary Reversal may be gone before the task is awaited.
QCoro::Task<Reversal::Outcome> Reversal::voidCard(CcTransactionResponse card, QString staff, QString orderId,
                                                  TerminalCall terminal)
{
    return voidCardIn(m_journal, std::move(card), std::move(staff), std::move(orderId), std::move(terminal));
}

// Looks first for what is done already, on the order server and then in the journal, before it
// starts a new void. Take a card of 25.50 voided on its terminal whose record was lost: the entry
// holds 2550 cents, and the next try finds it, sends only the record and does not call the
// terminal.
QCoro::Task<Reversal::Outcome> Reversal::voidCardIn(std::shared_ptr<CardJournal> journal, CcTransactionResponse card,
                                                    QString staff, QString orderId, TerminalCall terminal)
{
    Outcome out;
    out.card = card.cardNum;
    const qint64 cents = Cents::fromAmount(card.totalAmount);
    if (card.status == kVoid) {
        out.moved.append(Moved{Moved::Kind::CardVoided, card.cardNum, cents, true});
        co_return out;
    }
    // An empty reference names no payment and could match the entry of another card without one,
    // so it is not looked up.
    if (!card.posReferenceNumber.isEmpty()) {
        const QList<CardJournal::Entry> kept = journal->reversalsOf(CardJournal::Kind::Voided, card.posReferenceNumber);
        if (!kept.isEmpty()) {
            // Voided on the terminal by an earlier try: only its record is missing.
            auto recording = recordKept(journal, kept.first(), out);
            co_return co_await recording;
        }
    }
    // Comes after the kept entry, which carries its own staff name, so finishing an earlier void
    // passes without one. A new void is refused here, before any money moves.
    if (staff.isEmpty()) {
        out.end = End::Refused;
        out.stoppedAt = Step::SignIn;
        co_return out;
    }
    if (!terminal) {
        auto voiding = voidOffline(std::move(card), staff);
        co_return co_await voiding;
    }
    auto calling = onTerminal(std::move(terminal));
    const PaymentResult result = co_await calling;
    if (!result.success) {
        // Unknown has to stay apart from a refusal, as the card may be voided. Neither writes an
        // entry: an entry stored below stands for a void the terminal confirmed.
        out.end = result.outcome == PaymentResult::Outcome::Unknown ? End::Unknown : End::Refused;
        out.stoppedAt = Step::CardTerminal;
        out.message = result.message;
        co_return out;
    }
    const CardJournal::Entry entry =
        newEntry(CardJournal::Kind::Voided, orderId, card.posReferenceNumber, cents, staff, card.cardNum);
    // Stored before the order server is asked, so a crash or a lost answer leaves an entry to go
    // on from. A failed store is logged and does not stop the recording, since the money is
    // already back.
    if (!journal->store(entry))
        logMoneyStop(QStringLiteral("Card void %1 could not be kept on disk").arg(card.posReferenceNumber));
    auto recording = recordKept(journal, entry, out);
    co_return co_await recording;
}

QCoro::Task<Reversal::Outcome> Reversal::refundCard(std::shared_ptr<CardTerminalOperations> ops, QString type,
                                                    QString reference, qint64 cents, QString staff)
{
    return refundCardIn(m_journal, std::move(ops), std::move(type), std::move(reference), cents, std::move(staff));
}

// Each call is a new refund on the terminal, as the journal is not searched first. A refund that
// only lacks its record is finished through recordAgain, under the reference stored below.
QCoro::Task<Reversal::Outcome> Reversal::refundCardIn(std::shared_ptr<CardJournal> journal,
                                                      std::shared_ptr<CardTerminalOperations> ops, QString type,
                                                      QString reference, qint64 cents, QString staff)
{
    Outcome out;
    if (staff.isEmpty()) {
        out.end = End::Refused;
        out.stoppedAt = Step::SignIn;
        co_return out;
    }
    if (!ops) ops = std::make_shared<CardTerminalOperations>();
    auto calling = onTerminal([=] { return refundThrough(ops, type, reference, Cents::toAmount(cents)); });
    const PaymentResult result = co_await calling;
    if (!result.success || !result.paymentResponse) {
        // Approved without its answer, or no answer: the card may have been refunded.
        const bool unknown = result.success || result.outcome == PaymentResult::Outcome::Unknown;
        out.end = unknown ? End::Unknown : End::Refused;
        out.stoppedAt = Step::CardTerminal;
        out.message = result.message;
        co_return out;
    }
    const PaymentResponse& response = *result.paymentResponse;
    // Filed under the refund's own ecrRefNum where the terminal gave one, else under the reference
    // passed in. The order id stays empty.
    CardJournal::Entry entry = newEntry(CardJournal::Kind::Refunded, QString(), response.ecrRefNum.value_or(reference),
                                        cents, staff, response.cardNum.value_or(QString()));
    // recordEntry sends this approval to the order server and records no refund without it.
    entry.approval = CardJournal::stripped(response);
    if (!journal->store(entry))
        logMoneyStop(QStringLiteral("Card refund %1 could not be kept on disk").arg(entry.reference));
    out.card = response.cardNum.value_or(QString());
    // Every try records what the journal keeps, so a retry sends the same answer.
    auto recording = recordKept(journal, entry, out);
    co_return co_await recording;
}

QCoro::Task<Reversal::Outcome> Reversal::recordAgain(QString reference)
{
    return recordAgainIn(m_journal, std::move(reference));
}

// Tries every kept void and refund of the reference, going on after a failure. `moved` gathers
// them all, while the end, step and card come from the first one that failed. With nothing kept,
// the outcome stays done and lists no money.
QCoro::Task<Reversal::Outcome> Reversal::recordAgainIn(std::shared_ptr<CardJournal> journal, QString reference)
{
    Outcome out;
    QList<CardJournal::Entry> kept = journal->reversalsOf(CardJournal::Kind::Voided, reference);
    kept += journal->reversalsOf(CardJournal::Kind::Refunded, reference);
    for (const CardJournal::Entry& entry : kept) {
        Outcome one;
        auto recording = recordKept(journal, entry, one);
        one = co_await recording;
        out.moved += one.moved;
        if (one.record) out.record = one.record;
        // out.done() holds only until the first failure is copied in, which keeps a later one from
        // replacing it.
        if (!one.done() && out.done()) {
            out.end = one.end;
            out.stoppedAt = one.stoppedAt;
            out.card = entry.card;
        }
    }
    co_return out;
}

QCoro::Task<Reversal::Outcome> Reversal::refundHouseAccount(Order order, StoreLookups store,
                                                            std::shared_ptr<UiFeedback> ui)
{
    return refundHouseAccountIn(m_journal, std::move(order), std::move(store), std::move(ui));
}

// Puts the order's house-account payments into one posting: 12.50 and 7.25 make two transactions
// and 1975 cents, sent together. A payment without a customer id is left out, and an order with
// nothing to refund ends done without a posting.
QCoro::Task<Reversal::Outcome> Reversal::refundHouseAccountIn(std::shared_ptr<CardJournal> journal, Order order,
                                                              StoreLookups store, std::shared_ptr<UiFeedback> ui)
{
    Outcome out;
    QList<HouseAccountTransaction> refunds;
    qint64 cents = 0;
    for (const PaymentDetail& p : order.paymentList) {
        const QString customer = p.customerID.value_or(QString());
        if (p.paymentType != QLatin1String("house account") || customer.isEmpty()) continue;
        refunds.append(HouseAccountTransaction::refundTransaction(store, customer, order.id, order.getOrderNumber(),
                                                                  p.paidAmount));
        cents += Cents::fromAmount(p.paidAmount);
    }
    if (refunds.isEmpty()) co_return out;
    const QString what = Translator::tr(QStringLiteral("moneyPosting.houseRefund"))
                             .replace(QStringLiteral("{order}"), order.getOrderNumber());
    // The order id is the posting's key, so another try at reversing the same order meets the
    // entry of the first.
    auto posting = postOnceIn(std::move(journal), std::move(ui), CardJournal::Kind::HouseRefunded, order.id, false,
                              cents, what, [refunds]() -> QCoro::Task<MoneyPosting::Answer> {
                                  auto posting = CloudService().sendHouseAccountHistory(refunds);
                                  co_return MoneyPosting::cloudAnswer(co_await posting);
                              });
    co_return co_await posting;
}

// The sum and the text are worked out before `voids` is moved into the request. The id is a card
// order's, which the `true` tells the posting.
QCoro::Task<Reversal::Outcome> Reversal::voidGiftCards(QString cardOrderId, QList<GiftCardTransaction> voids,
                                                       std::shared_ptr<UiFeedback> ui)
{
    qint64 cents = 0;
    for (const GiftCardTransaction& t : voids) cents += Cents::fromAmount(t.amt);
    const QString what = Translator::tr(QStringLiteral("moneyPosting.giftCardVoid"))
                             .replace(QStringLiteral("{count}"), QString::number(voids.size()));
    return postOnceIn(m_journal, std::move(ui), CardJournal::Kind::GiftCardVoided, std::move(cardOrderId), true, cents,
                      what, [voids = std::move(voids)]() -> QCoro::Task<MoneyPosting::Answer> {
                          auto adjusting = CloudService().sendGiftCards(false, voids);
                          co_return MoneyPosting::cloudAnswer(co_await adjusting);
                      });
}

// Turns MoneyPosting's result into an Outcome: done gives one Moved for the whole posting, Refused
// stays Refused, and anything else is Unknown. Unlike a payout, the request comes with no look-up
// to settle a lost answer.
QCoro::Task<Reversal::Outcome> Reversal::postOnceIn(std::shared_ptr<CardJournal> journal,
                                                    std::shared_ptr<UiFeedback> ui, CardJournal::Kind kind,
                                                    QString orderId, bool cardOrder, qint64 cents, QString what,
                                                    CloudPost post)
{
    Outcome out;
    MoneyPosting::Posting posting;
    posting.kind = kind;
    posting.key = orderId;
    posting.cardOrder = cardOrder;
    posting.what = std::move(what);
    posting.cents = cents;
    // Kept until the order itself is reversed, so a retry of the reversal does not post it again.
    posting.keepDone = true;
    auto posting_ =
        MoneyPosting(std::move(journal), std::move(ui)).post(std::move(posting), [post](QString) { return post(); });
    const MoneyPosting::Result result = co_await posting_;
    if (result.done()) {
        Moved moved;
        moved.kind = kind == CardJournal::Kind::GiftCardVoided ? Moved::Kind::GiftCardsVoided
                                                               : Moved::Kind::HouseAccountRefunded;
        // The amount comes from the posting's result, not from the `cents` passed in.
        moved.cents = result.cents;
        moved.recorded = true;
        out.moved.append(moved);
        co_return out;
    }
    if (result.outcome == MoneyPosting::Outcome::NotKnown)
        logMoneyStop(QStringLiteral("Cloud posting for order %1 has no known answer: check it before sending it again")
                         .arg(orderId));
    out.end = result.outcome == MoneyPosting::Outcome::Refused ? End::Refused : End::Unknown;
    out.stoppedAt = kind == CardJournal::Kind::GiftCardVoided ? Step::GiftCard : Step::HouseAccount;
    out.message = result.message;
    co_return out;
}

// Writes no journal entry and catches nothing: unlike a call through onTerminal, a throw reaches
// the caller.
QCoro::Task<bool> Reversal::releaseHold(QString type, QString address, QString reference, QString transactionNumber,
                                        double amount)
{
    auto voiding = PaymentTerminalService::voidCC(type, address, reference, transactionNumber, amount);
    co_return co_await voiding;
}

// Ends the keeping that keepDone began, for both kinds, whichever was posted. Called before the
// order is reversed, it would let a retry post the refund again; left out, an order reopened, paid
// by house account and reversed once more would still meet the old entry.
void Reversal::orderReversed(const QString& orderId)
{
    if (orderId.isEmpty()) return;
    const MoneyPosting postings(m_journal);
    for (const CardJournal::Kind kind : {CardJournal::Kind::HouseRefunded, CardJournal::Kind::GiftCardVoided})
        postings.forget(kind, orderId);
}
