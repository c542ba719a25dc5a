#include "services/flows/bar_tab.h"

#include <exception>

#include "extensions/cents.h"
#include "models/general/order/payment_detail.h"
#include "services/flows/order_tender.h"
#include "services/flows/reversal.h"
#include "services/http/api_service/cc_transaction_api/cc_transaction_api.h"
#include "services/http/api_service/order_api/order_api.h"
#include "services/http/api_service/order_payment_api/order_payment_api.h"
#include "services/http/client/http_client.h"
#include "services/orvo/outcome_check.h"
#include "services/orvo/payment_terminal_service.h"
#include "utils/date_time.h"
#include "utils/log_service.h"

// Named, not anonymous: the steps' coroutine frames hold these.
namespace bartab_detail {

using Kind = CardJournal::Kind;
using Result = BarTab::Result;
using Outcome = BarTab::Outcome;

// The entry this step works on, claimed for it: no settler and no second tap touches it
// meanwhile. Given back however the step ends.
struct Held {
    std::shared_ptr<CardJournal> journal;
    std::optional<CardJournal::Entry> entry;
    bool busy = false;  // the order's entry is claimed by something else
    Held(std::shared_ptr<CardJournal> j, const QString& orderId, Kind first, Kind second) : journal(std::move(j))
    {
        for (const CardJournal::Entry& e : journal->tabEntriesOf(orderId)) {
            if (e.kind != first && e.kind != second) continue;
            if (!journal->claim(e))
                busy = true;
            else
                entry = e;
            return;
        }
    }
    Held(const Held&) = delete;
    Held& operator=(const Held&) = delete;
    ~Held()
    {
        if (entry) journal->release(entry->id);
    }
    // Writes the entry (claimed for this step); the step goes on without it when the disk
    // refuses, the money being held here meanwhile.
    void store(CardJournal::Entry e)
    {
        journal->claim(e);
        if (!journal->store(e))
            LogService::error(QStringLiteral("Bar tab step %1 not written to the card journal").arg(e.reference));
        entry = std::move(e);
    }
    void remove()
    {
        if (!entry) return;
        journal->remove(entry->id);
        journal->release(entry->id);
        entry.reset();
    }
};

// What a step sent to the terminal, kept to send it again unchanged.
PaymentResponse sentTo(const QString& type, const QString& address, const QString& reference,
                       const QString& transaction)
{
    PaymentResponse r;
    r.creditTerminalType = type;
    r.terminalIP = address;
    r.ecrRefNum = reference;
    r.transactionNumber = transaction;
    return r;
}

QString textOf(const std::optional<QString>& v)
{
    return v.value_or(QString());
}

// After the terminal answered `sent`: kept while its outcome is unknown (also a kept step that
// did not go out this time), else dropped.
Result afterFailure(Held& held, const PaymentResult& result, bool resent)
{
    if (PaymentTerminalService::outcomeUnknown(result)) return Result::Unknown;
    if (result.outcome == PaymentResult::Outcome::NotSent) {
        if (resent) return Result::Unknown;
        held.remove();
        return Result::NotSent;
    }
    held.remove();
    return Result::Declined;
}

// After the terminal's answer to the kept step: false (with `out` told why) when it approved
// nothing; else the entry becomes `approved` with the answer (and `cents`, when given), on disk
// before anything else happens.
bool tookApproval(Held& held, const PaymentResult& result, bool resent, CardJournal::Kind approved,
                  BarTab::Outcome& out, std::optional<qint64> cents = std::nullopt)
{
    if (!result.success || !result.paymentResponse) {
        out.message = result.message;
        out.result = afterFailure(held, result, resent);
        return false;
    }
    CardJournal::Entry e = *held.entry;
    e.kind = approved;
    e.approval = CardJournal::stripped(*result.paymentResponse);
    if (cents) e.amountCents = *cents;
    held.store(e);
    return true;
}

// The capture's payment, the reference the order server keeps it under.
QString captureNumber(const CardJournal::Entry& e)
{
    const QString echoed = e.approval ? textOf(e.approval->ecrRefNum) : QString();
    return echoed.isEmpty() ? e.reference : echoed;
}

// Records the kept capture; a record whose answer may have been lost is looked for first.
QCoro::Task<Outcome> recordCapture(Held& held, BarTab::Ledger& ledger, bool lookFirst)
{
    Outcome out;
    out.result = Result::NotRecorded;
    const CardJournal::Entry e = *held.entry;
    const QString number = captureNumber(e);
    if (lookFirst) {
        auto reloading = ledger.reload();
        const std::optional<Order> now = co_await reloading;
        if (!now) {
            LogService::error(
                QStringLiteral("Bar tab capture %1 not recorded again: the order server was not reached").arg(number));
            co_return out;
        }
        if (PaymentDetail::holdsCard(now->paymentList, number)) {
            LogService::info(QStringLiteral("Bar tab capture %1 is on the order already").arg(number));
            held.remove();
            out.result = Result::Done;
            out.order = now;
            co_return out;
        }
    }
    std::optional<Order> answer;
    try {
        auto recording =
            ledger.record(number, Cents::toAmount(e.amountCents + e.tipCents), Cents::toAmount(e.surchargeCents));
        answer = co_await recording;
    } catch (const std::exception& error) {
        LogService::error(QStringLiteral("Bar tab capture %1 not recorded (%2): %3")
                              .arg(number,
                                   Reversal::endOf(error) == Reversal::End::Refused ? QStringLiteral("refused")
                                                                                    : QStringLiteral("not known"),
                                   exceptionText(error)));
    }
    // A refusal's body reads as an order too, one that is not this order.
    if (!answer || answer->id != e.orderId) co_return out;
    held.remove();
    out.result = Result::Done;
    out.order = answer;
    co_return out;
}

bool holdsAuth(const std::optional<Order>& o)
{
    return o && o->barTabAuthRef && !o->barTabAuthRef->isEmpty();
}

// The pre-authorisation the terminal approved, recorded on the held order; released on the card
// when the order clearly does not take it. An answer that was lost is looked up first: an order
// holding it is never left with a released authorisation.
QCoro::Task<Outcome> recordOrRelease(Held& held)
{
    Outcome out;
    const CardJournal::Entry e = *held.entry;
    const PaymentResponse approval = *e.approval;
    std::optional<Order> answer;
    bool unknown = false;
    try {
        auto storing = OrderApi().setAuth(CcTransactionResponse::fromPaymentResponse(approval));
        answer = co_await storing;
    } catch (const std::exception& error) {
        unknown = Reversal::endOf(error) == Reversal::End::Unknown;
        LogService::error(
            QStringLiteral("Pre-authorisation %1 not recorded: %2").arg(e.reference, exceptionText(error)));
    }
    if (!holdsAuth(answer) && unknown) {
        // The order may hold it: only the order as the server has it now tells.
        auto reloading = outcomecheck::reloadHeldOrder();
        answer = co_await reloading;
        if (!answer) {
            out.result = Result::NotRecorded;
            co_return out;
        }
    }
    if (holdsAuth(answer)) {
        held.remove();
        out.result = Result::Done;
        out.order = answer;
        co_return out;
    }
    QString type = textOf(approval.creditTerminalType);
    if (type.isEmpty()) type = PaymentTerminalService::configuredTerminalType();
    auto voiding = Reversal::releaseHold(type, textOf(approval.terminalIP), textOf(approval.ecrRefNum),
                                         textOf(approval.transactionNumber), approval.totalAmount);
    const bool voided = co_await voiding;
    LogService::info(QStringLiteral("Unrecorded pre-authorisation %1 %2")
                         .arg(e.reference, voided ? QStringLiteral("voided") : QStringLiteral("not voided")));
    if (voided) held.remove();
    out.result = voided ? Result::Voided : Result::NotVoided;
    co_return out;
}

// What the card holds now, recorded on the order server (one retry).
QCoro::Task<Outcome> recordRaise(Held& held)
{
    Outcome out;
    out.result = Result::NotRecorded;
    const CardJournal::Entry e = *held.entry;
    out.authorisedCents = e.amountCents;
    for (int attempt = 0; attempt < 2; ++attempt) {
        try {
            // Sets the authorised amount: sent again, it changes nothing.
            auto recording = CcTransactionApi().incrementalAuth(e.reference, e.staff, Cents::toAmount(e.amountCents));
            const std::optional<CcTransactionResponse> answer = co_await recording;
            if (answer) {
                held.remove();
                out.result = Result::Done;
                co_return out;
            }
        } catch (const std::exception& error) {
            LogService::error(
                QStringLiteral("Raised authorisation %1 not recorded: %2").arg(e.reference, exceptionText(error)));
        }
    }
    co_return out;
}

}  // namespace bartab_detail

