/*
 * Takes a reservation's card deposit and gives it back, with the card journal written around the
 * terminal calls. Taking keeps one entry that goes from DepositTaking to DepositTaken and ends
 * when a booking is saved, a void succeeds or staff take it over. Giving back stores
 * DepositReturning, asks the terminal, stores DepositReturned, records the return on the order
 * server and then sends the cancellation. A later run finds the stored entry and goes on from
 * there, so the order of these writes decides what a retry repeats.
 */
#include "services/flows/deposit.h"

#include <algorithm>

#include "extensions/cents.h"
#include "local_storage/local_storage.h"
#include "services/http/client/http_client.h"
#include "services/orvo/credit_card_service.h"
#include "services/orvo/payment_terminal_service.h"
#include "utils/bounded_text.h"
#include "utils/date_time.h"
#include "utils/log_service.h"

// Awaits the call and folds its endings into a status: a value is Done, an empty answer is
// Refused, and exceptions are sorted by the handlers below, so the flows need no try block around
// their bookings and cancellations.
template <class T>
QCoro::Task<DepositAnswer<T>> depositAnswerOf(QCoro::Task<std::optional<T>> call)
{
    DepositAnswer<T> out;
    try {
        out.value = co_await call;
        out.status = out.value ? DepositStatus::Done : DepositStatus::Refused;
    } catch (const HttpError& e) {
        // A server error answered; a lost or unreadable answer may hide a change that was made.
        const bool unknown =
            e.isOutcomeUnknown() || e.kind() == HttpError::Kind::Timeout || e.kind() == HttpError::Kind::Decode;
        // Refused tells staff that nothing changed, so a time-out or an answer that cannot be
        // decoded must not end up there.
        out.status = unknown ? DepositStatus::Unknown : DepositStatus::Refused;
        LogService::error(QStringLiteral("Deposit: the order server did not take the change: ") + e.message());
    } catch (const std::exception& e) {
        out.status = DepositStatus::Refused;
        LogService::error(QStringLiteral("Deposit: ") + exceptionText(e));
    }
    co_return out;
}

// The template's body is visible in this file alone; another record type needs its own
// instantiation here or its callers will not link.
template QCoro::Task<DepositAnswer<Reservation>> depositAnswerOf(QCoro::Task<std::optional<Reservation>>);

namespace {

// A terminal call that threw: the request may have gone out.
PaymentResult thrown(const std::exception& e)
{
    LogService::error(QStringLiteral("Deposit: the terminal step failed: ") + exceptionText(e));
    // voidTaken and run test this outcome and report the step as unknown, which keeps their
    // journal entry in place.
    return PaymentResult::failed(exceptionText(e), PaymentResult::Outcome::Unknown);
}

// The id the cancellation carries for the returned money. An empty result makes record report the
// return as not recorded.
QString referenceOf(const CcTransactionResponse& recorded)
{
    return recorded.posReferenceNumber.isEmpty() ? recorded.ecrRefNum.value_or(QString()) : recorded.posReferenceNumber;
}

}  // namespace

// ---- taking ----

DepositCollection::DepositCollection(std::shared_ptr<CardJournal> journal) : m_journal(std::move(journal)) {}

DepositCollection::~DepositCollection()
{
    // The entry is released, not removed: an approval without a reservation stays in the journal
    // after the form is gone.
    if (m_entry) m_journal->release(m_entry->id);
}

void DepositCollection::store()
{
    // Needs m_entry set. A failed write is logged and the flow goes on with the entry in memory.
    if (!m_journal->store(*m_entry))
        LogService::error(QStringLiteral("Deposit %1: not kept in the card journal").arg(m_entry->reference));
}

std::optional<CreditCardTransaction> DepositCollection::transaction() const
{
    // After an approval this is rebuilt from the stripped copy in the entry; a sale of unknown
    // outcome gives none.
    if (!holdsMoney() || !m_entry->approval) return std::nullopt;
    return CreditCardTransaction::fromPaymentResponse(*m_entry->approval, 0);
}

