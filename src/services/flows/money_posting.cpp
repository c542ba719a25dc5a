/*
 * Posts money movements so that a lost answer is settled before the same movement is sent again.
 * `postIn` first clears earlier pending postings of the same scope, then picks up the journal
 * entry of the same kind and key or stores a new one, and only then calls the sender; the answer
 * decides whether the entry is removed, kept as done or left pending. Entries are claimed while
 * they are worked on and released afterwards, because the steps between suspend. `sentOnce` stands
 * apart: it sends without the journal.
 */
#include "services/flows/money_posting.h"

#include <algorithm>

#include "extensions/cents.h"
#include "platform/crash_report.h"
#include "platform/ui_feedback.h"
#include "services/cloud/cloud_client.h"
#include "services/cloud/cloud_service.h"
#include "services/http/client/http_client.h"
#include "utils/bounded_text.h"
#include "utils/date_time.h"
#include "utils/log_service.h"
#include "utils/math_utils.h"
#include "utils/translator.h"

namespace {

std::optional<CardJournal::Entry> findKept(CardJournal& journal, CardJournal::Kind kind, const QString& key)
{
    // The first entry of this kind and key is the one that counts. The journal is read at each
    // call, so the result reflects it as it is now.
    for (const CardJournal::Entry& e : journal.load())
        if (e.kind == kind && e.orderId == key) return e;
    return std::nullopt;
}

// The posting the entry keeps: what it would send is what the entry sent.
bool sameAs(const CardJournal::Entry& e, const MoneyPosting::Posting& p)
{
    // The kind is not compared here; the caller has to check it first.
    return e.orderId == p.key && e.amountCents == p.cents && e.staff == p.staff && e.match == p.match;
}

QString withAmounts(QString text, const QString& what, qint64 cents)
{
    return text.replace(QStringLiteral("{what}"), what)
        .replace(QStringLiteral("{amount}"), MathUtils::currencyFormat(Cents::toAmount(cents)));
}

}  // namespace

void logMoneyStop(const QString& what)
{
    LogService::error(what);
    FirebaseCrashlyticsUtils::recordError(what);
}

MoneyPosting::MoneyPosting(std::shared_ptr<CardJournal> journal, std::shared_ptr<UiFeedback> ui)
    : m_journal(std::move(journal)), m_ui(std::move(ui))
{
}

MoneyPosting::Outcome MoneyPosting::outcomeOf(const std::exception& e)
{
    const auto* http = dynamic_cast<const HttpError*>(&e);
    // An exception that is not an HTTP error says nothing about whether the request got out, so it
    // counts as not known. `isOutcomeUnknown` is tested before kind and status and so wins over
    // both.
    if (!http || http->isOutcomeUnknown()) return Outcome::NotKnown;
    // Never left the program: nothing moved.
    if (http->kind() == HttpError::Kind::Refused) return Outcome::Refused;
    // A 404 is a refusal, while a 500 or 503 is not: the server may have acted before it failed.
    if (http->kind() == HttpError::Kind::Status && http->status() >= 400 && http->status() < 500)
        return Outcome::Refused;
    return Outcome::NotKnown;
}

MoneyPosting::Answer MoneyPosting::cloudAnswer(const HttpResponse& r, bool also204)
{
    // A 204 has no body, so it must be accepted before the body is read. Without the flag it falls
    // through to not known, as its status is not 200.
    if (also204 && r.status == 204) return {Outcome::Done, {}};
    const std::optional<Json> body = cloud::answerObject(r);
    const QString message = body ? cloud::answerMessage(*body) : QString();
    // A 4xx is a refusal only when it carries an answer object. A bare 404 without one may not
    // come from the cloud service itself and stays not known.
    if (r.status >= 400 && r.status < 500 && body) return {Outcome::Refused, message};
    if (r.status != 200 || !body || !body->contains("code")) return {Outcome::NotKnown, message};
    if (CloudService::isCodeTextZero(*body)) return {Outcome::Done, {}};
    // A code of another kind than the cloud's is a body of the wrong shape.
    const Json& code = (*body)["code"];
    // A code of 7 or "7" is a refusal, whereas null, true or 1.5 leaves the outcome open.
    if (!code.is_number_integer() && !code.is_string()) return {Outcome::NotKnown, message};
    return {Outcome::Refused, message};
}