QString BarTab::referenceOf(const CcTransactionResponse& tab)
{
    if (tab.ecrRefNum && !tab.ecrRefNum->isEmpty()) return *tab.ecrRefNum;
    return tab.posReferenceNumber;
}

QCoro::Task<BarTab::Outcome> BarTab::capture(std::shared_ptr<CardJournal> journal, QString orderId, Capture capture,
                                             Ledger ledger)
{
    bartab_detail::Held held(journal, orderId, CardJournal::Kind::TabCapturing, CardJournal::Kind::TabCaptured);
    Outcome out;
    if (held.busy) co_return out;
    bool resent = false;
    if (held.entry && held.entry->kind == CardJournal::Kind::TabCapturing) {
        // Sent before without an answer: only staff can tell what the terminal did.
        std::optional<bool> wentThrough;
        if (ledger.askStaff) {
            auto asking = ledger.askStaff(*held.entry);
            wentThrough = co_await asking;
        }
        if (!wentThrough) {
            out.result = Result::Unknown;
            co_return out;
        }
        if (*wentThrough) {
            CardJournal::Entry e = *held.entry;
            LogService::info(QStringLiteral("Bar tab capture %1: staff found it went through").arg(e.reference));
            e.kind = CardJournal::Kind::TabCaptured;
            held.store(e);
        } else {
            LogService::info(
                QStringLiteral("Bar tab capture %1 sent again on staff's word").arg(held.entry->reference));
            resent = true;
        }
    }
    if (held.entry && held.entry->kind == CardJournal::Kind::TabCaptured) {
        // Captured already: only its record is missing, and a lost answer may have carried it.
        auto recording = bartab_detail::recordCapture(held, ledger, true);
        co_return co_await recording;
    }

    if (!held.entry) {
        // A card sale of the order is out: the tab's card must not pay the order as well.
        if (const std::optional<OrderTender::CardMoneyOut> other = OrderTender::cardMoneyOut(*journal, orderId)) {
            LogService::info(
                QStringLiteral("Bar tab capture %1 refused: a card sale of the order is out").arg(capture.reference));
            out.result = Result::NotSent;
            out.message = OrderTender::refusalText(*other);
            co_return out;
        }
        CardJournal::Entry e = CardJournal::newEntry(CardJournal::Kind::TabCapturing, orderId, capture.reference,
                                                     capture.finalCents - capture.tipCents);
        e.tipCents = capture.tipCents;
        e.surchargeCents = capture.surchargeCents;
        e.approval = bartab_detail::sentTo(capture.terminalType, capture.terminalAddress, capture.reference,
                                           capture.transactionNumber);
        held.store(e);
    }
    // Sent exactly as kept.
    const CardJournal::Entry sent = *held.entry;
    const PaymentResponse& to = *sent.approval;
    auto capturing = PaymentTerminalService::postAuth(
        bartab_detail::textOf(to.creditTerminalType), bartab_detail::textOf(to.terminalIP), sent.reference,
        bartab_detail::textOf(to.transactionNumber), Cents::toAmount(sent.amountCents), Cents::toAmount(sent.tipCents));
    const PaymentResult result = co_await capturing;
    if (!bartab_detail::tookApproval(held, result, resent, CardJournal::Kind::TabCaptured, out)) co_return out;
    auto recording = bartab_detail::recordCapture(held, ledger, false);
    co_return co_await recording;
}