// The kind of m_entry carries the result between presses: DepositTaking before the terminal is
// asked, DepositTaken once approved, still DepositTaking when the outcome is unknown, and no entry
// after a refusal. While an approval waits, `cents` and `reference` are ignored and the first
// approval is handed out again, so cents() tells the amount really held.
QCoro::Task<DepositCollection::Charge> DepositCollection::charge(qint64 cents, QString reference, QString terminalType)
{
    // One approval per booking: a second press books the first one.
    if (holdsMoney()) co_return Charge{DepositStatus::Done, QString(), transaction()};
    // A new sale could charge the card twice, so this answer stands until forgetUnknown drops the
    // entry.
    if (outcomeUnknown()) co_return Charge{DepositStatus::Unknown, QString(), std::nullopt};
    if (terminalType == QLatin1String("none")) {
        // No terminal here: the deposit is recorded as taken offline; no card money moves.
        PaymentResponse offline;
        offline.transactionTime = Clock::current().now().toLocal().toQDateTime().toString(Qt::ISODateWithMs);
        // cardStepFor compares a deposit's card type with this same text to skip the terminal;
        // change both together.
        offline.cardType = QStringLiteral("Offline Payment");
        offline.saleAmount = Cents::toAmount(cents);
        offline.totalAmount = offline.saleAmount;
        // No entry is made, so holdsMoney() stays false and book and voidTaken have no journal
        // work to do.
        co_return Charge{DepositStatus::Done, QString(), CreditCardTransaction::fromPaymentResponse(offline, 0)};
    }
    CardJournal::Entry entry;
    entry.id = CardJournal::newId();
    entry.kind = CardJournal::Kind::DepositTaking;
    // No reservation exists yet, so the key comes from the sale's reference; a return is keyed by
    // the reservation's id instead.
    entry.orderId = CardJournal::depositKey(reference);
    entry.reference = reference;
    entry.amountCents = cents;
    entry.createdMs = Clock::current().now().microsecondsSinceEpoch() / 1000;
    m_entry = entry;
    m_journal->claim(*m_entry);
    // Must come before the terminal call: if the program stops during the sale, the journal still
    // shows that one was started.
    store();
    PaymentResult result;
    try {
        auto paying = PaymentTerminalService::payCC(reference, Cents::toAmount(cents), 0);
        result = co_await paying;
    } catch (const std::exception& e) {
        result = thrown(e);
    }
    // A success without a payment response does not count as an approval; it falls through to the
    // checks below.
    if (result.success && result.paymentResponse) {
        m_entry->kind = CardJournal::Kind::DepositTaken;
        // The journal gets the stripped copy, while the caller's transaction is built from the
        // terminal's full answer.
        m_entry->approval = CardJournal::stripped(*result.paymentResponse);
        store();
        co_return Charge{DepositStatus::Done, QString(),
                         CreditCardTransaction::fromPaymentResponse(*result.paymentResponse, 0)};
    }
    // The entry stays as DepositTaking, so outcomeUnknown() holds and the next charge stops at its
    // top.
    if (PaymentTerminalService::outcomeUnknown(result))
        co_return Charge{DepositStatus::Unknown, result.message, std::nullopt};
    // Refused, so there is no money to track and the next press may start a new sale. The reset
    // comes last because the two calls before it need the id.
    m_journal->remove(m_entry->id);
    m_journal->release(m_entry->id);
    m_entry.reset();
    co_return Charge{DepositStatus::Refused, result.message, std::nullopt};
}

QCoro::Task<DepositAnswer<Reservation>> DepositCollection::book(NewReservationRequest request, Send send)
{
    auto sending = depositAnswerOf(send(std::move(request)));
    DepositAnswer<Reservation> answer = co_await sending;
    // Set anew by each booking, so a later answer clears an earlier unknown.
    m_bookingUnknown = answer.status == DepositStatus::Unknown;
    // Only a saved reservation takes over the approval. After a refused or unknown booking the
    // entry stays, and the next charge hands out the same approval without a new sale.
    if (answer.status == DepositStatus::Done && holdsMoney()) {
        m_journal->remove(m_entry->id);
        m_journal->release(m_entry->id);
        m_entry.reset();
    }
    co_return answer;
}

