#pragma once

// Cash at the payment screens, whichever role draws them: what a tender takes of the entered
// amount, the cash-discount price, the one-tap cash amounts and the cash payment itself (on the
// order server, or on the demo order when the program runs without one). Money in whole cents.

#include <memory>

#include <QList>

#include <qcorotask.h>

#include "models/general/order/order.h"

struct TipsSetting;
class HeldOrder;

class CashTender {
public:
    // Tender numbers of the payment screens that take the amount as entered (cash gives change,
    // a 3rd-party account and Citcon take what is asked of them).
    static constexpr int kCash = 1;
    static constexpr int kThirdParty = 8;
    static constexpr int kCitcon = 11;

    // What the tender takes of `enteredCents`: as entered for the three above, else at most the
    // order's balance.
    static qint64 takenCents(int tender, qint64 enteredCents, const Order& order);

    // The order's price when paid in cash under a cash discount (0 when the store gives none),
    // at most the balance.
    static qint64 cashDiscountPriceCents(const Order& order, const TipsSetting* tips);

    // The one-tap amounts: for 1, 5, 10, 20, 50 and 100 the balance rounded up to that note, each
    // value once, at most `limit` of them.
    static QList<qint64> quickCashCents(qint64 balanceCents, int limit);
    // The card-order page's amounts: the smallest multiple of each note that is at least the
    // balance in whole dollars and at least the note, rising, at most five.
    static QList<qint64> cardOrderQuickCashCents(qint64 balanceCents);

    // Pays `cents` in cash on the held order; false when it does not take cash, or, with nothing
    // sent and the user told, while the order's card money is out (OrderTender::cardMoneyOut).
    static QCoro::Task<bool> pay(std::shared_ptr<HeldOrder> held, qint64 cents);
};