QCoro::Task<BarTab::Outcome> BarTab::authorise(std::shared_ptr<CardJournal> journal, QString orderId, QString reference,
                                               qint64 cents)
{
    bartab_detail::Held held(journal, orderId, CardJournal::Kind::TabAuthorising, CardJournal::Kind::TabAuthorised);
    Outcome out;
    if (held.busy) co_return out;
    if (held.entry && held.entry->kind == CardJournal::Kind::TabAuthorised) {
        auto recording = bartab_detail::recordOrRelease(held);
        co_return co_await recording;
    }
    const bool resent = held.entry.has_value();
    if (resent)
        LogService::info(
            QStringLiteral("Pre-authorisation %1 sent again: its outcome was unknown").arg(held.entry->reference));
    else
        held.store(CardJournal::newEntry(CardJournal::Kind::TabAuthorising, orderId, reference, cents));
    const CardJournal::Entry sent = *held.entry;
    auto authorising = PaymentTerminalService::auth(sent.reference, Cents::toAmount(sent.amountCents));
    const PaymentResult result = co_await authorising;
    if (!bartab_detail::tookApproval(held, result, resent, CardJournal::Kind::TabAuthorised, out)) co_return out;
    auto recording = bartab_detail::recordOrRelease(held);
    co_return co_await recording;
}