// Sends the void with the terminal data kept in the approval. With no approval held the answer is
// Done without a terminal call; that includes a sale of unknown outcome, so ask outcomeUnknown()
// about that one.
QCoro::Task<DepositStatus> DepositCollection::voidTaken()
{
    if (!holdsMoney()) co_return DepositStatus::Done;
    const PaymentResponse approval = m_entry->approval.value_or(PaymentResponse{});
    QString type = approval.creditTerminalType.value_or(QString());
    // An approval that does not name its terminal type is voided through the type configured on
    // this device.
    if (type.isEmpty()) type = PaymentTerminalService::configuredTerminalType();
    PaymentResult result;
    try {
        auto voiding = PaymentTerminalService::voidTransaction(
            type, approval.terminalIP.value_or(QString()), m_entry->reference,
            approval.transactionNumber.value_or(QString()), Cents::toAmount(m_entry->amountCents));
        result = co_await voiding;
    } catch (const std::exception& e) {
        result = thrown(e);
    }
    if (result.success) {
        LogService::info(QStringLiteral("Deposit %1 voided: no reservation took it").arg(m_entry->reference));
        m_journal->remove(m_entry->id);
        m_journal->release(m_entry->id);
        m_entry.reset();
        co_return DepositStatus::Done;
    }
    // The entry is kept in both cases, so holdsMoney() stays true and the void can be tried again.
    co_return result.outcome == PaymentResult::Outcome::Unknown ? DepositStatus::Unknown : DepositStatus::Refused;
}

void DepositCollection::forgetUnknown()
{
    // An approval cannot be dropped this way. Without the entry in m_entry the next charge may run
    // a new sale.
    if (!outcomeUnknown()) return;
    m_journal->release(m_entry->id);
    m_entry.reset();
}

// ---- giving back ----

DepositRefund::DepositRefund(Reservation reservation, QString terminalType, std::shared_ptr<CardJournal> journal)
    : m_reservation(std::move(reservation)), m_terminalType(std::move(terminalType)), m_journal(std::move(journal))
{
}

// The tests run in order of precedence: an offline deposit first, then a closed batch, then the
// amount.
DepositRefund::CardStep DepositRefund::cardStepFor(const CcTransactionResponse& deposit, qint64 restCents,
                                                   qint64 wholeCents)
{
    // A deposit taken without a terminal has nothing to give back on one.
    if (deposit.cardType == QLatin1String("Offline Payment")) return CardStep::None;
    // A void cancels a sale that has not settled yet; once its batch is closed the money can go
    // back only as a refund, whatever the amount.
    if (deposit.isBatchClosed) return CardStep::Refund;
    // A void of these terminals returns the whole sale: a smaller rest is refunded instead.
    const QString type = deposit.creditTerminalType.value_or(QString());
    const bool voidTakesAmount = type == QLatin1String("dejavoo") || type == QLatin1String("spin");
    // With 5000 cents taken and 3000 to give back, a "dejavoo" sale is voided for 3000 and a sale
    // of another type is refunded; with all 5000 to give back, both are voided.
    if (restCents < wholeCents && !voidTakesAmount) return CardStep::Refund;
    return CardStep::Void;
}

// Reads the journal afresh on each call instead of keeping progress in the object, which is why a
// flow made by another dialog sees the same state. The first matching entry wins.
std::optional<CardJournal::Entry> DepositRefund::pending()
{
    const QString key = CardJournal::depositKey(m_reservation.id.value_or(QString()));
    for (const CardJournal::Entry& e : m_journal->load())
        if (e.orderId == key &&
            (e.kind == CardJournal::Kind::DepositReturning || e.kind == CardJournal::Kind::DepositReturned))
            return e;
    return std::nullopt;
}