QString MoneyPosting::notKnownMessage(const Result& result)
{
    // `sent` is true only if this call reached the sender, so a call that stopped at a claim or an
    // unsettled entry gets the second wording.
    return Translator::tr(result.sent ? QStringLiteral("moneyPosting.lost") : QStringLiteral("moneyPosting.notSent"))
        .replace(QStringLiteral("{what}"), result.what)
        .replace(QStringLiteral("{amount}"), MathUtils::currencyFormat(Cents::toAmount(result.cents)));
}

MoneyPosting::Answer MoneyPosting::statusAnswer(const HttpResponse& r)
{
    // Unlike `cloudAnswer`, the status alone decides here; a body only adds the message to a
    // refusal.
    if (r.status == 200) return {Outcome::Done, {}};
    if (r.status >= 400 && r.status < 500) {
        const std::optional<Json> body = cloud::answerObject(r);
        return {Outcome::Refused, body ? cloud::answerMessage(*body) : QString()};
    }
    // Another 2xx (or a 3xx): the server did not say it refused.
    return {Outcome::NotKnown, {}};
}

QCoro::Task<MoneyPosting::Outcome> MoneyPosting::sentOnce(QCoro::Task<HttpResponse> request, QString what)
{
    // Failures come back as an outcome and do not throw. Nothing is journalled, so a not-known
    // outcome leaves no entry to settle later, and the server's message is dropped.
    try {
        const HttpResponse answer = co_await request;
        co_return statusAnswer(answer).outcome;
    } catch (const std::exception& e) {
        // Reported by the order-server client.
        LogService::info(what + QStringLiteral(" not sent: ") + exceptionText(e));
        co_return outcomeOf(e);
    }
}

std::optional<CardJournal::Entry> MoneyPosting::kept(CardJournal::Kind kind, const QString& key) const
{
    return findKept(*m_journal, kind, key);
}

QList<CardJournal::Entry> MoneyPosting::notKnown() const
{
    QList<CardJournal::Entry> out;
    // Entries kept as done stay in the journal with `pending` false and are left out.
    for (const CardJournal::Entry& e : m_journal->load())
        if (e.pending) out.append(e);
    return out;
}

void MoneyPosting::forget(CardJournal::Kind kind, const QString& key) const
{
    // Removes every match, pending or done. After that the key counts as never posted, and the
    // next post under it is sent with a new reference.
    for (const CardJournal::Entry& e : m_journal->load())
        if (e.kind == kind && e.orderId == key) m_journal->remove(e.id);
}

QCoro::Task<MoneyPosting::Result> MoneyPosting::post(Posting posting, Send send, LookUp lookUp) const
{
    // The shared pointers are passed by value, so the coroutine keeps the journal and the screen
    // alive even if this object goes away while it waits.
    return postIn(m_journal, m_ui, std::move(posting), std::move(send), std::move(lookUp));
}

QCoro::Task<std::optional<bool>> MoneyPosting::settle(std::shared_ptr<UiFeedback> ui, CardJournal::Entry entry,
                                                      LookUp lookUp, bool earlier)
{
    // The far side is asked first and staff only when it gives no verdict. The result is true for
    // went through, false for did not, and none for still open. A look-up that throws ends as none
    // without asking staff.
    if (lookUp) {
        std::optional<bool> found;
        try {
            auto looking = lookUp(entry);
            found = co_await looking;
        } catch (const std::exception& e) {
            // Unreached: it stays not known until the far side answers.
            LogService::error(QStringLiteral("Posting %1 not looked up: ").arg(entry.reference) + exceptionText(e));
            co_return std::nullopt;
        }
        if (found) co_return found;
    }
    // With no screen there is nobody to ask, so the entry stays open.
    if (!ui) co_return std::nullopt;
    const QString question =
        withAmounts(Translator::tr(QStringLiteral("moneyPosting.notKnown")), entry.what, entry.amountCents);
    // An earlier posting is not sent again from another's form: staff only say whether it went.
    auto choosing = ui->choose(question, {Translator::tr(QStringLiteral("moneyPosting.wentThrough")),
                                          Translator::tr(earlier ? QStringLiteral("moneyPosting.didNotGo")
                                                                 : QStringLiteral("moneyPosting.sendAgain"))});
    const std::optional<int> chosen = co_await choosing;
    // A dismissed question is not an answer: the entry must stay pending and not be guessed either
    // way.
    if (!chosen || (*chosen != 0 && *chosen != 1)) co_return std::nullopt;
    LogService::info(QStringLiteral("Posting %1: staff say it %2")
                         .arg(entry.reference, *chosen == 0 ? "went through"
                                               : earlier    ? "did not go through"
                                                            : "is to be sent again"));
    // Option 0 means it went through and option 1 that it did not. `earlier` changes the wording
    // of the second option, not the value returned.
    co_return *chosen == 0;
}

