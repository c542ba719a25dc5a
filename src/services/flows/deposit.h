#pragma once

// A reservation's card deposit as money that outlives its dialogs. Each step that moves money is
// written to the card journal before the next one starts, and leaves it only once the order
// server holds its record:
// - taking it, the approval waits in the journal for the booking; a refused booking keeps it for
//   the next press or for its void, so the card is charged once;
// - giving back its rest on a cancellation, the return and its record wait for the
//   cancellation, so a retry from a dialog opened again sends only the cancellation, with the
//   first withheld share, and never returns money to the card twice.
// Both end as done, refused (nothing more moved) or not known (what to check is named).

#include <functional>
#include <memory>
#include <optional>

#include <QString>

#include <qcorotask.h>

#include "models/general/order/credit_card_transaction.h"
#include "models/general/reservation/reservation.h"
#include "models/orvo/payment/cc_transaction_response.h"
#include "models/orvo/reservation/reservation_requests.h"
#include "services/flows/card_journal.h"

enum class DepositStatus {
    Done,
    Refused,  // answered no: nothing moved in this step
    Unknown,  // no answer: the step may have happened
};

// How an order-server call ended: its answer, or refused (4xx, 5xx) or not known (time-out, a
// lost connection after the request went out).
template <class T>
struct DepositAnswer {
    DepositStatus status = DepositStatus::Refused;
    std::optional<T> value;
};

// Runs an order-server call that answers a record or nothing (a refusal).
template <class T>
QCoro::Task<DepositAnswer<T>> depositAnswerOf(QCoro::Task<std::optional<T>> call);

// Runs `call` on `flow`, which stays alive until the call ends even when its dialog lets go of
// it: money steps are never cut off halfway by a page closing.
template <class T, class Flow, class Call>
QCoro::Task<T> whileKept(std::shared_ptr<Flow> flow, Call call)
{
    auto running = call(*flow);
    co_return co_await running;
}

// Taking a card deposit for a booking, and booking it. One per form: its approval is journalled
// under the sale's reference until a reservation holds it or it is voided.
class DepositCollection {
public:
    explicit DepositCollection(std::shared_ptr<CardJournal> journal = CardJournal::shared());
    ~DepositCollection();
    DepositCollection(const DepositCollection&) = delete;
    DepositCollection& operator=(const DepositCollection&) = delete;

    struct Charge {
        DepositStatus status = DepositStatus::Refused;
        QString message;  // the terminal's, on a refusal
        std::optional<CreditCardTransaction> transaction;
    };
    // The sale of `cents` on the device's terminal of `terminalType` ("none": taken offline).
    // A charge while an approval waits gives that approval again and runs no sale.
    QCoro::Task<Charge> charge(qint64 cents, QString reference, QString terminalType);

    // An approval no reservation holds yet.
    bool holdsMoney() const { return m_entry && m_entry->kind == CardJournal::Kind::DepositTaken; }
    // A sale of unknown outcome: nothing more is charged until the terminal is checked.
    bool outcomeUnknown() const { return m_entry && m_entry->kind == CardJournal::Kind::DepositTaking; }
    qint64 cents() const { return m_entry ? m_entry->amountCents : 0; }
    // The last booking got no answer: it may have been saved.
    bool bookingUnknown() const { return m_bookingUnknown; }
    QString reference() const { return m_entry ? m_entry->reference : QString(); }
    std::optional<CreditCardTransaction> transaction() const;

    using Send = std::function<QCoro::Task<std::optional<Reservation>>(NewReservationRequest)>;
    // Sends the booking; the journalled approval leaves once the reservation is saved.
    QCoro::Task<DepositAnswer<Reservation>> book(NewReservationRequest request, Send send);

    // Voids the approval on the terminal it came from; it leaves the journal once voided.
    QCoro::Task<DepositStatus> voidTaken();
    // Staff take the unknown sale over (checked on the terminal): its entry stays listed.
    void forgetUnknown();

private:
    void store();

    std::shared_ptr<CardJournal> m_journal;
    std::optional<CardJournal::Entry> m_entry;
    bool m_bookingUnknown = false;
};

// Cancelling a reservation and giving back the rest of its card deposit. The journal holds the
// progress under the reservation's id, so the flow may be made again from any dialog.
class DepositRefund {
public:
    DepositRefund(Reservation reservation, QString terminalType,
                  std::shared_ptr<CardJournal> journal = CardJournal::shared());

    // What the card step does with the rest: nothing, a refund or a void.
    enum class CardStep { None, Refund, Void };
    static CardStep cardStepFor(const CcTransactionResponse& deposit, qint64 restCents, qint64 wholeCents);

    // The withheld share of an earlier try whose money already went back; a retry sends it.
    std::optional<qint64> earlierWithheldCents();

    enum class Stage {
        Done,
        NoDeposit,      // the deposit's transaction cannot be read: nothing changed
        CardRefused,    // the terminal said no: nothing changed
        CardUnknown,    // the terminal did not answer: staff check it and say how it went (returnChecked)
        NotRecorded,    // back on the card, not recorded on the order server
        CancelRefused,  // refused, after the money went back when `returnedCents`
        CancelUnknown,  // no answer to the cancellation
    };
    struct Outcome {
        Stage stage = Stage::CancelRefused;
        std::optional<Reservation> reservation;  // Done
        qint64 withheldCents = 0;
        qint64 returnedCents = 0;  // back on the card, this run or an earlier one
        bool byHand = false;       // the rest goes back by hand (a deposit taken offline)
        QString message;           // the terminal's, on CardRefused
    };

    using Read = std::function<QCoro::Task<std::optional<CcTransactionResponse>>(std::optional<QString>)>;
    using Cancel = std::function<QCoro::Task<std::optional<Reservation>>(CancelReservationRequest)>;
    // Cancels with `withheldCents` kept (an earlier try's share wins), giving back the rest.
    // `cardStepStarts` runs once the terminal is about to be asked, `cardStepEnds` after.
    QCoro::Task<Outcome> run(QString staff, QString reason, qint64 withheldCents, Read read, Cancel cancel,
                             std::function<void(bool)> onTerminal = {});

    // Staff checked the terminal of a return it never answered: back on the card (the next run
    // records it where it can and sends the cancellation) or not (the next run gives it back
    // again). False when no such return waits.
    bool returnChecked(bool wentBack);

private:
    std::optional<CardJournal::Entry> pending();
    QCoro::Task<Outcome> cancelWith(CardJournal::Entry entry, QString staff, QString reason, Cancel cancel);
    // Records the return; `refund` is the terminal's whole answer when it is at hand.
    QCoro::Task<bool> record(CardJournal::Entry& entry, QString staff,
                             std::optional<PaymentResponse> refund = std::nullopt);

    Reservation m_reservation;
    QString m_terminalType;
    std::shared_ptr<CardJournal> m_journal;
};
