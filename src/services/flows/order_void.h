#pragma once

// The void of the held order, whichever screen asked for it once the approver, the confirmation
// and the reason are had: each card payment is voided on the terminal that took it, in order, its
// void recorded on the order server and its slip printed; only when every one of them went does
// the order itself get voided (with its paper). A card the terminal refuses stops the run there:
// the cards before it stay voided and the order stays open.
//
// An offline card payment (taken on no terminal) is voided on the order server only. Nothing is
// voided while nobody is signed in to record the voids under.

#include <functional>

#include <QPointer>
#include <QString>
#include <QStringList>

#include <qcorotask.h>

#include "models/general/order/order.h"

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
    };

    // What the screen says while the run goes; each may be empty.
    struct Screen {
        std::function<void(QString cardNum)> cardVoided;
        // A card not voided ("N/A" for a pre-authorisation not found), with the cards voided
        // before it in this run.
        std::function<void(QString cardNum, QStringList voidedBefore)> cardRefused;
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
    };

    static QCoro::Task<Result> run(QPointer<ProviderContainer> container, Order order, QString reason,
                                   QString approvedBy, Rules rules, Screen screen);

    // The card payments alone, as `run` takes them back before voiding the order (a screen that
    // reopens the order instead, or has more to take back first): Voided when every card went.
    static QCoro::Task<Result> reverseCards(QPointer<ProviderContainer> container, Rules rules, Screen screen);
    // The order's bar-tab pre-authorisation voided on its terminal; true when it has none.
    static QCoro::Task<bool> voidBarTabAuth(QPointer<ProviderContainer> container, Order order, Screen screen);

    // Taken on no terminal: neither a terminal type (or "none") nor a terminal address.
    static bool isOffline(const CcTransactionResponse& card);
};