QCoro::Task<bool> MoneyPosting::clearScope(std::shared_ptr<CardJournal> journal, std::shared_ptr<UiFeedback> ui,
                                           Posting& posting, LookUp lookUp, Result& out)
{
    // An empty scope would match every key, so it means there is nothing to clear.
    if (posting.scope.isEmpty()) co_return true;
    for (const CardJournal::Entry& e : journal->load()) {
        // With scope "A-", a pending entry keyed "A-1" stops the posting and one keyed "B-1" does
        // not. The entry of this same posting is passed over because `postIn` settles it itself.
        if (e.kind != posting.kind || !e.pending || !e.orderId.startsWith(posting.scope) || sameAs(e, posting))
            continue;
        // Until it is settled, what the screen says is of the earlier posting: nothing is sent.
        out.reference = e.reference;
        out.what = e.what;
        out.cents = e.amountCents;
        // A failed claim means the entry is being worked on elsewhere, so this posting stops with
        // `out` describing that entry.
        if (!journal->claim(e)) co_return false;
        auto settling = settle(ui, e, lookUp, true);
        const std::optional<bool> through = co_await settling;
        if (!through) {
            journal->release(e.id);
            co_return false;
        }
        // Settled either way, the entry has done its work. It is removed while still claimed, so
        // nobody can pick it up in between.
        journal->remove(e.id);
        journal->release(e.id);
        LogService::info(
            QStringLiteral("Posting %1 (%2) settled before %3: it %4")
                .arg(e.reference, e.orderId, posting.key, *through ? "went through" : "did not go through"));
        // `posting` is a reference so that the moved base reaches the entry `postIn` stores. It
        // moves only for a posting that went through, and several of them add up one after the
        // other.
        if (*through && posting.baseAfter) posting.baseCents = posting.baseAfter(e, posting.baseCents);
        // From here the result speaks of the current posting again, as the earlier one is closed.
        out.earlierSettled = true;
        out.reference.clear();
        out.what = posting.what;
        out.cents = posting.cents;
        // Staff meant this one as well, or in its place: they say which.
        const QString said =
            withAmounts(Translator::tr(*through ? QStringLiteral("moneyPosting.earlierWent")
                                                : QStringLiteral("moneyPosting.earlierNotGone")),
                        posting.what, posting.cents)
                .replace(QStringLiteral("{earlier}"), e.what)
                .replace(QStringLiteral("{earlierAmount}"), MathUtils::currencyFormat(Cents::toAmount(e.amountCents)));
        std::optional<int> chosen;
        if (ui) {
            auto choosing = ui->choose(said, {Translator::tr(QStringLiteral("moneyPosting.sendIt")),
                                              Translator::tr(QStringLiteral("moneyPosting.keepBack"))});
            chosen = co_await choosing;
        }
        // No screen, a dismissed question and option 1 all keep the posting back; only option 0
        // goes on. The loop then continues, so each further earlier posting brings its own
        // question.
        if (chosen != 0) {
            LogService::info(QStringLiteral("Posting %1 kept back after %2").arg(posting.key, e.reference));
            // Nothing was sent and no entry was made for this posting, so it can be reported as
            // refused.
            out.outcome = Outcome::Refused;
            out.message =
                withAmounts(Translator::tr(QStringLiteral("moneyPosting.keptBack")), posting.what, posting.cents);
            co_return false;
        }
    }
    co_return true;
}

