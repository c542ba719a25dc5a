#pragma once

// One way to post money once, to the order server or the cloud. The posting gets a reference of
// the program's own and a card-journal entry before its request leaves; its answer ends it one
// of three ways: done; refused, only when the far side said so (a 4xx with its refusal, or a 2xx
// whose body says it failed); or not known (a time-out, a dropped or cut connection, a late
// reply, a 5xx, a body of the wrong shape), when it may have gone through. A posting not known
// stays in the journal, across restarts, and is settled before anything is sent again: by the
// posting's look-up where the far side can answer it, else by staff, who say whether it went
// through or is to be sent again. Nothing posts a second time on its own.

#include <exception>
#include <functional>
#include <memory>
#include <optional>

#include <QString>

#include <qcorotask.h>

#include "services/flows/card_journal.h"

class UiFeedback;
struct HttpResponse;

// A money step that stopped short (not kept on disk, its answer not known): logged and sent to
// the crash report, where staff and developers look for it.
void logMoneyStop(const QString& what);

class MoneyPosting {
public:
    enum class Outcome { Done, Refused, NotKnown };
    // The far side's answer to one request.
    struct Answer {
        Outcome outcome = Outcome::NotKnown;
        QString message;  // the far side's own words, when it gave any
    };
    // Sends the posting under the program's reference; throws what the HTTP layer throws.
    using Send = std::function<QCoro::Task<Answer>(QString reference)>;
    // Whether the far side holds a posting whose answer was lost: true it does, false it does
    // not (it may be sent again), none when it cannot tell (staff decide). Throws when unreached.
    using LookUp = std::function<QCoro::Task<std::optional<bool>>(CardJournal::Entry entry)>;

    struct Posting {
        CardJournal::Kind kind = CardJournal::Kind::Posting;
        QString key;  // what it posts to, unique among the kind's entries: the journal finds it by this
        bool cardOrder = false;
        QString what;  // what staff check, in their words (never card data)
        qint64 cents = 0;
        QString staff;
        QString match;         // what the look-up finds it by on the far side
        qint64 baseCents = 0;  // what the far side held before, for the look-up
        // Done stays in the journal (until its order is reversed or ended), so a retry of the
        // whole run does not post it again.
        bool keepDone = false;
        // Postings whose keys start with `scope` go one at a time (a tip pool's, a terminal's
        // payouts, an order's tenders). One not known there that is not this posting (another
        // key, or this key with another amount, staff or match) is settled first by its own
        // look-up, by what it sent; then staff say whether this one goes too. Empty: the key alone.
        QString scope;
        // What the far side holds before this posting once an earlier one of the scope went
        // through, from `baseCents` (none: unchanged).
        std::function<qint64(const CardJournal::Entry& earlier, qint64 base)> baseAfter;
    };
    struct Result {
        Outcome outcome = Outcome::NotKnown;
        QString message;    // the far side's words on a refusal
        QString reference;  // the program's reference of the posting
        QString what;       // what to check when not known
        qint64 cents = 0;
        bool sent = false;  // a request went out in this call
        // An earlier posting of the scope was settled in this call (and, when this one was kept
        // back, staff said so or nobody could be asked).
        bool earlierSettled = false;
        bool done() const { return outcome == Outcome::Done; }
    };

    explicit MoneyPosting(std::shared_ptr<CardJournal> journal = CardJournal::shared(),
                          std::shared_ptr<UiFeedback> ui = nullptr);

    // Posts once: a posting the journal holds as done is done without a request; one not known
    // is settled first (look-up, then staff; none to ask: it stays not known, nothing sent).
    QCoro::Task<Result> post(Posting posting, Send send, LookUp lookUp = {}) const;

    // The entry of a posting, done and kept or not known.
    std::optional<CardJournal::Entry> kept(CardJournal::Kind kind, const QString& key) const;
    // Every posting not known, oldest first.
    QList<CardJournal::Entry> notKnown() const;
    // A posting's kept entry leaves the journal (its order was reversed or ended).
    void forget(CardJournal::Kind kind, const QString& key) const;

    // What a page says of a posting not known: what to check, and whether it was sent again.
    static QString notKnownMessage(const Result& result);

    // A request that failed with an exception: refused only when the far side answered a
    // refusal (a 4xx) or the request never went out; anything else is not known.
    static Outcome outcomeOf(const std::exception& e);
    // A cloud answer {code, message, data}: code 0 is done (a 204 where `also204`), any other
    // code or a 4xx with a body is refused, anything else is not known.
    static Answer cloudAnswer(const HttpResponse& r, bool also204 = false);
    // An order server answer: 200 is done, a 4xx refused, anything else not known.
    static Answer statusAnswer(const HttpResponse& r);
    // An order-server request that keeps no journal entry (the far side applies it once however
    // often it comes): its answer's outcome, or what its failure says of it, logged as `what`.
    static QCoro::Task<Outcome> sentOnce(QCoro::Task<HttpResponse> request, QString what);

private:
    static QCoro::Task<Result> postIn(std::shared_ptr<CardJournal> journal, std::shared_ptr<UiFeedback> ui,
                                      Posting posting, Send send, LookUp lookUp);
    // True it went through, false it did not (`earlier`: a posting of the scope, which staff do
    // not send again from another's form), none it stays not known.
    static QCoro::Task<std::optional<bool>> settle(std::shared_ptr<UiFeedback> ui, CardJournal::Entry entry,
                                                   LookUp lookUp, bool earlier = false);
    // Settles the scope's earlier postings; false when this posting is not to be sent (`out` says why).
    static QCoro::Task<bool> clearScope(std::shared_ptr<CardJournal> journal, std::shared_ptr<UiFeedback> ui,
                                        Posting& posting, LookUp lookUp, Result& out);

    std::shared_ptr<CardJournal> m_journal;
    std::shared_ptr<UiFeedback> m_ui;
};
