#pragma once

// The void of a gift-card order once the approver and the reason are had: the cards' value taken
// off in the cloud, each card payment voided on its terminal and recorded, then the card order
// voided under its lock. Every money step goes through the reversal flow and its journal, so
// pressing Void again after a stop repeats only what is not done. The lock is given back on every
// way out, the page that asked going included.

#include <functional>
#include <memory>
#include <optional>

#include <QString>

#include <qcorotask.h>

#include "models/general/order/card_order.h"
#include "models/orvo/payment/cc_transaction_response.h"
#include "models/orvo/store_snapshot.h"
#include "services/flows/reversal.h"

class UiFeedback;

class CardOrderVoid {
public:
    // Who voids it: the staff member's id for the cloud, the nickname for the order server.
    struct By {
        int id = 0;
        QString nickName;
    };
    struct Result {
        Reversal::Outcome outcome;        // Done: the card order is voided
        std::optional<CardOrder> voided;  // the card order as the server holds it once voided, for its paper
    };
    // A card voided and recorded on this run: its record, for its slip.
    using CardVoided = std::function<void(const CcTransactionResponse& record)>;

    static QCoro::Task<Result> run(CardOrder order, By by, QString reason, StoreLookups store,
                                   std::shared_ptr<UiFeedback> ui, CardVoided cardVoided = {});
};