QCoro::Task<MoneyPosting::Result> MoneyPosting::postIn(std::shared_ptr<CardJournal> journal,
                                                       std::shared_ptr<UiFeedback> ui, Posting posting, Send send,
                                                       LookUp lookUp)
{
    Result out;
    out.what = posting.what;
    out.cents = posting.cents;
    // `posting` and `out` are passed by reference; they live in this coroutine, which waits for
    // the task to end.
    auto clearing = clearScope(journal, ui, posting, lookUp, out);
    const bool clear = co_await clearing;
    if (!clear) co_return out;
    CardJournal::Entry entry;
    // Looked up after the scope is cleared, since staff may take long to answer and the journal
    // can change meanwhile.
    const std::optional<CardJournal::Entry> earlier = findKept(*journal, posting.kind, posting.key);
    if (earlier) {
        entry = *earlier;
        out.reference = entry.reference;
        out.what = entry.what.isEmpty() ? posting.what : entry.what;
        out.cents = entry.amountCents;
        // Another window (or the program that wrote it, still running) works on it now.
        if (!journal->claim(entry)) co_return out;
        // An entry kept as done answers a repeat of the same key without sending. This is what
        // `keepDone` is for: with the entry removed, the same key would be posted again.
        if (!entry.pending) {
            journal->release(entry.id);
            out.outcome = Outcome::Done;
            co_return out;
        }
        auto settling = settle(ui, entry, lookUp);
        const std::optional<bool> through = co_await settling;
        // Still open, so nothing is sent. The entry stays pending and is released so a later
        // attempt can claim it.
        if (!through) {
            journal->release(entry.id);
            co_return out;
        }
        if (*through) {
            entry.pending = false;
            if (posting.keepDone)
                journal->store(entry);
            else
                journal->remove(entry.id);
            journal->release(entry.id);
            out.outcome = Outcome::Done;
            co_return out;
        }
        // Not on the far side: sent again, under the same reference.
    } else {
        // The id names the entry in the journal; the separate reference is what the sender
        // receives.
        entry.id = CardJournal::newId();
        entry.kind = posting.kind;
        entry.orderId = posting.key;
        entry.cardOrder = posting.cardOrder;
        entry.reference = CardJournal::newId();
        entry.amountCents = posting.cents;
        entry.staff = posting.staff;
        entry.what = posting.what;
        entry.match = posting.match;
        entry.baseCents = posting.baseCents;
        // Microseconds cut down to whole milliseconds: 1999 becomes 1.
        entry.createdMs = Clock::current().now().microsecondsSinceEpoch() / 1000;
        // Stored as pending before anything is sent, so if the program stops before the answer,
        // the next post under this key finds the entry and settles it first.
        entry.pending = true;
        out.reference = entry.reference;
        if (!journal->store(entry)) {
            // Unjournalled money is never sent: a lost answer could not be settled.
            logMoneyStop(QStringLiteral("Posting %1 (%2) could not be kept on disk, not sent")
                             .arg(entry.reference, posting.key));
            journal->remove(entry.id);
            out.outcome = Outcome::Refused;
            co_return out;
        }
        journal->claim(entry);
    }
    entry.pending = true;
    Answer answer;
    // Set before the call, because once the sender runs a failure can no longer be taken as proof
    // that nothing left.
    out.sent = true;
    try {
        auto sending = send(entry.reference);
        answer = co_await sending;
    } catch (const std::exception& e) {
        // A throw is an answer too: the kind of error decides the outcome, and a response carried
        // by the error may still hold the server's message.
        answer = Answer{outcomeOf(e), {}};
        if (const auto* http = dynamic_cast<const HttpError*>(&e); http && http->response())
            if (const std::optional<Json> body = cloud::answerObject(*http->response()))
                answer.message = cloud::answerMessage(*body);
        LogService::error(QStringLiteral("Posting %1 (%2) failed: ").arg(entry.reference, posting.key) +
                          exceptionText(e));
    }
    out.outcome = answer.outcome;
    out.message = answer.message;
    switch (answer.outcome) {
        case Outcome::Done:
            entry.pending = false;
            if (posting.keepDone) {
                // A failed store changes only what is logged. The money has moved, so the outcome
                // stays done.
                if (!journal->store(entry))
                    logMoneyStop(QStringLiteral("Posting %1 done, not kept on disk").arg(entry.reference));
            } else {
                journal->remove(entry.id);
            }
            break;
        case Outcome::Refused:
            // Nothing moved, so a new attempt starts clean with its own reference.
            journal->remove(entry.id);
            break;
        case Outcome::NotKnown:
            // The entry is left in the journal as pending, which makes the next post under this
            // kind and key settle it before sending.
            logMoneyStop(QStringLiteral("Posting %1 (%2): its answer is not known, kept for a look-up")
                             .arg(entry.reference, posting.key));
            break;
    }
    // Released last, after the journal holds the final state, so whoever claims next does not work
    // on an entry about to change.
    journal->release(entry.id);
    co_return out;
}