// Settles a DepositReturning entry by what staff saw. A return already marked DepositReturned is
// left alone and answers false.
bool DepositRefund::returnChecked(bool wentBack)
{
    std::optional<CardJournal::Entry> entry = pending();
    if (!entry || entry->kind != CardJournal::Kind::DepositReturning) return false;
    LogService::info(
        QStringLiteral("Deposit %1: staff found the return %2 on the terminal")
            .arg(entry->reference, wentBack ? QStringLiteral("went back") : QStringLiteral("did not go back")));
    if (!wentBack) {
        // With the entry gone the next run starts from the beginning, with the withheld share it
        // is given then.
        m_journal->remove(entry->id);
        return true;
    }
    // The entry has no approval. The next run therefore records a void by its reference, and sends
    // the cancellation alone for a refund.
    entry->kind = CardJournal::Kind::DepositReturned;
    if (!m_journal->store(*entry))
        LogService::error(
            QStringLiteral("Deposit %1: the return is not kept in the card journal").arg(entry->reference));
    return true;
}

std::optional<qint64> DepositRefund::earlierWithheldCents()
{
    const std::optional<CardJournal::Entry> entry = pending();
    if (!entry) return std::nullopt;
    // Also answers for a return the terminal has not confirmed, since run reports that one with
    // its first share too.
    return entry->withheldCents;
}

// Puts the return on the order server. An entry with an approval is a refund; one without is a
// void, recorded by its reference. The terminal's whole answer is preferred, but a retry has just
// the stripped copy from the journal.
QCoro::Task<bool> DepositRefund::record(CardJournal::Entry& entry, QString staff, std::optional<PaymentResponse> refund)
{
    std::optional<CcTransactionResponse> recorded;
    try {
        if (entry.approval) {
            auto recording = CreditCardService::refundCC(staff, refund.value_or(*entry.approval));
            recorded = co_await recording;
        } else {
            auto recording = CreditCardService::voidCC(staff, entry.reference);
            recorded = co_await recording;
        }
    } catch (const std::exception& e) {
        LogService::error(
            QStringLiteral("Deposit %1: the return is not recorded: %2").arg(entry.reference, exceptionText(e)));
        co_return false;
    }
    const QString reference = recorded ? referenceOf(*recorded) : QString();
    // An answer without a reference counts as not recorded, so the next run tries again.
    if (reference.isEmpty()) co_return false;
    // This id marks the record as made: a later run skips this step when it is set, and the
    // cancellation sends it along.
    entry.adjustmentId = reference;
    if (!m_journal->store(entry))
        LogService::error(QStringLiteral("Deposit %1: record not kept in the journal").arg(entry.reference));
    // True even when the journal write failed: the entry is the caller's own, so this run's
    // cancellation still carries the id.
    co_return true;
}

// Last step of each path that cancels. It sends the entry's withheld share and adjustment id, and
// on success removes the entry, which ends the whole return.
QCoro::Task<DepositRefund::Outcome> DepositRefund::cancelWith(CardJournal::Entry entry, QString staff, QString reason,
                                                              Cancel cancel)
{
    Outcome out;
    out.withheldCents = entry.withheldCents;
    out.returnedCents = entry.kind == CardJournal::Kind::DepositReturned ? entry.amountCents : 0;
    CancelReservationRequest request{staff, reason, Cents::toAmount(entry.withheldCents), entry.adjustmentId};
    auto cancelling = depositAnswerOf(cancel(request));
    const DepositAnswer<Reservation> answer = co_await cancelling;
    if (answer.status == DepositStatus::Done) {
        // An empty id means the entry was never stored, as when no card money moves.
        if (!entry.id.isEmpty()) m_journal->remove(entry.id);
        out.stage = Stage::Done;
        out.reservation = answer.value;
    } else {
        // A stored entry stays after either failure, so the next run sends the cancellation
        // without asking the terminal again.
        out.stage = answer.status == DepositStatus::Unknown ? Stage::CancelUnknown : Stage::CancelRefused;
    }
    co_return out;
}

