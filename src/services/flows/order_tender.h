#pragma once

// A tender the order server takes on an order (gift card, membership, house account), posted
// once through MoneyPosting. A lost answer is settled by the order's payments: one more of its
// kind than before, it went through; as many, it did not.

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>

#include <QString>

#include <qcorotask.h>

#include "models/general/order/order.h"
#include "services/flows/money_posting.h"
#include "services/http/client/http_client.h"

class CardJournal;
class UiFeedback;

namespace OrderTender {

struct Tender {
    QString orderId;
    QString orderNumber;
    QString paymentType;  // as the order's payments name it: "gift card", "membership", "house account"
    QString account;      // the card, member or account it is taken from (a key only, never shown)
    qint64 cents = 0;
    int paymentsBefore = 0;  // the order's payments of the type before it
};
// The tender's request, its answer whatever the status.
using Request = std::function<QCoro::Task<HttpResponse>()>;

struct Result {
    MoneyPosting::Result posting;
    std::optional<Order> order;  // the order server's order after it, when done
    std::exception_ptr error;    // the request's own failure, for the caller to pass on
    QString refusal;             // the server's words when it refused
};

// The order's payments of a type.
int paymentsOf(const Order& order, const QString& paymentType);

// Card money of an order that is out: an approval the order server has not recorded, or a card
// sale of unknown outcome (on its terminal now, or kept since). The card may be charged, so no
// other tender takes the order until the card is settled.
struct CardMoneyOut {
    qint64 cents = 0;
    QString lastFour;      // the card's, where known
    bool unknown = false;  // a sale of unknown outcome, else an approval waiting for its record
};
// `cardOrder`: `orderId` names a card order (gift cards, memberships, top-ups) of the card-order page.
std::optional<CardMoneyOut> cardMoneyOut(CardJournal& journal, const QString& orderId, bool cardOrder = false);
std::optional<CardMoneyOut> cardMoneyOut(const QString& orderId, bool cardOrder = false);
// What the cashier is told: the amount, the card where known, and how to settle it first.
QString refusalText(const CardMoneyOut& out);

// A tender refused, nothing sent, while the order's card money is out; `text` (also its what())
// is what the user was told.
class Refused : public std::runtime_error {
public:
    explicit Refused(QString told) : std::runtime_error(told.toStdString()), text(std::move(told)) {}
    QString text;
};

// The gate at the start of every tender that is not the card: while the order's card money is out
// the user is told through `ui` (not awaited) and Refused is thrown, before anything is sent.
void refuseWhileCardMoneyOut(const QString& orderId, bool cardOrder, const std::shared_ptr<UiFeedback>& ui);

QCoro::Task<Result> post(Tender tender, Request request, std::shared_ptr<UiFeedback> ui);

}  // namespace OrderTender
