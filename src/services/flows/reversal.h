#pragma once

// Money given back, whichever screen asks: a card payment voided or refunded on its terminal, an
// order's house-account payments refunded in the cloud, a gift-card order's cards voided in the
// cloud. Each step that moved money is written to the card journal before the next one and stays
// there until the order server holds its record (what the cloud took: until the order itself is
// voided or reopened), so a retry repeats only what is not done and a closed dialog or a second
// press never moves the money twice.
//
// Every step ends one of three ways: done; refused (the terminal or server said no), with what
// had already moved; or not known (no answer), with what to check.

#include <exception>
#include <functional>
#include <memory>
#include <optional>

#include <QList>
#include <QPointer>
#include <QString>

#include <qcorotask.h>

#include "models/dto/order/payment_result.h"
#include "models/general/gift_card/gift_card_transaction.h"
#include "models/general/order/order.h"
#include "models/orvo/payment/cc_transaction_response.h"
#include "models/orvo/store_snapshot.h"
#include "services/flows/card_journal.h"
#include "services/flows/money_posting.h"

class CardTerminalOperations;
class ProviderContainer;
class UiFeedback;

class Reversal {
public:
    enum class End { Done, Refused, Unknown };
    // Where a reversal stopped.
    enum class Step {
        None,
        SignIn,        // nobody is signed in to record it under
        CardList,      // the order's card payments could not be read
        CardTerminal,  // the card's terminal refused or did not answer the void or refund
        CardRecord,    // the order server did not take the void's or refund's record
        OfflineCard,   // the order server did not void a card payment taken on no terminal
        BarTabAuth,    // the bar tab's pre-authorisation was not released
        HouseAccount,  // the house-account refund was not posted
        GiftCard,      // the gift cards' void was not taken in the cloud
        Order,         // the order server did not void the order
        Reopen,        // the order server did not reopen the order
    };
    struct Moved {
        enum class Kind { CardVoided, CardRefunded, HouseAccountRefunded, GiftCardsVoided };
        Kind kind = Kind::CardVoided;
        QString card;  // the card's number as its record gives it; empty for the house account and gift cards
        qint64 cents = 0;
        bool recorded = false;  // the order server (for the house account, the cloud) holds it
        bool operator==(const Moved&) const = default;
    };
    struct Outcome {
        End end = End::Done;
        Step stoppedAt = Step::None;
        QString card;      // the card of the step that stopped
        qint64 cents = 0;  // an offline card's void that stopped: its amount
        QString message;   // the terminal's or server's own words, when it gave any
        QList<Moved> moved;
        std::optional<CcTransactionResponse> record;  // a card step's record on the order server
        bool done() const { return end == End::Done; }
    };
    using TerminalCall = std::function<QCoro::Task<PaymentResult>()>;

    explicit Reversal(std::shared_ptr<CardJournal> journal = CardJournal::shared());

    // One card payment voided on its terminal, then recorded void under `staff`. A card the
    // journal holds as voided goes to the order server only; one the order server already lists
    // as void is done. Taken on no terminal (`terminal` empty), nothing goes back to a card: the
    // void is one order-server request, done or not, and nothing of it is journalled.
    QCoro::Task<Outcome> voidCard(CcTransactionResponse card, QString staff, QString orderId, TerminalCall terminal);
    // A card payment's void on its own terminal (none when it was taken on no terminal).
    static TerminalCall ownTerminalVoid(const CcTransactionResponse& card);
    // A card payment's void through `ops`: a CardConnect one through the order server's gateway,
    // a captured one returned by its capture number (without one it is on no terminal: none), any
    // other on its own terminal.
    static TerminalCall terminalVoid(std::shared_ptr<CardTerminalOperations> ops, const CcTransactionResponse& card);

    // An amount refunded on the device's terminal of `type` (against `reference` where that
    // terminal refers to one), then recorded under `staff`.
    QCoro::Task<Outcome> refundCard(std::shared_ptr<CardTerminalOperations> ops, QString type, QString reference,
                                    qint64 cents, QString staff);

    // The voids and refunds the journal holds unrecorded (of one reference, or all), recorded
    // again; Done when none is left.
    QCoro::Task<Outcome> recordAgain(QString reference = QString());
    // One kept void or refund recorded: the record, or none when the order server refused it.
    // Throws when no answer came.
    static QCoro::Task<std::optional<CcTransactionResponse>> recordEntry(CardJournal::Entry entry);

    // The order's house-account payments refunded in one posting (none to refund: done). Once
    // posted, a retry of the order's reversal does not post them again.
    QCoro::Task<Outcome> refundHouseAccount(Order order, StoreLookups store, std::shared_ptr<UiFeedback> ui);
    // A gift-card order's cards voided in the cloud in one posting. Once posted, a retry of the
    // card order's void does not post them again.
    QCoro::Task<Outcome> voidGiftCards(QString cardOrderId, QList<GiftCardTransaction> voids,
                                       std::shared_ptr<UiFeedback> ui);
    // The order (or card order) itself was voided or reopened on the order server: what the
    // cloud took for it leaves the journal.
    void orderReversed(const QString& orderId);

    // A pre-authorisation no order holds, given back on its terminal: true when it went.
    static QCoro::Task<bool> releaseHold(QString type, QString address, QString reference, QString transactionNumber,
                                         double amount);

    // An order-server call that failed: refused when the server answered, else not known.
    static End endOf(const std::exception& e);

    // The journal's voids and refunds of a card, as the flow would give it back.
    static Moved movedOf(const CardJournal::Entry& entry);

private:
    // The steps run on a copy of the journal's handle: a Reversal may be a temporary.
    static QCoro::Task<Outcome> recordKept(std::shared_ptr<CardJournal> journal, CardJournal::Entry entry,
                                           Outcome outcome);
    static QCoro::Task<Outcome> voidCardIn(std::shared_ptr<CardJournal> journal, CcTransactionResponse card,
                                           QString staff, QString orderId, TerminalCall terminal);
    static QCoro::Task<Outcome> refundCardIn(std::shared_ptr<CardJournal> journal,
                                             std::shared_ptr<CardTerminalOperations> ops, QString type,
                                             QString reference, qint64 cents, QString staff);
    static QCoro::Task<Outcome> recordAgainIn(std::shared_ptr<CardJournal> journal, QString reference);
    static QCoro::Task<Outcome> refundHouseAccountIn(std::shared_ptr<CardJournal> journal, Order order,
                                                     StoreLookups store, std::shared_ptr<UiFeedback> ui);
    // A cloud posting made once per order through MoneyPosting: journalled before it is sent,
    // skipped once done, settled by staff when its answer was lost.
    using CloudPost = std::function<QCoro::Task<MoneyPosting::Answer>()>;
    static QCoro::Task<Outcome> postOnceIn(std::shared_ptr<CardJournal> journal, std::shared_ptr<UiFeedback> ui,
                                           CardJournal::Kind kind, QString orderId, bool cardOrder, qint64 cents,
                                           QString what, CloudPost post);

    std::shared_ptr<CardJournal> m_journal;
};
