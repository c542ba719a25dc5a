#pragma once

// A bar tab's card: the pre-authorisation that opens the tab, the raise before each send, and
// the capture that pays the order. Each step is in the card journal before it goes to the
// terminal, and stays there until the order server holds it, so a step whose answer was lost is
// settled before anything is sent again, also after a restart: a pre-authorisation or raise of
// unknown outcome goes again unchanged (the terminal settles it), a capture of unknown outcome
// waits for staff (it went through, or send it again), and a step the terminal approved but the
// order server has not recorded is recorded, never sent to the terminal again.

#include <functional>
#include <memory>
#include <optional>

#include <QString>

#include <qcorotask.h>

#include "models/general/order/order.h"
#include "models/orvo/payment/cc_transaction_response.h"
#include "models/orvo/payment/payment_response.h"
#include "services/flows/card_journal.h"

class BarTab {
public:
    enum class Result {
        Done,         // on the card and on the order server
        Declined,     // the terminal answered with a failure; nothing is kept
        Unknown,      // sent without an answer: kept, settled before anything is sent again
        NotRecorded,  // on the card, not on the order server: kept and recorded, never sent again
        Voided,       // a pre-authorisation the order did not take, released on the card
        NotVoided,    // such a pre-authorisation still held on the card: kept for staff
        NotSent,      // it never reached the terminal
        Busy,         // another step of the tab is out, or staff left the question open
    };
    struct Outcome {
        Result result = Result::Busy;
        QString message;             // the terminal's failure
        std::optional<Order> order;  // the order the server answered with
        qint64 authorisedCents = 0;  // a raise: what the card holds now
    };

    // A capture as it goes to the terminal: the pre-authorisation's reference and transaction,
    // the payment with its surcharge and, of it, the tip.
    struct Capture {
        QString reference;
        QString transactionNumber;
        QString terminalType;
        QString terminalAddress;
        qint64 finalCents = 0;
        qint64 tipCents = 0;
        qint64 surchargeCents = 0;
    };
    // The held order, as the payment page holds it.
    struct Ledger {
        // Records the captured card on the held order; throws as the order server's calls do.
        std::function<QCoro::Task<std::optional<Order>>(QString transactionNumber, double finalAmount,
                                                        double feesAmount)>
            record;
        // The held order as the server has it now; none when it was not reached.
        std::function<QCoro::Task<std::optional<Order>>()> reload;
        // Asked when a capture's outcome is unknown: true when staff found it went through,
        // false to send it again, none to leave it open.
        std::function<QCoro::Task<std::optional<bool>>(CardJournal::Entry entry)> askStaff;
    };

    // Captures the tab's card for `capture` and records it on the order, or settles the capture
    // an earlier attempt left.
    static QCoro::Task<Outcome> capture(std::shared_ptr<CardJournal> journal, QString orderId, Capture capture,
                                        Ledger ledger);
    // A new pre-authorisation of `cents` under `reference` (a kept one goes again in its place),
    // recorded on the held order, or released on the card when the order does not take it.
    static QCoro::Task<Outcome> authorise(std::shared_ptr<CardJournal> journal, QString orderId, QString reference,
                                          qint64 cents);
    // Raises the tab's authorisation by `cents` and records what the card holds then under
    // `staff`; a kept raise goes again, or is recorded, in its place.
    static QCoro::Task<Outcome> raise(std::shared_ptr<CardJournal> journal, QString orderId, CcTransactionResponse tab,
                                      qint64 cents, QString staff);

    // The order server records a kept step once more (the journal's settler, while nobody works
    // on the order); whether it holds it now, none when it was not reached.
    static QCoro::Task<std::optional<bool>> settle(CardJournal::Entry entry);

    // The reference the terminal knows the tab's authorisation by.
    static QString referenceOf(const CcTransactionResponse& tab);
};