// Goes on from an earlier entry when there is one. Otherwise it works out the rest, cancels at
// once when no terminal is needed, and else reads the deposit, asks the terminal, records the
// return and cancels. On a resumed run `withheldCents` is ignored, while `staff` and `reason` are
// the new ones.
QCoro::Task<DepositRefund::Outcome> DepositRefund::run(QString staff, QString reason, qint64 withheldCents, Read read,
                                                       Cancel cancel, std::function<void(bool)> onTerminal)
{
    if (std::optional<CardJournal::Entry> earlier = pending()) {
        // An earlier try reached the terminal: its share and its return stand.
        if (earlier->kind == CardJournal::Kind::DepositReturning) {
            // The terminal may have paid already, so it is not asked again; returnChecked has to
            // settle the entry first.
            Outcome out;
            out.stage = Stage::CardUnknown;
            out.withheldCents = earlier->withheldCents;
            out.returnedCents = earlier->amountCents;
            co_return out;
        }
        // A refund staff found on the terminal has no answer to record: the cancellation goes alone.
        const bool answerless = earlier->byRefund && !earlier->approval;
        // With an adjustment id the return is on the order server already and just the
        // cancellation is left.
        if (!earlier->adjustmentId && !answerless) {
            auto recording = record(*earlier, staff);
            if (!co_await recording) {
                Outcome out;
                out.stage = Stage::NotRecorded;
                out.withheldCents = earlier->withheldCents;
                out.returnedCents = earlier->amountCents;
                co_return out;
            }
        }
        auto cancelling = cancelWith(*earlier, staff, reason, cancel);
        co_return co_await cancelling;
    }

    const qint64 whole = Cents::fromAmount(m_reservation.deposit);
    CardJournal::Entry entry;  // not in the journal while no money moves
    // For a deposit of 50.00, withholding 2000 cents leaves a rest of 3000, withholding 6000 is
    // cut to 5000 and leaves 0, and a negative share becomes 0. The inner max keeps the upper
    // bound from falling below the lower one, which std::clamp does not allow.
    entry.withheldCents = std::clamp<qint64>(withheldCents, 0, std::max<qint64>(whole, 0));
    const qint64 rest = whole - entry.withheldCents;
    const bool card =
        m_reservation.deposit > 0 && m_reservation.paymentType.value_or(QString()) == QLatin1String("credit");
    // Nothing goes back on a card, so the entry keeps its empty id and the journal is not touched.
    if (!card || rest <= 0) {
        auto cancelling = cancelWith(entry, staff, reason, cancel);
        co_return co_await cancelling;
    }
    if (m_terminalType == QLatin1String("none")) {
        auto cancelling = cancelWith(entry, staff, reason, cancel);
        Outcome out = co_await cancelling;
        // Set whatever the stage, so check that the cancellation went through before handing money
        // back.
        out.byHand = true;
        co_return out;
    }

    std::optional<CcTransactionResponse> deposit;
    try {
        auto reading = read(m_reservation.creditPaymentId);
        deposit = co_await reading;
    } catch (const std::exception& e) {
        LogService::error(QStringLiteral("Deposit: its card transaction cannot be read: ") + exceptionText(e));
    }
    // Covers a read that threw as well as one that found nothing. It comes before the
    // cancellation, so the reservation stands as it was.
    if (!deposit) co_return Outcome{Stage::NoDeposit, std::nullopt, entry.withheldCents};
    const CardStep step = cardStepFor(*deposit, rest, whole);
    if (step == CardStep::None) {
        auto cancelling = cancelWith(entry, staff, reason, cancel);
        Outcome out = co_await cancelling;
        out.byHand = true;
        co_return out;
    }
    QString type = deposit->creditTerminalType.value_or(QString());
    // A refund may run on this device's terminal, but a void has to reach the terminal that made
    // the sale, so it gets no fallback.
    if (step == CardStep::Refund && type.isEmpty()) type = m_terminalType;
    // The void call below dereferences terminalIP and refNum unchecked and relies on this test.
    // Leaving here, before the entry is stored, keeps the journal free of a return that never
    // started.
    if (step == CardStep::Void &&
        (!deposit->creditTerminalType || !deposit->terminalIP || !deposit->terminalPort || !deposit->refNum)) {
        LogService::error(
            QStringLiteral("Deposit %1: its transaction lacks its terminal").arg(deposit->posReferenceNumber));
        co_return Outcome{Stage::CardRefused, std::nullopt, entry.withheldCents};
    }

    entry.id = CardJournal::newId();
    entry.kind = CardJournal::Kind::DepositReturning;
    entry.orderId = CardJournal::depositKey(m_reservation.id.value_or(QString()));
    entry.reference = deposit->posReferenceNumber;
    entry.amountCents = rest;
    // Kept because a missing approval alone is ambiguous later: it may be a void, or a refund that
    // staff confirmed by hand.
    entry.byRefund = step == CardStep::Refund;
    entry.createdMs = Clock::current().now().microsecondsSinceEpoch() / 1000;
    // Must be stored before the terminal is asked. If the program stops during the call, the next
    // run finds DepositReturning and answers CardUnknown instead of paying again.
    if (!m_journal->store(entry))
        LogService::error(
            QStringLiteral("Deposit %1: the return is not kept in the card journal").arg(entry.reference));

    if (onTerminal) onTerminal(true);
    PaymentResult result;
    try {
        if (step == CardStep::Refund) {
            auto refunding =
                PaymentTerminalService::refundCC(type, deposit->refNum.value_or(QString()), Cents::toAmount(rest));
            result = co_await refunding;
        } else {
            auto voiding = PaymentTerminalService::voidTransaction(
                type, *deposit->terminalIP, deposit->posReferenceNumber, *deposit->refNum, Cents::toAmount(rest));
            result = co_await voiding;
        }
    } catch (const std::exception& e) {
        result = thrown(e);
    }
    // Reached after an exception too, since the handler above turns it into a result.
    if (onTerminal) onTerminal(false);

    // A refund also needs its payment response, because its record is made from it and it is
    // dereferenced below.
    const bool back = step == CardStep::Refund ? result.success && result.paymentResponse : result.success;
    if (!back) {
        // The entry stays as DepositReturning until staff have checked the terminal.
        if (PaymentTerminalService::outcomeUnknown(result) || result.outcome == PaymentResult::Outcome::Unknown)
            co_return Outcome{Stage::CardUnknown, std::nullopt, entry.withheldCents, rest};
        // No money moved, so the next run may choose its step and share anew.
        m_journal->remove(entry.id);
        // A refused void says only that it failed.
        co_return Outcome{Stage::CardRefused,
                          std::nullopt,
                          entry.withheldCents,
                          0,
                          false,
                          step == CardStep::Refund ? result.message : QString()};
    }
    entry.kind = CardJournal::Kind::DepositReturned;
    // Left unset for a void, which is how record tells the two apart.
    if (step == CardStep::Refund) entry.approval = CardJournal::stripped(*result.paymentResponse);
    // Stored before the record is tried: from here on a failure is resumed without the terminal.
    if (!m_journal->store(entry))
        LogService::error(
            QStringLiteral("Deposit %1: the return is not kept in the card journal").arg(entry.reference));
    LogService::info(QStringLiteral("Deposit %1: %2 cents back on the card").arg(entry.reference).arg(rest));

    std::optional<PaymentResponse> answered;
    if (step == CardStep::Refund) answered = *result.paymentResponse;
    auto recording = record(entry, staff, answered);
    // The entry waits as DepositReturned without an adjustment id, so the next run starts with the
    // record.
    if (!co_await recording) co_return Outcome{Stage::NotRecorded, std::nullopt, entry.withheldCents, rest};
    auto cancelling = cancelWith(entry, staff, reason, cancel);
    co_return co_await cancelling;
}
