#pragma once

// The void of the held order, whichever screen asked for it once the approver, the confirmation
// and the reason are had: each card payment is voided on the terminal that took it, in order, its
// void recorded on the order server and its slip printed; only when every one of them went does
// the order itself get voided (with its paper). A card the terminal refuses stops the run there:
// the cards before it stay voided and the order stays open.
//
// An offline card payment (taken on no terminal) is voided on the order server only. Nothing is
// voided while nobody is signed in to record the voids under.
//
// Each card goes through the reversal flow: a card voided on its terminal is kept in the card
// journal until the order server records it, a card the order server lists as void already is
// skipped, and a house-account refund once posted is not posted again, so pressing Void again
// after a failure repeats only what is not done.

#include <functional>
#include <memory>

#include <QPointer>
#include <QString>
#include <QStringList>

#include <qcorotask.h>

#include "models/general/order/order.h"
#include "models/orvo/store_snapshot.h"
#include "services/flows/reversal.h"

class HeldOrder;
class ProviderContainer;
struct CcTransactionResponse;

class OrderVoid {
public:
    // Where the screens that void orders differ.
    struct Rules {
        // A card voided on its terminal whose void the order server did not record stops the run
        // as a refused card does; otherwise its slip is skipped and the run goes on.
        bool recordRequired = false;
        // A card payment must carry its terminal's type, address, port and reference; one that
        // lacks any of them ends the run as failed before it is touched.
        bool terminalFieldsRequired = false;
        // The bar tab's pre-authorisation is voided too, and must be, for the order to be voided.
        bool voidsBarTabAuth = false;
        // The house-account payments are refunded after the cards, and must be.
        bool refundsHouseAccount = false;
        // The delivery dispatch is cancelled before the order is voided (a failure is told, not fatal).
        bool cancelsDispatch = false;
    };

    // What the screen says while the run goes; each may be empty.
    struct Screen {
        std::function<void(QString cardNum)> cardVoided;
        // A card not voided ("N/A" for a pre-authorisation not found), with the cards voided
        // before it in this run.
        std::function<void(QString cardNum, QStringList voidedBefore)> cardRefused;
        std::function<void()> dispatchNotCancelled;
    };

    enum class End {
        Voided,       // every card voided, the order voided
        CardRefused,  // stopped at a card: the order stays open
        Failed,       // stopped by an error (reported): the order stays open
    };
    struct Result {
        End end = End::Failed;
        QStringList voidedCards;  // card numbers, in order
        QString error;            // with Failed
        // How it ended, with the money that went back (this try or an earlier one).
        Reversal::Outcome outcome;
        // The screen's `cardRefused` told of the stop already.
        bool told = false;
        // Whether the screen still has to say how the run stopped.
        bool needsMessage() const { return !outcome.done() && !told; }
    };

    static QCoro::Task<Result> run(QPointer<ProviderContainer> container, std::shared_ptr<HeldOrder> held, Order order,
                                   QString reason, QString approvedBy, Rules rules, Screen screen,
                                   StoreLookups store = {});
    // The same reversal, ending with the order reopened instead of voided (no bar-tab step).
    static QCoro::Task<Result> reopen(QPointer<ProviderContainer> container, std::shared_ptr<HeldOrder> held,
                                      Order order, Rules rules, Screen screen, StoreLookups store = {});

    // The card payments alone, as `run` takes them back before voiding the order (a screen that
    // reopens the order instead, or has more to take back first): Voided when every card went.
    static QCoro::Task<Result> reverseCards(QPointer<ProviderContainer> container, Order order, Rules rules,
                                            Screen screen);
    // The order's bar-tab pre-authorisation voided on its terminal; true when it has none. A
    // refusal is told with the cards voided before it.
    static QCoro::Task<bool> voidBarTabAuth(QPointer<ProviderContainer> container, Order order, Screen screen,
                                            QStringList voidedBefore = {});

    // Taken on no terminal: neither a terminal type (or "none") nor a terminal address.
    static bool isOffline(const CcTransactionResponse& card);
};