QCoro::Task<BarTab::Outcome> BarTab::raise(std::shared_ptr<CardJournal> journal, QString orderId,
                                           CcTransactionResponse tab, qint64 cents, QString staff)
{
    bartab_detail::Held held(journal, orderId, CardJournal::Kind::TabRaising, CardJournal::Kind::TabRaised);
    Outcome out;
    if (held.busy) co_return out;
    if (held.entry && held.entry->kind == CardJournal::Kind::TabRaised) {
        auto recording = bartab_detail::recordRaise(held);
        co_return co_await recording;
    }
    const bool resent = held.entry.has_value();
    if (resent) {
        LogService::info(
            QStringLiteral("Raise of authorisation %1 sent again: its outcome was unknown").arg(held.entry->reference));
    } else {
        const QString reference = referenceOf(tab);
        CardJournal::Entry e = CardJournal::newEntry(CardJournal::Kind::TabRaising, orderId, reference, cents);
        e.staff = staff;
        e.approval =
            bartab_detail::sentTo(bartab_detail::textOf(tab.creditTerminalType), bartab_detail::textOf(tab.terminalIP),
                                  reference, bartab_detail::textOf(tab.refNum));
        held.store(e);
    }
    const CardJournal::Entry sent = *held.entry;
    const PaymentResponse& to = *sent.approval;
    auto raising = PaymentTerminalService::incrementalAuth(
        bartab_detail::textOf(to.creditTerminalType), bartab_detail::textOf(to.terminalIP), sent.reference,
        bartab_detail::textOf(to.transactionNumber), Cents::toAmount(sent.amountCents));
    const PaymentResult result = co_await raising;
    // Kept as what the card holds now, as the terminal says.
    const std::optional<qint64> holds =
        result.paymentResponse ? std::optional(Cents::fromAmount(result.paymentResponse->totalAmount)) : std::nullopt;
    if (!bartab_detail::tookApproval(held, result, resent, CardJournal::Kind::TabRaised, out, holds)) co_return out;
    auto recording = bartab_detail::recordRaise(held);
    co_return co_await recording;
}

QCoro::Task<std::optional<bool>> BarTab::settle(CardJournal::Entry entry)
{
    // Sent without an answer: the tab's next step or staff settle it.
    if (entry.kind != CardJournal::Kind::TabCaptured && entry.kind != CardJournal::Kind::TabAuthorised &&
        entry.kind != CardJournal::Kind::TabRaised)
        co_return false;
    std::optional<bool> held;
    try {
        if (entry.kind == CardJournal::Kind::TabRaised) {
            auto recording =
                CcTransactionApi().incrementalAuth(entry.reference, entry.staff, Cents::toAmount(entry.amountCents));
            const std::optional<CcTransactionResponse> answer = co_await recording;
            co_return answer.has_value();
        }
        auto locking = OrderApi().lockOrderById(entry.orderId);
        const Order order = co_await locking;
        if (entry.kind == CardJournal::Kind::TabCaptured) {
            const QString number = bartab_detail::captureNumber(entry);
            held = PaymentDetail::holdsCard(order.paymentList, number);
            if (!*held) {
                auto recording = OrderPaymentApi().savedCC(
                    number, entry.staff.isEmpty() ? std::nullopt : std::optional(entry.staff),
                    Cents::toAmount(entry.amountCents + entry.tipCents), Cents::toAmount(entry.surchargeCents));
                const Order answer = co_await recording;
                // A refusal's body reads as an order too, one that is not this order.
                held = answer.id == entry.orderId;
            }
        } else {
            held = bartab_detail::holdsAuth(order);
            if (!*held) {
                auto storing = OrderApi().setAuth(CcTransactionResponse::fromPaymentResponse(*entry.approval));
                const std::optional<Order> answer = co_await storing;
                held = bartab_detail::holdsAuth(answer);
            }
        }
        auto unlocking = OrderApi().unlockOrder();
        co_await unlocking;
    } catch (const std::exception& error) {
        LogService::error(QStringLiteral("Bar tab step %1 of order %2 not recorded again: %3")
                              .arg(entry.reference, entry.orderId, exceptionText(error)));
        co_return std::nullopt;
    }
    co_return held;
}
